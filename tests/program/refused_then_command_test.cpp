// A value box with a text it refuses, told once, at the leaving or at Enter:
// the box goes on showing the text for the user to correct. A command given
// next that enters typed text first goes on: the text has been refused and
// told, it is no entry to make again, so there is no second message and
// nothing stops the command. The box shows the text until something changes
// its value, and once the user has typed a value it takes, the next command
// enters that.

#include "navigation/screen_table.h"
#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <sstream>

namespace kdm {
namespace {

using enum ControlArray;

const QString Refusal = QStringLiteral("Format Error!");

// How the refusal is told: by leaving the box with a click on another one,
// or by Enter.
enum class Told { Click, Enter };

struct RefusedBox {
    const char* Name;
    Integer Screen;
    ControlRef Box;
    Told By;
    ControlRef Elsewhere; // clicked to leave the box
    QString Typed;
    QString Corrected; // typed next, a value the box takes
    QString Entered;   // and shows once it has taken it, as it never shows it typed
};

const RefusedBox Boxes[] = {
    {"OutputOneTrimLeft", ScreenOutput, {Text3, 0}, Told::Click, {Text6, 0}, QStringLiteral("+-"),
     QStringLiteral("-7"), QStringLiteral("-7dB")},
    {"MicThreeGainLimitLeft", ScreenInput, {Text3, 2}, Told::Click, {Text2, 2}, QStringLiteral("-+."),
     QStringLiteral("-7"), QStringLiteral("-7dB")},
    {"InputEqBandOneQEntered", ScreenInputEq, {Text3, 0}, Told::Enter, {Text2, 0}, QStringLiteral("1.2.3"),
     QStringLiteral("2"), QStringLiteral("1.8")},
};

enum class Command { OffLine, Save, ScreenSwitch };

void PrintTo(const RefusedBox& row, std::ostream* os) { *os << row.Name; }
void PrintTo(Command command, std::ostream* os)
{
    switch (command) {
    case Command::OffLine: *os << "ThenOffLine"; break;
    case Command::Save: *os << "ThenSave"; break;
    case Command::ScreenSwitch: *os << "ThenScreenSwitch"; break;
    }
}

class RefusedThenCommandTest : public test::ProgramFixture,
                               public ::testing::WithParamInterface<std::tuple<RefusedBox, Command>> {
protected:
    QLineEdit* Box(ControlRef control) const { return Frame().findChild<QLineEdit*>(ControlObjectName(control)); }
    QString SavedPath() const { return dir.filePath(QStringLiteral("kept.q4t")); }

    void Save()
    {
        answers.Then(QMessageBox::Ok); // "Are you sure you want to overwrite this file?"
        RunMenu("Save");
    }

    // Runs the command, its own questions answered; true once it took effect.
    bool Run(Command command, Integer screen)
    {
        switch (command) {
        case Command::OffLine:
            answers.Then(QMessageBox::Ok); // "Are you sure you want to disconnect?"
            RunMenu("OffLine");
            return !Session().OnLine();
        case Command::Save:
            Save();
            return QFile::exists(SavedPath());
        case Command::ScreenSwitch: {
            QWidget* tab = Frame().TabWidget(OwnTab(ScreenBlock).value_or(0));
            if (!tab)
                return false;
            QTest::mouseClick(tab, Qt::LeftButton);
            return WaitFor([&] { return Frame().Id() != screen && Frame().isVisible(); }, Patience);
        }
        }
        return false;
    }

    QString Seen() const { return answers.Seen().join(u'|'); }

    test::ModalAnswers answers;
};

TEST_P(RefusedThenCommandTest, TheRefusalIsToldOnceAndTheCommandGoes)
{
    const auto& [row, command] = GetParam();
    Session().Match.MatchFile(SavedPath()); // not written yet
    ASSERT_TRUE(ShowScreen(row.Screen));
    QLineEdit* box = Box(row.Box);
    QLineEdit* elsewhere = Box(row.Elsewhere);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(elsewhere, nullptr);

    ASSERT_TRUE(test::TypeOverName(*box, row.Typed));
    answers.Then(QMessageBox::Ok);
    if (row.By == Told::Click)
        QTest::mouseClick(elsewhere, Qt::LeftButton);
    else
        QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(answers.Seen().filter(Refusal).size(), 1) << Seen().toStdString();
    ASSERT_EQ(box->text(), row.Typed) << "the text to correct is gone";

    EXPECT_TRUE(Run(command, row.Screen)) << "the command did not go";
    EXPECT_EQ(answers.Seen().filter(Refusal).size(), 1) << Seen().toStdString();
    EXPECT_EQ(answers.Pending(), 0U) << Seen().toStdString();
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    if (command == Command::ScreenSwitch)
        return;

    box = Box(row.Box);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), row.Typed) << "the text went while its value stands";
    // The command's own question had the keyboard.
    editor->MainWindow().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor->MainWindow(), Patience));
    // Corrected, it is an entry again, which the next command makes.
    ASSERT_TRUE(test::TypeOverName(*box, row.Corrected));
    Save();
    EXPECT_EQ(answers.Pending(), 0U) << Seen().toStdString();
    EXPECT_EQ(answers.Seen().filter(Refusal).size(), 1) << Seen().toStdString();
    EXPECT_EQ(box->text(), row.Entered) << "the corrected text was not entered";
}

INSTANTIATE_TEST_SUITE_P(BoxByCommand, RefusedThenCommandTest,
                         ::testing::Combine(::testing::ValuesIn(Boxes),
                                            ::testing::Values(Command::OffLine, Command::Save,
                                                              Command::ScreenSwitch)),
                         [](const ::testing::TestParamInfo<std::tuple<RefusedBox, Command>>& info) {
                             std::ostringstream name;
                             name << std::get<0>(info.param).Name;
                             PrintTo(std::get<1>(info.param), &name);
                             return name.str();
                         });

} // namespace
} // namespace kdm
