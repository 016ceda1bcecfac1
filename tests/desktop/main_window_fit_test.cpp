// On a desktop whose scale (QT_SCALE_FACTOR here) would make the main window
// larger than the screen, the program takes the largest scale at which the
// window, framed by the window manager, fits the screen; where it fits at the
// desktop's scale, that scale stays. Either way the whole frame, its title
// bar first, stands on the screen. CTest runs this on several screen sizes
// and scales.

#include "program/editor_application.h"
#include "support/framed_window.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QScreen>
#include <QTest>

namespace kdm {
namespace {

// Whether a window of frame's size in the screen's pixels fits the available area.
bool Fits(QSizeF frame, QSizeF available)
{
    return frame.width() <= available.width() && frame.height() <= available.height();
}

class MainWindowOnTheDesktop : public test::ProgramFixture {
protected:
    void SetUp() override { InstallProgramFiles(); }
};

TEST_F(MainWindowOnTheDesktop, StandsWhollyOnTheScreenAtTheLargestScaleThatFits)
{
    const qreal desktop = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qgetenv("QT_SCALE_FACTOR").toDouble() : 1.0;
    test::ModalAnswers answers;
    answers.Then(QMessageBox::Ok); // "Unable to connect to KDM-Q410T."
    StartOffLine({});
    ASSERT_FALSE(HasFatalFailure());

    frmMain& main = editor->MainWindow();
    const std::optional<QRect> managed = test::ManagedFrame(main);
    ASSERT_TRUE(managed.has_value()) << "the window manager framed no main window";
    const QScreen& screen = *main.screen();
    const QRect area = screen.availableGeometry();
    const QRect frame = *managed;
    EXPECT_TRUE(area.contains(frame)) << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                      << frame.height() << " on " << area.width() << "x" << area.height();

    // In the screen's pixels: the window at a scale, with the manager's frame as it is.
    const qreal scale = screen.devicePixelRatio();
    const QSizeF available = QSizeF(area.size()) * scale;
    const QSizeF margins = QSizeF(frame.size() - main.size()) * scale;
    const auto framedAt = [&](qreal s) { return QSizeF(main.size()) * s + margins; };
    if (Fits(framedAt(desktop), available)) {
        EXPECT_DOUBLE_EQ(scale, desktop) << "the window fits at the desktop's scale";
    } else {
        EXPECT_LT(scale, desktop);
        EXPECT_GE(scale, 1.0);
        EXPECT_FALSE(Fits(framedAt(scale * 1.1), available)) << "a scale a tenth larger fits too: " << scale;
    }
}

} // namespace
} // namespace kdm
