/*
 * Exercises the input equaliser screen through its clicks, mouse events, typed entries and
 * steppers, and compares the parameter image, the control states and the recorded drawing steps.
 * Edits follow one path: the value is brought to a table entry, stored in the selected channel's
 * band, shown in the entry, drawn and marked with DirtyInputEq. Loading, refreshing and choosing a
 * channel show the image without marking anything. The graph recorder is emptied by Take(), so
 * tests call it before an action to see only what that action drew.
 */
#include "eq/input_eq_screen.h"

#include "eq/eq_colours.h"
#include "eq/eq_screen_fixture.h"

#include <cmath>

namespace kdm {
namespace {

using enum ControlArray;

class InputEqScreenTest : public test::EqScreenFixture<InputEqScreen> {
protected:
    // Gives the channels the same three bands. Band 1, at 1 kHz and +6 dB, is the one the mouse
    // tests grab at column 300, row 60; bands 0 and 2 lie far enough away not to be hit there.
    void SetUp() override
    {
        for (InputChannel& channel : image().InputBlock.Channel)
            channel.Peq = {EqBand{100, 1, 0}, EqBand{1000, 1, 6}, EqBand{5000, 2, -3}};
        image().InputBlock.Channel[MIC1].Switch[SwPEQ] = True;
    }
    InputChannel& Channel(int i) { return image().InputBlock.Channel[static_cast<std::size_t>(i)]; }
    void Click(int index) { screen.CommandClick(index); }
};

TEST_F(InputEqScreenTest, LoadShowsTheStoredChannelWithTableValuesAndMarksNothing)
{
    image().SystemStatus.InputEqChannel = MIC3;
    // None of the three values is a table entry: the entries show 1180, 0.47 and 3, while the
    // image must keep 1200, because showing a value is not an edit.
    Channel(MIC3).Peq[2] = {1200, 0.5F, 3.4F}; // between table entries
    screen.Load();
    EXPECT_EQ(At(Command2, MIC3).Colour, SelectedModeColour);
    EXPECT_EQ(At(Command2, MIC1).Colour, ButtonFaceColour);
    EXPECT_EQ(Shown(EqValue::Freq, 2), QStringLiteral("1180"));
    EXPECT_EQ(Shown(EqValue::Q, 2), QStringLiteral("0.47"));
    EXPECT_EQ(Shown(EqValue::Gain, 2), QStringLiteral("3"));
    EXPECT_EQ(Channel(MIC3).Peq[2].Freq, 1200.0F); // a refresh leaves the image alone
    EXPECT_EQ(screen.Model().EqChannel, MIC3);
    EXPECT_EQ(image().SystemStatus.CurrentScreen, ScreenInputEq);
    EXPECT_TRUE(NothingMarked());
    EXPECT_FALSE(isTrue(session.Link.State().WriteHold));
    EXPECT_FALSE(screen.Timer1.isActive());
}

TEST_F(InputEqScreenTest, AStoredChannelBeyondTheButtonsOpensChannelZeroAndLeavesLockAlone)
{
    // Channel buttons share the Command2 array with the lock and cut buttons, so a stored number
    // used unchecked as an index could recolour one of those. Numbers too high and negative must
    // both fall back to 0, in the model and in the image.
    for (const Integer stored : {Integer{8}, Integer{10}, Integer{-1}, Integer{1201}}) {
        image().SystemStatus.InputEqChannel = stored;
        image().SystemStatus.PanelLockFlag = False;
        screen.Load();
        EXPECT_EQ(screen.Model().EqChannel, 0) << stored;
        EXPECT_EQ(image().SystemStatus.InputEqChannel, 0) << stored;
        EXPECT_EQ(At(Command2, 0).Colour, SelectedModeColour) << stored;
        EXPECT_EQ(At(Command2, EqLockButton).Colour, ButtonFaceColour) << stored;
        EXPECT_EQ(At(Command2, EqCutButton).Colour, ButtonFaceColour) << stored;
    }
}

TEST_F(InputEqScreenTest, LineThreeHasTwoBandsAndNoMicSwitchesUntilAMicIsChosen)
{
    screen.Load();
    Click(LINE3);
    // EqLastBand is the index of the last band, so 1 means two bands; the column with index 2 is
    // the one that must disappear.
    EXPECT_EQ(screen.Model().EqLastBand, 1);
    for (const ControlRef hidden : {ControlRef{Command2, EqCutButton}, ControlRef{Command2, InputFrButton},
                                    ControlRef{Command2, InputSetupButton}, ControlRef{Label_LCF, 0},
                                    ControlRef{Label_FR, 0}, ControlRef{Image2, 0}, ControlRef{Label2, 2},
                                    ControlRef{Text2, 2}, ControlRef{Text4, 2}, ControlRef{UpDown3, 2}})
        EXPECT_FALSE(screen.View().At(hidden).Visible) << ControlObjectName(hidden).toStdString();
    EXPECT_TRUE(At(Text2, 1).Visible);
    EXPECT_FALSE(screen.Model().EqCutOn);

    Click(MIC1);
    EXPECT_EQ(screen.Model().EqLastBand, 2);
    EXPECT_TRUE(At(Command2, InputSetupButton).Visible);
    EXPECT_TRUE(At(Image2).Visible);
    EXPECT_TRUE(At(Text2, 2).Visible);
}

TEST_F(InputEqScreenTest, ARefreshOnLineFourHidesTheMicSwitchesAndShowsTheSubSourceName)
{
    image().SystemStatus.InputEqChannel = 7;
    image().InputBlock.Line4Select = 2;
    // The name is stored with leading blanks. Loading moves it to the left within its eight bytes
    // in the image, as asserted below, while the caption loses its padding altogether.
    Channel(LINE4A + 2).Name = {' ', ' ', 'D', 'V', 'D', ' ', ' ', ' '};
    screen.Load();
    EXPECT_FALSE(At(Command2, InputFrButton).Visible);
    EXPECT_EQ(screen.Model().EqLastBand, 1);
    EXPECT_EQ(At(Label1, 7).Caption, QStringLiteral("DVD"));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(Channel(LINE4A + 2).Name.data()), 8), QByteArray("DVD     "));

