#pragma once

// frmOpen: the program's own modal file dialog for Open, Open Scene, Save As
// and Save. The caller sets OpenMode, shows it modally and reads OpenResult
// once it has closed; the dialog carries out the operation itself.

#include "app/file_dialog_logic.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kdm {

class frmOpen : public QDialog {
    Q_OBJECT
public:
    // On the mounted volumes, starting in the current file's folder, checking
    // opened files against the connected device.
    explicit frmOpen(LinkSession& session, QWidget* parent = nullptr);
    frmOpen(LinkSession& session, ProjectorFormatReader& projector, QStringList drives, const QString& folder,
            QWidget* parent = nullptr);

    QComboBox* Drive1 = nullptr;
    QListWidget* Dir1 = nullptr;
    QListWidget* File1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QComboBox* Combo2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void Command1_Click();
    // Cancel, Esc and the close box.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void ShowControlsOfMode();
    void Drive1_Change(int index);
    void Dir1_Change(const QString& folder);
    void File1_Click();
    void Combo1_Click(int index);
    void Combo2_Click(int index);
    void FillDrives();
    void FillFolders();
    void FillFiles();
    void ShowChoice();

    FileDialogLogic logic_;
};

} // namespace kdm
