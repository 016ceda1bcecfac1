// A command that replaces changed settings which have no file asks to save
// them first; Yes saves them under a name given in the save dialog. The
// command then goes on and replaces them: the main window's title names what
// the settings are now, the file Open took them from or none ("New File"),
// not the file they were just saved to, and Save asks for a name where there
// is none.

#include "app/parameter_file.h"
#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

namespace kdm {
namespace {

using enum ControlArray;

enum class Replacing { Download, New, FactoryPreset, Open };

struct TitleRow {
    const char* Name;
    Replacing Command;
    const char* Title; // once the command has run
};

void PrintTo(const TitleRow& row, std::ostream* os) { *os << row.Name; }

constexpr char JobFile[] = "job.q4t";
constexpr char SavedName[] = "saved1";
const QString SaveQuestion = QStringLiteral("Some Paramaters have been changed.");

const TitleRow Rows[] = {
    {"Download", Replacing::Download, "New File"},
    {"New", Replacing::New, "New File"},
    {"FactoryPreset", Replacing::FactoryPreset, "New File"},
    {"Open", Replacing::Open, JobFile},
};

class TitleAfterSaveQuestionTest : public test::ProgramFixture, public ::testing::WithParamInterface<TitleRow> {
protected:
    void SetUp() override
    {
        // The save dialog starts in the home folder while the settings have no file.
        qputenv("HOME", dir.path().toLocal8Bit());
        ProgramFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_FALSE(SaveParameterFile(Image(), dir.filePath(QLatin1String(JobFile))));
    }

    QString Title() const { return editor->MainWindow().windowTitle(); }
};

TEST_P(TitleAfterSaveQuestionTest, TheTitleNamesWhatTheSettingsAreAfterTheCommand)
{
    const TitleRow& row = GetParam();
    test::ModalAnswers answers;
    answers.Then(QMessageBox::Ok); // "Are you sure you want to disconnect?"
    RunMenu("OffLine");
    ASSERT_FALSE(Session().OnLine());
    editor->MainWindow().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor->MainWindow(), Patience));
    ASSERT_FALSE(Session().Match.HasFile());
    ASSERT_EQ(Title().toStdString(), "New File");
    // A change that no file holds: MIC 1 renamed on BLOCK.
    auto* name = Frame().findChild<QLineEdit*>(ControlObjectName({Text1, MIC1}));
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(test::TypeOverName(*name, QStringLiteral("EDITED")));
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_TRUE(Session().Match.Changed());

    const auto saveFirst = [&] { answers.Then(QMessageBox::Yes).Then(test::SaveUnder(QLatin1String(SavedName))); };
    switch (row.Command) {
    case Replacing::Download:
        answers.Then(test::ConnectWith(DownloadButton));
        saveFirst();
        RunMenu("OnLine");
        ASSERT_TRUE(Session().OnLine());
        break;
    case Replacing::New:
        saveFirst();
        answers.Then(QMessageBox::Ok); // "Are you sure you want to reset all parameters?"
        RunMenu("New");
        break;
    case Replacing::FactoryPreset:
        saveFirst();
        answers.Then(QMessageBox::Ok); // "Are you sure you want to set to factory preset?"
        RunMenu("FactoryPreset");
        break;
    case Replacing::Open:
        saveFirst();
        answers.Then(test::ChooseFile(QLatin1String(JobFile))).Then(QMessageBox::Ok);
        RunMenu("Open");
        break;
    }
    EXPECT_EQ(answers.Pending(), 0U) << answers.Seen().join(u'|').toStdString();
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    ASSERT_GE(answers.Seen().size(), 3);
    EXPECT_TRUE(answers.Seen().filter(SaveQuestion).size() == 1) << answers.Seen().join(u'|').toStdString();
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QLatin1String(SavedName) + QLatin1String(".q4t")))) << "not saved";

    EXPECT_EQ(Title().toStdString(), row.Title);
    EXPECT_EQ(Title().toStdString(), Session().Match.Caption().toStdString());
    EXPECT_EQ(Session().Match.HasFile(), row.Command == Replacing::Open);
    // Drawn again, the screen shows the same title.
    Frame().FormatDisplay();
    EXPECT_EQ(Title().toStdString(), row.Title);
}

INSTANTIATE_TEST_SUITE_P(ReplacingCommands, TitleAfterSaveQuestionTest, ::testing::ValuesIn(Rows),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
