// A save that the system refuses, of a parameter file by Save As and of a
// projector command set by its editor's Save As: the message's number and
// heading follow the system's reason, which it gives too (not "File not
// found" for a file that was never there to be found), and a file already
// there keeps its bytes. A failed write to the settings' own file leaves
// them saved nowhere, to be saved again; one to another file leaves them
// matching their own.

#include "app/parameter_file.h"
#include "app/ui/frm_open.h"
#include "program/editor_application.h"
#include "scenes/ui/frm_open_user_define.h"
#include "scenes/ui/frm_userdefine.h"
#include "support/folder_walk.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <optional>

#include <unistd.h>

namespace kdm {
namespace {

// The folder saved into, as the user finds it in the dialog, and what
// becomes of it before the user presses Save.
enum class Spoil {
    None,           // a folder without write permission, or a read-only file
    FolderRemoved,  // a stick pulled: the folder is gone
    FolderReplaced, // the folder's name now names a regular file
};

struct FailureCase {
    const char* Name;
    QFileDevice::Permissions FolderMode;
    std::optional<QFileDevice::Permissions> ExistingFileMode; // the file saved over, if any
    Spoil Then;
    const char* Heading; // the message's first line is its number, the second starts with it
    const char* Reason;  // what the message must say
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.Name; }

constexpr QFileDevice::Permissions ReadOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
constexpr QFileDevice::Permissions Listable = ReadOnly | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
constexpr QFileDevice::Permissions WritableByAll = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
constexpr QFileDevice::Permissions Writable = Listable | WritableByAll;
constexpr QFileDevice::Permissions Everyone = ReadOnly | WritableByAll;

const char PermissionDenied[] = "70\nPermission denied: ";
const char PathNotFound[] = "76\nPath not found: ";

const FailureCase Cases[] = {
    {"NewFileInAFolderWithoutWritePermission", Listable, std::nullopt, Spoil::None, PermissionDenied, "Permission denied"},
    {"OverAWritableFileInAFolderWithoutWritePermission", Listable, Everyone, Spoil::None, PermissionDenied,
     "Permission denied"},
    {"OverAReadOnlyFile", Writable, ReadOnly, Spoil::None, PermissionDenied, "not writable"},
    {"IntoAFolderThatIsGone", Writable, std::nullopt, Spoil::FolderRemoved, PathNotFound, "No such file or directory"},
    {"IntoAFolderThatIsNowAFile", Writable, std::nullopt, Spoil::FolderReplaced, PathNotFound, "Not a directory"},
};

constexpr uid_t Nobody = 65534;

// An ordinary user for as long as it lives: permissions refuse such a user
// what they never refuse root, who runs the tests. Root's ids are kept aside
// and taken back at the end. A test run by an ordinary user stays as it is.
class OrdinaryUser {
public:
    OrdinaryUser()
    {
        if (::geteuid() != 0)
            return;
        dropped_ = ::setresgid(Nobody, Nobody, 0) == 0 && ::setresuid(Nobody, Nobody, 0) == 0;
        EXPECT_TRUE(dropped_) << "the test could not take an ordinary user's ids";
    }
    ~OrdinaryUser()
    {
        if (dropped_) {
            EXPECT_EQ(::setresuid(0, 0, 0), 0);
            EXPECT_EQ(::setresgid(0, 0, 0), 0);
        }
    }
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

private:
    bool dropped_ = false;
};

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The program, its dialogs starting in a home folder that an ordinary user
// reaches, and a folder for each kind of file saved into.
class UnwritableSaveFixture : public test::ProgramFixture {
protected:
    void SetUp() override
    {
        // The dialogs start in the home folder; an ordinary user must reach it.
        qputenv("HOME", dir.path().toLocal8Bit());
        ASSERT_TRUE(QFile::setPermissions(dir.path(), Listable | QFileDevice::WriteOwner));
        ProgramFixture::SetUp();
    }
    void TearDown() override
    {
        ProgramFixture::TearDown();
        qputenv("HOME", home_);
        // Whatever a case left read-only goes with the folder.
        for (const char* extension : {"q4t", "pj4"})
            QFile::setPermissions(FolderFor(extension), Writable);
    }