    // A selection outside the sub-sources must not index the channel table; the label then shows
    // eight blanks.
    image().InputBlock.Line4Select = -1;
    screen.RenewDisplay();
    EXPECT_EQ(At(Label1, 7).Caption, QStringLiteral("        "));
}

TEST_F(InputEqScreenTest, ReselectingTheSelectedChannelRedrawsWithoutChangingIt)
{
    screen.Load();
    // Discards what Load drew, so that the drawing found after the click can only come from the
    // click.
    graph.Take();
    Click(MIC1);
    EXPECT_EQ(At(Command2, MIC1).Colour, SelectedModeColour);
    EXPECT_EQ(image().SystemStatus.InputEqChannel, MIC1);
    EXPECT_FALSE(graph.Take().isEmpty());
    EXPECT_TRUE(NothingMarked());

    Click(MIC4);
    EXPECT_EQ(At(Command2, MIC1).Colour, ButtonFaceColour);
    EXPECT_EQ(At(Command2, MIC4).Colour, SelectedModeColour);
    EXPECT_EQ(image().SystemStatus.InputEqChannel, MIC4);
    EXPECT_EQ(session.Flags.EqScreenInput, MIC4);
    EXPECT_TRUE(NothingMarked());
}

TEST_F(InputEqScreenTest, PeqAndFrFollowTheirButtonLcfTheStoredSwitch)
{
    Channel(MIC1).Switch[SwFR] = True;
    screen.Load();
    ASSERT_EQ(At(Command2, InputFrButton).Colour, OnColour);
    // Shown state and store are set apart to tell the two rules from each other: the click turns
    // FR off because the button is lit, where inverting the stored False would have given True.
    Channel(MIC1).Switch[SwFR] = False; // the image changes behind the screen's back
    Click(InputFrButton);                // shown on: goes off
    EXPECT_EQ(Channel(MIC1).Switch[SwFR], False);
    EXPECT_FALSE(screen.Model().EqFrOn);
    EXPECT_EQ(At(Command2, InputFrButton).Colour, ButtonFaceColour);

    Channel(MIC1).Switch[SwPEQ] = False;
    Channel(MIC1).Switch[SwLCF] = True;
    screen.RenewDisplay(); // the buttons show the store again
    // The same the other way round: the button is dark, so the click stores True, although
    // inverting the stored True would have given False.
    Channel(MIC1).Switch[SwPEQ] = True;
    Click(InputPeqButton); // shown off: goes on
    EXPECT_EQ(Channel(MIC1).Switch[SwPEQ], True);
    EXPECT_EQ(At(Command2, InputPeqButton).Colour, OnColour);

    ASSERT_EQ(At(Command2, EqCutButton).Colour, OnColour);
    // LCF goes by the store instead: the button is still lit, but the stored False is inverted to
    // True.
    Channel(MIC1).Switch[SwLCF] = False;
    Click(EqCutButton); // stored off: goes on
    EXPECT_EQ(Channel(MIC1).Switch[SwLCF], True);
    EXPECT_TRUE(screen.Model().EqCutOn);
    EXPECT_EQ(At(Command2, EqCutButton).Colour, OnColour);
    EXPECT_TRUE(Marked(DirtyInputEq));
    EXPECT_TRUE(session.Match.Changed());
}

