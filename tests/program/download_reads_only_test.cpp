// A Download only reads. A box whose text the user committed by Enter off
// line keeps the focus; when the connect dialog's Download greys the screen
// the box loses it, and that is no leaving by the user: nothing it holds is
// written to the device, during the Download or after it, and the box shows
// what was read.

#include "app/ui/frm_on_line.h"
#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"
#include "support/text_entry.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace kdm {
namespace {

using enum ControlArray;

struct HeldBox {
    const char* Name;
    Integer Screen;
    ControlRef Box;
    QString Typed;
};

void PrintTo(const HeldBox& row, std::ostream* os) { *os << row.Name; }

// Every box that commits what it holds when it is left.
const HeldBox HeldBoxes[] = {
    {"BlockName", ScreenBlock, {Text1, 0}, QStringLiteral("EDITED1")},
    {"GroupFaderName", ScreenGroupFader, {Text1, 2}, QStringLiteral("EDITED1")},
    {"SceneName", ScreenScene, {Text1, 0}, QStringLiteral("EDITED1")},
    {"SceneInformation", ScreenScene, {Text2, 0}, QStringLiteral("EDITED INFO")},
    {"InputTrim", ScreenInput, {Text2, 2}, QStringLiteral("-40")},
    {"InputGainLimit", ScreenInput, {Text3, 0}, QStringLiteral("-7")},
    {"OutputTrim", ScreenOutput, {Text3, 7}, QStringLiteral("-7")},
    {"SpeakerAtt", ScreenOutput, {Text5, 0}, QStringLiteral("12")},
    {"OutputDelay", ScreenOutput, {Text6, 2}, QStringLiteral("99")},
};

// What a window manager does once the connect dialog is hidden: the main
// window is active again, and its box has the focus back while the Download
// runs.
class ActiveAgainOnHide : public QObject {
public:
    ActiveAgainOnHide(QWidget& dialog, QWidget& main) : QObject(&dialog), main_(main)
    {
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            main_.activateWindow();
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& main_;
};

class DownloadReadsOnlyTest : public test::ProgramFixture, public ::testing::WithParamInterface<HeldBox> {
protected:
    DownloadReadsOnlyTest() : ProgramFixture(true) {}

    test::ModalAnswers answers;
};

TEST_P(DownloadReadsOnlyTest, NothingTheFocusedBoxHoldsIsWritten)
{
    const HeldBox& row = GetParam();
    ASSERT_TRUE(ShowScreen(row.Screen));
    if (row.Screen == ScreenScene) // a scene name is edited for the scene selected
        QTest::mouseClick(Frame().findChild<QWidget*>(ControlObjectName({Command3, 0})), Qt::LeftButton);
    QWidget* box = Frame().findChild<QWidget*>(ControlObjectName(row.Box));
    ASSERT_NE(box, nullptr);
    const QString read = test::BoxText(*box);
    ASSERT_NE(read, row.Typed);

    answers.Then(QMessageBox::Ok); // Disconnect's question
    RunMenu("OffLine");
    ASSERT_FALSE(Session().OnLine());
    // The question's box has gone: the window manager gives the main window back.
    editor->MainWindow().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor->MainWindow(), Patience));
    test::SelectWholeText(*box);
    test::TypeCharacters(*box, row.Typed);
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_TRUE(box->hasFocus());
    ASSERT_NE(test::BoxText(*box), read) << "the typed value was refused";

    const qsizetype before = ReceivedFrames().size();
    answers.Then([&](QWidget& window) {
        auto* dialog = qobject_cast<frmOnLine*>(&window);
        ASSERT_NE(dialog, nullptr) << window.windowTitle().toStdString();
        new ActiveAgainOnHide(*dialog, editor->MainWindow());
        dialog->Command1.at(DownloadButton)->click();
    });
    answers.Then(QMessageBox::No); // the entered value is let go
    RunMenu("OnLine");
    ASSERT_TRUE(Session().OnLine());
    EXPECT_EQ(test::BoxText(*box).toStdString(), read.toStdString()) << "the box does not show what was read";
    // The user moves on; the box must have nothing left to commit.
    if (QWidget* focused = QApplication::focusWidget())
        QTest::keyClick(focused, Qt::Key_Tab);
    LetTheLinkCatchUp();

    const QList<QByteArray> writes = WritesReceivedSince(before);
    EXPECT_TRUE(writes.isEmpty()) << "written: " << writes.join(' ').toStdString();
    EXPECT_EQ(test::BoxText(*box).toStdString(), read.toStdString());
    EXPECT_EQ(answers.Pending(), 0U);
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(CommittedOnLeaving, DownloadReadsOnlyTest, ::testing::ValuesIn(HeldBoxes),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
