#include "app/ui/dialog_progress.h"

#include "app/messages.h"
#include "app/ui/form_scaling.h"
#include "platform/ui/title_width.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>

namespace kdm {

namespace {

// Designed at 15 twips per pixel; rescaled on other screens.
constexpr int DesignWidth = 302;
constexpr int DesignHeight = 88;

} // namespace

DialogProgress::DialogProgress(std::function<void(bool enable)> setMainCloseEnabled, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      setMainCloseEnabled_(std::move(setMainCloseEnabled))
{
    setWindowTitle(MessageTitle.toString());
    Label1 = new QLabel(QStringLiteral("Now connecting to KDM-Q410T."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 8, 286, 18);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(8, 30, 286, 18);
    for (QLabel* label : {Label1, Label2})
        label->setTextFormat(Qt::PlainText);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setGeometry(8, 56, 286, 22);
    setFixedSize(DesignWidth, DesignHeight);
    AdjustFormToScreen(*this, DesignWidth, DesignHeight);
    // Widened for its title, the texts and the bar still span the dialog.
    const int designed = width();
    if (FitToTitle(*this))
        for (QWidget* control : std::initializer_list<QWidget*>{Label1, Label2, ProgressBar1})
            control->resize(control->width() + width() - designed, control->height());
}

void DialogProgress::reject() {}

void DialogProgress::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window restored from the task bar is shown again by the system; only
    // the program's own show and hide count. Being the main window's child,
    // the dialog already stands in front of it.
    if (!event->spontaneous())
        HoldMainClose(true);
}

void DialogProgress::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        HoldMainClose(false);
}

void DialogProgress::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

void DialogProgress::HoldMainClose(bool hold)
{
    if (hold == holdingMainClose_)
        return;
    holdingMainClose_ = hold;
    if (setMainCloseEnabled_)
        setMainCloseEnabled_(!hold);
}

} // namespace kdm
