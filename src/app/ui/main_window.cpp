#include "app/ui/main_window.h"

#include "app/messages.h"
#include "app/ui/form_scaling.h"
#include "platform/event_wait.h"
#include "platform/ui/screen_fit.h"
#include "platform/ui/title_width.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace kdm {

namespace {

// The client area below the menu bar: as high as designed, and wide enough
// for a whole editor screen (742 x 521); the workspace shows around it.
constexpr int ClientWidth = 742;
constexpr int ClientHeight = 540;

} // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(MessageTitle.toString());
    // No maximise box and no sizing border: the screens are laid out for this size.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    auto* file = menuBar()->addMenu(QStringLiteral(" "));
    file->setObjectName(QStringLiteral("File"));
    setCentralWidget(new QWidget(this));
    centralWidget()->setBackgroundRole(QPalette::Dark);
    centralWidget()->setAutoFillBackground(true);
    setFixedSize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
    AdjustMainWindowToScreen(*this);
    FitScaleToScreen(*this);
    // In the middle of the screen from the start: a window manager would place
    // it only after start-up has gone on, and start-up's messages centre on it.
    // Where it is larger than the screen, its title bar still stands on it.
    const QRect area = screen()->availableGeometry();
    const QPoint middle = area.center() - rect().center();
    move(std::max(middle.x(), area.left()), std::max(middle.y(), area.top()));
}

void frmMain::ShowScreen(QWidget* screen)
{
    // A child of the client area, not the central widget itself: the
    // window's layout would stretch that back over the whole area, wherever
    // the screen before it stood.
    if (screen_ && screen_ != screen) {
        screen_->hide();
        screen_->deleteLater();
    }
    screen_ = screen;
    screen->setParent(centralWidget());
    screen->show();
}

QWidget* frmMain::ActiveScreen() const
{
    return screen_.data();
}

void frmMain::SetMainCloseEnabled(bool enable)
{
    closeEnabled_ = enable;
    // Only a hint to the window manager, which may ignore it or take it late;
    // the close handling below is what holds. Setting the widget's flags
    // would hide the window and show it again, and the window manager would
    // place it anew.
    const Qt::WindowFlags flags = windowFlags().setFlag(Qt::WindowCloseButtonHint, enable);
    overrideWindowFlags(flags);
    if (QWindow* window = windowHandle())
        window->setFlags(flags);
}

bool frmMain::CloseBoxGreyed() const
{
    // A transfer greys the editor window; the close box, like the window,
    // takes no input then, also when the input is handed over at its end.
    return !closeEnabled_ || (screen_ && !screen_->isEnabled());
}

void frmMain::closeEvent(QCloseEvent* event)
{
    if (ending_) {
        event->accept();
        return;
    }
    event->ignore();
    // A request taken up again later finds a question of the program's open:
    // as any request does then, it goes.
    if (CloseBoxGreyed() || QApplication::activeModalWidget() || !CloseRequested)
        return;
    if (InsideWait()) {
        // Not in the middle of the routine that waits: as if made once it is done.
        if (!closeLeftForAfterWaits_) {
            closeLeftForAfterWaits_ = true;
            AfterWaits([self = QPointer<frmMain>(this)] {
                if (!self)
                    return;
                self->closeLeftForAfterWaits_ = false;
                self->close();
            });
        }
        return;
    }
    CloseRequested();
}

frmAbout::frmAbout(bool onLine, const QByteArray& deviceVersion, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(MessageTitle.toString());
    auto* layout = new QVBoxLayout(this);

    auto* picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    layout->addWidget(picIcon);

    auto* lblTitle = new QLabel(QStringLiteral("KDM-Q410T Manager Version 1.30"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setTextFormat(Qt::PlainText);
    layout->addWidget(lblTitle);

    // The firmware text as the device sent it, all eight characters.
    auto* sysComVersion = new QLabel(QStringLiteral("KDM-Q410T Version ") + QString::fromLatin1(deviceVersion), this);
    sysComVersion->setObjectName(QStringLiteral("SysComVersion"));
    sysComVersion->setTextFormat(Qt::PlainText);
    sysComVersion->setVisible(onLine);
    layout->addWidget(sysComVersion);

    auto* buttons = new QDialogButtonBox(this);
    auto* cmdOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true); // Enter closes; Esc closes as any dialog's cancel does
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    FixSizeForContentsAndTitle(*this);
}

} // namespace kdm
