#pragma once

#include "platform/message_box.h"

#include <QMessageBox>

class QWidget;

namespace kdm {

// Sets text, title, icon and buttons of `box` for a prompt whose lines are
// separated by carriage returns. The text is always plain: prompts carry file
// names and typed entries that must never be read as markup.
void ConfigureMessageBox(QMessageBox& box, const QString& prompt, MessageStyle style, const QString& title);

// MsgOk, MsgCancel, MsgYes or MsgNo for a standard button; 0 for any other.
Integer MessageResultOf(QMessageBox::StandardButton button);

class QtMessageBox final : public MessageBox {
public:
    explicit QtMessageBox(QWidget* parent = nullptr);

    Integer Show(const QString& prompt, MessageStyle style, const QString& title) override;

private:
    QWidget* parent_;
};

} // namespace kdm
