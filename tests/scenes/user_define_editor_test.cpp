/*
 * Drives a UserDefineEditor against an in-memory image, a shadow of what the device holds, a fake
 * message box and a callback that records marks. Text is put into Entries(), then a commit, step,
 * choice or RenewText call checks it, turns it into its stored form and writes it to store.Image.
 * When something is stored, the callback gets a category first and the shadow takes the new value
 * afterwards; the tests rely on that order. Fill goes the other way, from image to entries, and
 * leaves the shadow alone. Refused text reaches neither record.
 */
#include "scenes/user_define_editor.h"

#include "link/dirty_categories.h"
#include "scenes/user_define.h"
#include "support/fake_message_box.h"
#include "support/sample_image.h"

#include <gtest/gtest.h>

#include <vector>

namespace kdm {
namespace {

using test::Text;

class UserDefineEditorTest : public testing::Test {
protected:
    UserDefineEditorTest()
    {
        // The defaults go in first, since the lines below overwrite parts of them. The waits and
        // the serial settings keep their default values, which several tests compare against.
        InitUserDefine(store.Image);
        // The leading space is deliberate: the entry shows the index trimmed, while the record
        // keeps the space.
        store.Image.defPJ_Format.Index = Text<8>(" PJ 1");
        store.Image.UserCommands[0] = Text<48>("0D0A");
        // Slots 4 and 5 are the command pair of group 1, so they stay out of view until a test
        // selects that group.
        store.Image.UserCommands[4] = Text<48>("AABB");
        store.Image.UserCommands[5] = Text<48>("CCDD");
        // Connected: the device holds the same set.
        store.DeviceShadow.defPJ_Format = store.Image.defPJ_Format;
        // With equal records on both sides, any difference a test finds later comes from the
        // editor or from the test itself.
        store.DeviceShadow.UserCommands = store.Image.UserCommands;
        editor.Fill();
    }

    // What the marks did to the device: each mark is judged against the
    // shadow as it stood when it was made.
    struct Mark {
        Integer Category;
        // A full copy, because the commit brings the shadow up to date right after the mark.
        // Reading the shadow at the end of a test would show the new value and hide what the mark
        // was judged against.
        DeviceShadowRecords ShadowThen;
    };

    // Keeps the order of the marks and any repeats, so a comparison also catches a category marked
    // twice.
    std::vector<Integer> Categories() const
    {
        std::vector<Integer> out;
        for (const Mark& m : marks)
            out.push_back(m.Category);
        return out;
    }

    // Looks at the last box alone and nothing clears the history, so after one refusal this stays
    // true until another prompt is recorded.
    bool Refused() const { return !box.History.empty() && box.History.back().Prompt == QStringLiteral("Incorrect command."); }

