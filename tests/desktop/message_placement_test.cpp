// On a desktop with a window manager, a message box opens centred over its
// parent window and wholly on the screen, every time it is shown: the user
// finds it where the window manager placed it and can drag it by its title.

#include "app/ui/password_dialogs.h"
#include "support/framed_window.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"
#include "support/queued_input.h"

#include <QScreen>
#include <QTest>

#include <cmath>

namespace kdm {
namespace {

constexpr int Rounds = 20;
// Frames are read in the screen's pixels and given in the program's, so a
// centre may lie a pixel or two off at a fractional scale.
constexpr qreal Tolerance = 2;

std::string Describe(const QRect& frame)
{
    return std::to_string(frame.x()) + "," + std::to_string(frame.y()) + " " + std::to_string(frame.width()) + "x" +
           std::to_string(frame.height());
}

class MessageBoxPlacementOnTheDesktop : public test::ProgramFixture {
protected:
    void SetUp() override { InstallProgramFiles(); }
};

// Options > Password Setting, two passwords that differ, OK: the mismatch
// message, over the main window, again and again.
TEST_F(MessageBoxPlacementOnTheDesktop, OpensCentredOverItsWindowAndOnTheScreenEveryTime)
{
    test::ModalAnswers answers;
    answers.Then(QMessageBox::Ok); // "Unable to connect to KDM-Q410T."
    StartOffLine({});
    ASSERT_FALSE(HasFatalFailure());
    frmMain& main = editor->MainWindow();
    const std::optional<QRect> parent = test::PlacedFrame(main);
    ASSERT_TRUE(parent.has_value()) << "the window manager framed no main window";
    const QRect area = main.screen()->availableGeometry();

    int checked = 0;
    const auto checkThenOk = [&](QWidget& box) {
        const std::optional<QRect> frame = test::PlacedFrame(box);
        if (!frame) {
            ADD_FAILURE() << "round " << checked << ": the window manager framed no box";
        } else {
            const QPointF centre = QRectF(*frame).center();
            const QPointF over = QRectF(*parent).center();
            EXPECT_LE(std::abs(centre.x() - over.x()), Tolerance)
                << "round " << checked << ": box " << Describe(*frame) << " over " << Describe(*parent);
            EXPECT_LE(std::abs(centre.y() - over.y()), Tolerance)
                << "round " << checked << ": box " << Describe(*frame) << " over " << Describe(*parent);
            EXPECT_TRUE(area.contains(*frame))
                << "round " << checked << ": box " << Describe(*frame) << " on " << Describe(area);
        }
        ++checked;
        QTest::keyClick(&box, Qt::Key_Return);
    };
    answers.Then([&](QWidget& window) {
        auto* setting = qobject_cast<FrmProtect*>(&window);
        ASSERT_NE(setting, nullptr) << window.windowTitle().toStdString();
        for (int round = 0; round < Rounds; ++round) {
            answers.Then(checkThenOk);
            setting->textPassword1->setText(QStringLiteral("abc"));
            setting->textPassword2->setText(QStringLiteral("abd"));
            // Enter, as the user presses it, for the dialog's OK.
            test::QueueKeyClick(*setting, Qt::Key_Return);
            ASSERT_TRUE(WaitFor([&] { return checked > round && QApplication::activeModalWidget() == setting; },
                                Patience))
                << "round " << round << " showed no box";
        }
        setting->reject();
    });
    RunMenu("PasswordSetting");
    EXPECT_EQ(checked, Rounds);
    EXPECT_EQ(answers.Pending(), 0U);
}

} // namespace
} // namespace kdm
