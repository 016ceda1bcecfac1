#include "modal_grab.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QTextStream>
#include <QTimer>

namespace kdm::screenshots {

namespace {

// A window is grabbed on the timer tick after the one that found it, once its
// first paint has been handled.
constexpr int TickMs = 300;
constexpr int AppearMs = 5000;

void Reply(QWidget& window, Answer answer)
{
    if (answer == Answer::Confirm) {
        if (auto* box = qobject_cast<QMessageBox*>(&window); box && box->defaultButton()) {
            box->defaultButton()->click();
            return;
        }
    }
    window.close();
}

} // namespace

ModalPicture GrabModal(const std::function<void()>& open, const char* windowClass, Answer answer)
{
    ModalPicture result;
    bool grabbed = false;
    QPointer<QWidget> found;
    bool replied = false;
    const QDeadlineTimer deadline(AppearMs);
    QTimer tick;
    tick.setInterval(TickMs);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (modal != found) {
            found = modal;
            replied = false;
            return;
        }
        if (replied) {
            // It refused its answer; hidden, its event loop ends all the same.
            modal->hide();
            return;
        }
        if (!grabbed && !deadline.hasExpired() && modal->inherits(windowClass)) {
            result.Picture = modal->grab();
            grabbed = true;
            Reply(*modal, answer);
        } else {
            QTextStream(stderr) << "kdm-screenshots: closed " << modal->metaObject()->className() << " (\""
                                << modal->windowTitle() << "\"), which was not asked for\n";
            modal->close();
        }
        replied = true;
    });
    tick.start();
    open();
    tick.stop();
    if (!grabbed)
        result.Problem = QStringLiteral("%1 did not appear within %2 s").arg(QLatin1String(windowClass)).arg(AppearMs / 1000);
    return result;
}

void Settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    // A screen left is deleted later, which a nested loop never reaches.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace kdm::screenshots