    QString FolderFor(const char* extension) const { return dir.filePath(QLatin1String("sets ") + QLatin1String(extension)); }

private:
    const QByteArray home_ = qgetenv("HOME");
};

class SaveFailureTest : public UnwritableSaveFixture, public ::testing::WithParamInterface<FailureCase> {
protected:
    // The folder of the case, with the file saved over where there is one;
    // returns the file's path.
    QString Prepare(const QString& folder, const char* extension)
    {
        const FailureCase& c = GetParam();
        EXPECT_TRUE(QDir().mkpath(folder));
        const QString path = QDir(folder).filePath(QLatin1String("site.") + QLatin1String(extension));
        if (c.ExistingFileMode) {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(ExistingBytes);
            file.close();
            EXPECT_TRUE(file.setPermissions(*c.ExistingFileMode));
        }
        EXPECT_TRUE(QFile::setPermissions(folder, c.FolderMode));
        return path;
    }

    // What happens to the folder once the dialog shows it; the user then presses Save.
    static void SpoilAndSave(const QString& folder, QLineEdit& name, QPushButton& save)
    {
        switch (GetParam().Then) {
        case Spoil::None:
            break;
        case Spoil::FolderRemoved:
            ASSERT_TRUE(QDir(folder).removeRecursively());
            break;
        case Spoil::FolderReplaced: {
            ASSERT_TRUE(QDir(folder).removeRecursively());
            QFile file(folder);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(ExistingBytes);
            break;
        }
        }
        QTest::keyClicks(&name, QStringLiteral("site"));
        const OrdinaryUser user;
        QTest::mouseClick(&save, Qt::LeftButton);
    }

    // The path saved to, and the regular file in the folder's place, hold what they held.
    void ExpectNothingWritten(const QString& folder, const QString& path)
    {
        const FailureCase& c = GetParam();
        if (c.ExistingFileMode)
            EXPECT_EQ(Contents(path), ExistingBytes) << path.toStdString();
        else
            EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
        if (c.Then == Spoil::FolderReplaced)
            EXPECT_EQ(Contents(folder), ExistingBytes);
    }

    // The message after the save, among what was asked.
    static void ExpectTheReason(const QStringList& asked)
    {
        ASSERT_FALSE(asked.isEmpty());
        const QString message = asked.back();
        EXPECT_TRUE(message.startsWith(QLatin1String(GetParam().Heading))) << message.toStdString();
        EXPECT_TRUE(message.contains(QLatin1String(GetParam().Reason))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("site."))) << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("File not found"))) << message.toStdString();
    }

    static constexpr char ExistingBytes[] = "the installer's earlier file";
};

TEST_P(SaveFailureTest, SaysWhyAndKeepsWhatWasThere)
{
    const bool replaces = GetParam().ExistingFileMode.has_value();
    {
        SCOPED_TRACE("parameter file");
        const QString folder = FolderFor("q4t");
        const QString path = Prepare(folder, "q4t");
        test::ModalAnswers answers;
        answers.Then([&](QWidget& window) {
            auto* dialog = qobject_cast<frmOpen*>(&window);
            ASSERT_NE(dialog, nullptr) << window.windowTitle().toStdString();
            test::GoToFolder(*dialog->Drive1, *dialog->Dir1, folder);
            if (!HasFatalFailure())
                SpoilAndSave(folder, *dialog->Text2, *dialog->Command1);
            // A save that failed leaves the dialog open.
            if (dialog->isVisible())
                dialog->reject();
        });
        if (replaces)
            answers.Then(QMessageBox::Ok); // "The file already exists."
        answers.Then(QMessageBox::Ok);     // the save's failure
        RunMenu("SaveAs");
        EXPECT_EQ(answers.Pending(), 0U) << answers.Seen().join(u'|').toStdString();
        EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
        ExpectTheReason(answers.Seen());
        ExpectNothingWritten(folder, path);
        EXPECT_EQ(editor->MainWindow().windowTitle(), QStringLiteral("New File"));
        EXPECT_FALSE(Session().Match.Changed()) << "a file that was never the settings' marked them changed";
    }
    {
        SCOPED_TRACE("projector command set");
        const QString folder = FolderFor("pj4");
        const QString path = Prepare(folder, "pj4");
        InUserDefineEditor([&](frmUserdefine& userDefine, test::ModalAnswers& answers) {
            const qsizetype before = answers.Seen().size();
            answers.Then([&](QWidget& window) {
                auto* dialog = qobject_cast<frmOpenUserDefine*>(&window);
                ASSERT_NE(dialog, nullptr) << window.windowTitle().toStdString();
                test::GoToFolder(*dialog->Drive1, *dialog->Dir1, folder);
                if (HasFatalFailure())
                    dialog->reject();
                else
                    SpoilAndSave(folder, *dialog->InputText, *dialog->ActionCommand);
            });
            if (replaces)
                answers.Then(QMessageBox::Ok); // "The file already exists."
            answers.Then(QMessageBox::Ok);     // the save's failure
            userDefine.SaveAs();
            EXPECT_EQ(answers.Pending(), 0U) << answers.Seen().join(u'|').toStdString();
            ExpectTheReason(answers.Seen().mid(before));
            // The editor names no file that holds nothing of its set.
            EXPECT_EQ(userDefine.windowTitle(), QStringLiteral("KDM-Q410T Manager Ver.1.3"));
        });
        ExpectNothingWritten(folder, path);
    }
}

