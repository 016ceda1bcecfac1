/*
 * Drives an AutoMixWindow over an in-memory image and checks three things after each action: what
 * the view shows, what the AutoMixData words hold and whether anything was marked for sending. A
 * test first writes the words it needs, then opens the window, because the opening draws from
 * those words. User actions then go in through the window's handlers, and the results are read
 * back from the view, the image and the dirty flags. Bad input shows up in the message box
 * history, and a refused step in the beep count. The last group tests the key filter of the
 * entries on its own, with no window.
 */
#include "screens/automix_window.h"

#include "screens/routing_screen.h"
#include "screens/screen_fixture.h"

namespace kdm {
namespace {

using enum ControlArray;

class AutoMixWindowTest : public test::ScreenFixture {
protected:
    // Each test starts from the default words, so a test names only the words it changes. They
    // hold DEFAULT mode, with the edit bit clear.
    void SetUp() override { image().AutoMixData = AutoMixDefaults; }
    // Opens the window in the wanted mode. Words a test wants drawn at the opening have to be in
    // the image before this call.
    AutoMixWindow& Opened(bool edit)
    {
        // Only the edit bit is added, so the values a test has already put into the words survive.
        // With false the mode stays as the words have it, which is DEFAULT after SetUp.
        if (edit)
            image().AutoMixData[InBits] |= 1 << InBitEdit;
        window.Open();
        return window;
    }
    // Reads the drawn caption, not the value behind it. In DEFAULT mode the two can differ, which
    // is why some tests also ask Values().
    QString Entry(int k) { return window.View().At(AutoMixEntry(k)).Caption; }
    // Drops the marks made so far, so that a following Marked or NothingMarked speaks only of the
    // actions after this call.
    void ClearMarks() { session.Link.State().DirtyFlags = {}; }
    bool IncorrectCommandShown() const
    {
        // Looks only at the latest message. The empty check has to come first, because back() on
        // an empty container is undefined.
        return !box.History.empty() && box.History.back().Prompt == QStringLiteral("Incorrect command.");
    }

