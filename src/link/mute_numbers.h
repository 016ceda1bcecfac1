#pragma once

// Mute number n of the mute command names one MUTING field: input strips
// 0-7, OUTPUT 1-8 as 8-15, the fader groups as 16-23, RECOUT 1-2 as 24-25 and
// the speaker outputs as 26-27.

#include "link/write_commands.h"
#include "model/parameter_image.h"

namespace kdm {

// Which MUTING button, within its kind: input strips 0-7, output channels
// 0-9 (OUTPUT 1 to 8, RECOUT 1 and 2), fader groups 0-7, speaker outputs 0-1.
enum class MuteKind { InputStrip, Output, Group, Speaker };

// The mute number of that button; -1 for an index outside its kind.
constexpr Integer MuteNumber(MuteKind kind, int index)
{
    switch (kind) {
    case MuteKind::InputStrip:
        return index >= 0 && index < 8 ? MuteOfInputStrip + index : -1;
    case MuteKind::Output:
        if (index >= 0 && index < 8)
            return MuteOfOutput + index;
        return index >= 8 && index < OutputChannelCount ? MuteOfRecOut + index - 8 : -1;
    case MuteKind::Group:
        return index >= 0 && index < FaderGroupCount ? MuteOfGroup + index : -1;
    case MuteKind::Speaker:
        return index >= 0 && index < 2 ? MuteOfSpeaker + index : -1;
    }
    return -1;
}

// The field of mute number n in the image or in the shadow (both hold the
// same mixing records); nullptr for a number outside 0-27.
template <class Records>
auto MuteField(Records& records, int n) -> decltype(&records.InputBlock.Channel[0].Switch[0])
{
    if (n < 0 || n >= MuteNumberCount)
        return nullptr;
    if (n < MuteOfOutput)
        return &records.InputBlock.Channel[n].Switch[SwMuting];
    if (n < MuteOfGroup)
        return &records.OutputBlock.Channel[n - MuteOfOutput].Switch[SwOutMuting];
    if (n < MuteOfRecOut)
        return &records.GroupTable[n - MuteOfGroup].Muting[0];
    if (n < MuteOfSpeaker)
        return &records.OutputBlock.Channel[n - MuteOfRecOut + 8].Switch[SwOutMuting]; // RECOUT 1, 2
    return &records.OutputBlock.Speaker[n - MuteOfSpeaker].Muting[0];
}

} // namespace kdm
