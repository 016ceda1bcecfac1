/*
 * Runs the dialog that opens and saves command sets against real files in a temporary directory. A
 * test builds a dialog for one mode, picks a file with ClickFile or types a name with SetName,
 * then calls Action, which may ask through the fake box before it reads or writes. The results
 * show up in the shared store, link and state objects, in OpenResult and on disk. Action returns
 * false when the dialog stays open; true means it is finished, which includes a cancelled question
 * or a failed read.
 */
#include "scenes/user_define_file_dialog.h"

#include "scenes/user_define.h"
#include "support/fake_message_box.h"
#include "support/sample_image.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kdm {
namespace {

using test::Text;

class UserDefineFileDialogTest : public testing::Test {
protected:
    UserDefineFileDialogTest()
    {
        // Fills the whole set before the index and first command are changed, so that a saved file
        // is complete and can be told from the sets made by SaveSet.
        InitUserDefine(store.Image);
        store.Image.defPJ_Format.Index = Text<8>("CURRENT");
        store.Image.UserCommands[0] = Text<48>("0D0A");
    }

    // Each dialog works on the fixture's own objects, so dialogs made one after another in a test
    // see what the earlier ones changed.
    UserDefineFileDialog Dialog(Integer mode)
    {
        return UserDefineFileDialog(store, link, state, box, mode, {dir.path()}, dir.path());
    }

    // A set saved under name whose index is index.
    void SaveSet(const char* name, const char* index)
    {
        // Works on a copy, so store.Image keeps CURRENT and 0D0A. The saved set differs from it in
        // both fields, which lets a test see whether a load took place.
        ParameterImage image = store.Image;
        image.defPJ_Format.Index = Text<8>(index);
        image.UserCommands[0] = Text<48>("AABB");
        // The write returns an error that is false on success. A failed assertion here leaves just
        // this helper, and the calling test carries on.
        ASSERT_FALSE(WriteUserDefineFile(image, dir.filePath(QString::fromLatin1(name))));
    }

