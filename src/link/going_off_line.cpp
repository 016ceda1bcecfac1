/*
 * Overwrites live readings in the records handed in with the values held while off line; redrawing
 * is left to the caller, as FailLink does after ClearDeviceReadings.
 */
#include "link/going_off_line.h"

#include <algorithm>

namespace kdm {

void ClearDeviceReadings(ParameterImage& image, LampClearing lamps)
{
    auto& inputs = image.InputBlock.Channel;
    // Relies on MIC1 to MIC6 being consecutive channel indices.
    for (int k = MIC1; k <= MIC6; ++k)
        inputs[k].Meter[0] = OffLineMeterReading;
    inputs[LINE3].Meter[0] = OffLineMeterReading;
    inputs[LINE3].Meter[1] = OffLineMeterReading;
    inputs[LINE4A].Meter.fill(OffLineMeterReading);
    for (auto& channel : image.OutputBlock.Channel)
        channel.Meter = OffLineMeterReading;

    for (int k = MIC1; k <= MIC4; ++k)
        inputs[k].State[InStateLampRed] = False;
    // For these two channels the entry cleared is LineMode, not InStateLampRed as in the loop
    // above.
    inputs[MIC5].State[LineMode] = False;
    inputs[MIC6].State[LineMode] = False;
    // After a link failure these two entries keep their last values.
    if (lamps == LampClearing::OffLineSwitch) {
        inputs[MIC1].State[InStateLampGreen] = False;
        inputs[MIC2].State[InStateLampGreen] = False;
    }
    for (auto& speaker : image.OutputBlock.Speaker)
        speaker.State[0] = False;
    image.OutputBlock.State = False;
}

void ResetMeters(std::span<Single> presentLevelIn, std::span<Single> presentLevelOut, Integer mode)
{
    if (mode != 0)
        return;
    std::ranges::fill(presentLevelIn, LevelOff);
    std::ranges::fill(presentLevelOut, LevelOff);
}

} // namespace kdm
