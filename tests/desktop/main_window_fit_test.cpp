// The main window on a desktop whose scale would make it larger than the
// screen: the program takes the largest scale at which the window, framed by
// the window manager, fits the screen; where it fits at the desktop's scale,
// that scale stays; where not even its designed size fits, its title bar
// stays on the screen. At any scale it is drawn as designed, only larger.
// CTest runs this on several screens, with the scale set as each kind of
// desktop sets it, and names the desktop's scale in KDM_DESKTOP_SCALE.

#include "program/editor_application.h"
#include "support/framed_window.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"
#include "support/warnings_said.h"

#include <QImage>
#include <QScreen>
#include <QTest>

#include <cmath>

namespace kdm {
namespace {

// Whether a window of frame's size in the screen's pixels fits the available area.
bool Fits(QSizeF frame, QSizeF available)
{
    return frame.width() <= available.width() && frame.height() <= available.height();
}

qreal DesktopScale()
{
    return qEnvironmentVariableIsSet("KDM_DESKTOP_SCALE") ? qEnvironmentVariable("KDM_DESKTOP_SCALE").toDouble() : 1.0;
}

bool WindowFitBuilt()
{
    return qEnvironmentVariable("KDM_WINDOW_FIT", QStringLiteral("1")) == QStringLiteral("1");
}

// The shape of one colour through a point: how far the colour runs from it
// along its row and along its column. Empty where the point has another colour.
QRect ExtentThrough(const QImage& image, QPoint inside, QRgb colour)
{
    const auto is = [&](int x, int y) { return image.rect().contains(x, y) && image.pixel(x, y) == colour; };
    if (!is(inside.x(), inside.y()))
        return {};
    QRect extent(inside, inside);
    while (is(extent.left() - 1, inside.y()))
        extent.setLeft(extent.left() - 1);
    while (is(extent.right() + 1, inside.y()))
        extent.setRight(extent.right() + 1);
    while (is(inside.x(), extent.top() - 1))
        extent.setTop(extent.top() - 1);
    while (is(inside.x(), extent.bottom() + 1))
        extent.setBottom(extent.bottom() + 1);
    return extent;
}

// Two tabs at the ends of the tab bar, as designed: their face, inside the
// one-pixel lines along the picture's edges, in design pixels of the editor
// screen, and its colour.
struct TabFace {
    const char* Name;
    QRect Face;
    QRgb Colour;
};
const TabFace TabFaces[] = {
    {"BLOCK (shown)", QRect(8 + 1, 497 + 1, 103 - 2, 20 - 2), qRgb(200, 30, 40)},
    {"SCENE", QRect(632 + 1, 497 + 1, 103 - 2, 20 - 2), qRgb(70, 70, 70)},
};

class MainWindowOnTheDesktop : public test::ProgramFixture {
protected:
    void SetUp() override { InstallProgramFiles(); }
};

TEST_F(MainWindowOnTheDesktop, StandsWhollyOnTheScreenAtTheLargestScaleThatFits)
{
    const qreal desktop = DesktopScale();
    test::ModalAnswers answers;
    answers.Then(QMessageBox::Ok); // "Unable to connect to KDM-Q410T."
    test::WarningsSaid warnings;
    StartOffLine({});
    ASSERT_FALSE(HasFatalFailure());
    const QStringList notFitted = test::WarningsSaid::Said().filter(QStringLiteral("not fitted to the screen"));

    frmMain& main = editor->MainWindow();
    const std::optional<QRect> managed = test::ManagedFrame(main);
    ASSERT_TRUE(managed.has_value()) << "the window manager framed no main window";
    QScreen& screen = *main.screen();
    const QRect area = screen.availableGeometry();
    const QRect frame = *managed;
    const std::string where = QStringLiteral("frame %1,%2 %3x%4 on %5x%6")
                                  .arg(frame.x())
                                  .arg(frame.y())
                                  .arg(frame.width())
                                  .arg(frame.height())
                                  .arg(area.width())
                                  .arg(area.height())
                                  .toStdString();

    // In the screen's pixels: the window at a scale, with the manager's frame as it is.
    const qreal scale = screen.devicePixelRatio();
    const QSizeF available = QSizeF(area.size()) * scale;
    const QSizeF margins = QSizeF(frame.size() - main.size()) * scale;
    const auto framedAt = [&](qreal s) { return QSizeF(main.size()) * s + margins; };
    if (Fits(framedAt(desktop), available)) {
        EXPECT_DOUBLE_EQ(scale, desktop) << "the window fits at the desktop's scale";
        EXPECT_TRUE(notFitted.isEmpty()) << notFitted.join(u'\n').toStdString();
    } else if (!WindowFitBuilt()) {
        EXPECT_DOUBLE_EQ(scale, desktop) << "a build without the fit keeps the desktop's scale";
        EXPECT_EQ(notFitted.size(), 1) << "said once why the window was not fitted: "
                                       << test::WarningsSaid::Said().join(u'\n').toStdString();
    } else if (!Fits(framedAt(1.0), available)) {
        EXPECT_DOUBLE_EQ(scale, 1.0) << "not even the designed size fits";
    } else {
        EXPECT_LT(scale, desktop);
        EXPECT_GE(scale, 1.0);
        EXPECT_FALSE(Fits(framedAt(scale * 1.1), available)) << "a scale a tenth larger fits too: " << scale;
    }
    if (Fits(framedAt(scale), available))
        EXPECT_TRUE(area.contains(frame)) << where;
    else
        EXPECT_TRUE(area.contains(frame.topLeft())) << "the title bar leaves the screen: " << where;

    // What the screen shows: each tab at its designed place and size times the scale.
    const std::optional<QRect> client = test::NativeClientArea(main);
    ASSERT_TRUE(client.has_value());
    const QPointF origin = QPointF(client->topLeft()) + QPointF(Frame().mapTo(&main, QPoint(0, 0))) * scale;
    for (const TabFace& tab : TabFaces) {
        const QRectF expected(origin + QPointF(tab.Face.topLeft()) * scale, QSizeF(tab.Face.size()) * scale);
        if (!QRectF(screen.geometry().topLeft() * scale, QSizeF(screen.geometry().size()) * scale).contains(expected))
            continue; // below a screen too small for the window
        // Half a design pixel inside the face's corner: outside the label and
        // the focus rectangle, which stands a pixel further in.
        const QPointF corner = expected.topLeft() + QPointF(0.5, 0.5) * scale;
        const QPoint inside(int(std::floor(corner.x())), int(std::floor(corner.y())));
        QRect shown;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !(shown = ExtentThrough(screen.grabWindow(0).toImage(), inside, tab.Colour)).isEmpty(); },
            20000))
            << tab.Name << ": no face at " << inside.x() << "," << inside.y();
        const auto near = [](qreal a, qreal b) { return std::abs(a - b) <= 2; };
        EXPECT_TRUE(near(shown.left(), expected.left()) && near(shown.top(), expected.top()) &&
                    near(shown.right() + 1, expected.right()) && near(shown.bottom() + 1, expected.bottom()))
            << tab.Name << ": shown at " << shown.x() << "," << shown.y() << " " << shown.width() << "x"
            << shown.height() << ", designed at " << expected.x() << "," << expected.y() << " "
            << expected.width() << "x" << expected.height();
    }
}

} // namespace
} // namespace kdm
