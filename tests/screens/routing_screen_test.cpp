/*
 * Checks the routing screen's logic against a sample parameter image, with no widgets and no
 * device simulator. A test usually writes levels, names or status into the image, loads the
 * screen, then clicks, opens the level list or renews the display, and reads back the image, the
 * view's control states and the dirty marks. Image and view are separate: a direct write to the
 * image shows only after a load, renewal or status refresh. Some tests also read the bytes of the
 * routing row built from the image.
 */
#include "screens/routing_screen.h"

#include "link/write_payloads.h"
#include "model/routing_codes.h"
#include "screens/screen_fixture.h"
#include "support/sample_image.h"

namespace kdm {
namespace {

using enum ControlArray;
using test::Text;

class RoutingScreenTest : public test::ScreenFixture {
protected:
    // Call this after preparing the image, since the load fills the view from it. The changes
    // gathered by the load are taken and dropped here, and the screen is returned for further
    // calls.
    RoutingScreen& Loaded()
    {
        screen.Load();
        screen.View().TakeChanged();
        return screen;
    }
    const ControlState& Cell(int cell) { return screen.View().At(Command3, cell); }
    // Cells are numbered row by row, sixteen to a row: cell 53 is row 53 / 16 = 3, column 53 % 16
    // = 5.
    RoutingRow& Row(int cell) { return image().RoutingMatrix[static_cast<std::size_t>(cell / 16)]; }
    Boolean& On(int cell) { return Row(cell).On[static_cast<std::size_t>(cell % 16)]; }
    Integer& Att(int cell) { return Row(cell).Att[static_cast<std::size_t>(cell % 16)]; }
    // Clears the marks of earlier steps, so that a later Marked() can only answer for what
    // follows.
    void ClearMarks() { session.Link.State().DirtyFlags = {}; }

