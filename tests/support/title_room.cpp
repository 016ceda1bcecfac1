#include "support/title_room.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace kdm::test {

::testing::AssertionResult ShowsItsTitleWhole(QWidget& window)
{
    window.show();
    // As the window stands on the screen: shown, active as a window just
    // opened is, and with what was posted meanwhile (a layout request when
    // the focus settles on a button) handled.
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window, 20000))
        return ::testing::AssertionFailure() << "the window was never shown active";
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QFont font = QApplication::font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    const QFontMetrics metrics(font);
    const int bar = metrics.height() * 3 / 2;
    const int needed = metrics.horizontalAdvance(window.windowTitle()) + 4 * bar;
    // On a desktop the window manager answers each resize in turn: a window
    // resized twice may be told of the first size after the second was asked.
    if (QTest::qWaitFor([&] { return window.width() >= needed; }, 20000))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << '"' << window.windowTitle().toStdString() << "\" needs " << needed
                                         << " pixels, the window is " << window.width() << " wide";
}

::testing::AssertionResult ModalShowsItsTitleWhole(const std::function<void()>& show)
{
    ::testing::AssertionResult whole = ::testing::AssertionFailure() << "no modal window was shown";
    QTimer::singleShot(0, [&whole] {
        if (QWidget* window = QApplication::activeModalWidget()) {
            whole = ShowsItsTitleWhole(*window);
            QTest::keyClick(window, Qt::Key_Escape);
        }
    });
    show();
    return whole;
}

} // namespace kdm::test
