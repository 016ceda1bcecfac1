// At any scale, a fractional one too, the screen shows each editor screen as
// the main window paints it whole: no column or row is left over from the
// screen shown before it where a control and the screen beneath it meet
// inside one of the screen's pixels, and a part repainted (as a status reply
// repaints a meter or a level) matches the rest.

#include "controls/ui/user_control_shell.h"
#include "program/editor_application.h"
#include "screens/ui/frm_automix.h"
#include "screens/ui/frm_routing.h"
#include "support/framed_window.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace kdm {
namespace {

// How many pixels differ between two pictures of one size.
int DifferingPixels(const QImage& a, const QImage& b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

class ScreensOnTheDesktop : public test::ProgramFixture {
protected:
    void SetUp() override
    {
        InstallProgramFiles();
        // A text box's cursor shown steadily: a blinking one may be drawn in
        // the window's picture and not yet on the screen's, or the reverse.
        flashTime_ = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(0);
    }
    void TearDown() override
    {
        QApplication::setCursorFlashTime(flashTime_);
        ProgramFixture::TearDown();
    }

    // Whether the screen comes to show the window as it paints itself whole;
    // otherwise a failure that says how far apart they are.
    static ::testing::AssertionResult ShowsWhatItPaints(QWidget& window)
    {
        QImage painted;
        QImage shown;
        // Once it has painted: the X server may still be drawing.
        const bool same = QTest::qWaitFor(
            [&] {
                const std::optional<QRect> client = test::NativeClientArea(window);
                if (!client)
                    return false;
                painted = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
                shown = window.screen()->grabWindow(0).toImage().copy(*client).convertToFormat(QImage::Format_RGB32);
                return shown == painted;
            },
            20000);
        if (same)
            return ::testing::AssertionSuccess();
        if (shown.size() != painted.size())
            return ::testing::AssertionFailure() << "the screen shows " << shown.width() << "x" << shown.height()
                                                 << " of a window painted " << painted.width() << "x"
                                                 << painted.height();
        return ::testing::AssertionFailure() << DifferingPixels(shown, painted) << " pixels differ at scale "
                                             << window.devicePixelRatioF();
    }

private:
    int flashTime_ = 0;
};

TEST_F(ScreensOnTheDesktop, ShowEachScreenAsTheWindowPaintsIt)
{
    test::ModalAnswers answers;
    answers.Then(QMessageBox::Ok); // "Unable to connect to KDM-Q410T."
    StartOffLine({});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(test::ManagedFrame(editor->MainWindow()).has_value()) << "the window manager framed no main window";

    for (const test::NamedScreen& screen : test::EditorScreens) {
        ASSERT_TRUE(ShowScreen(screen.Id)) << screen.Name;
        EXPECT_TRUE(ShowsWhatItPaints(editor->MainWindow())) << screen.Name << ", shown";
        // Small parts of the meters and faders and of the screen
        // itself, on edges that fall inside the screen's pixels.
        for (UserControlShell* control : Frame().findChildren<UserControlShell*>())
            if (control->isVisible())
                control->repaint(QRect(1, 2, 5, 7).intersected(control->rect()));
        Frame().repaint(QRect(95, 45, 13, 17));
        EXPECT_TRUE(ShowsWhatItPaints(editor->MainWindow())) << screen.Name << ", with parts repainted";
    }
}

TEST_F(ScreensOnTheDesktop, TheAutoMixWindowShowsWhatItPaints)
{
    {
        test::ModalAnswers answers;
        answers.Then(QMessageBox::Ok); // "Unable to connect to KDM-Q410T."
        StartOffLine({});
        ASSERT_FALSE(HasFatalFailure());
    }
    ASSERT_TRUE(ShowScreen(ScreenRouting));
    auto* routing = Shown<frmRouting>();
    ASSERT_NE(routing, nullptr);
    std::optional<::testing::AssertionResult> shows;
    // The window is modal: it is looked at from inside its own event loop.
    QTimer::singleShot(0, routing, [&] {
        frmAutomix* window = routing->AutoMix();
        if (!window)
            return;
        if (QTest::qWaitForWindowExposed(window, 20000))
            shows = ShowsWhatItPaints(*window);
        window->accept();
    });
    QTest::mouseClick(routing->Control({ControlArray::SetupButton, 0}), Qt::LeftButton);
    ASSERT_TRUE(shows.has_value()) << "no AUTOMIX window was shown";
    EXPECT_TRUE(*shows);
}

} // namespace
} // namespace kdm
