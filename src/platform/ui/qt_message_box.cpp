#include "platform/ui/qt_message_box.h"

#include "platform/ui/title_width.h"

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

// A message box as wide as its title needs. The box sizes itself to its text
// as it is shown, then centres itself on its parent; widened, it is centred
// again.
class TitledMessageBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        if (FitToTitle(*this))
            adjustPosition(parentWidget());
    }
};

} // namespace

void ConfigureMessageBox(QMessageBox& box, const QString& prompt, MessageStyle style, const QString& title)
{
    box.setTextFormat(Qt::PlainText);
    // Qt breaks plain-text lines at line feeds, not at carriage returns.
    box.setText(QString(prompt).replace(u'\r', u'\n'));
    box.setWindowTitle(title);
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
    TitledMessageBox box(parent_);
    ConfigureMessageBox(box, prompt, style, title);
    box.exec();
    return MessageResultOf(box.standardButton(box.clickedButton()));
}

} // namespace kdm
