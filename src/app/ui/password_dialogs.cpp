/*
 * Builds the two password dialogs from shared helpers and checks what is typed when OK is pressed.
 * The start-up prompt compares the entry with the stored setting; the setting dialog compares its
 * two boxes and writes the protection file. Both close as accepted only after their check has
 * passed, and otherwise show a message and stay open.
 */
#include "app/ui/password_dialogs.h"

#include "app/messages.h"
#include "platform/ui/title_width.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kdm {

namespace {

QLineEdit* PasswordBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setEchoMode(QLineEdit::Password);
    // An asterisk for every character typed, whatever mark the style would choose.
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    box->setMaxLength(PasswordMaxChars);
    return box;
}

// Cancel is connected here, but OK is not: each dialog connects accepted to its own check, so
// pressing OK does not close it by itself.
QDialogButtonBox* OkCancel(QDialog* dialog)
{
    auto* buttons = new QDialogButtonBox(dialog);
    auto* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("cmdCancel"));
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

// With the refused entry selected, the next character typed replaces it.
void SelectForRetry(QLineEdit* box)
{
    box->setFocus();
    box->selectAll();
}

} // namespace

// The message box is kept by reference and must outlive the dialog.
FrmProtectStyleA::FrmProtectStyleA(std::optional<ProtectSetting> setting, MessageBox& box, QWidget* parent)
    : QDialog(parent), setting_(std::move(setting)), box_(box)
{
    setWindowTitle(MessageTitle.toString());
    Password1 = PasswordBox(this, "Password1");
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Password"), Password1);
    auto* buttons = OkCancel(this);
    connect(buttons, &QDialogButtonBox::accepted, this, &FrmProtectStyleA::cmdOK_Click);
    form->addRow(buttons);
    FixSizeForContentsAndTitle(*this);
}

void FrmProtectStyleA::cmdOK_Click()
{
    // Without a setting the test fails before any comparison, so whatever is typed gets the
    // mismatch message and only Cancel or closing leaves the dialog.
    if (setting_ && PasswordMatches(setting_->Stored, Password1->text())) {
        accept();
        return;
    }
    ShowPasswordMismatch(box_);
    SelectForRetry(Password1);
}

FrmProtect::FrmProtect(QString protectFilePath, MessageBox& box, QWidget* parent)
    : QDialog(parent), path_(std::move(protectFilePath)), box_(box)
{
    setWindowTitle(MessageTitle.toString());
    textPassword1 = PasswordBox(this, "textPassword1");
    textPassword2 = PasswordBox(this, "textPassword2");
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Password"), textPassword1);
    form->addRow(QStringLiteral("Confirm password"), textPassword2);
    auto* buttons = OkCancel(this);
    connect(buttons, &QDialogButtonBox::accepted, this, &FrmProtect::cmdOK_Click);
    form->addRow(buttons);
    FixSizeForContentsAndTitle(*this);
}

void FrmProtect::cmdOK_Click()
{
    // Compared before anything is written, so a mismatch leaves the file as it was.
    if (textPassword1->text() != textPassword2->text()) {
        ShowPasswordMismatch(box_);
        SelectForRetry(textPassword2);
        return;
    }
    const QString password = textPassword1->text();
    // Two empty boxes match and get this far: the second argument is then false, which turns
    // protection off. HashIterations is read at this moment, so a value set after construction
    // still counts.
    if (const auto error = WriteProtectFile(path_, !password.isEmpty(), password, HashIterations)) {
        box_.Show(error->text(), {MessageButtons::Ok, MessageIcon::None}, MessageTitle.toString());
        return; // stays open, so the user can try again or cancel
    }
    accept();
}

} // namespace kdm