    ImageStore store;
    UserDefineState state;
    EditContext edit;
    FakeMessageBox box;
    std::vector<Mark> marks;
    // Declared last because members are built in order of declaration: the editor is handed the
    // four objects above, and its callback writes to marks.
    UserDefineEditor editor{store, state, edit, box, [this](Integer c) { marks.push_back({c, store.DeviceShadow}); }};
};

TEST_F(UserDefineEditorTest, FillShowsTheSet)
{
    const UserDefineEntries& e = editor.Entries();
    EXPECT_EQ(e.Index, QStringLiteral("PJ 1"));
    EXPECT_EQ(e.Commands[0], QStringLiteral("0D0A"));
    EXPECT_EQ(e.Commands[2], QString());
    // The waits are shown in seconds, not as stored codes. Code '5' in the first entry is five
    // steps of 10 s above its minimum of 10 s, so 60.
    EXPECT_EQ(e.Waits[0], QStringLiteral("60"));
    EXPECT_EQ(e.Waits[1], QStringLiteral("100"));
    EXPECT_EQ(e.Waits[2], QStringLiteral("1"));
    EXPECT_EQ(e.Waits[3], QStringLiteral("9"));
    EXPECT_EQ(e.BpsPosition, 0);
    EXPECT_EQ(store.DeviceShadow.UserCommands, store.Image.UserCommands);
    EXPECT_EQ(store.DeviceShadow.defPJ_Format, store.Image.defPJ_Format);
    EXPECT_TRUE(marks.empty());
}

// Opening the editor is no transfer: what the device holds stays in the
// shadow, so a set that differs from it is still sent.
TEST_F(UserDefineEditorTest, FillLeavesTheDevicesSetInTheShadow)
{
    store.DeviceShadow.UserCommands[4] = Text<48>("EEFF");
    store.DeviceShadow.defPJ_Format.Bps = '3';
    // Taken after the two changes, so the comparison below is with the altered shadow and not with
    // the fixture's matching one.
    const DeviceShadowRecords device = store.DeviceShadow;
    editor.Fill();
    EXPECT_EQ(store.DeviceShadow.UserCommands, device.UserCommands);
    EXPECT_EQ(store.DeviceShadow.defPJ_Format, device.defPJ_Format);
    // The command is worked out from where image and shadow differ. Slot 4 holds AABB in the image
    // and EEFF in the shadow, hence Sub 4. Had Fill copied the image into the shadow, there would
    // be no difference left to send.
    const auto command = CategoryCommand(DirtyUserCommands, store.Image, store.DeviceShadow, edit);
    ASSERT_TRUE(command);
    EXPECT_EQ(command->Sub, 4);
    EXPECT_TRUE(CategoryCommand(DirtyUserFormat, store.Image, store.DeviceShadow, edit));
}

TEST_F(UserDefineEditorTest, EnterOnAnOddLowerCaseCommandStoresItPaddedAndEven)
{
    // Two changes meet here: the capitals give ABC, then the odd length puts a zero before the
    // last character, giving AB0C. Both the entry and the record take the result.
    editor.Entries().Commands[0] = QStringLiteral("abc");
    EXPECT_TRUE(editor.CommitCommand(0, CommitWay::Enter));
    EXPECT_EQ(editor.Entries().Commands[0], QStringLiteral("AB0C"));
    EXPECT_EQ(store.Image.UserCommands[0], Text<48>("AB0C"));
    ASSERT_EQ(Categories(), std::vector<Integer>{DirtyUserCommands});
    // The judgment still saw the old command in the shadow, so it sends it.
    EXPECT_EQ(marks[0].ShadowThen.UserCommands[0], Text<48>("0D0A"));
    EXPECT_EQ(store.DeviceShadow.UserCommands[0], Text<48>("AB0C"));
}

TEST_F(UserDefineEditorTest, RefusedCommandKeepsTheRecordAndTheTypedText)
{
    // The letter g is no hex digit. The check capitalises only what stands before the refusal,
    // here the digits 1 and 2, so the typed text comes back unchanged.
    editor.Entries().Commands[1] = QStringLiteral("12g4");
    EXPECT_FALSE(editor.CommitCommand(1, CommitWay::Enter));
    EXPECT_TRUE(Refused());
    EXPECT_EQ(editor.Entries().Commands[1], QStringLiteral("12g4"));
    EXPECT_EQ(store.Image.UserCommands[1], Text<48>(""));
    EXPECT_TRUE(marks.empty());
}

TEST_F(UserDefineEditorTest, LeavingAnUnchangedCommandMarksNothingButEnterDoes)
{
    // Leave compares with the existing value and does nothing when they match. Enter skips that
    // shortcut, so a user can send the same command again.
    EXPECT_TRUE(editor.CommitCommand(0, CommitWay::Leave));
    EXPECT_TRUE(marks.empty());
    EXPECT_TRUE(editor.CommitCommand(0, CommitWay::Enter));
    EXPECT_EQ(Categories(), std::vector<Integer>{DirtyUserCommands});
}

TEST_F(UserDefineEditorTest, GroupsShowAndEditTheirCommandPair)
{
    // Entries 2 and 3 show slots 2 * group + entry, so group 1 gives slots 4 and 5. Entries 0 and
    // 1 do not depend on the group.
    editor.SelectGroup(1); // S VIDEO
    EXPECT_EQ(editor.Entries().Commands[2], QStringLiteral("AABB"));
    EXPECT_EQ(editor.Entries().Commands[3], QStringLiteral("CCDD"));
    EXPECT_TRUE(marks.empty());
    editor.Entries().Commands[3] = QStringLiteral("01");
    ASSERT_TRUE(editor.CommitCommand(3, CommitWay::Enter));
    EXPECT_EQ(store.Image.UserCommands[5], Text<48>("01"));
    // The button's code is '2' plus the group, here '3'. A test is marked under its own category,
    // apart from the command edit before it.
    editor.Test(2);
    EXPECT_EQ(edit.UserTestCode, '3');
    EXPECT_EQ(Categories(), (std::vector<Integer>{DirtyUserCommands, DirtyUserTest}));
    // Groups run from 0 to 4; a number outside them leaves the selection as it was.
    editor.SelectGroup(5); // no such group
    EXPECT_EQ(editor.InputSelect(), 1);
}

// A parameter file without a command set puts the default set into the image;
// the editor opened next shows the VIDEO pair, not the group chosen before.
TEST_F(UserDefineEditorTest, TheDefaultSetBringsTheEditorBackToVideo)
{
    editor.SelectGroup(3); // COMPONENT
    InitUserDefine(store.Image);
    store.Image.UserCommands[2] = Text<48>("1122");

    // The second editor is given the same store, state and edit, so a group kept in any of them
    // would show up here. With group 3 still chosen, entry 2 would read slot 8 and its test button
    // would give '5'.
    UserDefineEditor reopened{store, state, edit, box, [this](Integer c) { marks.push_back({c, store.DeviceShadow}); }};
    reopened.Fill();

    EXPECT_EQ(reopened.InputSelect(), 0);
    EXPECT_EQ(reopened.Entries().Commands[2], QStringLiteral("1122"));
    reopened.Test(2);
    EXPECT_EQ(edit.UserTestCode, '2');
}

TEST_F(UserDefineEditorTest, IndexIsCheckedOnEnterAndComparedFirstOnLeaving)
{
    // Differs from the stored index in its outer spaces alone, which the comparison on leaving
    // disregards, so no mark is made.
    editor.Entries().Index = QStringLiteral("PJ 1 ");
    EXPECT_TRUE(editor.CommitIndex(CommitWay::Leave));
    EXPECT_TRUE(marks.empty());
    // The tab lies within the eight characters examined, so Enter refuses the text. Since a
    // refusal adds no mark, the list at the end holds just the later success.
    editor.Entries().Index = QStringLiteral("NEW\t");
    EXPECT_FALSE(editor.CommitIndex(CommitWay::Enter));
    EXPECT_TRUE(Refused());
    editor.Entries().Index = QStringLiteral("NEW");
    EXPECT_TRUE(editor.CommitIndex(CommitWay::Enter));
    EXPECT_EQ(store.Image.defPJ_Format.Index, Text<8>("NEW"));
    EXPECT_EQ(store.DeviceShadow.defPJ_Format.Index, Text<8>("NEW"));
    EXPECT_EQ(Categories(), std::vector<Integer>{DirtyUserFormat});
}

TEST_F(UserDefineEditorTest, CommittedWaitShowsItsValueAndStoresItsCode)
{
    // A commit rounds down to the 10 s step: 65 becomes 60, and the entry is rewritten to show it.
    editor.Entries().Waits[0] = QStringLiteral("65");
    ASSERT_TRUE(editor.CommitWait(0, CommitWay::Enter));
    EXPECT_EQ(editor.Entries().Waits[0], QStringLiteral("60"));
    EXPECT_EQ(store.Image.defPJ_Format.Time[0], '5');
    EXPECT_EQ(Categories(), std::vector<Integer>{DirtyUserFormat});

    // Code 47 is one below '0', so it differs from the shadow and the commit goes ahead. The value
    // is then raised to the minimum of 1 s, which restores code '0' but still leaves a mark.
    editor.Entries().Waits[2] = QString();
    ASSERT_TRUE(editor.CommitWait(2, CommitWay::Leave)); // empty reads 0, code 47: not the shadow's
    EXPECT_EQ(editor.Entries().Waits[2], QStringLiteral("1"));
    EXPECT_EQ(store.Image.defPJ_Format.Time[2], '0');

    editor.Entries().Waits[3] = QStringLiteral("9");
    EXPECT_TRUE(editor.CommitWait(3, CommitWay::Leave)); // equals the shadow
    // One mark for the Enter on entry 0 and one for the emptied entry 2; the unchanged entry 3
    // adds none.
    EXPECT_EQ(marks.size(), 2u);
}

TEST_F(UserDefineEditorTest, SpinStepsStoreAndBeepAtTheEnd)
{
    // 20 s is the top of this entry's range, so a step up returns false and stores nothing.
    editor.Entries().Waits[3] = QStringLiteral("20");
    EXPECT_FALSE(editor.StepWait(3, true));
    EXPECT_TRUE(marks.empty());
    EXPECT_TRUE(editor.StepWait(0, true));
    EXPECT_EQ(editor.Entries().Waits[0], QStringLiteral("70"));
    EXPECT_EQ(store.Image.defPJ_Format.Time[0], '6');
    EXPECT_EQ(store.DeviceShadow.defPJ_Format.Time[0], '6');
}

TEST_F(UserDefineEditorTest, ListsMarkAChoiceAndALeaveOnlyWhenItDiffers)
{
    // Position 0 matches the stored '0', so leaving the list counts as no change.
    editor.ChooseParity(0, CommitWay::Leave);
    EXPECT_TRUE(marks.empty());
    editor.ChooseBps(2, CommitWay::Enter);
    EXPECT_EQ(store.Image.defPJ_Format.Bps, '2');
    EXPECT_EQ(store.DeviceShadow.defPJ_Format.Bps, '2');
    // A position outside the list is ignored even on Enter: the parity keeps its value and no
    // second mark appears.
    editor.ChooseParity(3, CommitWay::Enter); // no such entry
    EXPECT_EQ(store.Image.defPJ_Format.Parity, '0');
    EXPECT_EQ(Categories(), std::vector<Integer>{DirtyUserFormat});
}

TEST_F(UserDefineEditorTest, RenewTextCommitsPendingEntriesWithRounding)
{
    // RenewText rounds to the nearest code where CommitWait rounds down, so the same 65 is stored
    // as 70 s here and as 60 s there.
    editor.Entries().Waits[0] = QStringLiteral("65");
    editor.Entries().Commands[1] = QStringLiteral("abc");
    editor.Entries().Index = QStringLiteral("X");
    EXPECT_EQ(editor.RenewText(), std::nullopt);
    EXPECT_EQ(store.Image.defPJ_Format.Time[0], '6'); // 70 s: 53.5 to the even 54
    // The entry is not rewritten, so until the next fill it can show a value other than the stored
    // one.
    EXPECT_EQ(editor.Entries().Waits[0], QStringLiteral("65"));
    EXPECT_EQ(store.Image.UserCommands[1], Text<48>("AB0C"));
    EXPECT_EQ(store.Image.defPJ_Format.Index, Text<8>("X"));
    // The wait and the index both belong to the format record and share one mark, which follows
    // the mark for the commands.
    EXPECT_EQ(Categories(), (std::vector<Integer>{DirtyUserCommands, DirtyUserFormat}));
    EXPECT_EQ(store.DeviceShadow.UserCommands, store.Image.UserCommands);
    EXPECT_EQ(store.DeviceShadow.defPJ_Format, store.Image.defPJ_Format);
}

TEST_F(UserDefineEditorTest, RenewTextWithNothingPendingMarksNothing)
{
    EXPECT_EQ(editor.RenewText(), std::nullopt);
    EXPECT_TRUE(marks.empty());
}

TEST_F(UserDefineEditorTest, RenewTextStopsAtARefusalButMarksWhatItStored)
{
    editor.Entries().Commands[0] = QStringLiteral("01");
    // X is no hex digit, so the pass ends at entry 1. Entry 0 is already stored by then, and the
    // index, which comes later, is not reached.
    editor.Entries().Commands[1] = QStringLiteral("0X");
    editor.Entries().Index = QStringLiteral("NEVER");
    const std::optional<UserDefineEntry> refused = editor.RenewText();
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(*refused, (UserDefineEntry{UserDefineEntry::Command, 1}));
    EXPECT_TRUE(Refused());
    EXPECT_EQ(store.Image.UserCommands[0], Text<48>("01"));
    EXPECT_EQ(store.Image.defPJ_Format.Index, Text<8>(" PJ 1"));
    // The stored command still reaches the device.
    EXPECT_EQ(Categories(), std::vector<Integer>{DirtyUserCommands});
}

TEST_F(UserDefineEditorTest, CheckAllFindsTheFirstRefusedEntryInOrder)
{
    EXPECT_EQ(editor.CheckAll(), std::nullopt);
    // Several entries are made bad at once to show the order: commands come before waits, and
    // waits before the index.
    editor.Entries().Index = QStringLiteral("\x01");
    editor.Entries().Waits[2] = QStringLiteral("a");
    EXPECT_EQ(editor.CheckAll(), (UserDefineEntry{UserDefineEntry::Wait, 2}));
    editor.Entries().Commands[3] = QStringLiteral("Z");
    EXPECT_EQ(editor.CheckAll(), (UserDefineEntry{UserDefineEntry::Command, 3}));
    // CheckAll reports through its return value and shows no box, unlike a refused commit or
    // RenewText.
    EXPECT_TRUE(box.History.empty());
}

} // namespace
} // namespace kdm