    // The window takes a reference to the routing screen, so routing has to be declared first:
    // members are constructed in the order of their declaration.
    RoutingScreen routing{session};
    AutoMixWindow window{session, beeper, routing};
};

TEST_F(AutoMixWindowTest, DefaultModeShowsTheDefaultsWithEverySwitchTakingPart)
{
    // Threshold words hold 32 plus the level counted from -60 dB, so 32 + 50 stands for -10 dB.
    // The default shown for this parameter is -3, which lets the test tell the edited value from
    // the default.
    image().AutoMixData[CompThreshold] = 32 + 50; // -10 dB edited
    // Only microphone 1 has its bit set. In DEFAULT mode all the lamps must light all the same,
    // and after the change to EDIT only the first button may be lit.
    image().AutoMixData[MicBits] = '@' | 0x01;
    Opened(false);
    EXPECT_EQ(image().SystemStatus.CurrentScreen, ScreenAutomix);
    const char* const defaults[] = {"-3", "-30", "10", "3", "22", "100", "1000", "470", "0.47", "100"};
    for (int k = 0; k < AutoMixParameterCount; ++k) {
        EXPECT_EQ(Entry(k), QString::fromLatin1(defaults[k])) << k;
        EXPECT_FALSE(window.View().At(AutoMixEntry(k)).Enabled) << k;
        EXPECT_FALSE(window.View().At(UpDown, k).Enabled) << k;
    }
    for (int i = 0; i < AutoMixMics; ++i) {
        EXPECT_EQ(window.View().At(ShapeMic, i).Colour, OnColour) << i;
        EXPECT_FALSE(window.View().At(ButtonMic, i).Visible) << i;
    }
    for (int i = 0; i < AutoMixOutputs; ++i)
        EXPECT_EQ(window.View().At(ShapeOut, i).Colour, OnColour) << i;
    EXPECT_EQ(window.View().At(ButtonIn, 3).Colour, SelectedModeColour);
    EXPECT_FALSE(window.View().At(Picture1, 0).Enabled);
    EXPECT_FLOAT_EQ(window.Values().GetAutoMixValue(ParamCompThreshold), -10.0F); // the edited value is kept

    // The change to EDIT brings back what the words held all along: -10 instead of -3, and the
    // switches as their own bits have them.
    window.EditClick();
    EXPECT_EQ(Entry(ParamCompThreshold), QStringLiteral("-10"));
    EXPECT_TRUE(window.View().At(ButtonMic, 0).Visible);
    EXPECT_EQ(window.View().At(ButtonMic, 0).Colour, OnColour);
    EXPECT_EQ(window.View().At(ButtonMic, 1).Colour, ButtonFaceColour);
    EXPECT_EQ(window.View().At(ButtonIn, 4).Colour, SelectedModeColour);
}

TEST_F(AutoMixWindowTest, DefaultAndEditChangeOnlyTheModeBit)
{
    image().AutoMixData[CompThreshold] = 32 + 50;
    Opened(true);
    // The copy is taken with the edit bit set. Comparing whole arrays proves that no other word is
    // touched on the way to DEFAULT, and that the way back restores the same words.
    const AutoMixWords before = image().AutoMixData;
    window.DefaultClick();
    AutoMixWords expected = before;
    expected[InBits] = static_cast<Integer>(expected[InBits] & ~(1 << InBitEdit));
    EXPECT_EQ(image().AutoMixData, expected);
    EXPECT_TRUE(Marked(DirtyAutoMixParams));

    ClearMarks();
    // Choosing the mode that is already active must not cause a transmission, so the marks are
    // cleared first and must stay clear.
    window.DefaultClick(); // already DEFAULT
    EXPECT_TRUE(NothingMarked());
    window.EditClick();
    EXPECT_EQ(image().AutoMixData, before);
    EXPECT_TRUE(Marked(DirtyAutoMixParams));
    ClearMarks();
    window.EditClick(); // already EDIT
    EXPECT_TRUE(NothingMarked());
}

// One typed entry and the text expected after it. Shown is what the entry holds once the value has
// been moved to a step of its table, so it often differs from Typed.
struct TypedCase {
    const char* Name;
    int K;
    const char* Typed;
    const char* Shown;
};

class AutoMixTypedTest : public AutoMixWindowTest, public ::testing::WithParamInterface<TypedCase> {};

// Commits a text as if it had been typed into the entry, in EDIT mode. An accepted text returns
// true, redraws the entry with the table's value and leaves no message.
TEST_P(AutoMixTypedTest, ATypedValueLandsOnItsTable)
{
    const TypedCase& c = GetParam();
    Opened(true);
    EXPECT_TRUE(window.CommitEntry(c.K, QString::fromLatin1(c.Typed)));
    EXPECT_EQ(Entry(c.K), QString::fromLatin1(c.Shown));
    EXPECT_TRUE(Marked(DirtyAutoMixParams)); // also when nothing changed
    EXPECT_TRUE(box.History.empty());
}

// A value between two steps goes to a higher one: 1.2 becomes 2.2 and a ratio of 2.2 becomes 2.5.
// Values outside the range land on its end, so a hold of 5 becomes 10, a gate threshold of 5
// becomes 0 and a ratio of 21 becomes infinity, written "oo".
INSTANTIATE_TEST_SUITE_P(AutoMix, AutoMixTypedTest,
                         ::testing::Values(TypedCase{"AttackSnapsUp", ParamCompAttack, "1.2", "2.2"},
                                           TypedCase{"HoldBelowMinimum", ParamGateHold, "5", "10"},
                                           TypedCase{"CommaAsDecimalSign", ParamLimitAttack, "0,5", "0.68"},
                                           TypedCase{"RatioAboveTwenty", ParamCompRatio, "21", "oo"},
                                           TypedCase{"RatioTwoPointTwo", ParamCompRatio, "2.2", "2.5"},
                                           TypedCase{"EmptyKeepsTheValue", ParamGateRelease, "", "470"},
                                           TypedCase{"GateAtOrAboveZero", ParamGateThreshold, "5", "0"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AutoMixWindowTest, JunkShowsMessageEighteenAndKeepsTheValue)
{
    Opened(true);
    // A number followed by a letter is refused as a whole and not read as 12. The refusal returns
    // false, and the stored 100 stays in force with nothing marked.
    EXPECT_FALSE(window.CommitEntry(ParamCompRelease, QStringLiteral("12a")));
    EXPECT_TRUE(IncorrectCommandShown());
    EXPECT_FLOAT_EQ(window.Values().GetAutoMixValue(ParamCompRelease), 100.0F);
    EXPECT_TRUE(NothingMarked());
}

TEST_F(AutoMixWindowTest, EnterOnAnInfiniteRatioChangesNothingButStillMarks)
{
    // Code 61 is the infinite ratio, one step above 20. Its caption "oo" is no number, yet
    // committing it unchanged has to be accepted, or Enter on an untouched entry would raise the
    // message.
    image().AutoMixData[CompRatio] = 61;
    Opened(true);
    const AutoMixWords before = image().AutoMixData;
    EXPECT_TRUE(window.CommitEntry(ParamCompRatio, QStringLiteral("oo")));
    EXPECT_EQ(image().AutoMixData, before);
    EXPECT_TRUE(Marked(DirtyAutoMixParams));
}

TEST_F(AutoMixWindowTest, TheRatioStepperCrossesBetweenTwentyAndInfinity)
{
    // Ratio codes start at 48, so 20 is step 12 and code 60. One step up gives 61, shown as "oo",
    // and one step down returns to 20. Neither step counts as the end of the table, so there is no
    // beep.
    image().AutoMixData[CompRatio] = 48 + 12; // 20
    Opened(true);
    window.StepClick(ParamCompRatio, StepDirection::Up);
    EXPECT_EQ(Entry(ParamCompRatio), QStringLiteral("oo"));
    EXPECT_EQ(image().AutoMixData[CompRatio], 61);
    window.StepClick(ParamCompRatio, StepDirection::Down);
    EXPECT_EQ(Entry(ParamCompRatio), QStringLiteral("20"));
    EXPECT_EQ(beeper.Beeps, 0);
}

// A stepper already at the end of its table. K names the entry on the window and Word the place of
// its code in the image; they are separate indexes and must be given as a matching pair.
struct StepEndCase {
    const char* Name;
    int K;
    AutoMixWord Word;
    Integer Code;
    StepDirection Direction;
};

class AutoMixStepEndTest : public AutoMixWindowTest, public ::testing::WithParamInterface<StepEndCase> {};

// Also a value from a file or the device beyond the editor's limit, at the end of its table.
TEST_P(AutoMixStepEndTest, AStepperAtItsEndBeepsAndChangesNothing)
{
    const StepEndCase& c = GetParam();
    image().AutoMixData[c.Word] = c.Code;
    Opened(true);
    // The caption is taken before the step, so the test needs no expected text of its own, even
    // for codes beyond what the editor would let a user type.
    const QString shown = Entry(c.K);
    window.StepClick(c.K, c.Direction);
    EXPECT_EQ(beeper.Beeps, 1);
    EXPECT_EQ(image().AutoMixData[c.Word], c.Code);
    EXPECT_EQ(Entry(c.K), shown);
    EXPECT_TRUE(NothingMarked());
}

// The ends follow from the codes: 48 is ratio 1, 112 is 32 + 80 and so +20 dB, and 92 is 32 + 60
// and so 0 dB. The gate reaches +20 dB here although a typed value stops at 0 dB.
INSTANTIATE_TEST_SUITE_P(
    AutoMix, AutoMixStepEndTest,
    ::testing::Values(StepEndCase{"RatioAtOne", ParamCompRatio, CompRatio, 48, StepDirection::Down},
                      StepEndCase{"GateAtPlusTwentyFromTheDevice", ParamGateThreshold, GateThreshold, 112,
                                  StepDirection::Up},
                      StepEndCase{"AttackAtTenSecondsFromAFile", ParamCompAttack, CompAttack, 76, StepDirection::Up},
                      StepEndCase{"LimiterAtZero", ParamLimitThreshold, LimitThreshold, 92, StepDirection::Down}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AutoMixWindowTest, AGateFromTheDeviceAboveTheLimitStepsOn)
{
    // A typed +5 dB would be pulled down to 0, but the stepper goes on from the value it finds, to
    // 6. The limit for typing is not a limit for stepping.
    image().AutoMixData[GateThreshold] = 32 + 65; // +5 dB
    Opened(true);
    window.StepClick(ParamGateThreshold, StepDirection::Up);
    EXPECT_EQ(Entry(ParamGateThreshold), QStringLiteral("6"));
}

TEST_F(AutoMixWindowTest, SwitchesFlipTheirOwnBitAndLamp)
{
    Opened(true);
    // The first six outputs lie in the low word, so index 8 is bit 8 - 6 = 2 of the high word. The
    // default 79 is 64 + 15, all four on, and the click leaves 75.
    window.SwitchClick({ButtonOut, 8}); // REC OUT 1: bit 2 of the high word
    EXPECT_EQ(image().AutoMixData[OutBitsHigh], 79 & ~0x04);
    EXPECT_EQ(window.View().At(ShapeOut, 8).Colour, ButtonFaceColour);
    window.SwitchClick({ButtonIn, 0}); // LAST ON, lamp 2
    EXPECT_EQ(image().AutoMixData[InBits], 64 | 0x08 | 0x01);
    EXPECT_EQ(window.View().At(ShapeFunction, 2).Colour, OnColour);
    EXPECT_TRUE(Marked(DirtyAutoMixParams));
}

// The output switch words as they stand when the window opens in EDIT mode:
// OUTPUT 1-6 from bits 0-5 of the low word, OUTPUT 7, 8 and REC OUT 1, 2
// from bits 0-3 of the high word.
struct OutputWordsCase {
    const char* Name;
    Integer Low;
    // Both words carry '@', which is 0x40, as a fixed part beside the switch bits. It belongs to
    // no output and must not light one.
    Integer High;
    const char* Shown; // OUTPUT 1 .. REC OUT 2, '1' on
};

class AutoMixOutputWordsTest : public AutoMixWindowTest, public ::testing::WithParamInterface<OutputWordsCase> {};

TEST_P(AutoMixOutputWordsTest, TheOpeningShowsEachOutputFromItsOwnBit)
{
    const OutputWordsCase& c = GetParam();
    image().AutoMixData[OutBitsLow] = c.Low;
    image().AutoMixData[OutBitsHigh] = c.High;
    Opened(true);
    for (int i = 0; i < AutoMixOutputs; ++i) {
        // The button and the lamp beside it have to agree, so both are compared with the same
        // expected colour, derived from the output's character in Shown.
        const RgbColour expected = c.Shown[i] == '1' ? OnColour : ButtonFaceColour;
        EXPECT_TRUE(window.View().At(ButtonOut, i).Visible) << i;
        EXPECT_EQ(window.View().At(ButtonOut, i).Colour, expected) << i;
        EXPECT_EQ(window.View().At(ShapeOut, i).Colour, expected) << i;
    }
    EXPECT_TRUE(NothingMarked());
}

// In EveryOtherOutput the low bits 0x15 light outputs 1, 3 and 5, and the high bits 0x05 light
// output 7 and REC OUT 1. The last case sets bits 4 and 5 of the high word, which must not spill
// over onto any output.
INSTANTIATE_TEST_SUITE_P(
    AutoMix, AutoMixOutputWordsTest,
    ::testing::Values(OutputWordsCase{"HighWordOnly", '@', '@' | 0x0F, "0000001111"},
                      OutputWordsCase{"LowWordOnly", '@' | 0x3F, '@', "1111110000"},
                      OutputWordsCase{"EveryOtherOutput", '@' | 0x15, '@' | 0x05, "1010101010"},
                      OutputWordsCase{"Outputs6And7AndRecOut2", '@' | 0x20, '@' | 0x09, "0000011001"},
                      OutputWordsCase{"HighBitsAboveRecOut2NameNoOutput", '@', '@' | 0x30, "0000000000"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AutoMixWindowTest, OnSwitchesTheRoutingButtonToo)
{
    // The routing screen is loaded first because the click has to recolour its button as well as
    // the window's own. The switch works in DEFAULT mode too.
    routing.Load();
    Opened(false);
    window.OnClick();
    EXPECT_TRUE(isTrue(image().AmxRecord.AutoMixOn));
    EXPECT_EQ(window.View().At(Button, 0).Colour, OnColour);
    EXPECT_EQ(routing.View().At(Command4, 0).Colour, OnColour);
    EXPECT_TRUE(Marked(DirtyAutoMixOn));
}

TEST_F(AutoMixWindowTest, AGraphDragResendsOnTheTimerAndOnceAtRelease)
{
    Opened(true);
    // Graph coordinates are 2 x dB + 120, so -30 dB lies at 60. The press has to hit the point
    // where the gate stands now to start a drag.
    const QPointF gate(2.0 * -30 + 120, 2.0 * -30 + 120);
    window.GraphMouseDown(GraphId::Input, gate);
    EXPECT_TRUE(window.Dragging(DragPoint::GateThreshold));
    EXPECT_TRUE(window.ResendTimer().isActive());
    // Only the horizontal position counts for this point: x = 80 gives -20 dB, although y is 0.
    window.GraphMouseMove(GraphId::Input, QPointF(2.0 * -20 + 120, 0));
    EXPECT_EQ(Entry(ParamGateThreshold), QStringLiteral("-20"));
    EXPECT_TRUE(NothingMarked()); // a move neither encodes nor marks
    EXPECT_EQ(image().AutoMixData[GateThreshold], 62);
    // Called directly, so the test need not wait for the real timer. The tick is what turns the
    // dragged value into its code: 62 (32 + 30) becomes 72 (32 + 40).
    window.TimerTick();
    EXPECT_EQ(image().AutoMixData[GateThreshold], 72);
    EXPECT_TRUE(Marked(DirtyAutoMixParams));

    ClearMarks();
    window.GraphMouseUp(GraphId::Input);
    EXPECT_FALSE(window.ResendTimer().isActive());
    EXPECT_FALSE(window.Dragging(DragPoint::GateThreshold));
    EXPECT_TRUE(Marked(DirtyAutoMixParams));

    ClearMarks();
    window.GraphMouseUp(GraphId::Input); // no drag: nothing sent
    EXPECT_TRUE(NothingMarked());
}

TEST_F(AutoMixWindowTest, AShortDragStillSendsOnceAtRelease)
{
    Opened(true);
    window.GraphMouseDown(GraphId::Output, QPointF(140, 140)); // the limiter at +10 dB
    ASSERT_TRUE(window.Dragging(DragPoint::LimitThreshold));
    window.GraphMouseMove(GraphId::Output, QPointF(150, 0));
    // No tick came between the press and the release, so the release itself has to encode the last
    // position. x = 150 is (150 - 120) / 2 = +15 dB; without this a quick drag would be lost.
    window.GraphMouseUp(GraphId::Output);
    EXPECT_EQ(image().AutoMixData[LimitThreshold], 32 + 75); // +15 dB
    EXPECT_TRUE(Marked(DirtyAutoMixParams));
}

TEST_F(AutoMixWindowTest, DefaultModeGraphsIgnoreTheMouse)
{
    Opened(false);
    // The same point starts a drag in EDIT mode, so it is the mode that refuses here and not a
    // missed hit.
    window.GraphMouseDown(GraphId::Output, QPointF(140, 140));
    EXPECT_FALSE(window.Dragging(DragPoint::LimitThreshold));
    EXPECT_FALSE(window.ResendTimer().isActive());
}

TEST_F(AutoMixWindowTest, GateOpenLampsFollowTheActivityByte)
{
    Opened(false);
    // 'E' is 0x45: the fixed 0x40 plus 0x05, hence lamps 0 and 2.
    window.RenewActivity('E'); // bits 0 and 2
    for (int k = 0; k < AutoMixMics; ++k)
        EXPECT_EQ(window.View().At(ShapeIn, k).Colour, k == 0 || k == 2 ? OnColour : InactiveColour) << k;
}

// The entry texts of an untouched window, in the order of the parameter indexes. A test replaces
// single texts to stand for what the user left in the fields.
std::array<QString, AutoMixParameterCount> DefaultTexts()
{
    return {"-3", "-30", "10", "3", "22", "100", "1000", "470", "0.47", "100"};
}

TEST_F(AutoMixWindowTest, TheCloseBoxStaysOpenOnAnInvalidEntryInEditMode)
{
    Opened(true);
    auto texts = DefaultTexts();
    texts[ParamGateHold] = QStringLiteral("x");
    EXPECT_FALSE(window.RequestClose(CloseRequest::CloseBox, texts));
    EXPECT_TRUE(IncorrectCommandShown());
    // The exit button closes with the very same bad text that kept the window open for the close
    // box.
    EXPECT_TRUE(window.RequestClose(CloseRequest::ExitButton, texts));
}

TEST_F(AutoMixWindowTest, DefaultModeClosesWithoutLookingAtTheEntries)
{
    Opened(false);
    auto texts = DefaultTexts();
    texts[ParamGateHold] = QStringLiteral("x");
    EXPECT_TRUE(window.RequestClose(CloseRequest::CloseBox, texts));
    EXPECT_TRUE(box.History.empty());
}

TEST_F(AutoMixWindowTest, AValueCommittedAtClosingIsMarkedForSending)
{
    Opened(true);
    auto texts = DefaultTexts();
    // A value typed but never confirmed with Enter. Closing must take it over as Enter would, so
    // 3000 goes up to 4700, which is step 26 and code 74.
    texts[ParamCompRelease] = QStringLiteral("3000");
    ASSERT_TRUE(window.RequestClose(CloseRequest::ExitButton, texts));
    window.Unload();
    EXPECT_EQ(image().AutoMixData[CompRelease], 48 + 26); // 4700 ms
    EXPECT_TRUE(Marked(DirtyAutoMixParams));
}

TEST_F(AutoMixWindowTest, AnUnchangedCloseMarksNothing)
{
    Opened(true);
    // Closing compares before it marks, unlike CommitEntry, which marks even when the value stays
    // the same.
    ASSERT_TRUE(window.RequestClose(CloseRequest::ExitButton, DefaultTexts()));
    window.Unload();
    EXPECT_TRUE(NothingMarked());
}

// Holding is the number of characters already in the entry when the key arrives; the length limit
// is checked against it.
struct KeyCase {
    const char* Name;
    int K;
    char16_t Key;
    int Holding;
    EntryKey Expected;
};

class AutoMixKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(AutoMixKeyTest, EntriesTakeOnlyTheirCharactersUpToTheirLength)
{
    const KeyCase& c = GetParam();
    EXPECT_EQ(AutoMixEntryKey(c.K, QChar(c.Key), c.Holding), c.Expected);
}

// The limits differ by entry: three characters for a threshold, four for an attack, and a release
// still takes its fifth. Backspace and Enter must get through a full entry, or it could be neither
// shortened nor committed. U+0663 is a digit to Unicode, but only the plain digits are taken.
INSTANTIATE_TEST_SUITE_P(
    AutoMix, AutoMixKeyTest,
    ::testing::Values(KeyCase{"ThresholdMinus", ParamCompThreshold, u'-', 0, EntryKey::Pass},
                      KeyCase{"ThresholdNoPoint", ParamCompThreshold, u'.', 0, EntryKey::Refuse},
                      KeyCase{"ThresholdFull", ParamGateThreshold, u'1', 3, EntryKey::Refuse},
                      KeyCase{"RatioNoLetters", ParamCompRatio, u'o', 0, EntryKey::Refuse},
                      KeyCase{"RatioPoint", ParamCompRatio, u'.', 2, EntryKey::Pass},
                      KeyCase{"AttackFullAtFour", ParamCompAttack, u'0', 4, EntryKey::Refuse},
                      KeyCase{"ReleaseTakesFive", ParamCompRelease, u'0', 4, EntryKey::Pass},
                      KeyCase{"BackspaceWhenFull", ParamCompRelease, u'\b', 5, EntryKey::Pass},
                      KeyCase{"EnterCommits", ParamLimitRelease, u'\r', 5, EntryKey::Commit},
                      KeyCase{"ArabicDigitRefused", ParamLimitRelease, u'\u0663', 0, EntryKey::Refuse}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
