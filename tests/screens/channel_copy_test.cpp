/*
 * Checks how one channel's settings are copied onto others in the parameter image, how the lamps
 * are recomputed from levels and mutes, and which channel list and source belong to a screen. The
 * copy tests give the source values that the other channels lack, keep the whole image as it was,
 * run CopyChannelSettings and compare the target field by field. They then put the old target
 * record back and compare whole images, so a stray write elsewhere in the image shows up. The
 * number of PEQ bands copied, and for inputs the mic filters, depend on the target, so the tables
 * pair different kinds of channel.
 */
#include "screens/channel_copy.h"

#include <gtest/gtest.h>

namespace kdm {
namespace {

// A fader at this value lights the channel-off lamp even without a mute; the last row of the lamp
// table relies on it.
constexpr Single Off = -99.0f;

// Source values that no other channel holds: every switch on, odd numbers.
void MarkAsSource(InputChannel& c)
{
    // Fields that the copy must leave behind, such as the name, lamps, sensitivity and notches,
    // are marked as well, because a wrong copy of them would otherwise go unnoticed.
    c.Name.fill('S');
    c.State.fill(True);
    c.Switch.fill(True);
    c.Sensitivity = 9;
    c.Comp = 5;
    c.Trim = 7;
    c.Fader = -11.5f;
    // The first value of a band carries the band's index, so band 2 starts with 1002 and a band
    // that lands in the wrong place does not match.
    for (std::size_t b = 0; b < c.Peq.size(); ++b)
        c.Peq[b] = {1000.0f + static_cast<Single>(b), 1.5f, 3.0f};
    c.Notch.fill({50.0f, 9.0f, -9.0f});
}

// The output counterpart: RefLevel and Meter get marks of their own because they too must stay
// with the target.
void MarkAsSource(OutputChannel& c)
{
    c.Name.fill('S');
    c.State.fill(True);
    c.Switch.fill(True);
    c.Delay = {10.0f, 3.4f, 11.2f};
    c.RefLevel = 3;
    c.Trim = 7;
    c.Fader = -11.5f;
    c.Meter = 2.0f;
    for (std::size_t b = 0; b < c.Peq.size(); ++b)
        c.Peq[b] = {2000.0f + static_cast<Single>(b), 2.5f, -4.0f};
}

// Every other channel: switches off and values of its own.
template <typename Channel>
void MarkAsOther(Channel& c, int index)
{
    // The index keeps the channels apart: channel 3 gets trim -3, fader -23 and bands that start
    // with 3, against 7, -11.5 and 1000 or more in the source. Switches are not touched here, so
    // they are off only in a newly built image.
    c.Trim = static_cast<Integer>(-index);
    c.Fader = static_cast<Single>(-20 - index);
    for (auto& band : c.Peq)
        band = {static_cast<Single>(index), 0.5f, 0.0f};
}

template <typename Channel, std::size_t N>
void MarkChannels(std::array<Channel, N>& channels, int source)
{
    for (std::size_t i = 0; i < N; ++i)
        MarkAsOther(channels[i], static_cast<int>(i));
    // Must follow the loop, which also writes to the source's slot; trim, fader and bands are
    // overwritten here. The index is not checked, so source has to lie between 0 and N - 1.
    MarkAsSource(channels[static_cast<std::size_t>(source)]);
}

// The expected result follows the target, not the source: LINE4A to MIC1 brings 3 bands and the
// mic filters, while MIC1 to LINE4A brings 2 bands and no filters.
struct InputCase {
    int Source;
    int Target;
    bool MicFilters; // LCF switch and compressor copied
    // Bands below this index come from the source; the target keeps its own from there on.
    std::size_t Bands;
};

class InputCopy : public ::testing::TestWithParam<InputCase> {};

TEST_P(InputCopy, CopiesTheFieldsTheTargetHasAndNothingElse)
{
    const InputCase c = GetParam();
    ParameterImage image;
    MarkChannels(image.InputBlock.Channel, c.Source);
    // A field of the block outside the channel records, set so that the final comparison covers it
    // too.
    image.InputBlock.Line4Select = 2;
    const ParameterImage before = image;

    CopyChannelSettings(image, CopyChannels::Inputs, c.Source, CopyTargets().set(static_cast<std::size_t>(c.Target)));

    // Both references point into the snapshot, so they still give the old values after the copy
    // has changed image.
    const InputChannel& from = before.InputBlock.Channel[static_cast<std::size_t>(c.Source)];
    const InputChannel& was = before.InputBlock.Channel[static_cast<std::size_t>(c.Target)];
    const InputChannel& to = image.InputBlock.Channel[static_cast<std::size_t>(c.Target)];
    const InputChannel& expectLcf = c.MicFilters ? from : was;
    EXPECT_EQ(to.Switch[SwLCF], expectLcf.Switch[SwLCF]);
    EXPECT_EQ(to.Comp, expectLcf.Comp);
    // All switches were on in the source and off in the target, so True here means the copy wrote
    // them.
    EXPECT_EQ(to.Switch[SwPEQ], True);
    EXPECT_EQ(to.Switch[SwMuting], True);
    EXPECT_EQ(to.Trim, from.Trim);
    EXPECT_EQ(to.Fader, from.Fader);
    // With Bands at 2, bands 0 and 1 must start with 1000 and 1001, and band 2 must still hold
    // what the target had.
    for (std::size_t b = 0; b < to.Peq.size(); ++b)
        EXPECT_EQ(to.Peq[b], b < c.Bands ? from.Peq[b] : was.Peq[b]) << "band " << b;
    // Never copied: name, sensitivity, FR switch, notches, lamps.
    EXPECT_EQ(to.Name, was.Name);
    EXPECT_EQ(to.Sensitivity, was.Sensitivity);
    EXPECT_EQ(to.Switch[SwFR], was.Switch[SwFR]);
    EXPECT_EQ(to.Notch, was.Notch);
    EXPECT_EQ(to.State, was.State);

    // The rest of the block stays as it was.
    ParameterImage others = image;
    // With the target's old record put back, any remaining difference is a side effect on the
    // source, another channel or Line4Select.
    others.InputBlock.Channel[static_cast<std::size_t>(c.Target)] = was;
    EXPECT_EQ(others, before);
}

INSTANTIATE_TEST_SUITE_P(Targets, InputCopy,
                         ::testing::Values(InputCase{MIC1, LINE3, false, 2}, InputCase{MIC1, LINE4A, false, 2},
                                           InputCase{MIC4, MIC6, true, 3}, InputCase{LINE4A, MIC1, true, 3},
                                           InputCase{LINE3, LINE4A, false, 2}, InputCase{MIC6, MIC2, true, 3}));

// Targets 0 and 1 take 11 bands and the other targets tried here take 4, whatever the source: 7 to
// 0 copies 11, 1 to 7 copies 4.
struct OutputCase {
    int Source;
    int Target;
    std::size_t Bands;
};

class OutputCopy : public ::testing::TestWithParam<OutputCase> {};

TEST_P(OutputCopy, CopiesSwitchesDelayLevelsMuteAndTheTargetsBands)
{
    const OutputCase c = GetParam();
    ParameterImage image;
    MarkChannels(image.OutputBlock.Channel, c.Source);
    // Speaker data share the block with the output channels and must come through the copy
    // untouched.
    image.OutputBlock.Speaker[0].Att = 12.0f;
    const ParameterImage before = image;

    CopyChannelSettings(image, CopyChannels::Outputs, c.Source, CopyTargets().set(static_cast<std::size_t>(c.Target)));

    const OutputChannel& from = before.OutputBlock.Channel[static_cast<std::size_t>(c.Source)];
    const OutputChannel& was = before.OutputBlock.Channel[static_cast<std::size_t>(c.Target)];
    const OutputChannel& to = image.OutputBlock.Channel[static_cast<std::size_t>(c.Target)];
    // The whole switch array is compared, mute included; for inputs the FR switch stays behind.
    EXPECT_EQ(to.Switch, from.Switch);
    EXPECT_EQ(to.Delay, from.Delay);
    EXPECT_EQ(to.Trim, from.Trim);
    EXPECT_EQ(to.Fader, from.Fader);
    for (std::size_t b = 0; b < to.Peq.size(); ++b)
        EXPECT_EQ(to.Peq[b], b < c.Bands ? from.Peq[b] : was.Peq[b]) << "band " << b;
    EXPECT_EQ(to.Name, was.Name);
    EXPECT_EQ(to.RefLevel, was.RefLevel);
    EXPECT_EQ(to.State, was.State);
    EXPECT_EQ(to.Meter, was.Meter);

    ParameterImage others = image;
    others.OutputBlock.Channel[static_cast<std::size_t>(c.Target)] = was;
    EXPECT_EQ(others, before);
}

INSTANTIATE_TEST_SUITE_P(Targets, OutputCopy,
                         ::testing::Values(OutputCase{0, 2, 4}, OutputCase{0, 1, 11}, OutputCase{7, 0, 11},
                                           OutputCase{1, 7, 4}, OutputCase{5, 3, 4}));

TEST(ChannelCopy, ReachesEveryTickedTargetButNeverTheSource)
{
    ParameterImage image;
    MarkChannels(image.InputBlock.Channel, MIC2);
    const InputChannel source = image.InputBlock.Channel[MIC2];
    // set() without an index ticks all the targets, the source's own bit included, and the source
    // record must still come out unchanged.
    CopyChannelSettings(image, CopyChannels::Inputs, MIC2, CopyTargets().set());
    // The source already held 7 and is counted along; the others held 0 or less, so 7 in them
    // comes from the copy.
    for (int i = 0; i < CopyChannelCount; ++i)
        EXPECT_EQ(image.InputBlock.Channel[static_cast<std::size_t>(i)].Trim, 7) << i;
    EXPECT_EQ(image.InputBlock.Channel[MIC2], source);
    // Records beyond the eight strips (the other LINE 4 sources) are not targets.
    EXPECT_EQ(image.InputBlock.Channel[LINE4A + 1].Trim, -(LINE4A + 1));
}

TEST(ChannelCopy, ASourceOutsideTheListCopiesNothing)
{
    // One index below the list, the first one past it, and a real input record that is not among
    // the eight strips. The braces around LINE4F make it an int, since a loop over a braced list
    // needs one element type.
    for (const int source : {-1, CopyChannelCount, int{LINE4F}}) {
        ParameterImage image;
        // The source marks sit on records past the eight strips, so a copy wrongly taken from
        // LINE4F would change the strips visibly.
        MarkChannels(image.InputBlock.Channel, LINE4F);
        MarkChannels(image.OutputBlock.Channel, 9);
        const ParameterImage before = image;
        CopyChannelSettings(image, CopyChannels::Inputs, source, CopyTargets().set());
        CopyChannelSettings(image, CopyChannels::Outputs, source, CopyTargets().set());
        EXPECT_EQ(image, before) << source;
    }
}

struct LampCase {
    Single Fader;
    Integer Trim;
    bool Muted;
    bool AboveTrim;
    bool ChannelIsOff;
};

class CopyLamps : public ::testing::TestWithParam<LampCase> {};

TEST_P(CopyLamps, FollowFaderTrimAndMuteOnAllEightChannels)
{
    const LampCase c = GetParam();
    ParameterImage image;
    for (auto& ch : image.InputBlock.Channel) {
        ch = {};
        // Each lamp starts as the opposite of what is expected, so a refresh that leaves it alone
        // fails the test.
        ch.State[LevelAboveTrim] = toBoolean(!c.AboveTrim);
        ch.State[ChannelOff] = toBoolean(!c.ChannelIsOff);
        ch.Fader = c.Fader;
        ch.Trim = c.Trim;
        ch.Switch[SwMuting] = toBoolean(c.Muted);
    }
    for (auto& ch : image.OutputBlock.Channel) {
        ch.State[OutLevelAboveTrim] = toBoolean(!c.AboveTrim);
        ch.State[OutChannelOff] = toBoolean(!c.ChannelIsOff);
        ch.Fader = c.Fader;
        ch.Trim = c.Trim;
        ch.Switch[SwOutMuting] = toBoolean(c.Muted);
    }
    const ParameterImage before = image;

    RefreshCopiedChannelLamps(image, CopyChannels::Inputs);
    RefreshCopiedChannelLamps(image, CopyChannels::Outputs);

    for (std::size_t i = 0; i < CopyChannelCount; ++i) {
        EXPECT_EQ(image.InputBlock.Channel[i].State[LevelAboveTrim], toBoolean(c.AboveTrim)) << i;
        EXPECT_EQ(image.InputBlock.Channel[i].State[ChannelOff], toBoolean(c.ChannelIsOff)) << i;
        EXPECT_EQ(image.OutputBlock.Channel[i].State[OutLevelAboveTrim], toBoolean(c.AboveTrim)) << i;
        EXPECT_EQ(image.OutputBlock.Channel[i].State[OutChannelOff], toBoolean(c.ChannelIsOff)) << i;
    }
    // Only the eight listed channels are recomputed.
    EXPECT_EQ(image.InputBlock.Channel[LINE4A + 1], before.InputBlock.Channel[LINE4A + 1]);
    EXPECT_EQ(image.OutputBlock.Channel[8], before.OutputBlock.Channel[8]);
}

// The trim lamp needs a fader strictly above the trim: -10 against -20 lights it, -20 against -20
// does not. A mute turns the channel off but leaves the trim lamp lit, as in the fourth row.
INSTANTIATE_TEST_SUITE_P(Levels, CopyLamps,
                         ::testing::Values(LampCase{-10.0f, -20, false, true, false},
                                           LampCase{-20.0f, -20, false, false, false},
                                           LampCase{-20.5f, -20, false, false, false},
                                           LampCase{0.0f, -20, true, true, true},
                                           LampCase{Off, -20, false, false, true}));

// The status fields to set for a screen, then the channel kind and the source index they must lead
// to.
struct ScreenCase {
    Integer Screen;
    CopyChannels Channels;
    Integer InputEqChannel;
    Integer OutputEqChannel;
    int Source;
};

class CopyScreens : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CopyScreens, ChooseTheChannelsAndTheSourceShown)
{
    const ScreenCase c = GetParam();
    SystemStatus status;
    status.CurrentScreen = c.Screen;
    status.InputEqChannel = c.InputEqChannel;
    status.OutputEqChannel = c.OutputEqChannel;
    EXPECT_EQ(CopyChannelsFor(c.Screen), c.Channels);
    EXPECT_EQ(DefaultCopySource(status), c.Source);
}

// The two EQ channels differ, 7 and 3, so reading the wrong field fails. The plain input and
// output screens start at 0 whatever these fields hold, and a screen without channels gives -1.
INSTANTIATE_TEST_SUITE_P(
    Screens, CopyScreens,
    ::testing::Values(ScreenCase{ScreenInput, CopyChannels::Inputs, 7, 3, 0},
                      ScreenCase{ScreenInputEq, CopyChannels::Inputs, 7, 3, 7},
                      ScreenCase{ScreenOutput, CopyChannels::Outputs, 7, 3, 0},
                      ScreenCase{ScreenOutputEq, CopyChannels::Outputs, 7, 3, 3},
                      // A channel number from a damaged file falls back to the first entry.
                      ScreenCase{ScreenInputEq, CopyChannels::Inputs, LINE4F, 3, 0},
                      ScreenCase{ScreenOutputEq, CopyChannels::Outputs, 0, -1, 0},
                      ScreenCase{ScreenBlock, CopyChannels::None, 7, 3, -1},
                      ScreenCase{ScreenRouting, CopyChannels::None, 7, 3, -1},
                      ScreenCase{ScreenScene, CopyChannels::None, 7, 3, -1}));

TEST(CopyEntries, NameTheEightChannelsOfEachKind)
{
    // An entry's position is the channel index used by the copy, so the order matters as much as
    // the texts.
    EXPECT_EQ(CopyEntries(CopyChannels::Inputs),
              QStringList({"MIC1/WL1", "MIC2/WL2", "MIC3", "MIC4", "MIC5/LINE1", "MIC6/LINE2", "LINE3", "LINE4"}));
    EXPECT_EQ(CopyEntries(CopyChannels::Outputs), QStringList({"OUTPUT1", "OUTPUT2", "OUTPUT3", "OUTPUT4", "OUTPUT5",
                                                                "OUTPUT6", "OUTPUT7", "OUTPUT8"}));
    EXPECT_TRUE(CopyEntries(CopyChannels::None).isEmpty());
}

} // namespace
} // namespace kdm