INSTANTIATE_TEST_SUITE_P(Failures, SaveFailureTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.Name); });

// A save by Save or Save As into a read-only file, while the settings have
// a file of their own that they match.
struct MarkCase {
    const char* Name;
    const char* Command;  // the menu item
    const char* Written;  // the name the file saved into has, without its extension
    bool ChangedAfter;    // whether the settings are then changed, for Exit to ask
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.Name; }

constexpr char OwnName[] = "site";

const MarkCase MarkCases[] = {
    {"SaveOverItsOwnFile", "Save", OwnName, true},
    {"SaveAsOverItsOwnFile", "SaveAs", OwnName, true},
    {"SaveAsOverAnotherFile", "SaveAs", "other", false},
};

class SaveFailureMarkTest : public UnwritableSaveFixture, public ::testing::WithParamInterface<MarkCase> {
protected:
    QString PathOf(const char* name) const { return QDir(FolderFor("q4t")).filePath(QLatin1String(name) + ".q4t"); }

    // The settings saved to their own file, and another file beside it; both read-only now.
    void SaveBoth()
    {
        ASSERT_TRUE(QDir().mkpath(FolderFor("q4t")));
        for (const char* name : {OwnName, "other"}) {
            ASSERT_FALSE(SaveParameterFile(Image(), PathOf(name)));
            ASSERT_TRUE(QFile::setPermissions(PathOf(name), ReadOnly));
        }
        Session().Match.MatchFile(PathOf(OwnName));
        ASSERT_FALSE(Session().Match.Changed());
    }
};

TEST_P(SaveFailureMarkTest, AFailedWriteMarksTheSettingsChangedOnlyWhenItWasTheirOwnFile)
{
    const MarkCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(SaveBoth());
    const QByteArray ownBytes = Contents(PathOf(OwnName));
    test::ModalAnswers answers;
    if (QLatin1String(c.Command) == QLatin1String("Save")) {
        answers.Then(QMessageBox::Ok); // "Are you sure you want to overwrite this file?"
        answers.Then(QMessageBox::Ok); // the save's failure
        const OrdinaryUser user;
        RunMenu("Save");
    } else {
        answers.Then([&](QWidget& window) {
            auto* dialog = qobject_cast<frmOpen*>(&window);
            ASSERT_NE(dialog, nullptr) << window.windowTitle().toStdString();
            test::GoToFolder(*dialog->Drive1, *dialog->Dir1, FolderFor("q4t"));
            if (!HasFatalFailure()) {
                QTest::keyClicks(dialog->Text2, QLatin1String(c.Written));
                const OrdinaryUser user;
                QTest::mouseClick(dialog->Command1, Qt::LeftButton);
            }
            if (dialog->isVisible())
                dialog->reject();
        });
        answers.Then(QMessageBox::Ok); // "The file already exists."
        answers.Then(QMessageBox::Ok); // the save's failure
        RunMenu("SaveAs");
    }
    EXPECT_EQ(answers.Pending(), 0U) << answers.Seen().join(u'|').toStdString();
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    ASSERT_FALSE(answers.Seen().isEmpty());
    EXPECT_TRUE(answers.Seen().back().startsWith(QLatin1String(PermissionDenied)))
        << answers.Seen().back().toStdString();

    EXPECT_EQ(Session().Match.Changed(), c.ChangedAfter) << "whether Exit would ask to save";
    // Save keeps its target, and the title names it.
    EXPECT_EQ(Session().Match.FilePath().toStdString(), PathOf(OwnName).toStdString());
    EXPECT_EQ(editor->MainWindow().windowTitle(), QStringLiteral("site.q4t"));
    EXPECT_EQ(Contents(PathOf(OwnName)), ownBytes);
}

INSTANTIATE_TEST_SUITE_P(Targets, SaveFailureMarkTest, ::testing::ValuesIn(MarkCases),
                         [](const ::testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