    // Each test gets its own directory, which is deleted with the fixture, so file counts and name
    // clashes do not carry over.
    QTemporaryDir dir;
    ImageStore store;
    LinkState link;
    UserDefineState state;
    FakeMessageBox box;
};

struct SaveCase {
    const char* Typed;
    const char* Written; // nothing: the dialog stays and nothing is written
};

TEST_F(UserDefineFileDialogTest, SaveNamesTakeTheExtensionInPlaceOfTheirOwn)
{
    // The name is trimmed and cut at its first dot before the extension is added, so "a.b.c"
    // becomes "a.pj4" and not "a.b.pj4". Blank text and ".hidden" leave nothing before the dot,
    // and "a/b" holds a path separator; these keep the dialog open.
    const SaveCase cases[] = {{"set1.txt", "set1.pj4"}, {"a.b.c", "a.pj4"}, {"  plain ", "plain.pj4"},
                              {"   ", nullptr}, {".hidden", nullptr}, {"a/b", nullptr}};
    for (const SaveCase& c : cases) {
        // No two rows write the same file, so the question about replacing one does not come up.
        UserDefineFileDialog dialog = Dialog(UserDefineModeSaveAs);
        dialog.SetName(QString::fromLatin1(c.Typed));
        EXPECT_EQ(dialog.Action(), c.Written != nullptr) << c.Typed;
        if (!c.Written)
            continue;
        const QString path = dir.filePath(QString::fromLatin1(c.Written));
        EXPECT_EQ(QFileInfo(path).size(), UserDefineFileSize) << c.Typed;
        // A save also makes the written file the current one, with its path and title kept in
        // state.
        EXPECT_EQ(state.UserDefinePath, path);
        EXPECT_EQ(state.UserDefineTitle, QString::fromLatin1(c.Written));
    }
    // Three rows are accepted; a larger count would mean that a refused name had still left a file
    // behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
}

TEST_F(UserDefineFileDialogTest, ModesCaptionTheActionAndPreviewTheCurrentIndexWhenSaving)
{
    EXPECT_EQ(Dialog(UserDefineModeOpen).ActionCaption(), QStringLiteral("Open"));
    EXPECT_EQ(Dialog(UserDefineModeSave).ActionCaption(), QStringLiteral("Save"));
    EXPECT_EQ(Dialog(UserDefineModeSaveAs).ActionCaption(), QStringLiteral("Save as"));
    // With no file clicked, opening has nothing to preview, while saving shows the index of the
    // set about to be written.
    EXPECT_EQ(Dialog(UserDefineModeOpen).Preview(), QString());
    EXPECT_EQ(Dialog(UserDefineModeSave).Preview(), QStringLiteral("CURRENT"));
}

TEST_F(UserDefineFileDialogTest, ReplacingAFileAsksFirst)
{
    // Has to exist before the action, otherwise the save goes through without a question.
    SaveSet("old.pj4", "OLD");
    UserDefineFileDialog dialog = Dialog(UserDefineModeSave);
    dialog.ClickFile(QStringLiteral("old.pj4"));
    EXPECT_EQ(dialog.Name(), QStringLiteral("old.pj4"));
    EXPECT_EQ(dialog.Preview(), QStringLiteral("OLD"));

    // Cancelling still returns true, so the return value cannot tell whether anything was saved.
    // The index on disk and the empty path show that nothing was.
    box.Answer = MsgCancel;
    EXPECT_TRUE(dialog.Action());
    ASSERT_EQ(box.History.size(), 1u);
    EXPECT_TRUE(box.History[0].Prompt.contains(QStringLiteral("The file already exists.")));
    NameText index;
    // Reads the index back from disk. The result is an error, so false means the read worked.
    ASSERT_FALSE(ReadUserDefineIndex(dir.filePath(QStringLiteral("old.pj4")), index));
    EXPECT_EQ(index, Text<8>("OLD"));
    EXPECT_TRUE(state.UserDefinePath.isEmpty());

    // The same dialog is used again with the other answer, which shows that a cancelled attempt
    // keeps the chosen name.
    box.Answer = MsgOk;
    EXPECT_TRUE(dialog.Action());
    ASSERT_FALSE(ReadUserDefineIndex(dir.filePath(QStringLiteral("old.pj4")), index));
    EXPECT_EQ(index, Text<8>("CURRENT"));
    EXPECT_EQ(state.UserDefineTitle, QStringLiteral("old.pj4"));
}

TEST_F(UserDefineFileDialogTest, OpenReadsTheChosenFileAndClearsThePendingMarks)
{
    SaveSet("set.pj4", "LOADED");
    // Stands for an edit not yet sent. Once a file replaces the whole set, sending that edit would
    // be out of date, so opening has to clear it.
    link.DirtyFlags[7] = True;
    // The handle is taken before the open so that its outcome can still be read after the link has
    // dropped the command.
    const Exchange putOff = link.PutOff[7].PutOff();
    UserDefineFileDialog dialog = Dialog(UserDefineModeOpen);
    // This attempt shows no box: the question found at position 0 further down belongs to the
    // second Action.
    EXPECT_FALSE(dialog.Action()); // no file chosen yet
    EXPECT_EQ(dialog.Files(), QStringList{QStringLiteral("set.pj4")});
    dialog.ClickFile(QStringLiteral("set.pj4"));
    EXPECT_TRUE(dialog.Action());
    EXPECT_TRUE(box.History.at(0).Prompt.endsWith(QStringLiteral("Are you sure you want to open this file?")));
    EXPECT_EQ(dialog.OpenResult(), UserDefineOpened);
    EXPECT_EQ(store.Image.defPJ_Format.Index, Text<8>("LOADED"));
    EXPECT_EQ(store.Image.UserCommands[0], Text<48>("AABB"));
    EXPECT_FALSE(AnyEditPending(link));
    EXPECT_EQ(putOff.Outcome(), ExchangeOutcome::NotSent) << "a command put off for an edit the set replaced";
    EXPECT_EQ(state.UserDefineTitle, QStringLiteral("set.pj4"));
}

TEST_F(UserDefineFileDialogTest, CancellingTheOpenQuestionChangesNothing)
{
    SaveSet("set.pj4", "LOADED");
    // An open that goes through would clear this flag, so finding it set afterwards proves that
    // cancelling came before any change to the link.
    link.DirtyFlags[19] = True;
    // A copy of the whole image, so a change to any field is noticed and not just one to the index
    // or commands.
    const ParameterImage before = store.Image;
    UserDefineFileDialog dialog = Dialog(UserDefineModeOpen);
    dialog.ClickFile(QStringLiteral("set.pj4"));
    box.Answer = MsgCancel;
    EXPECT_TRUE(dialog.Action());
    EXPECT_EQ(dialog.OpenResult(), UserDefineNotOpened);
    EXPECT_EQ(store.Image, before);
    EXPECT_TRUE(isTrue(link.DirtyFlags[19]));
    EXPECT_TRUE(state.UserDefinePath.isEmpty());
}

TEST_F(UserDefineFileDialogTest, AnUnreadableFileIsReportedAndKeepsEverything)
{
    QFile broken(dir.filePath(QStringLiteral("short.pj4")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // Far shorter than a full set, yet its start is well formed: four characters and then the
    // index. That is enough for a preview but not for an open.
    broken.write("1.30SHORT");
    broken.close();
    link.DirtyFlags[19] = True;
    const ParameterImage before = store.Image;
    UserDefineFileDialog dialog = Dialog(UserDefineModeOpen);
    dialog.ClickFile(QStringLiteral("short.pj4"));
    EXPECT_EQ(dialog.Preview(), QStringLiteral("SHORT"));
    // Previewing the short file raises no error; the trouble is reported when the full set is
    // read.
    EXPECT_TRUE(box.History.empty());
    EXPECT_TRUE(dialog.Action());
    // The read fails after the user has agreed. The image and the pending flag must survive that,
    // so nothing may be replaced or cleared until the file has been read in full.
    EXPECT_EQ(box.History.size(), 2u); // the question, then the error
    EXPECT_EQ(dialog.OpenResult(), UserDefineNotOpened);
    EXPECT_EQ(store.Image, before);
    EXPECT_TRUE(isTrue(link.DirtyFlags[19]));
    EXPECT_TRUE(state.UserDefinePath.isEmpty());
}

TEST_F(UserDefineFileDialogTest, AClickedFileThatCannotBeOpenedIsReportedAndPreviewsNothing)
{
    SaveSet("old.pj4", "OLD");
    SaveSet("gone.pj4", "GONE");
    UserDefineFileDialog dialog = Dialog(UserDefineModeOpen);
    dialog.ClickFile(QStringLiteral("old.pj4"));
    // Makes sure there is an old preview to lose; without it, the empty text below would prove
    // nothing.
    ASSERT_EQ(dialog.Preview(), QStringLiteral("OLD"));
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("gone.pj4")))); // gone since the list was read

