#pragma once

// The modal message box every confirmation, warning and error goes through.
// Logic talks to this interface so that tests can answer it without a window.

#include "model/primitives.h"

#include <QString>

namespace kdm {

// Button sets and icons carry the values of the platform's style word, so a
// style is the sum of the two (64 information + 1 OK/Cancel = 65).
enum class MessageButtons { Ok = 0, OkCancel = 1, YesNoCancel = 3 };
enum class MessageIcon { None = 0, Stop = 16, Question = 32, Exclamation = 48, Information = 64 };

struct MessageStyle {
    MessageButtons Buttons = MessageButtons::Ok;
    MessageIcon Icon = MessageIcon::None;

    bool operator==(const MessageStyle&) const = default;
};

// The button pressed, as the platform reports it. Closing a box without a
// button counts as Cancel where there is one, otherwise as OK.
inline constexpr Integer MsgOk = 1;
inline constexpr Integer MsgCancel = 2;
inline constexpr Integer MsgYes = 6;
inline constexpr Integer MsgNo = 7;

class MessageBox {
public:
    virtual ~MessageBox() = default;

    // Shows the box modally and returns MsgOk, MsgCancel, MsgYes or MsgNo.
    // The prompt is plain text whose lines are separated by carriage returns;
    // the first button of the style is the default.
    virtual Integer Show(const QString& prompt, MessageStyle style, const QString& title) = 0;
};

} // namespace kdm
