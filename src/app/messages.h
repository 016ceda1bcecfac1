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

// The numbered messages by what they say.
enum class Message : Integer {
    LargeSoundWarning = 0,        // "A sudden large sound may occur." on connecting
    CannotConnect = 1,            // "Unable to connect to KDM-Q410T."
    DisconnectQuestion = 2,
    ReplaceFileQuestion = 3,      // the file already exists
    SaveChangesQuestion = 4,
    ResetQuestion = 5,            // reset all parameters
    OverwriteQuestion = 6,
    OpenFileQuestion = 7,         // "Click 'OK' to open this file."
    FormatError = 8,
    StoreSceneQuestion = 9,
    ClearSceneQuestion = 10,
    OpenSceneQuestion = 11,
    FactoryPresetQuestion = 12,
    RecallSceneQuestion = 13,
    FaderModeWarning = 14,        // the fader value rises by 6 dB or more
    FadersResetNotice = 15,       // all faders were reset
    InputFadersResetQuestion = 16,
    ProjectorNotSupported = 17,
    IncorrectCommand = 18,
    OpenFileConfirm = 19,         // "Are you sure you want to open this file?"
    MachineTypeNotSupported = 20,
    TransferIncomplete = 21,      // commands of a whole transfer went unanswered
    FeedbackSetupIncomplete = 22, // a feedback-reducer set-up ended without its result
    ResetUnanswered = 23,         // the factory preset's reset went unacknowledged; the device was read back
    ResetNotDone = 24,            // the device did not take the reset: the settings shown are its own still;
                                  // off line, it says so as well
    ResetUnread = 25,             // the reset taken, the version not reported: nothing was read
    ResetOutcomeUnknown = 26,     // neither the reset nor the version read answered: nothing was read
    TransferUnsent = 27,          // commands of a whole transfer could not be built from the parameters
    SetupNotSent = 28,            // an edit of the machine and projector set-up has no projector code to go with
};

inline constexpr Integer MessageCount = 29;
inline constexpr QStringView MessageTitle = u"KDM-Q410T Manager Ver.1.3";

struct MessageText {
    QString Prompt; // lines joined by carriage returns
    MessageStyle Style;
};

// The prompt and style of message `index` with the caller's text placed where
// the message takes it (ignored by the others). Messages 7 and 11 add the
// loud-sound warning on line, message 24 that the program is off line when it
// is. Nothing for an index outside the table.
std::optional<MessageText> BuildMessage(Integer index, const QString& text, bool onLine);

// Shows message `index` and returns the button pressed (MsgOk, MsgCancel,
// MsgYes, MsgNo). Returns 0 without showing anything for an index outside the
// table, and 0 after a failure while showing, which is reported in its own box.
Integer ShowMessage(MessageBox& box, Integer index, const QString& text, bool onLine);
// The same for a message the program names itself.
Integer ShowMessage(MessageBox& box, Message message, const QString& text, bool onLine);

// Message 1. After a port that would not open for a reason of its own (a
// path that is no serial port, say) portFailure names the path and the
// system's reason, on a line of its own: no cable or power switch mends that.
Integer ShowCannotConnect(MessageBox& box, const QString& portFailure, bool onLine);

// The report of an unexpected failure: the error number (when it has one) and
// the description on two lines, OK only, no title of its own.
void ShowRunTimeError(MessageBox& box, const std::exception& error);

} // namespace kdm