TEST_F(InputEqScreenTest, SetupIsAvailableOnLineOnly)
{
    screen.Load();
    EXPECT_FALSE(At(Command2, InputSetupButton).Enabled);
    EXPECT_EQ(At(Shape10).Colour, InactiveColour);
    EXPECT_TRUE(At(MenuOffLine).Checked);
    // The flag alone changes nothing on the screen; the controls follow it at the next
    // RenewDisplay.
    image().SystemStatus.OnLineFlag = True;
    screen.RenewDisplay();
    EXPECT_TRUE(At(Command2, InputSetupButton).Enabled);
    EXPECT_EQ(At(Shape10).Colour, OnColour);
    EXPECT_TRUE(At(MenuOnLine).Checked);
}

TEST_F(InputEqScreenTest, AMarkerIsHitSixPixelsAwayButNotSeven)
{
    screen.Load(); // band 1: 1 kHz, +6 dB at column 300, row 60
    ASSERT_EQ(screen.Model().BandX[1], 300);
    ASSERT_EQ(screen.Model().BandY[1], 60);
    EXPECT_EQ(screen.FirstBandHit(306, 60), 1);
    // Six columns left and six rows down is about 8.5 pixels away and still a hit, so each axis is
    // measured by itself and the hit area is a square, not a circle.
    EXPECT_EQ(screen.FirstBandHit(294, 66), 1);
    EXPECT_EQ(screen.FirstBandHit(307, 60), -1);
    EXPECT_EQ(screen.FirstBandHit(300, 53), -1);
}

TEST_F(InputEqScreenTest, OverlappingMarkersLeftDragsTheHighestRightResetsEach)
{
    // Both markers now stand at column 300, row 60. A left press can drag only one, so the highest
    // index wins; a right press resets the gain of each band under the pointer.
    Channel(MIC1).Peq[2] = {1000, 2, 6}; // on top of band 1
    screen.Load();
    graph.Take();
    screen.GraphMouseDown(GraphButton::Left, 300, 60);
    EXPECT_TRUE(screen.Dragging());
    EXPECT_EQ(screen.Model().EqSelBand, 2);
    EXPECT_TRUE(graph.CrossPointer);
    EXPECT_TRUE(graph.Take().isEmpty()); // nothing drawn or sent before the pointer moves
    screen.GraphMouseUp(300, 60);
    graph.Take();

    screen.GraphMouseDown(GraphButton::Right, 300, 60);
    EXPECT_EQ(Channel(MIC1).Peq[1].Gain, 0.0F);
    EXPECT_EQ(Channel(MIC1).Peq[2].Gain, 0.0F);
    EXPECT_EQ(Channel(MIC1).Peq[1].Freq, 1000.0F);
    EXPECT_EQ(Shown(EqValue::Gain, 1), QStringLiteral("0"));
    // Two bands were reset and each reset redraws the graph, hence the pair twice; a single hit
    // gives it once.
    EXPECT_EQ(graph.Take(), QStringList({"clear", "input plain", "clear", "input plain"}));
    EXPECT_TRUE(Marked(DirtyInputEq));
}

TEST_F(InputEqScreenTest, ARightClickWithNoDragBeforeResetsTheGainAndMarksTheChannel)
{
    // The reset writes the whole band back at table values, so the frequency changes from 1020 to
    // 1000 along with the gain going to 0.
    Channel(MIC1).Peq[1] = {1020, 1, 6}; // between table entries
    screen.Load();
    graph.Take();
    ASSERT_TRUE(NothingMarked());
    screen.GraphMouseDown(GraphButton::Right, screen.Model().BandX[1], screen.Model().BandY[1]);
    EXPECT_FALSE(screen.Dragging());
    EXPECT_EQ(Channel(MIC1).Peq[1].Gain, 0.0F);
    EXPECT_EQ(Channel(MIC1).Peq[1].Freq, 1000.0F);
    EXPECT_EQ(Shown(EqValue::Gain, 1), QStringLiteral("0"));
    EXPECT_EQ(Shown(EqValue::Freq, 1), QStringLiteral("1000"));
    EXPECT_EQ(screen.Model().EqSelBand, 1);
    EXPECT_EQ(graph.Take(), QStringList({"clear", "input plain"})); // no cross-hair
    EXPECT_FALSE(graph.CrossPointer);
    EXPECT_TRUE(Marked(DirtyInputEq));
    EXPECT_TRUE(session.Match.Changed());
    EXPECT_EQ(Channel(MIC1).Peq[2].Gain, -3.0F); // a band not hit keeps its gain
}

