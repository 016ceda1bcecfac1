// Whenever the settings take a file's name, the main window's title names the
// file: saved under a new name by Save As, by Save while they had none, or by
// the save question's Yes before a command; opened; or named on the command
// line, with the device there or not. The title stays while the screens
// change and redraw.

#include "app/parameter_file.h"
#include "app/startup.h"
#include "model/projector_tables.h"
#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QLineEdit>
#include <QTest>

namespace kdm {
namespace {

using enum ControlArray;

enum class Naming {
    SaveAs,
    SaveUnnamed,
    Open,
    SaveQuestionYes, // New asks to save a change, Yes saves it, and the reset is then cancelled
    StartUp,
    StartUpWithoutDevice,
};

struct TitleRow {
    const char* Name;
    Naming Path;
    const char* Title;
};

void PrintTo(const TitleRow& row, std::ostream* os) { *os << row.Name; }

constexpr char JobFile[] = "job.q4t";
constexpr char SavedName[] = "saved";
constexpr char SavedFile[] = "saved.q4t";

const TitleRow Rows[] = {
    {"SaveAs", Naming::SaveAs, SavedFile},
    {"SaveOfAnUnnamedFile", Naming::SaveUnnamed, SavedFile},
    {"Open", Naming::Open, JobFile},
    {"SaveQuestionsYesBeforeACommandThenCancelled", Naming::SaveQuestionYes, SavedFile},
    {"FileNamedAtStartUp", Naming::StartUp, JobFile},
    {"FileNamedAtStartUpWithoutTheDevice", Naming::StartUpWithoutDevice, JobFile},
};

class TitleNamesTheFileTest : public test::ProgramFixture, public ::testing::WithParamInterface<TitleRow> {
protected:
    void SetUp() override
    {
        // The file dialog starts in the home folder while the settings have no file.
        qputenv("HOME", dir.path().toLocal8Bit());
        InstallProgramFiles();
        ASSERT_FALSE(HasFatalFailure());
        ImageStore store;
        EquipmentTables tables;
        ASSERT_FALSE(LoadParameterFile(store, {tables, {}}, true, dir.filePath(QString::fromLatin1(StartupFileName))));
        ASSERT_FALSE(SaveParameterFile(store.Image, dir.filePath(QLatin1String(JobFile))));

        test::ModalAnswers answers;
        switch (GetParam().Path) {
        case Naming::StartUp:
            answers.Then(QMessageBox::Ok); // "A sudden large sound may occur."
            StartProgram(simulator, {dir.filePath(QLatin1String(JobFile))});
            break;
        case Naming::StartUpWithoutDevice:
            answers.Then(QMessageBox::Ok); // "Unable to connect to KDM-Q410T."
            StartOffLine({dir.filePath(QLatin1String(JobFile))});
            break;
        default:
            StartProgram(simulator, {});
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_EQ(Title().toStdString(), "New File");
            break;
        }
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(answers.Pending(), 0U) << answers.Seen().join(u'|').toStdString();
    }

    QString Title() const { return editor->MainWindow().windowTitle(); }

    // A change that no file holds: MIC 1 renamed on BLOCK.
    void Edit()
    {
        auto* name = Frame().findChild<QLineEdit*>(ControlObjectName({Text1, MIC1}));
        ASSERT_NE(name, nullptr);
        ASSERT_TRUE(test::TypeOverName(*name, QStringLiteral("EDITED")));
        QTest::keyClick(name, Qt::Key_Return);
        ASSERT_TRUE(Session().Match.Changed());
    }
};

TEST_P(TitleNamesTheFileTest, TheTitleNamesTheFileTheSettingsTook)
{
    const TitleRow& row = GetParam();
    const QString saved = QLatin1String(SavedName);
    test::ModalAnswers answers;
    switch (row.Path) {
    case Naming::SaveAs:
        answers.Then(test::SaveUnder(saved));
        RunMenu("SaveAs");
        break;
    case Naming::SaveUnnamed:
        answers.Then(test::SaveUnder(saved));
        RunMenu("Save");
        break;
    case Naming::Open:
        answers.Then(test::ChooseFile(QLatin1String(JobFile))).Then(QMessageBox::Ok);
        RunMenu("Open");
        break;
    case Naming::SaveQuestionYes:
        Edit();
        ASSERT_FALSE(HasFatalFailure());
        answers.Then(QMessageBox::Yes).Then(test::SaveUnder(saved));
        answers.Then(QMessageBox::Cancel); // "Are you sure you want to reset all parameters?"
        RunMenu("New");
        break;
    case Naming::StartUp:
    case Naming::StartUpWithoutDevice:
        break; // named before the first screen stood
    }
    EXPECT_EQ(answers.Pending(), 0U) << answers.Seen().join(u'|').toStdString();
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    ASSERT_EQ(Session().Match.Caption().toStdString(), row.Title) << "the settings did not take the file";

    EXPECT_EQ(Title().toStdString(), row.Title);
    ASSERT_TRUE(ShowScreen(ScreenInput));
    EXPECT_EQ(Title().toStdString(), row.Title) << "on another screen";
    Frame().FormatDisplay();
    EXPECT_EQ(Title().toStdString(), row.Title) << "redrawn";
}

INSTANTIATE_TEST_SUITE_P(PathsThatNameTheSettings, TitleNamesTheFileTest, ::testing::ValuesIn(Rows),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
