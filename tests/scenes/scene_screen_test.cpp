/*
 * Tests the logic behind the SCENE screen without a window, through the control states that View
 * returns. Load builds these states from the session; clicks and text entries change the session
 * and the states. The working filter and name live in the session's flags, apart from the stored
 * ones in the scene header, so they outlast the screen object and reach the scene only through
 * STORE. Marking a setting as changed and building a command for it are separate steps, and the
 * tests check them separately.
 */
#include "scenes/scene_screen.h"

#include "app/scene_edit.h"
#include "link/change_finder.h"
#include "navigation/name_store.h"
#include "scenes/scene_fixture.h"

namespace kdm {
namespace {

using enum ControlArray;

// Adds no SetUp, so each test arranges the image first and then calls Load, which reads it.
class SceneScreenTest : public test::SceneFixture {};

TEST_F(SceneScreenTest, NoSceneSelectedDisablesAllThreeOperationsAndTheToggles)
{
    EmptyAll();
    StoreAs(3, "THREE");
    image().SceneHeader.CurrentScene = 0;
    screen.Load();
    for (const int b : {RecallButton, StoreButton, ClearButton})
        EXPECT_FALSE(At(Command4, b).Enabled) << b;
    // Shape1 marks the selected scene, one shape for each button; with no selection none may show.
    for (int i = 0; i < SceneButtonCount; ++i)
        EXPECT_FALSE(At(Shape1, i).Visible) << i;
    // The colours tell stored from empty even when no scene is selected.
    EXPECT_EQ(At(Command3, 2).Colour, ButtonFaceColour);
    EXPECT_EQ(At(Command3, 3).Colour, InactiveColour);
    // Without a scene there is nothing to hold a filter or a name, so both entries are ignored and
    // mark nothing.
    screen.FilterClick(0);
    EXPECT_EQ(session.Flags.RecallFilterState, (std::array<Boolean, RecallFilterCount>{}));
    screen.NameEnter(QStringLiteral("NEW"));
    EXPECT_TRUE(NothingMarked());
}

// RECALL and CLEAR follow the selected scene, but STORE is settled when the screen loads. Loaded
// with no scene it stays disabled, and only a new screen, loaded with scene 4 selected, enables
// it.
TEST_F(SceneScreenTest, AfterNoSceneSelectingOneLeavesStoreDisabledUntilTheNextOpening)
{
    EmptyAll();
    StoreAs(4, "FOUR");
    image().SceneHeader.CurrentScene = 0;
    screen.Load();
    screen.SelectScene(3);
    EXPECT_TRUE(At(Command4, RecallButton).Enabled);
    EXPECT_TRUE(At(Command4, ClearButton).Enabled);
    EXPECT_FALSE(At(Command4, StoreButton).Enabled);
    // A second screen on the same session stands for closing and opening the window again.
    SceneScreen reopened{session, beeper};
    reopened.Load();
    EXPECT_TRUE(reopened.View().At(Command4, StoreButton).Enabled);
}

TEST_F(SceneScreenTest, AnEmptySceneShowsEightBlanksAndDisablesRecallAndClear)
{
    EmptyAll();
    // The leading blank is stored as it is and dropped only in the caption.
    StoreAs(2, " TWO");
    image().SceneHeader.CurrentScene = 2;
    screen.Load();
    EXPECT_EQ(At(Text1).Caption, QStringLiteral("TWO"));
    EXPECT_TRUE(At(Shape1, 1).Visible);
    // Index 6 is scene 7, which is empty. The mark moves there and leaves scene 2, and going back
    // enables the two buttons again.
    screen.SelectScene(6);
    EXPECT_EQ(image().SceneHeader.CurrentScene, 7);
    EXPECT_EQ(At(Text1).Caption, QStringLiteral("        "));
    EXPECT_FALSE(At(Command4, RecallButton).Enabled);
    EXPECT_FALSE(At(Command4, ClearButton).Enabled);
    EXPECT_TRUE(At(Shape1, 6).Visible);
    EXPECT_FALSE(At(Shape1, 1).Visible);
    screen.SelectScene(1);
    EXPECT_TRUE(At(Command4, RecallButton).Enabled);
    EXPECT_TRUE(At(Command4, ClearButton).Enabled);
    EXPECT_TRUE(NothingMarked());
}

TEST_F(SceneScreenTest, SelectingTakesTheStoredFilterAndNameAsTheWorkingOnes)
{
    StoreAs(9, "NINE");
    Header(9).RecallFilter[3] = True;
    // All groups are set beforehand, so the selection has to clear ten of them as well as keep
    // group 3.
    session.Flags.RecallFilterState.fill(True);
    screen.Load();
    screen.SelectScene(8);
    EXPECT_EQ(session.Flags.RecallFilterState, Header(9).RecallFilter);
    EXPECT_EQ(session.Flags.SceneNameEdit, Header(9).Name);
    EXPECT_EQ(At(Command6, 3).Colour, OnColour);
    EXPECT_EQ(At(Command6, 4).Colour, InactiveColour);
}

struct ToggleCase {
    const char* Name;
    std::vector<int> Clicks;
    // Indexed like the toggles: 0 is ALL FUNCTIONS, 1 to 10 are the groups.
    std::array<bool, RecallFilterCount> Expected;
};

class SceneToggleTest : public SceneScreenTest, public ::testing::WithParamInterface<ToggleCase> {};

// Toggle 0 is set exactly when the ten groups are. Clicking it sets or clears all eleven; clicking
// a group changes that group and brings toggle 0 into line. From clear, clicks 0 and 2 set
// everything and then take out group 2, which takes out toggle 0 too; a further click on 2 sets
// both again.
TEST_P(SceneToggleTest, AllFunctionsFollowsTheTenGroups)
{
    StoreAs(1, "ONE");
    image().SceneHeader.CurrentScene = 1;
    screen.Load();
    screen.SelectScene(0);
    for (const int k : GetParam().Clicks)
        screen.FilterClick(k);
    for (int k = 0; k < RecallFilterCount; ++k) {
        const bool set = GetParam().Expected[static_cast<std::size_t>(k)];
        EXPECT_EQ(isTrue(session.Flags.RecallFilterState[static_cast<std::size_t>(k)]), set) << k;
        EXPECT_EQ(At(Command6, k).Colour, set ? OnColour : InactiveColour) << k;
    }
    EXPECT_EQ(Header(1).RecallFilter, (std::array<Boolean, RecallFilterCount>{})); // only STORE takes it
    EXPECT_TRUE(NothingMarked());
}

constexpr std::array<bool, RecallFilterCount> AllSet{true, true, true, true, true, true, true, true, true, true, true};
constexpr std::array<bool, RecallFilterCount> NoneSet{};
// Group 2 is clear, and therefore toggle 0 as well.
constexpr std::array<bool, RecallFilterCount> AllButInputMuting{false, true, false, true, true, true,
                                                                true,  true, true,  true, true};

INSTANTIATE_TEST_SUITE_P(
    Scene, SceneToggleTest,
    ::testing::Values(ToggleCase{"AllWhileClearSetsEleven", {0}, AllSet},
                      ToggleCase{"AllWhileSetClearsEleven", {0, 0}, NoneSet},
                      ToggleCase{"OneGroupUnderAllClearsAll", {0, 2}, AllButInputMuting},
                      ToggleCase{"TheTenthGroupSetsAllAgain", {0, 2, 2}, AllSet},
                      ToggleCase{"TenGroupsOneByOneSetAll", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, AllSet},
                      ToggleCase{"AGroupTwiceIsClearAgain", {5, 5}, NoneSet}),
    [](const auto& info) { return std::string(info.param.Name); });

// Being the last recalled comes before being empty: scene 5 is empty yet green, while scene 6,
// equally empty, is grey.
TEST_F(SceneScreenTest, TheLastRecalledSceneIsGreenEvenWhenEmpty)
{
    EmptyAll();
    StoreAs(1, "ONE");
    image().SceneHeader.CurrentScene = 1;
    session.Flags.LastRecalledScene = 5;
    screen.Load();
    EXPECT_EQ(At(Command3, 4).Colour, OnColour);
    EXPECT_EQ(At(Command3, 0).Colour, ButtonFaceColour);
    EXPECT_EQ(At(Command3, 5).Colour, InactiveColour);
}

// A key holds its scene as '1' plus the list index, so entry 19, scene 20, is 49 + 19 = 68.
TEST_F(SceneScreenTest, KeyDOnSceneTwentyHoldsSixtyEightAndIsSentOnlyWhenItDiffers)
{
    screen.Load();
    screen.RecallKeyClick(3, 19);
    EXPECT_EQ(image().SceneHeader.SceneRecall[3], 68);
    EXPECT_TRUE(Marked(DirtyRecallKeys));
    // A reference, so the second check sees the value copied into the shadow below.
    const DeviceShadowRecords& shadow = session.Store.DeviceShadow;
    EXPECT_TRUE(CategoryCommand(DirtyRecallKeys, image(), shadow, session.Edit).has_value());
    // Makes the device's record equal to the image. The mark is still set, but there is no
    // difference left to send.
    session.Store.DeviceShadow.SceneHeader.SceneRecall = image().SceneHeader.SceneRecall;
    EXPECT_FALSE(CategoryCommand(DirtyRecallKeys, image(), shadow, session.Edit).has_value());
}

// The click marks the setting without comparing it. The comparison with the device's record comes
// when the command is built, and it yields none for the equal setting 0 and one for 2.
TEST_F(SceneScreenTest, APowerOnSettingEqualToTheDeviceMarksButSendsNothing)
{
    screen.Load();
    screen.PowerOnClick(0);
    EXPECT_TRUE(Marked(DirtyInfo));
    EXPECT_FALSE(CategoryCommand(DirtyInfo, image(), session.Store.DeviceShadow, session.Edit).has_value());
    screen.PowerOnClick(2);
    EXPECT_EQ(image().SceneHeader.PowerOnSetting, 2);
    EXPECT_TRUE(CategoryCommand(DirtyInfo, image(), session.Store.DeviceShadow, session.Edit).has_value());
}

struct ListCase {
    const char* Name;
    Integer PowerOn;
    Integer KeyA;
    int PowerOnShown;
    int KeyAShown;
};

class SceneListTest : public SceneScreenTest, public ::testing::WithParamInterface<ListCase> {};

// The shown index of a key is its code minus '1': '1' gives 0 and 'D' gives 19. '0' falls below
// the list and 'E', index 20, beyond it; both show as -1, no entry. The power-on setting is its
// own index, from 0 to 2. Loading must not mark or correct such values.
TEST_P(SceneListTest, StoredChoicesOutsideTheListsShowNoEntry)
{
    image().SceneHeader.PowerOnSetting = GetParam().PowerOn;
    image().SceneHeader.SceneRecall[0] = GetParam().KeyA;
    screen.Load();
    EXPECT_EQ(At(Combo1).Values[0], GetParam().PowerOnShown);
    EXPECT_EQ(At(Combo2, 0).Values[0], GetParam().KeyAShown);
    EXPECT_TRUE(NothingMarked());
}

INSTANTIATE_TEST_SUITE_P(Scene, SceneListTest,
                         ::testing::Values(ListCase{"FirstEntries", 0, '1', 0, 0},
                                           ListCase{"LastEntries", 2, 'D', 2, 19},
                                           ListCase{"KeyWithoutScene", 1, '0', 1, -1},
                                           ListCase{"BeyondTheLists", 3, 'E', -1, -1},
                                           ListCase{"Negative", -1, -70, -1, -1}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SceneScreenTest, ACommittedSceneNameWaitsForStore)
{
    StoreAs(2, "OLD");
    image().SceneHeader.CurrentScene = 2;
    screen.Load();
    screen.SelectScene(1);
    // Leaving the box with the stored name unchanged is no edit.
    screen.NameLostFocus(QStringLiteral("OLD"));
    EXPECT_TRUE(NothingMarked());
    // The blanks on both sides are dropped before the name is kept.
    screen.NameEnter(QStringLiteral(" NEW "));
    EXPECT_EQ(session.Flags.SceneNameEdit, test::Text<8>("NEW"));
    // The scene header still has the old name; only the working name changed.
    EXPECT_EQ(Header(2).Name[0], 'O');
    EXPECT_TRUE(Marked(DirtyInfo));
}

// What a redraw shows is what STORE writes: the toggles clicked and the name
// committed while their scene stays selected, whichever redraw comes; the
// stored ones once another scene is selected or the scene header is replaced.
enum class Meanwhile { Nothing, SceneSectionsReplaced, SettingsReplaced, SceneThreeSelected };
// The order of the values matters: SceneEditCaseName uses them as indexes into its lists of names,
// and so it does with Meanwhile.
enum class Redraw { MadeAfresh, Whole, AfterDeviceRecall };

using SceneEditCase = std::tuple<Meanwhile, Redraw>;

// Joins the two parts into a test name, such as NothingThenWholeRedraw. The lists must keep the
// order of the enumerators.
std::string SceneEditCaseName(const ::testing::TestParamInfo<SceneEditCase>& info)
{
    static const char* const before[] = {"Nothing", "SceneSectionsReplaced", "SettingsReplaced", "SceneThreeSelected"};
    static const char* const redraw[] = {"ScreenMadeAfresh", "WholeRedraw", "RedrawAfterDeviceRecall"};
    return std::string(before[static_cast<int>(std::get<0>(info.param))]) + "Then"
        + redraw[static_cast<int>(std::get<1>(info.param))];
}

class SceneEditRedrawTest : public SceneScreenTest, public ::testing::WithParamInterface<SceneEditCase> {};

// Edits scene 2, lets something happen meanwhile, redraws in one of three ways, then stores. What
// the redraw showed is recorded before the store and compared with what the store wrote.
TEST_P(SceneEditRedrawTest, ShowsWhatStoreWrites)
{
    const auto [before, by] = GetParam();
    EmptyAll();
    StoreAs(2, "TWO");
    Header(2).RecallFilter.fill(True);
    StoreAs(3, "THREE");
    Header(3).RecallFilter[3] = True;
    image().SceneHeader.CurrentScene = 2;
    screen.Load();
    screen.SelectScene(1);
    // Scene 2 has its whole filter set, so this click clears all eleven toggles. A kept edit thus
    // shows none set and a dropped one shows the stored flags, which cannot be confused.
    screen.FilterClick(0);
    screen.NameEnter(QStringLiteral("MINE"));

    switch (before) {
    case Meanwhile::Nothing: break;
    case Meanwhile::SceneSectionsReplaced: DropSceneEdit(session.Flags, ReplacedSettings::SceneSections); break;
    case Meanwhile::SettingsReplaced: DropSceneEdit(session.Flags, ReplacedSettings::Everything); break;
    // Changes the image directly and not through SelectScene, so the screen learns of the new
    // scene only from the redraw.
    case Meanwhile::SceneThreeSelected: image().SceneHeader.CurrentScene = 3; break;
    }
    SceneScreen afresh{session, beeper};
    // The new screen shares the session with the old one, so it can show an edit made on the
    // other.
    SceneScreen& shown = by == Redraw::MadeAfresh ? afresh : screen;
    switch (by) {
    case Redraw::MadeAfresh: afresh.Load(); break;
    case Redraw::Whole: screen.RenewSceneDisplay(); break;
    case Redraw::AfterDeviceRecall: screen.RedrawAfterDeviceRecall(); break;
    }

    // Replacing only the scene sections leaves the edit alone; replacing everything, or selecting
    // another scene, drops it.
    const bool kept = before == Meanwhile::Nothing || before == Meanwhile::SceneSectionsReplaced;
    const int scene = before == Meanwhile::SceneThreeSelected ? 3 : 2;
    // A copy, because the store below overwrites this record.
    const SceneRecord stored = Header(scene);
    const QString name = shown.View().At(Text1, 0).Caption;
    EXPECT_EQ(name, kept ? QStringLiteral("MINE") : scene == 3 ? QStringLiteral("THREE") : QStringLiteral("TWO"));
    std::array<bool, RecallFilterCount> toggles{};
    for (int k = 0; k < RecallFilterCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        toggles[i] = shown.View().At(Command6, k).Colour == OnColour;
        EXPECT_EQ(toggles[i], !kept && isTrue(stored.RecallFilter[i])) << "toggle " << k;
    }

    operations.Run(StoreButton);
    const NameText& written = Header(scene).Name;
    // The name fills eight bytes without a closing zero, so the length is given and the padding
    // trimmed before the comparison.
    EXPECT_EQ(TrimmedName(QString::fromLatin1(reinterpret_cast<const char*>(written.data()), 8)), name);
    for (int k = 0; k < RecallFilterCount; ++k)
        EXPECT_EQ(isTrue(Header(scene).RecallFilter[static_cast<std::size_t>(k)]), toggles[static_cast<std::size_t>(k)])
            << "group " << k;
}

// Four events with three redraws give twelve cases.
INSTANTIATE_TEST_SUITE_P(Scene, SceneEditRedrawTest,
                         ::testing::Combine(::testing::Values(Meanwhile::Nothing, Meanwhile::SceneSectionsReplaced,
                                                              Meanwhile::SettingsReplaced,
                                                              Meanwhile::SceneThreeSelected),
                                            ::testing::Values(Redraw::MadeAfresh, Redraw::Whole,
                                                              Redraw::AfterDeviceRecall)),
                         SceneEditCaseName);

// An empty scene shows no name, until the user commits one for STORE to write.
TEST_F(SceneScreenTest, AnEmptySceneShowsTheNameCommittedForIt)
{
    EmptyAll();
    image().SceneHeader.CurrentScene = 7;
    screen.Load();
    screen.SelectScene(6);
    screen.NameEnter(QStringLiteral("SEVEN"));
    // The new screen can know the name only from the session, as scene 7 is still empty in the
    // image.
    SceneScreen afresh{session, beeper};
    afresh.Load();
    EXPECT_EQ(afresh.View().At(Text1, 0).Caption, QStringLiteral("SEVEN"));
    operations.Run(StoreButton);
    EXPECT_EQ(Header(7).Name, test::Text<8>("SEVEN"));
}

struct InfoCase {
    const char* Name;
    QString Typed;
    QString Shown;
};

class SceneInfoTest : public SceneScreenTest, public ::testing::WithParamInterface<InfoCase> {};

// Types the same text twice, once ended by Enter and once by leaving the box. Both ways must show
// the same text and store the same bytes.
TEST_P(SceneInfoTest, EnterAndLeavingCutTheTextAlike)
{
    screen.Load();
    EXPECT_EQ(screen.InfoEnter(GetParam().Typed), GetParam().Shown);
    const InfoText128 entered = image().SceneHeader.InfoText;
    // Clears the stored text, so that the second entry counts as a change and has to write it
    // again.
    image().SceneHeader.InfoText = InfoText128{};
    EXPECT_EQ(screen.InfoLostFocus(GetParam().Typed), GetParam().Shown);
    EXPECT_EQ(image().SceneHeader.InfoText, entered);
    // The stored text always fills 128 bytes, so the blanks behind a short one are trimmed before
    // comparing.
    EXPECT_EQ(FromCodePage(QByteArrayView(entered.data(), 128), CodePage::Western1252).trimmed(), GetParam().Shown);
}

INSTANTIATE_TEST_SUITE_P(
    Scene, SceneInfoTest,
    ::testing::Values(InfoCase{"Short", QStringLiteral("  Hall A  "), QStringLiteral("Hall A")},
                      InfoCase{"Exactly128", QString(128, u'x'), QString(128, u'x')},
                      InfoCase{"LongerIsCut", QString(140, u'y'), QString(128, u'y')},
                      InfoCase{"TrailingBlanksDoNotCount", QString(128, u'z') + QStringLiteral("   "),
                               QString(128, u'z')}),
    [](const auto& info) { return std::string(info.param.Name); });

// The limit counts bytes, not characters. 127 letters and a two-byte character need 129, so the
// whole character is dropped instead of half of it being stored, and the last byte stays blank.
TEST_F(SceneScreenTest, TheInformationTextIsCutOnACharacterBoundary)
{
    image().SystemStatus.LanguageCode = 81;
    screen.Load();
    const QString typed = QString(127, u'a') + QChar(0x65E5); // the last character takes two bytes
    EXPECT_EQ(screen.InfoEnter(typed), QString(127, u'a'));
    EXPECT_EQ(image().SceneHeader.InfoText[126], 'a');
    EXPECT_EQ(image().SceneHeader.InfoText[127], ' ');
}

TEST_F(SceneScreenTest, LeavingAnUnchangedInformationTextMarksNothing)
{
    screen.Load();
    screen.InfoEnter(QStringLiteral("Hall"));
    // Removes the mark that the entry above made, so that a mark found at the end could only come
    // from leaving the box.
    session.Link.State().DirtyFlags.fill(False);
    // The box shows the text as it is stored.
    EXPECT_EQ(screen.InfoLostFocus(QStringLiteral("Hall ")), QStringLiteral("Hall"));
    EXPECT_TRUE(NothingMarked());
}

TEST_F(SceneScreenTest, TheInformationTextTakesAHundredAndTwentyEightBytesWhenTyped)
{
    NameEntry& info = screen.Info();
    info.KeyDown();
    // The first argument is the text already in the box. One more letter makes 128 and is taken;
    // after 128 the next is refused with a single beep.
    EXPECT_TRUE(info.KeyPress(QString(127, u'a'), QStringLiteral("b")));
    EXPECT_FALSE(info.KeyPress(QString(128, u'a'), QStringLiteral("b")));
    EXPECT_EQ(beeper.Beeps, 1);
}

} // namespace
} // namespace kdm
