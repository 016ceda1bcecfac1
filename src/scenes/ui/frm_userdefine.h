#pragma once

// frmUserdefine: the modal editor of the user-defined projector command set.
// Every entry commits through UserDefineEditor; the File menu opens and saves
// .pj4 files through frmOpenUserDefine.

#include "scenes/user_define_editor.h"
#include "scenes/user_define_file_dialog.h"

#include <QDialog>

#include <array>
#include <functional>

class QComboBox;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QToolButton;

namespace kdm {

class ByteScale;

// What the editor works on besides the window itself.
struct UserDefineWindowLinks {
    ImageStore& Store;
    LinkState& Link; // its edits, forgotten when a set is opened from a file
    UserDefineState& State;
    EditContext& Edit;
    MessageBox& Box;
    // Marks a dirty category and runs the write judgment.
    std::function<void(Integer)> CommitEdit;
    // After a set was opened from a file: notes the parameters as changed and,
    // on line, sends the whole set.
    std::function<void()> TakeLoadedSet;
};

class frmUserdefine : public QDialog {
    Q_OBJECT
public:
    explicit frmUserdefine(UserDefineWindowLinks links, QWidget* parent = nullptr);
    ~frmUserdefine() override;

    QLineEdit* IndexText = nullptr;
    QComboBox* bitsCombo = nullptr;
    QComboBox* ParityCombo = nullptr;
    std::array<QLineEdit*, UserCommandEntryCount> CommandText{};
    // The byte count under each command entry.
    std::array<ByteScale*, UserCommandEntryCount> CommandScale{};
    std::array<QLineEdit*, UserWaitEntryCount> TimeText{};
    std::array<QToolButton*, UserWaitEntryCount> TimeUp{};
    std::array<QToolButton*, UserWaitEntryCount> TimeDown{};
    std::array<QPushButton*, UserInputGroupCount> SelectButton{};
    std::array<QPushButton*, 3> testButton{};
    QPushButton* ExitButton = nullptr;
    QMenuBar* MenuBar = nullptr;

    // Shows the file dialog in a mode and returns its OpenResult; replaceable
    // so that the file commands can run without a second window.
    std::function<Integer(Integer mode)> ShowFileDialog;

    void subEdit();
    // After the set opened on line was sent with this window closed: shows it
    // again, modal and filled from the image, until the user closes it.
    void ShowAgainModal();
    void Open();
    void Save();
    void SaveAs();
    // The caption the REMOTE screen's USER DEFINE button takes.
    QString UserdefineButtonCaption() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    // Places the controls on the window's frames and captions.
    void LayOut();
    void ShowEntries();
    // The entries' texts as typed, before a command checks or commits them all.
    void TakeTexts();
    // Commits every entry and checks the set: false (the offending entry
    // focused or the check shown) when it cannot be saved.
    bool EntriesReadyToSave();
    void ShowGroupColours();
    void Commit(QObject* entry, CommitWay way);
    bool FilterKey(QObject* watched, QKeyEvent* key);
    void Step(int entry, bool up);
    void FocusEntry(const UserDefineEntry& entry);
    Integer RunFileDialog(Integer mode);
    void ShowTitle() { setWindowTitle(editor_.Title()); }

    UserDefineWindowLinks links_;
    UserDefineEditor editor_;
    bool openInProgress_ = false;
};

} // namespace kdm
