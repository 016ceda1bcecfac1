/*
 * Builds the connect dialog and acts on its buttons. Clicks, Esc and the close box all end in
 * Command1_Click, which passes the button's position to ConnectDialogClick and closes the dialog
 * only when that returns Unload.
 */
#include "app/ui/frm_on_line.h"

#include "app/messages.h"
#include "platform/ui/title_width.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace kdm {

namespace {

constexpr std::array<const char*, 3> ButtonCaptions{"Upload", "Download", "Cancel"};
constexpr std::array<const char*, 3> LabelTexts{
    "KDM-Q410T Manager will connect with KDM-Q410T.",
    "Click 'Download' to load all parameters from KDM-Q410T.",
    "Click 'Upload' to save all parameters to KDM-Q410T.",
};

} // namespace

frmOnLine::frmOnLine(LinkSession& session, ConnectionHooks hooks, const QFont& appFont, QWidget* parent)
    : QDialog(parent), session_(session), hooks_(std::move(hooks))
{
    setWindowTitle(MessageTitle.toString());
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    for (std::size_t i = 0; i < Label1.size(); ++i) {
        Label1[i] = new QLabel(QString::fromLatin1(LabelTexts[i]), this);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Label1[i]->setTextFormat(Qt::PlainText);
        Label1[i]->setFont(appFont);
        layout->addWidget(Label1[i]);
    }
    auto* buttons = new QHBoxLayout;
    for (std::size_t i = 0; i < Command1.size(); ++i) {
        Command1[i] = new QPushButton(QString::fromLatin1(ButtonCaptions[i]), this);
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        Command1[i]->setAutoDefault(false);
        // Captured by value, so each button keeps its position once the loop has ended: Download
        // calls Command1_Click(1).
        const int index = static_cast<int>(i);
        connect(Command1[i], &QPushButton::clicked, this, [this, index] { Command1_Click(index); });
        buttons->addWidget(Command1[i]);
    }
    layout->addLayout(buttons);
    FixSizeForContentsAndTitle(*this);
}

void frmOnLine::Command1_Click(int index)
{
    try {
        const ConnectDialogEnd end =
            ConnectDialogClick(session_, hooks_, static_cast<Integer>(index), [this] { hide(); });
        // The dialog's result is the button's position, not Accepted or Rejected: Upload closes
        // with 0, which is also the value of Rejected.
        if (end == ConnectDialogEnd::Unload)
            done(index);
    } catch (const std::exception& error) {
        // The failed routine may have left the busy pointer on, so it is cleared before the
        // message appears.
        if (hooks_.SetBusyPointer)
            hooks_.SetBusyPointer(false);
        ShowRunTimeError(session_.Box, error);
    }
}

void frmOnLine::reject()
{
    // Does not call QDialog::reject, so the dialog stays open unless the click ends in Unload.
    Command1_Click(CancelButton);
}

} // namespace kdm