// A drag's end point in graph pixels and the band values it must leave. Name becomes part of the
// test's name, so it may hold only letters, digits and underscores.
struct DragCase {
    const char* Name;
    double X;
    double Y;
    Single Freq;
    Single Gain;
};

class InputEqDragTest : public InputEqScreenTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(InputEqDragTest, ADragEndsOnTableValuesWithinTheGraph)
{
    const DragCase& c = GetParam();
    screen.Load();
    screen.GraphMouseDown(GraphButton::Left, 300, 60);
    graph.Take();
    screen.GraphMouseMove(c.X, c.Y);
    // Moving draws in the drag style and releasing in the plain one. The mark is also left to the
    // release, so a long drag does not mark the channel at each pointer step.
    EXPECT_EQ(graph.Take(), QStringList({"clear", "input drag"}));
    EXPECT_TRUE(NothingMarked()); // a step neither marks nor sends
    screen.GraphMouseUp(c.X, c.Y);
    EXPECT_EQ(Channel(MIC1).Peq[1].Freq, c.Freq);
    EXPECT_EQ(Channel(MIC1).Peq[1].Gain, c.Gain);
    EXPECT_EQ(Channel(MIC1).Peq[1].Q, 1.0F);
    EXPECT_EQ(Shown(EqValue::Freq, 1).toFloat(), c.Freq);
    EXPECT_EQ(graph.Take(), QStringList({"clear", "input plain"}));
    EXPECT_FALSE(screen.Dragging());
    EXPECT_FALSE(graph.CrossPointer);
    EXPECT_TRUE(Marked(DirtyInputEq));
}

