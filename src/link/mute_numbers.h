#pragma once

// Mute number n of the mute command names one MUTING field: input strips
// 0-7, OUTPUT 1-8 as 8-15, the fader groups as 16-23, RECOUT 1-2 as 24-25 and
// the speaker outputs as 26-27.

#include "link/write_commands.h"
#include "model/parameter_image.h"

namespace kdm {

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
