#include "support/framed_window.h"

#include <QDeadlineTimer>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace kdm::test {

namespace {

constexpr int Patience = 20000;

bool Framed(const QWidget& window) { return window.frameGeometry().top() < window.geometry().top(); }

// Qt reads a window's frame extents after a configure event and keeps them;
// extents that the window manager sets after the last one are seen only
// after the next. Moving the window a pixel and back brings two; false when
// it did not move.
bool AskForTheFrameAgain(QWindow& window)
{
    const QPoint at = window.position();
    window.setPosition(at + QPoint(1, 0));
    if (!QTest::qWaitFor([&] { return window.position() != at; }, Patience))
        return false;
    window.setPosition(at);
    return QTest::qWaitFor([&] { return window.position() == at; }, Patience);
}

} // namespace

std::optional<QRect> ManagedFrame(QWidget& window)
{
    if (!QTest::qWaitForWindowExposed(&window, Patience) || !window.windowHandle())
        return std::nullopt;
    const QDeadlineTimer deadline(Patience);
    while (!Framed(window) && !deadline.hasExpired()) {
        if (!QTest::qWaitFor([&] { return Framed(window); }, 1000) && !AskForTheFrameAgain(*window.windowHandle()))
            break;
    }
    QCoreApplication::processEvents();
    if (!Framed(window))
        return std::nullopt;
    return window.frameGeometry();
}

} // namespace kdm::test
