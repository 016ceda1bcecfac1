#include "platform/ui/qt_message_box.h"

#include "platform/event_wait.h"
#include "platform/ui/title_width.h"
#include "platform/ui/window_placement.h"

#include <QApplication>

#include <algorithm>

namespace kdm {

namespace {

QMessageBox::Icon iconOf(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Stop: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonSet {
    QMessageBox::StandardButtons Buttons;
    QMessageBox::StandardButton Default; // the first button
    QMessageBox::StandardButton Escape;  // what closing the box means
};

ButtonSet buttonsOf(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::OkCancel:
        return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, QMessageBox::Cancel};
    case MessageButtons::YesNoCancel:
        return {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes, QMessageBox::Cancel};
    case MessageButtons::Ok: break;
    }
    return {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok};
}

// A message box as wide as its title needs, sized and placed once, as it is
// shown: sized to its text, widened for its title, centred over its parent.
// Once shown it keeps that size and place. A QMessageBox sizes itself anew on
// every layout request, also once it stands on the screen; a resize then
// reaches the window manager with the position Qt last heard of, which need
// not be where the manager has just put the box, and the box goes there (to
// the screen's corner, or off centre). Its text and buttons are all set
// before it is shown.
class TitledMessageBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest && isVisible())
            return QDialog::event(event);
        return QMessageBox::event(event);
    }

    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        FitToTitle(*this);
        CentreOverParent(*this, parentWidget());
    }
};

// A message box standing on the screen.
bool AnyBoxStanding()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::ranges::any_of(windows, [](const QWidget* window) {
        return qobject_cast<const QMessageBox*>(window) && window->isVisible();
    });
}

} // namespace

void ConfigureMessageBox(QMessageBox& box, const QString& prompt, MessageStyle style, const QString& title)
{
    box.setTextFormat(Qt::PlainText);
    // Qt breaks plain-text lines at line feeds, not at carriage returns.
    box.setText(QString(prompt).replace(u'\r', u'\n'));
    // Without a title of its own the box bears the program's name, as a window
    // manager shows it; set here, so that the box makes room for it.
    box.setWindowTitle(title.isEmpty() ? QGuiApplication::applicationDisplayName() : title);
    box.setIcon(iconOf(style.Icon));
    const ButtonSet set = buttonsOf(style.Buttons);
    box.setStandardButtons(set.Buttons);
    box.setDefaultButton(set.Default);
    box.setEscapeButton(set.Escape);
}

Integer MessageResultOf(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok: return MsgOk;
    case QMessageBox::Cancel: return MsgCancel;
    case QMessageBox::Yes: return MsgYes;
    case QMessageBox::No: return MsgNo;
    default: return 0;
    }
}

QtMessageBox::QtMessageBox(QWidget* parent)
    : parent_(parent)
{
}

Integer QtMessageBox::Show(const QString& prompt, MessageStyle style, const QString& title)
{
    // One box at a time: a box asked for while another stands (a failure met
    // by a timer while a question waits for its answer) comes after it.
    ProcessInputUntil([] { return !AnyBoxStanding(); });
    TitledMessageBox box(parent_);
    ConfigureMessageBox(box, prompt, style, title);
    box.exec();
    return MessageResultOf(box.standardButton(box.clickedButton()));
}

} // namespace kdm
