#pragma once

// frmOpenUserDefine: the modal dialog that picks the .pj4 file a user-defined
// command set is opened from or saved to. The editor shows it modally in a
// mode and reads OpenResult once it has closed; the dialog reads or writes
// the file itself.

#include "scenes/user_define_file_dialog.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kdm {

class frmOpenUserDefine : public QDialog {
    Q_OBJECT
public:
    // On the mounted volumes, starting in the home folder.
    frmOpenUserDefine(ImageStore& store, LinkState& link, UserDefineState& state, MessageBox& box,
                      Integer mode, QWidget* parent = nullptr);
    frmOpenUserDefine(ImageStore& store, LinkState& link, UserDefineState& state, MessageBox& box,
                      Integer mode, QStringList drives, const QString& folder, QWidget* parent = nullptr);

    QComboBox* Drive1 = nullptr;
    QListWidget* Dir1 = nullptr;
    QListWidget* File1 = nullptr;
    QLineEdit* InputText = nullptr;
    QPushButton* ActionCommand = nullptr;
    QPushButton* CancelCommand = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* IndexLabel = nullptr;

    Integer OpenResult() const { return logic_.OpenResult(); }

    void ActionCommand_Click();
    // Cancel, Esc and the close box.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void Drive1_Change(int index);
    void Dir1_Change(const QString& folder);
    void File1_Click();
    void FillDrives();
    void FillFolders();
    void FillFiles();
    void ShowChoice();

    UserDefineFileDialog logic_;
};

} // namespace kdm
