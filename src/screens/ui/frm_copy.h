#pragma once

// The channel copy dialog: a source list, eight target boxes, OK and CANCEL
// over CopyChoice and RunChannelCopy. Opened modally from the INPUT, INPUT EQ,
// OUTPUT and OUTPUT EQ screens; each opening starts afresh.

#include "screens/copy_dialog_logic.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;

namespace kdm {

class frmCopy : public QDialog {
public:
    // redrawScreen is the FormatDisplay of the screen the dialog is opened from.
    frmCopy(LinkSession& session, std::function<void()> redrawScreen, QWidget* parent = nullptr);

private:
    void Copy_from_Click(int index);
    void Command1_Click();
    void ShowChoice();

    LinkSession& session_;
    std::function<void()> redrawScreen_;
    CopyChoice choice_;
    QComboBox* Copy_from = nullptr;
    std::array<QCheckBox*, CopyChannelCount> Check1{};
};

} // namespace kdm
