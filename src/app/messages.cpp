/*
 * Holds the texts of the program's message boxes and shows them. A message number picks a table
 * entry; BuildMessage puts the caller's text into it and adds a note that depends on the on-line
 * state, and ShowMessage passes the result to the box and returns its answer. Failures on the way
 * are shown as run-time errors instead of reaching the caller of ShowMessage. The table's order is
 * the numbering, so an entry moved or inserted changes what every later number says.
 */
#include "app/messages.h"

#include "link/link_controller.h"

#include <QtGlobal>

#include <array>
#include <system_error>

namespace kdm {

// The link, below the messages, reports a lost device by this number.
static_assert(LinkFailureMessage == static_cast<Integer>(Message::CannotConnect));

namespace {

constexpr MessageStyle InfoOk{MessageButtons::Ok, MessageIcon::Information};
constexpr MessageStyle InfoOkCancel{MessageButtons::OkCancel, MessageIcon::Information};
constexpr MessageStyle InfoYesNoCancel{MessageButtons::YesNoCancel, MessageIcon::Information};
constexpr MessageStyle StopOk{MessageButtons::Ok, MessageIcon::Stop};
constexpr MessageStyle QuestionOkCancel{MessageButtons::OkCancel, MessageIcon::Question};
constexpr MessageStyle ExclamationOkCancel{MessageButtons::OkCancel, MessageIcon::Exclamation};

// Where the caller's text goes. Replacing it does not rescan the inserted
// text, so a caller's "%1" (a file name, say) stays as typed.
constexpr QLatin1String CallerText("%1");

// Opening a file on line sends it to the device at once.
constexpr QStringView OnLineOpenWarning =
    u"\rAnd then, a sudden large sound may occur."
    u"\rPlease stop the connected apparatus and check the direction of the microphones.";

// A message whose outcome also took the link down says so itself: the link
// leaves it the telling, so that one outcome makes one box.
constexpr QStringView OffLineNote = u"\rKDM-Q410T Manager is off line now.";

// One row of the table. The two switches work in opposite states: WarnsOnLine adds its text while
// the system is on line, TellsOffLine adds its own while it is off line. Rows that name neither
// never change with the link.
struct MessageEntry {
    QStringView Template; // lines separated by carriage returns
    MessageStyle Style;
    bool WarnsOnLine = false;
    bool TellsOffLine = false;
};

// Kept word for word, misspellings included: users and support staff know
// the messages by these exact words.
constexpr std::array<MessageEntry, MessageCount> Messages{{
    {u"A sudden large sound may occur."
     u"\rPlease stop the connected apparatus and check the direction of the microphones.",
     InfoOk},
    {u"Unable to connect to KDM-Q410T."
     u"\rPlease be sure of connection of USB cable and power status of apparatus.",
     InfoOk},
    {u"Are you sure you want to disconnect?", InfoOkCancel},
    {u"%1\rThe file already exists.\rAre you sure you want to replace the exiting file?", InfoOkCancel},
    {u"Some Paramaters have been changed.\rDo you want to save the changes?", InfoYesNoCancel},
    {u"Are you sure you want to reset all parameters?", InfoOkCancel},
    {u"Are you sure you want to overwrite this file?", InfoOkCancel},
    {u"%1\rClick 'OK' to open this file.", InfoOkCancel, true},
    {u"%1 Format Error!", StopOk},
    {u"Are you sure you want to store SCENE No.%1?", InfoOkCancel},
    {u"Are you sure you want to clear SCENE No.%1?", QuestionOkCancel},
    {u"SCENE No.%1\rClick 'OK' to open this file.", InfoOkCancel, true},
    {u"Are you sure you want to set to factory preset?", QuestionOkCancel},
    {u"Are you sure you want to recall SCENE No.%1?", InfoOkCancel},
    {u"A large sound may be heard."
     u"\rAfter the mode is switched, the fader value increases from the present value by 6 dB or more."
     u"\rStop all the equipment connected to this system and check the direction of the microphone.",
     ExclamationOkCancel},
    {u"All faders are reset to the minimum positions to prevent unexpected noise and large sound."
     u"\rAdjust the sound volume for appropriate level by controlling input faders and output faders.",
     InfoOk},
    {u"Input faders will be reset to the minimum positions to prevent unexpected noise and large sound."
     u"\rAdjust the sound volume for appropriate level by controlling input faders and output faders.",
     InfoOkCancel},
    {u"Your projector protocol is not supported."
     u"\rPlease select projector protocol again on the REMOTE screen.",
     InfoOk},
    {u"Incorrect command.", StopOk},
    {u"%1\rAre you sure you want to open this file?", QuestionOkCancel},
    {u"Your machine types of machine control are not supported."
     u"\rPlease select machine type of machine control again on the REMOTE screen.",
     InfoOk},
    {u"KDM-Q410T did not answer %1 of the transfer."
     u"\rThe parameters of KDM-Q410T and KDM-Q410T Manager may differ."
     u"\rPlease transfer all parameters again.",
     InfoOk},
    {u"The feedback reducer set-up of %1 did not finish."
     u"\rKDM-Q410T may hold new settings of %1."
     u"\rClick 'Download' when connecting to load all parameters from KDM-Q410T.",
     InfoOk},
    {u"KDM-Q410T did not acknowledge the reset."
     u"\rThe parameters shown are those read back from KDM-Q410T.",
     InfoOk},
    {u"KDM-Q410T did not take the reset."
     u"\rThe factory preset was not done: the parameters shown are those before it.",
     InfoOk, false, true},
    {u"KDM-Q410T took the reset but did not report its version, and its parameters were not read."
     u"\rThe parameters shown are those before the reset."
     u"\rClick 'Download' when connecting to load all parameters from KDM-Q410T, or 'Upload' to send those shown.",
     InfoOk},
    {u"KDM-Q410T answered neither the reset nor the version read: it may have taken the reset,"
     u" and its parameters were not read."
     u"\rThe parameters shown are those before the reset."
     u"\rClick 'Download' when connecting to load all parameters from KDM-Q410T, or 'Upload' to send those shown.",
     InfoOk},
    {u"KDM-Q410T Manager could not send %1 of the transfer:"
     u" the parameters hold a value KDM-Q410T cannot take, such as a projector model it does not know."
     u"\rThe parameters of KDM-Q410T and KDM-Q410T Manager differ.",
     InfoOk},
    {u"KDM-Q410T did not report its projector model, and the one set is none it knows:"
     u" the machine and projector set-up was not sent."
     u"\rThe parameters of KDM-Q410T and KDM-Q410T Manager differ.",
     InfoOk},
}};

} // namespace

// Kept apart from the showing, so the text can be had without a box. Scene text "7" with number 9
// gives "Are you sure you want to store SCENE No.7?". A number outside the table gives nothing.
std::optional<MessageText> BuildMessage(Integer index, const QString& text, bool onLine)
{
    // The array's index operator does not check its range, so this must come before it.
    if (index < 0 || index >= MessageCount)
        return std::nullopt;
    const MessageEntry& entry = Messages[static_cast<std::size_t>(index)];
    QString prompt = entry.Template.toString();
    // Every place marked in the template is filled, not just the first: the feedback reducer
    // message names its subject twice. A template without a mark ignores the caller's text.
    prompt.replace(CallerText, text);
    // The notes are added after the replacement, so they are never searched for the mark. The
    // state is the caller's onLine, which must be that of the moment the box is shown: number 7 on
    // line gets the warning about a sudden large sound, off line only the question.
    if (entry.WarnsOnLine && onLine)
        prompt += OnLineOpenWarning;
    if (entry.TellsOffLine && !onLine)
        prompt += OffLineNote;
    return MessageText{prompt, entry.Style};
}

// Returns the box's answer, or 0 when there is none: the number is not in the table, or building
// or showing the message threw. A caller that compares the answer with the button it needs must
// therefore be ready for 0 as well.
Integer ShowMessage(MessageBox& box, Integer index, const QString& text, bool onLine)
{
    try {
        const std::optional<MessageText> message = BuildMessage(index, text, onLine);
        if (!message) {
            // No caller passes such a number; showing some other message in
            // its place could confirm an action the user never saw.
            qWarning("ShowMessage: no message %d", index);
            return 0;
        }
        return box.Show(message->Prompt, message->Style, MessageTitle.toString());
    } catch (const std::exception& error) {
        // Reporting the error uses the same box that may just have thrown, so the report needs a
        // guard of its own.
        try {
            ShowRunTimeError(box, error);
        } catch (const std::exception&) {
            // The box itself fails; there is nowhere left to report it.
        }
        return 0;
    }
}

// The named form of the call; the enumerator's value is the index into the table.
Integer ShowMessage(MessageBox& box, Message message, const QString& text, bool onLine)
{
    return ShowMessage(box, static_cast<Integer>(message), text, onLine);
}

// Tells that the device cannot be reached, with the port's own words as a last line when there are
// any. Without them it is the ordinary message.
Integer ShowCannotConnect(MessageBox& box, const QString& portFailure, bool onLine)
{
    if (portFailure.isEmpty())
        return ShowMessage(box, Message::CannotConnect, QString(), onLine);
    const std::optional<MessageText> message = BuildMessage(static_cast<Integer>(Message::CannotConnect), QString(), onLine);
    // The port's text is joined on after the message is built, so a "%1" in it is not taken for
    // the caller's place. The style stays that of the table entry.
    return box.Show(message->Prompt + u'\r' + portFailure, message->Style, MessageTitle.toString());
}

// The last resort for an exception: its own text under a plain heading, in a box with no icon and
// no title. It does not use the table, so it also works when building a message was what failed.
void ShowRunTimeError(MessageBox& box, const std::exception& error)
{
    QString prompt = QStringLiteral("Run-time error");
    // Only a system error carries a number: code 13 gives "Run-time error 13", a line break and
    // the description, while other exceptions get the heading alone above theirs.
    if (const auto* systemError = dynamic_cast<const std::system_error*>(&error))
        prompt += QStringLiteral(" %1").arg(systemError->code().value());
    // The description comes as bytes, read here in the system's local encoding.
    prompt += u'\r' + QString::fromLocal8Bit(error.what());
    box.Show(prompt, MessageStyle{MessageButtons::Ok, MessageIcon::None}, QString());
}

} // namespace kdm
