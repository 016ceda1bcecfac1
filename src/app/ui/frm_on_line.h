#pragma once

// The connect dialog: Upload sends the editor's parameters to the device,
// Download reads the device's into the editor, Cancel changes nothing. Shown
// modally by the Connect command; ConnectResult tells which button closed it.

#include "app/connection_sequence.h"

#include <QDialog>

#include <array>

class QFont;
class QLabel;
class QPushButton;

namespace kdm {

class frmOnLine : public QDialog {
    Q_OBJECT
public:
    // The session must outlive the dialog; appFont is the interface font.
    frmOnLine(LinkSession& session, ConnectionHooks hooks, const QFont& appFont, QWidget* parent = nullptr);

    std::array<QPushButton*, 3> Command1{}; // Upload, Download, Cancel
    std::array<QLabel*, 3> Label1{};

    void Command1_Click(int index);

    // Closing the dialog or pressing Esc is Cancel.
    void reject() override;

private:
    LinkSession& session_;
    ConnectionHooks hooks_;
};

} // namespace kdm
