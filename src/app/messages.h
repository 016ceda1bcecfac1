#pragma once

// The numbered messages: every confirmation, warning and error the program
// shows outside its password dialogs and file-error reports. Callers name a
// message by its number; this is the one place that fixes its words and buttons.

#include "model/primitives.h"
#include "platform/message_box.h"

#include <QString>
#include <QStringView>

#include <exception>
#include <optional>

namespace kdm {

inline constexpr Integer MessageCount = 21;
inline constexpr QStringView MessageTitle = u"KDM-Q410T Manager Ver.1.3";

struct MessageText {
    QString Prompt; // lines joined by carriage returns
    MessageStyle Style;
};

// The prompt and style of message `index` with the caller's text placed where
// the message takes it (ignored by the others). Messages 7 and 11 add the
// loud-sound warning on line. Nothing for an index outside 0..20.
std::optional<MessageText> BuildMessage(Integer index, const QString& text, bool onLine);

// Shows message `index` and returns the button pressed (MsgOk, MsgCancel,
// MsgYes, MsgNo). Returns 0 without showing anything for an index outside the
// table, and 0 after a failure while showing, which is reported in its own box.
Integer ShowMessage(MessageBox& box, Integer index, const QString& text, bool onLine);

// The report of an unexpected failure: the error number (when it has one) and
// the description on two lines, OK only, no title of its own.
void ShowRunTimeError(MessageBox& box, const std::exception& error);

} // namespace kdm
