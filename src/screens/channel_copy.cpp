/*
 * Picks the channels a screen's copy works on, copies one record's settings onto the ticked ones
 * in the parameter image, and works out the lamps that follow from them. The kind returned by
 * CopyChannelsFor selects the list entries, the copy function and the lamp positions.
 * CopyToTargets holds the loop, while CopyInput and CopyOutput decide from the target's index
 * which fields it takes. RefreshCopiedChannelLamps reads the copied values, so it has to run after
 * CopyChannelSettings. Nothing here draws or sends.
 */
#include "screens/channel_copy.h"

#include "model/value_tables.h"

#include <algorithm>
#include <span>

namespace kdm {

namespace {

// The LCF switch and the compressor belong to the microphone inputs only.
constexpr int FirstChannelWithoutMicFilters = LINE3;
// LINE 3 and LINE 4 have two equaliser bands, OUTPUT 3 to 8 four.
constexpr std::size_t LineInputBands = 2;
// Counted from 0, so targets 0 and 1 take every band and target 2, which is OUTPUT 3, is the first
// to take four.
constexpr int FirstShortEqOutput = 2;
constexpr std::size_t ShortEqOutputBands = 4;

// RefreshLamps tests faders for exact equality with this entry, so a level just above it does not
// count as off.
constexpr Single FaderOff = FaderLevelTable.front();

template <std::size_t N>
void CopyBands(const std::array<EqBand, N>& from, std::array<EqBand, N>& to, std::size_t count)
{
    // The lower of count and N keeps the copy inside both arrays. Bands from count upwards keep
    // the target's own values.
    std::copy_n(from.begin(), std::min(count, N), to.begin());
}

void CopyInput(const InputChannel& from, InputChannel& to, int target)
{
    // Only the target's index is asked, never the source's: a microphone target takes all these
    // fields from whatever the source record holds.
    const bool micFilters = target < FirstChannelWithoutMicFilters;
    if (micFilters)
        to.Switch[SwLCF] = from.Switch[SwLCF];
    to.Switch[SwPEQ] = from.Switch[SwPEQ];
    if (micFilters)
        to.Comp = from.Comp;
    to.Trim = from.Trim;
    to.Fader = from.Fader;
    to.Switch[SwMuting] = from.Switch[SwMuting];
    CopyBands(from.Peq, to.Peq, micFilters ? from.Peq.size() : LineInputBands);
}

void CopyOutput(const OutputChannel& from, OutputChannel& to, int target)
{
    to.Switch[SwOutPEQ] = from.Switch[SwOutPEQ];
    to.Switch[SwHCF] = from.Switch[SwHCF];
    to.Switch[SwDelay] = from.Switch[SwDelay];
    to.Delay = from.Delay;
    to.Trim = from.Trim;
    to.Fader = from.Fader;
    to.Switch[SwOutMuting] = from.Switch[SwOutMuting];
    CopyBands(from.Peq, to.Peq, target < FirstShortEqOutput ? from.Peq.size() : ShortEqOutputBands);
}

template <typename Channel>
void CopyToTargets(std::span<Channel> channels, int source, CopyTargets targets,
                   void (*copy)(const Channel&, Channel&, int))
{
    // A copy of the source, so that no target can alias it.
    const Channel from = channels[static_cast<std::size_t>(source)];
    // Bit i of the ticks is record i. The loop ends at the eighth record, so further records in
    // the same block are never targets.
    for (int i = 0; i < CopyChannelCount; ++i)
        if (targets.test(static_cast<std::size_t>(i)) && i != source)
            copy(from, channels[static_cast<std::size_t>(i)], i);
}

template <typename Channel>
void RefreshLamps(std::span<Channel> channels, int aboveTrim, int off, int muting)
{
    for (int i = 0; i < CopyChannelCount; ++i) {
        Channel& channel = channels[static_cast<std::size_t>(i)];
        // Strictly above: with a trim of -10 a fader at -10 leaves the lamp dark and one at -5
        // lights it.
        channel.State[static_cast<std::size_t>(aboveTrim)] = toBoolean(channel.Fader > static_cast<Single>(channel.Trim));
        channel.State[static_cast<std::size_t>(off)] =
            toBoolean(isTrue(channel.Switch[static_cast<std::size_t>(muting)]) || channel.Fader == FaderOff);
    }
}

} // namespace

CopyChannels CopyChannelsFor(Integer currentScreen)
{
    switch (currentScreen) {
    case ScreenInput:
    case ScreenInputEq:
        return CopyChannels::Inputs;
    case ScreenOutput:
    case ScreenOutputEq:
        return CopyChannels::Outputs;
    default:
        return CopyChannels::None;
    }
}

QStringList CopyEntries(CopyChannels channels)
{
    switch (channels) {
    case CopyChannels::Inputs:
        return {QStringLiteral("MIC1/WL1"), QStringLiteral("MIC2/WL2"), QStringLiteral("MIC3"),
                QStringLiteral("MIC4"), QStringLiteral("MIC5/LINE1"), QStringLiteral("MIC6/LINE2"),
                QStringLiteral("LINE3"), QStringLiteral("LINE4")};
    case CopyChannels::Outputs: {
        QStringList entries;
        for (int i = 1; i <= CopyChannelCount; ++i)
            entries << QStringLiteral("OUTPUT%1").arg(i);
        return entries;
    }
    case CopyChannels::None:
        break;
    }
    return {};
}

int DefaultCopySource(const SystemStatus& status)
{
    Integer shown = 0;
    switch (status.CurrentScreen) {
    case ScreenInput:
    case ScreenOutput:
        return 0;
    case ScreenInputEq:
        shown = status.InputEqChannel;
        break;
    case ScreenOutputEq:
        shown = status.OutputEqChannel;
        break;
    default:
        // CopyChoice ignores this index when it opens, so its own source stays at -1 and no box
        // can be ticked.
        return -1;
    }
    // A channel number from a damaged parameter file must not pick a record
    // beyond the eight the dialog lists.
    return shown >= 0 && shown < CopyChannelCount ? shown : 0;
}

void CopyChannelSettings(ParameterImage& image, CopyChannels channels, int source, CopyTargets targets)
{
    // CopyToTargets indexes with the source unchecked, so the -1 of a screen without a copy has to
    // stop here.
    if (source < 0 || source >= CopyChannelCount)
        return;
    switch (channels) {
    case CopyChannels::Inputs:
        // The record type is spelled out because a template cannot deduce a span's element type
        // from an array argument.
        CopyToTargets<InputChannel>(image.InputBlock.Channel, source, targets, CopyInput);
        break;
    case CopyChannels::Outputs:
        CopyToTargets<OutputChannel>(image.OutputBlock.Channel, source, targets, CopyOutput);
        break;
    case CopyChannels::None:
        break;
    }
}

void RefreshCopiedChannelLamps(ParameterImage& image, CopyChannels channels)
{
    switch (channels) {
    case CopyChannels::Inputs:
        RefreshLamps<InputChannel>(image.InputBlock.Channel, LevelAboveTrim, ChannelOff, SwMuting);
        break;
    case CopyChannels::Outputs:
        RefreshLamps<OutputChannel>(image.OutputBlock.Channel, OutLevelAboveTrim, OutChannelOff, SwOutMuting);
        break;
    case CopyChannels::None:
        break;
    }
}

} // namespace kdm
