// A typed value that is no number, committed with Enter, through the whole
// program and the real message box: one message, the typed text kept and
// selected for correction, nothing stored; and a later redraw shows the
// stored value again, whatever was typed.

#include "app/parameter_file.h"
#include "eq/ui/eq_entry_box.h"
#include "eq/ui/frm_eq_screen.h"
#include "model/automix_tables.h"
#include "navigation/ui/screen_frame.h"
#include "platform/ui/colour_button.h"
#include "program/editor_application.h"
#include "screens/ui/frm_automix.h"
#include "screens/ui/frm_routing.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace kdm {
namespace {

using enum ControlArray;

struct BadEntry {
    const char* Name;
    Integer Screen;
    ControlRef Box; // on the equaliser screens, the band of the Q box
    QString Typed;
};

const BadEntry Entries[] = {
    {"OutputTrim", ScreenOutput, {Text3, 0}, QStringLiteral("+-")},
    {"OutputDelay", ScreenOutput, {Text6, 1}, QStringLiteral("+-")},
    {"OutputAttenuation", ScreenOutput, {Text5, 0}, QStringLiteral("+-")},
    {"InputGainLimit", ScreenInput, {Text3, 2}, QStringLiteral("-+.")},
    {"InputEqQ", ScreenInputEq, {Text3, 0}, QStringLiteral("1.2.3")},
    {"OutputEqQ", ScreenOutputEq, {Text3, 1}, QStringLiteral("1.2.3")},
};

class BadEntryTest : public test::ProgramFixture {
protected:
    QLineEdit* Box(const BadEntry& entry)
    {
        if (auto* eq = qobject_cast<frmEqScreen*>(&Frame()))
            return eq->EntryBox(EqValue::Q, entry.Box.Index);
        return Frame().findChild<QLineEdit*>(ControlObjectName(entry.Box));
    }
    // Types over what the box shows and presses Enter.
    void Enter(QLineEdit& box, const QString& text)
    {
        box.setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(WaitFor([&] { return box.hasFocus(); }, Patience));
        box.selectAll();
        QTest::keyClicks(&box, text);
        QTest::keyClick(&box, Qt::Key_Return);
    }
};

class BadEntryRowTest : public BadEntryTest, public ::testing::WithParamInterface<BadEntry> {};

TEST_P(BadEntryRowTest, OneMessageAndTheTypedTextKeptSelected)
{
    const BadEntry& entry = GetParam();
    ASSERT_TRUE(ShowScreen(entry.Screen));
    QLineEdit* box = Box(entry);
    ASSERT_NE(box, nullptr);
    const ParameterImage before = Image();

    test::ModalAnswers answers;
    answers.Then(QMessageBox::Ok);
    Enter(*box, entry.Typed);
    WaitFor([] { return false; }, 300); // a second message would show by now

    ASSERT_EQ(answers.Seen().size(), 1) << answers.Seen().join(u'|').toStdString();
    EXPECT_EQ(answers.Seen()[0], entry.Typed + QStringLiteral(" Format Error!"));
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    EXPECT_EQ(box->text(), entry.Typed);
    EXPECT_TRUE(WaitFor([&] { return box->selectedText() == entry.Typed; }, Patience)) << box->selectedText().toStdString();
    EXPECT_TRUE(Image().InputBlock == before.InputBlock);
    EXPECT_TRUE(Image().OutputBlock == before.OutputBlock);
}

INSTANTIATE_TEST_SUITE_P(TypedEntries, BadEntryRowTest, ::testing::ValuesIn(Entries),
                         [](const ::testing::TestParamInfo<BadEntry>& info) { return std::string(info.param.Name); });

TEST_F(BadEntryTest, AutomixShowsItsMessageOnce)
{
    Image().AutoMixData[InBits] = static_cast<Integer>(Image().AutoMixData[InBits] | (1 << InBitEdit));
    ASSERT_TRUE(ShowScreen(ScreenRouting));
    QString kept;
    test::ModalAnswers answers;
    answers
        .Then([&](QWidget& window) {
            auto* threshold = window.findChild<QLineEdit*>(ControlObjectName({TextThreshold, 0}));
            ASSERT_NE(threshold, nullptr);
            Enter(*threshold, QStringLiteral("--"));
            WaitFor([] { return false; }, 300); // a second message would show by now
            kept = threshold->text();
            qobject_cast<QDialog*>(&window)->accept();
        })
        .Then(QMessageBox::Ok);
    QTest::mouseClick(Frame().findChild<ColourButton*>(ControlObjectName({SetupButton, 0})), Qt::LeftButton);

    ASSERT_EQ(answers.Seen().size(), 2) << answers.Seen().join(u'|').toStdString();
    EXPECT_EQ(answers.Seen()[1], QStringLiteral("Incorrect command."));
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    EXPECT_EQ(kept, QStringLiteral("--"));
}

TEST_F(BadEntryTest, ARedrawShowsTheStoredValueOverARefusedText)
{
    const QString file = dir.filePath(QStringLiteral("any.q4t"));
    ASSERT_FALSE(SaveParameterFile(Image(), file));
    qputenv("HOME", dir.path().toLocal8Bit()); // where the file dialog starts
    ASSERT_TRUE(ShowScreen(ScreenInput));
    QLineEdit* limit = Box(Entries[3]);
    ASSERT_NE(limit, nullptr);
    const QString stored = limit->text();

    test::ModalAnswers answers;
    answers.Then(QMessageBox::Ok);
    Enter(*limit, QStringLiteral("-+."));
    ASSERT_TRUE(WaitFor([&] { return answers.Pending() == 0; }, Patience));
    ASSERT_EQ(limit->text(), QStringLiteral("-+."));

    answers
        .Then(QMessageBox::No) // the trim box left on the way counts as a change: not saved
        .Then(test::ChooseFile(QStringLiteral("any.q4t")))
        .Then(QMessageBox::Ok);
    RunMenu("Open");
    EXPECT_EQ(answers.Pending(), 0U);
    EXPECT_EQ(limit->text(), stored);
}

} // namespace
} // namespace kdm