    dialog.ClickFile(QStringLiteral("gone.pj4"));
    EXPECT_EQ(dialog.Preview(), QString());
    // The report comes from the click itself, as Action is not called in this test.
    ASSERT_EQ(box.History.size(), 1u);
    EXPECT_EQ(box.History[0].Prompt, QStringLiteral("53\rFile not found: gone.pj4"));
    EXPECT_EQ(box.History[0].Title, QStringLiteral("KDM-Q410T Manager Ver.1.3"));
}

TEST_F(UserDefineFileDialogTest, AFolderThatCannotBeListedIsReportedAndLeftUnchosen)
{
    UserDefineFileDialog dialog = Dialog(UserDefineModeSave);
    // A typed name is set first so that the folder change at the end has something to clear.
    dialog.SetName(QStringLiteral("x"));
    // The folder is switched only if it can be listed. On failure the dialog shows one box and
    // stays where it was.
    EXPECT_FALSE(dialog.ChangeDrive(dir.filePath(QStringLiteral("missing"))));
    EXPECT_EQ(dialog.Folder(), QDir::cleanPath(dir.path()));
    EXPECT_EQ(box.History.size(), 1u);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    EXPECT_TRUE(dialog.ChangeFolder(dir.filePath(QStringLiteral("sub"))));
    // A successful change drops the name, so a later action cannot apply the old one to the new
    // folder.
    EXPECT_EQ(dialog.Name(), QString());
    EXPECT_EQ(dialog.Folder(), dir.filePath(QStringLiteral("sub")));
}

} // namespace
} // namespace kdm
