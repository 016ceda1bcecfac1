#pragma once

// The start-up password prompt and the password-setting dialog.

#include "app/start_password.h"

#include <QDialog>

class QLineEdit;

namespace kdm {

// Asked at start-up while protection is on. Accepted only with the right
// password; Cancel or closing it ends the program (the caller's part). With
// no readable setting no password is right: the program stays locked.
class FrmProtectStyleA : public QDialog {
    Q_OBJECT
public:
    FrmProtectStyleA(std::optional<ProtectSetting> setting, MessageBox& box, QWidget* parent = nullptr);

    QLineEdit* Password1 = nullptr;

    void cmdOK_Click();

private:
    std::optional<ProtectSetting> setting_;
    MessageBox& box_;
};

// Sets, changes or removes the start-up password; written at once, in force
// from the next start.
class FrmProtect : public QDialog {
    Q_OBJECT
public:
    FrmProtect(QString protectFilePath, MessageBox& box, QWidget* parent = nullptr);

    QLineEdit* textPassword1 = nullptr;
    QLineEdit* textPassword2 = nullptr;
    int HashIterations = PasswordHashIterations; // rounds of the hash it writes

    void cmdOK_Click();

private:
    QString path_;
    MessageBox& box_;
};

} // namespace kdm
