/*
 * Feeds a GroupScreen through its own methods and compares the result with the device image and
 * with the control states in its View. A test that wants a group as a file would give it writes
 * the group table before Load, since Load derives the colours and locks from that table. Clicks
 * and name entries then change the same table, and the dirty marks show which category of data an
 * edit has touched. The beeper and the session are shared with the screen, so their state is read
 * directly after a call.
 */
#include "screens/group_screen.h"

#include "link/change_finder.h"
#include "link/write_commands.h"
#include "screens/screen_fixture.h"
#include "support/sample_image.h"

#include <algorithm>
#include <vector>

namespace kdm {
namespace {

using enum ControlArray;
using test::Text;

class GroupScreenTest : public test::ScreenFixture {
protected:
    const ControlState& At(ControlArray array, int index = 0) { return screen.View().At(array, index); }
    // The reference points into the live image: written before Load it acts as loaded data, read
    // after a click it shows the edit.
    FaderGroup& Group(int g) { return image().GroupTable[static_cast<std::size_t>(g)]; }
    // The eight member buttons of one column of group g.
    void ExpectColumn(ControlArray column, int g, bool enabled, RgbColour colour)
    {
        // The buttons of all groups lie in one flat array, so member k of group g is at
        // GroupMemberStride * g + k.
        for (int k = 0; k < GroupMembers; ++k) {
            SCOPED_TRACE(testing::Message() << "group " << g << " member " << k);
            EXPECT_EQ(At(column, GroupMemberStride * g + k).Enabled, enabled);
            EXPECT_EQ(At(column, GroupMemberStride * g + k).Colour, colour);
        }
    }