INSTANTIATE_TEST_SUITE_P(InputEq, InputEqDragTest,
                         ::testing::Values(DragCase{"BeyondLeftAndTop", -40, -30, 25, 15},
                                           DragCase{"BeyondRightAndBottom", 700, 400, 20000, -15},
                                           DragCase{"OneKiloHertzFlat", 300, 90, 1000, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(InputEqScreenTest, DraggingFollowsThePointerWhileTheEntriesShowTableValues)
{
    screen.Load();
    screen.GraphMouseDown(GraphButton::Left, 300, 60);
    // The gain goes down to the entry below, 5.8 to 5.5, not to the nearer 6. The marker keeps the
    // pointer's column, 301, but its row comes from the stored gain: 90 - 5.5 * 5 = 62.5, cut to
    // 62, where the pointer is at 61.
    screen.GraphMouseMove(301, 61); // 1014 Hz, +5.8 dB
    EXPECT_EQ(screen.Model().BandX[1], 301);
    EXPECT_EQ(Channel(MIC1).Peq[1].Freq, 1000.0F);
    EXPECT_EQ(Channel(MIC1).Peq[1].Gain, 5.5F);
    EXPECT_EQ(Shown(EqValue::Gain, 1), QStringLiteral("5.5"));
    EXPECT_EQ(screen.Model().BandY[1], 62);
}

TEST_F(InputEqScreenTest, APressOnAnEmptyAreaStopsThePollAndTheReleaseRestartsItOnLine)
{
    screen.Load();
    image().SystemStatus.OnLineFlag = True;
    session.Link.StartStatusPoll();
    // Even a press that hits no marker stops the status poll and starts Timer1; the release must
    // undo both, or the screen would stay without status while on line.
    screen.GraphMouseDown(GraphButton::Other, 20, 170);
    EXPECT_TRUE(screen.Timer1.isActive());
    EXPECT_FALSE(session.Link.StatusPollRunning());
    EXPECT_FALSE(screen.Dragging());
    screen.GraphMouseUp(20, 170);
    EXPECT_FALSE(screen.Timer1.isActive());
    EXPECT_TRUE(session.Link.StatusPollRunning());
    EXPECT_TRUE(NothingMarked());

    // Off line the release must not start the poll. The tick in between sets the changed state
    // although no band was touched.
    image().SystemStatus.OnLineFlag = False;
    session.Link.StopStatusPoll();
    screen.GraphMouseDown(GraphButton::Left, 20, 170);
    screen.ResendTick(); // held for a while: the parameters count as changed
    screen.GraphMouseUp(20, 170);
    EXPECT_FALSE(session.Link.StatusPollRunning());
    EXPECT_TRUE(session.Match.Changed());
    EXPECT_EQ(Channel(MIC1).Peq[1].Freq, 1000.0F);
}

TEST_F(InputEqScreenTest, HoveringNamesTheFirstBandUnderThePointer)
{
    screen.Load();
    screen.GraphMouseMove(300, 60);
    // The tool tip counts bands from one, so band index 1 reads 2; away from the markers it is
    // empty.
    EXPECT_EQ(graph.ToolTip, QStringLiteral("2"));
    screen.GraphMouseMove(10, 10);
    EXPECT_EQ(graph.ToolTip, QString());
}

// Text typed into an entry of band 0, the text shown afterwards and the number stored. Shown and
// Stored are separate so that the formatting and the value are tested independently.
struct TypedCase {
    const char* Name;
    EqValue Value;
    const char* Typed;
    const char* Shown;
    Single Stored;
};

class InputEqTypedTest : public InputEqScreenTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(InputEqTypedTest, ATypedValueGoesToItsTableEntry)
{
    const TypedCase& c = GetParam();
    screen.Load();
    graph.Take();
    Type(c.Value, 0, QString::fromLatin1(c.Typed));
    EXPECT_EQ(Shown(c.Value, 0), QString::fromLatin1(c.Shown));
    const EqBand& band = Channel(MIC1).Peq[0];
    // Picks the one band field that the case edits, to compare it with the expected number.
    EXPECT_EQ(c.Value == EqValue::Freq ? band.Freq : c.Value == EqValue::Q ? band.Q : band.Gain, c.Stored);
    EXPECT_EQ(graph.Take(), QStringList({"clear", "input drag"}));
    EXPECT_EQ(screen.Model().EqSelBand, 0);
    EXPECT_TRUE(Marked(DirtyInputEq));
    EXPECT_TRUE(entries.At(c.Value, 0).Selection.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    InputEq, InputEqTypedTest,
    ::testing::Values(TypedCase{"KiloHertz", EqValue::Freq, "1.2k", "1180", 1180},
                      TypedCase{"OneKilo", EqValue::Freq, "1k", "1000", 1000},
                      TypedCase{"BelowTheTable", EqValue::Freq, "5", "25", 25},
                      TypedCase{"AboveTheTable", EqValue::Freq, "30000", "20000", 20000},
                      TypedCase{"QBetweenEntries", EqValue::Q, "0.5", "0.47", 0.47F},
                      TypedCase{"QAboveTheTable", EqValue::Q, "30", "22", 22},
                      TypedCase{"QBelowTheTable", EqValue::Q, "0.1", "0.15", 0.15F},
                      TypedCase{"GainDown", EqValue::Gain, "3.4", "3", 3},
                      TypedCase{"NegativeGainDown", EqValue::Gain, "-3.4", "-3.5", -3.5F},
                      TypedCase{"GainAboveTheTable", EqValue::Gain, "20", "15", 15}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(InputEqScreenTest, TextThatIsNoNumberChangesNothing)
{
    screen.Load();
    // A copy of the whole image, so that the comparison below would catch a change to any
    // parameter and not just to the band typed into.
    const ParameterImage before = image();
    graph.Take();
    Type(EqValue::Q, 0, QStringLiteral("1.2.3"));
    ASSERT_EQ(box.History.size(), 1U);
    EXPECT_TRUE(box.History[0].Prompt.startsWith(QStringLiteral("1.2.3 Format Error!")));
    // The rejected text stays in the box to be corrected; only losing the focus puts the band's
    // value back.
    EXPECT_EQ(Shown(EqValue::Q, 0), QStringLiteral("1.2.3"));

    Type(EqValue::Gain, 0, QStringLiteral("oo")); // refused without a message
    Type(EqValue::Freq, 0, QStringLiteral("   ")); // nothing at all
    EXPECT_EQ(box.History.size(), 1U);
    EXPECT_EQ(image(), before);
    EXPECT_TRUE(graph.Take().isEmpty());
    EXPECT_TRUE(NothingMarked());

    screen.EntryLostFocus(EqValue::Q, 0); // typed without Enter: the band's value again
    EXPECT_EQ(Shown(EqValue::Q, 0), QStringLiteral("1"));
}

// FilterEntryKey returns the character to insert, or 0 to swallow the key. A k is for frequencies
// only and is made lower case, a minus is for gains only; digits, separators, backspace and the
// other control character pass in each kind of entry.
TEST_F(InputEqScreenTest, TheKeysAnEntryTakes)
{
    EXPECT_EQ(FilterEntryKey(EqValue::Freq, 'K'), 'k');
    EXPECT_EQ(FilterEntryKey(EqValue::Freq, 'k'), 'k');
    EXPECT_EQ(FilterEntryKey(EqValue::Freq, '-'), 0);
    EXPECT_EQ(FilterEntryKey(EqValue::Q, 'k'), 0);
    EXPECT_EQ(FilterEntryKey(EqValue::Q, 'a'), 0);
    EXPECT_EQ(FilterEntryKey(EqValue::Gain, '-'), '-');
    EXPECT_EQ(FilterEntryKey(EqValue::Gain, 'K'), 0);
    for (const EqValue value : {EqValue::Freq, EqValue::Q, EqValue::Gain})
        for (const char key : {'0', '9', '.', ',', '\b', '\x16'})
            EXPECT_EQ(FilterEntryKey(value, key), key);
}

TEST_F(InputEqScreenTest, AStepperAtTheEndOfItsTableDoesNothing)
{
    // 25 Hz is the lowest frequency, 22 the highest Q and 15 the highest gain. The last argument
    // of StepClick is true for up, so each of the first three clicks points past its table's end.
    Channel(MIC1).Peq[0] = {25, 22, 15};
    screen.Load();
    graph.Take();
    screen.StepClick(EqValue::Freq, 0, false);
    screen.StepClick(EqValue::Q, 0, true);
    screen.StepClick(EqValue::Gain, 0, true);
    EXPECT_TRUE(graph.Take().isEmpty());
    EXPECT_TRUE(NothingMarked());

    screen.StepClick(EqValue::Freq, 0, true);
    EXPECT_EQ(Shown(EqValue::Freq, 0), QStringLiteral("31.5"));
    EXPECT_EQ(Channel(MIC1).Peq[0].Freq, 31.5F);
    EXPECT_EQ(graph.Take(), QStringList({"clear", "input drag"}));
    EXPECT_TRUE(Marked(DirtyInputEq));
}

TEST_F(InputEqScreenTest, BandValuesOffTheTablesAreHeldToThemBeforeAnEdit)
{
    // Below the table, not a number, and above it. NaN makes every ordering comparison false, so
    // limiting by less-than and greater-than alone would let it through; here it must become the
    // lowest Q, 0.15.
    Channel(MIC1).Peq[0] = {0, std::nanf(""), 40};
    screen.Load();
    EXPECT_EQ(Shown(EqValue::Freq, 0), QStringLiteral("25"));
    EXPECT_EQ(Shown(EqValue::Q, 0), QStringLiteral("0.15"));
    EXPECT_EQ(Shown(EqValue::Gain, 0), QStringLiteral("15"));
    // Stepping the gain alone must also write the held frequency and Q, so the edited band is left
    // without values that are off the tables. The gain steps from the held 15, not from 40.
    screen.StepClick(EqValue::Gain, 0, false);
    const EqBand& band = Channel(MIC1).Peq[0];
    EXPECT_EQ(band.Freq, 25.0F);
    EXPECT_EQ(band.Q, 0.15F);
    EXPECT_EQ(band.Gain, 14.5F);
}

TEST_F(InputEqScreenTest, TheLineFourLabelFollowsTheStatusReply)
{
    image().InputBlock.Line4Select = 0;
    screen.Load();
    Channel(LINE4A + 3).Name = {'T', 'V', ' ', ' ', ' ', ' ', ' ', ' '};
    image().InputBlock.Line4Select = 3;
    screen.RefreshFromStatus();
    EXPECT_EQ(At(Label1, 7).Caption, QStringLiteral("TV"));
    // Puts the shadow at the selection already displayed, so that the 9 set next differs from it
    // as a new status reply would.
    session.Store.DeviceShadow.InputBlock.Line4Select = 3;
    image().InputBlock.Line4Select = 9; // out of LINE 4A..4F
    screen.RefreshFromStatus();
    EXPECT_EQ(At(Label1, 7).Caption, QStringLiteral("        "));
}

} // namespace
} // namespace kdm