    // Built after the fixture base, whose session it works on.
    RoutingScreen screen{session};
};

// Relies on the sample image holding this point switched off, as the first click is expected to
// switch it on.
TEST_F(RoutingScreenTest, ACellClickSwitchesThePointAndItsColourButNeverItsCaption)
{
    constexpr int cell = 3 * 16 + 5; // OUTPUT 4 from MIC 6/LINE 2
    Att(cell) = -12;
    Loaded();
    const QString caption = Cell(cell).Caption;
    EXPECT_EQ(caption, QStringLiteral("-12dB"));

    screen.CellClick(cell);
    EXPECT_TRUE(isTrue(On(cell)));
    EXPECT_EQ(Cell(cell).Colour, LightBlueColour);
    EXPECT_EQ(Cell(cell).Caption, caption);
    EXPECT_TRUE(Marked(DirtyRouting));

    // Without this the mark of the first click would satisfy the check after the second.
    ClearMarks();
    screen.CellClick(cell);
    EXPECT_FALSE(isTrue(On(cell)));
    EXPECT_EQ(Cell(cell).Colour, ButtonFaceColour);
    EXPECT_EQ(Cell(cell).Caption, caption);
    EXPECT_TRUE(Marked(DirtyRouting));
}

// One level as the image holds it, in dB, with the caption and colour expected while the point is
// on. Name becomes the suffix of the test's name, so it must be unique and free of blanks.
struct LevelCase {
    const char* Name;
    Integer Att;
    const char* Caption;
    RgbColour OnColour;
};

class RoutingLevelTest : public RoutingScreenTest, public ::testing::WithParamInterface<LevelCase> {};

// An attenuation that is none of the seven levels (a level the device
// reported) is captioned as it is held and coloured by the rule.
TEST_P(RoutingLevelTest, ARefreshCaptionsAndColoursTheCellByItsLevel)
{
    const LevelCase& c = GetParam();
    constexpr int cell = 9 * 16 + 15; // RECOUT 2 from LINE 4 RS
    // The load shows -6 dB, which no case uses, so the expected caption can only come from the
    // renewal below.
    Att(cell) = -6;
    Loaded();
    Att(cell) = c.Att;
    On(cell) = True;
    screen.RenewRoutingDisplay();
    EXPECT_EQ(Cell(cell).Caption, QString::fromLatin1(c.Caption));
    EXPECT_EQ(Cell(cell).Colour, c.OnColour);
}

INSTANTIATE_TEST_SUITE_P(Routing, RoutingLevelTest,
                         ::testing::Values(LevelCase{"Zero", 0, "0dB", OnColour},
                                           LevelCase{"Three", -3, "- 3dB", LightBlueColour},
                                           LevelCase{"Nine", -9, "- 9dB", LightBlueColour},
                                           LevelCase{"Twelve", -12, "-12dB", LightBlueColour},
                                           LevelCase{"Twenty", -20, "-20dB", LightBlueColour},
                                           LevelCase{"UnlistedOneDigit", -7, "- 7dB", LightBlueColour},
                                           LevelCase{"UnlistedTwoDigits", -25, "-25dB", LightBlueColour},
                                           // The device's -32.5 dB, held as -33 and sent as -32.5 dB.
                                           LevelCase{"HeldForAHalfStep", -33, "-32.5dB", LightBlueColour},
                                           LevelCase{"UnlistedOff", -99, "-oo", LightBlueColour}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RoutingScreenTest, AnUnlistedLevelIsSentAsItIsHeld)
{
    Att(2 * 16 + 1) = -7;
    Att(2 * 16 + 2) = -33;
    // Row 2 covers cells 32 to 47; the level code of a column stands at byte 5 + column of the
    // frame.
    const QByteArray frame = payload::BuildRoutingRow(image(), 0, 2);
    EXPECT_EQ(frame.at(5 + 1), '0' + 29); // -7 dB
    EXPECT_EQ(frame.at(5 + 2), '0' + 8);  // -32.5 dB, held as -33
}

// The device's -2.5 dB is held as -3 dB beside the device's own code: the
// cell shows -2.5 dB, the list selects no entry, switching the point keeps
// the level, and only a level chosen from the list replaces it, also the
// list's -3 dB.
TEST_F(RoutingScreenTest, AHalfStepTheDeviceHoldsIsShownAndKeptUntilALevelIsChosen)
{
    constexpr int row = 1;
    constexpr int column = 4;
    constexpr int cell = row * 16 + column; // OUTPUT 2 from MIC 5/LINE 1
    SetCrossPointFromCode(Row(cell), column, 'T');
    Loaded();
    EXPECT_EQ(Cell(cell).Caption, QStringLiteral("-2.5dB"));
    screen.OpenLevelList(cell);
    EXPECT_EQ(screen.LevelListSelection(), std::nullopt);
    screen.HideLevelList();

    screen.CellClick(cell);
    // The click switches the point but leaves the level's code alone.
    EXPECT_EQ(payload::BuildRoutingRow(image(), 0, row).at(5 + column), 'T');
    // Rebuilds the caption from the held values, which proves the half step survived in the image
    // and not just as text left in the cell.
    screen.RenewRoutingDisplay();
    EXPECT_EQ(Cell(cell).Caption, QStringLiteral("-2.5dB"));

    screen.OpenLevelList(cell);
    screen.ChooseLevel(QStringLiteral("- 3dB"));
    // -2.5 dB and -3 dB are both held as -3, so the level alone can't tell them apart; the changed
    // byte shows that the choice replaced the device's code too.
    EXPECT_EQ(payload::BuildRoutingRow(image(), 0, row).at(5 + column), 'S');
    screen.RenewRoutingDisplay();
    EXPECT_EQ(Cell(cell).Caption, QStringLiteral("- 3dB"));
}

TEST_F(RoutingScreenTest, TheLevelListOpensAboveTheCellCentredOnIt)
{
    const QRect cell = RoutingCellTwips(0);
    EXPECT_EQ(cell, QRect(595, 1740, 300, 210));
    // With 750 as the second argument the list starts at 1845 - 750 = 1095, so it ends at the
    // cell's middle height, 1740 + 105 = 1845. Its left edge is 695, fifty twips before the cell's
    // middle at 745.
    EXPECT_EQ(LevelListTwipsPosition(0, 750), QPoint(595 + 150 - 50, 1740 + 105 - 750));
    // The six-channel columns stand half a row above (L, C, R, SW) or below (LS, RS).
    EXPECT_EQ(RoutingCellTwips(16 + 10).top(), 1740 + 570 - 120);
    EXPECT_EQ(RoutingCellTwips(16 + 15), QRect(9135, 1740 + 570 + 120, 300, 210));
    // Ten rows of sixteen make 159 the last cell; a number past it yields a null rectangle.
    EXPECT_TRUE(RoutingCellTwips(160).isNull());
}

TEST_F(RoutingScreenTest, ChoosingALevelOnAnOffCellSwitchesItOn)
{
    constexpr int cell = 7;
    Loaded();
    screen.OpenLevelList(cell);
    // Entries count from 0, the 0 dB entry; -12 dB is entry 4, as checked further down.
    EXPECT_EQ(screen.LevelListSelection(), 0); // the cell's 0 dB
    screen.ChooseLevel(QStringLiteral("-12dB"));
    EXPECT_FALSE(screen.LevelListVisible());
    EXPECT_TRUE(isTrue(On(cell)));
    EXPECT_EQ(Att(cell), -12);
    EXPECT_EQ(Cell(cell).Caption, QStringLiteral("-12dB"));
    EXPECT_EQ(Cell(cell).Colour, LightBlueColour);
    EXPECT_TRUE(Marked(DirtyRouting));

    screen.OpenLevelList(cell);
    EXPECT_EQ(screen.LevelListSelection(), 4);
    screen.ChooseLevel(QStringLiteral("  0dB"));
    EXPECT_EQ(Cell(cell).Caption, QStringLiteral("  0dB")); // the list's text until the next refresh
    EXPECT_EQ(Cell(cell).Colour, OnColour);
    screen.RenewRoutingDisplay();
    EXPECT_EQ(Cell(cell).Caption, QStringLiteral("0dB"));
}

TEST_F(RoutingScreenTest, AClosedListChangesNothingAndAnUnlistedLevelSelectsNoEntry)
{
    constexpr int cell = 40;
    Att(cell) = -7;
    Loaded();
    screen.OpenLevelList(cell);
    EXPECT_EQ(screen.LevelListSelection(), std::nullopt);
    screen.HideLevelList(); // the focus went elsewhere
    // With the list closed the choice is dropped: level, switch and marks stay as they were.
    screen.ChooseLevel(QStringLiteral("- 3dB"));
    EXPECT_EQ(Att(cell), -7);
    EXPECT_FALSE(isTrue(On(cell)));
    EXPECT_TRUE(NothingMarked());
}

TEST_F(RoutingScreenTest, HeadingsAreTrimmedNamesAndLineFourFollowsItsSubSource)
{
    image().InputBlock.Channel[MIC2].Name = Text<8>(" Lectern");
    image().InputBlock.Channel[LINE4A + 2].Name = Text<8>("DVD     ");
    image().OutputBlock.Channel[9].Name = Text<8>("REC 2   ");
    image().InputBlock.Line4Select = 2;
    Loaded();
    EXPECT_EQ(screen.View().At(Label2, 1).Caption, QStringLiteral("Lectern"));
    EXPECT_EQ(screen.View().At(Label2, 7).Caption, QStringLiteral("DVD"));
    EXPECT_EQ(screen.View().At(Label2, 17).Caption, QStringLiteral("REC 2"));
    for (Integer select : {Integer{-1}, Integer{9}}) { // none, and a damaged file's value
        image().InputBlock.Line4Select = select;
        screen.RenewRoutingDisplay();
        // A selection out of range gives eight blanks, not an empty caption; used as an offset, -1
        // would name the channel before LINE4A.
        EXPECT_EQ(screen.View().At(Label2, 7).Caption, QString(8, u' ')) << select;
    }
}

TEST_F(RoutingScreenTest, AutoMixOnTogglesAndMarksItsOwnCategory)
{
    Loaded();
    screen.AutoMixOnClick();
    EXPECT_TRUE(isTrue(image().AmxRecord.AutoMixOn));
    EXPECT_EQ(screen.View().At(Command4, 0).Colour, OnColour);
    EXPECT_TRUE(Marked(DirtyAutoMixOn));
    screen.AutoMixOnClick();
    EXPECT_EQ(screen.View().At(Command4, 0).Colour, ButtonFaceColour);
}

// The link state and version text given to the screen, and whether the setup button should then be
// enabled.
struct SetupCase {
    const char* Name;
    bool OnLine;
    const char* Version;
    bool Enabled;
};

class RoutingSetupTest : public RoutingScreenTest, public ::testing::WithParamInterface<SetupCase> {};

TEST_P(RoutingSetupTest, SetupNeedsFirmwareOneTwoOnLine)
{
    const SetupCase& c = GetParam();
    image().SystemStatus.OnLineFlag = c.OnLine ? True : False;
    session.Replies.DeviceVersion = Text<8>(c.Version);
    Loaded();
    EXPECT_EQ(screen.View().At(SetupButton, 0).Enabled, c.Enabled);
    // Enabled by hand first, so that a disabled button afterwards is the work of the next call and
    // not left over from the load.
    screen.View().SetEnabled({SetupButton, 0}, true);
    screen.DisableSetupOnOldFirmware();
    EXPECT_EQ(screen.View().At(SetupButton, 0).Enabled, c.Enabled);
}

// Off line the version doesn't matter. On line a blank version counts as too old, and blanks
// around the number do no harm.
INSTANTIATE_TEST_SUITE_P(Routing, RoutingSetupTest,
                         ::testing::Values(SetupCase{"OnLineOneTen", true, "1.10    ", false},
                                           SetupCase{"OnLineOneTwenty", true, " 1.20   ", true},
                                           SetupCase{"OffLineAnyText", false, "1.10    ", true},
                                           SetupCase{"OnLineNoNumber", true, "        ", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RoutingScreenTest, TheStatusShareRecoloursEveryCellAndLeavesTheMutesToOtherScreens)
{
    Loaded();
    // Cell 100 is row 6, column 4. It changes after the load, so the view still shows the old
    // state until the refresh.
    On(100) = True;
    Att(100) = -3;
    image().InputBlock.Line4Select = 1;
    image().InputBlock.Channel[LINE4A + 1].Name = Text<8>("Laptop  ");
    // The shadow disagrees with the image on purpose: the heading must follow the image's
    // selection, 1, and the shadow's mute must not be copied into the image.
    session.Store.DeviceShadow.InputBlock.Line4Select = 0;
    session.Store.DeviceShadow.InputBlock.Channel[MIC3].Switch[SwMuting] = True;
    screen.RefreshFromStatus();
    EXPECT_EQ(Cell(100).Colour, LightBlueColour);
    EXPECT_EQ(screen.View().At(Label2, 7).Caption, QStringLiteral("Laptop"));
    EXPECT_FALSE(isTrue(image().InputBlock.Channel[MIC3].Switch[SwMuting]));
    EXPECT_TRUE(NothingMarked());
}

TEST_F(RoutingScreenTest, TheLoadHoldsWritesAndShowsTheRoutingScreen)
{
    // Starts from another screen, so that the load itself has to set the routing screen.
    image().SystemStatus.CurrentScreen = ScreenAutomix;
    Loaded();
    EXPECT_EQ(image().SystemStatus.CurrentScreen, ScreenRouting);
    EXPECT_FALSE(isTrue(session.Link.State().WriteHold));
    EXPECT_TRUE(NothingMarked());
}

} // namespace
} // namespace kdm