    // Being a member of the derived fixture, the screen is built after the base's session and
    // destroyed before it.
    GroupScreen screen{session, beeper};
};

// Indexes into the group table: master A is 0 and master B is 1, so remote n sits at n + 1.
constexpr int Remote2 = 3;
constexpr int Remote6 = 7;

TEST_F(GroupScreenTest, AnInputMemberGreysOnlyItsOwnGroupsOutputs)
{
    screen.Load();
    screen.MemberClick(MemberKind::Input, Remote2, MIC3);
    EXPECT_TRUE(isTrue(Group(Remote2).Member(0, MIC3)));
    // Command6 is the input column and Command7 the output column.
    EXPECT_EQ(At(Command6, 10 * Remote2 + MIC3).Colour, OnColour);
    ExpectColumn(Command7, Remote2, false, InactiveColour);
    // The lock belongs to one group, so a wrong stride or a lock applied to the whole array would
    // show in these other groups.
    for (int g = 0; g < FaderGroupCount; ++g)
        if (g != Remote2)
            ExpectColumn(Command7, g, true, ButtonFaceColour);
    ExpectColumn(Command6, Remote2 + 1, true, ButtonFaceColour);
    EXPECT_TRUE(Marked(DirtyFaderGroups));
    // Match keeps its own record of changes, reset separately from the dirty flags, so both are
    // checked.
    EXPECT_TRUE(session.Match.Changed());
}

TEST_F(GroupScreenTest, RemovingTheLastInputMemberEnablesTheOutputsAgain)
{
    screen.Load();
    screen.MemberClick(MemberKind::Input, Remote2, MIC3);
    screen.MemberClick(MemberKind::Input, Remote2, LINE3);
    // A click toggles. This one takes MIC3 out while LINE3 is still in, so the outputs must stay
    // locked until the next click empties the column.
    screen.MemberClick(MemberKind::Input, Remote2, MIC3);
    ExpectColumn(Command7, Remote2, false, InactiveColour);
    screen.MemberClick(MemberKind::Input, Remote2, LINE3);
    ExpectColumn(Command7, Remote2, true, ButtonFaceColour);
    ExpectColumn(Command6, Remote2, true, ButtonFaceColour);
}

TEST_F(GroupScreenTest, AnOutputMemberGreysTheInputs)
{
    screen.Load();
    screen.MemberClick(MemberKind::Output, 0, 4);
    ExpectColumn(Command6, 0, false, InactiveColour);
    // Group 0 starts at offset 0, so the member number is the array index here.
    EXPECT_EQ(At(Command7, 4).Colour, OnColour);
}

TEST_F(GroupScreenTest, AGroupWithBothKindsFromAFileLocksBothColumns)
{
    // The first index is the kind, 0 for inputs and 1 for outputs. The first member of one kind
    // disables the other column, so the mix is written straight into the table.
    Group(2).Member(0, 1) = True;
    Group(2).Member(1, 5) = True;
    screen.Load();
    // Grey wins over the member colour: buttons 1 and 5 hold members, yet are expected in
    // InactiveColour like the rest.
    ExpectColumn(Command6, 2, false, InactiveColour);
    ExpectColumn(Command7, 2, false, InactiveColour);
    ExpectColumn(Command6, 1, true, ButtonFaceColour);
}

// A group loaded with members of one kind only: its own column stays
// usable, the other column is grey and disabled.
struct OneKindCase {
    const char* Name;
    int Group;
    MemberKind Kind;
    std::vector<int> Members;
};

class GroupOneKindTest : public GroupScreenTest, public ::testing::WithParamInterface<OneKindCase> {};

TEST_P(GroupOneKindTest, TheLoadGreysOnlyTheOtherColumn)
{
    const OneKindCase& c = GetParam();
    // The enumerator's number doubles as the first index of Member, so reordering MemberKind would
    // swap inputs and outputs.
    const int kind = static_cast<int>(c.Kind);
    for (const int k : c.Members)
        Group(c.Group).Member(kind, k) = True;
    screen.Load();
    const ControlArray own = c.Kind == MemberKind::Input ? Command6 : Command7;
    const ControlArray other = c.Kind == MemberKind::Input ? Command7 : Command6;
    for (int k = 0; k < GroupMembers; ++k) {
        SCOPED_TRACE(testing::Message() << "member " << k);
        const bool member = std::find(c.Members.begin(), c.Members.end(), k) != c.Members.end();
        EXPECT_TRUE(At(own, GroupMemberStride * c.Group + k).Enabled);
        // The own column mixes lit and unlit buttons, which is why ExpectColumn, with its single
        // colour, does not serve here.
        EXPECT_EQ(At(own, GroupMemberStride * c.Group + k).Colour, member ? OnColour : ButtonFaceColour);
    }
    ExpectColumn(other, c.Group, false, InactiveColour);
    // The neighbours hold no members and keep both columns.
    const int neighbour = (c.Group + 1) % FaderGroupCount;
    // The modulo gives the last group a neighbour too, namely group 0.
    ExpectColumn(Command6, neighbour, true, ButtonFaceColour);
    ExpectColumn(Command7, neighbour, true, ButtonFaceColour);
    EXPECT_TRUE(NothingMarked());
}

// Each Name becomes part of the test's name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Group, GroupOneKindTest,
                         ::testing::Values(OneKindCase{"MasterAWithInputs", 0, MemberKind::Input, {MIC1, LINE3}},
                                           OneKindCase{"Remote6WithLine4Only", Remote6, MemberKind::Input, {7}},
                                           OneKindCase{"MasterBWithOutputs", 1, MemberKind::Output, {0, 7}},
                                           OneKindCase{"Remote2WithOutput4Only", Remote2, MemberKind::Output, {3}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(GroupScreenTest, TheNinthNameByteBeepsOncePerKeyStroke)
{
    NameEntry& names = screen.Names();
    names.KeyDown();
    // KeyPress gets the text so far and the new character: 7 + 1 bytes fit into the eight of a
    // name, 8 + 1 do not.
    EXPECT_TRUE(names.KeyPress(QStringLiteral("ABCDEFG"), QStringLiteral("H")));
    EXPECT_FALSE(names.KeyPress(QStringLiteral("ABCDEFGH"), QStringLiteral("I")));
    EXPECT_FALSE(names.KeyPress(QStringLiteral("ABCDEFGH"), QStringLiteral("I")));
    EXPECT_EQ(beeper.Beeps, 1);
    // KeyDown starts a new stroke and re-arms the beep; the repeated KeyPress above was refused in
    // silence.
    names.KeyDown();
    EXPECT_FALSE(names.KeyPress(QStringLiteral("ABCDEFGH"), QStringLiteral("I")));
    EXPECT_EQ(beeper.Beeps, 2);
}

TEST_F(GroupScreenTest, EnterOnAnUnchangedNameMarksButLeavingItDoesNothing)
{
    Group(0).Name = Text<8>("MAIN    ");
    screen.Load();
    // The stored name is padded to eight bytes, so the comparison must ignore the padding or
    // merely leaving the box would count as an edit.
    screen.NameLostFocus(0, QStringLiteral("MAIN"));
    EXPECT_TRUE(NothingMarked());
    screen.NameEnter(0, QStringLiteral(" MAIN "));
    EXPECT_TRUE(Marked(DirtyFaderGroups));
    EXPECT_EQ(Group(0).Name, Text<8>("MAIN    "));
}

TEST_F(GroupScreenTest, ANewNameReachesAllTwentyOneSceneBlocks)
{
    screen.Load();
    screen.NameEnter(5, QStringLiteral("STAGE"));
    EXPECT_EQ(Group(5).Name, Text<8>("STAGE   "));
    for (const SceneBlock& block : image().SceneMemory)
        EXPECT_EQ(block.GroupTable[5].Name, Text<8>("STAGE   "));
    // The neighbouring entry stays empty, so the copy touches one group and not the whole table.
    EXPECT_EQ(image().SceneMemory[3].GroupTable[4].Name, NameText{});
}

TEST_F(GroupScreenTest, LeavingAChangedNameCommitsIt)
{
    screen.Load();
    screen.NameLostFocus(1, QStringLiteral("  BAND "));
    EXPECT_EQ(Group(1).Name, Text<8>("BAND    "));
    // Index 20 is the last of the twenty-one blocks, the one a loop ending too early would miss.
    EXPECT_EQ(image().SceneMemory[20].GroupTable[1].Name, Text<8>("BAND    "));
    EXPECT_TRUE(Marked(DirtyFaderGroups));
}

TEST_F(GroupScreenTest, MutingRemoteSixIsMuteNumberTwentyThree)
{
    screen.Load();
    screen.MutingClick(Remote6);
    EXPECT_TRUE(isTrue(Group(Remote6).Muting[0]));
    EXPECT_EQ(At(Command5, Remote6).Colour, LockOnColour);
    EXPECT_TRUE(Marked(DirtyMute));
    // The command is built from the image, the device shadow and the recorded mute clicks, so this
    // checks that the click left enough behind to send.
    const auto command = CategoryCommand(DirtyMute, image(), session.Store.DeviceShadow, session.Edit,
                                         session.Link.State().MutesClicked);
    ASSERT_TRUE(command.has_value());
    // 23 is the group index 7 plus 16. The outer parentheses keep the macro from splitting the
    // braced list at its commas.
    EXPECT_EQ(*command, (WriteTarget{WriteKind::Mute, 0, 23}));
    screen.MutingClick(Remote6);
    EXPECT_EQ(At(Command5, Remote6).Colour, ButtonFaceColour);
}

struct Line4Case {
    const char* Name;
    Integer Select;
    QString Shown;
};

class GroupLine4Test : public GroupScreenTest, public ::testing::WithParamInterface<Line4Case> {};

TEST_P(GroupLine4Test, TheLineFourRowNamesTheChosenSubSource)
{
    // Each sub-source gets its channel number as its name, so the caption tells which record was
    // read: selection 2 gives 7 + 2, hence SRC 9.
    for (int c = LINE4A; c <= LINE4F; ++c)
        image().InputBlock.Channel[static_cast<std::size_t>(c)].Name = Text<8>(QStringLiteral("SRC %1").arg(c).toLatin1().constData());
    image().InputBlock.Line4Select = GetParam().Select;
    screen.Load();
    EXPECT_EQ(At(Label1, 7).Caption, GetParam().Shown);
}

INSTANTIATE_TEST_SUITE_P(Group, GroupLine4Test,
                         ::testing::Values(Line4Case{"NoneSelected", -1, QStringLiteral("        ")},
                                           Line4Case{"SubSourceC", 2, QStringLiteral("SRC 9")},
                                           Line4Case{"SubSourceA", 0, QStringLiteral("SRC 7")},
                                           Line4Case{"OutOfRangeFromAFile", 9, QStringLiteral("        ")}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(GroupScreenTest, TheStatusRenewsAGroupMutedOnTheDevice)
{
    screen.Load();
    // Load has filled the list of changed controls; taking it here leaves the second call with
    // just what the refresh altered.
    screen.View().TakeChanged();
    Group(2).Muting[0] = True; // the status reply has set it
    screen.RefreshFromStatus();
    EXPECT_EQ(At(Command5, 2).Colour, LockOnColour);
    const auto changed = screen.View().TakeChanged();
    EXPECT_EQ(changed, (std::vector<ControlRef>{{Command5, 2}}));
}

TEST_F(GroupScreenTest, TheLoadMarksNothingAndClearsTheHold)
{
    // With a member present the load has a column to lock, and even that must not count as an
    // edit.
    Group(0).Member(0, 0) = True;
    screen.Load();
    EXPECT_TRUE(NothingMarked());
    EXPECT_FALSE(isTrue(session.Link.State().WriteHold));
    EXPECT_EQ(image().SystemStatus.CurrentScreen, ScreenGroupFader);
}

} // namespace
} // namespace kdm
