#pragma once

// The rules behind the user-defined command editor's entries: what a command,
// wait or index text may hold, how seconds and wait codes convert, how the
// spin buttons step, and which command an entry or TEST button stands for.

#include "model/primitives.h"

#include <QString>

#include <optional>

namespace kdm {

inline constexpr int UserCommandEntryCount = 4; // power on, standby, input COMMAND 1 and 2
inline constexpr int UserWaitEntryCount = 4;    // after power on, after standby, WAIT 1, WAIT 2
inline constexpr int UserInputGroupCount = 5;   // VIDEO, S VIDEO, RGB, COMPONENT, LAN
inline constexpr int UserCommandTextLength = 48;
inline constexpr int UserIndexTextLength = 8;

// Checks a command text's first 48 characters: hex digits pass, "a" to "f"
// are made capitals in text as they pass, anything else stops the check.
// text keeps the capitals made up to that point. Empty text is valid.
bool CheckCommandText(QString& text);
// A wait text: its first 3 characters are digits.
bool CheckWaitText(const QString& text);
// An index text: its first 8 characters are printable ASCII.
bool CheckIndexText(const QString& text);

// A command of an odd number of characters gets a "0" before its last one,
// so that the last byte is whole ("ABC" becomes "AB0C").
QString EvenCommandText(const QString& text);

// The command entry i edits: 0 and 1 themselves, 2 and 3 the pair of the
// input group shown.
int UserCommandSlot(int entry, Integer inputSelect);
// The character code the TEST button asks the device to play.
Integer UserTestCodeFor(int button, Integer inputSelect);

// The leading decimal number of a wait text; 0 when there is none.
int WaitTextNumber(const QString& text);
// The seconds a wait code stands for in entry i.
int WaitSecondsOf(int entry, Integer code);
// The code seconds give before any rounding (may fall between codes).
double WaitCodeExact(int entry, int seconds);
// The value and code a committed wait text gives: empty reads 1, entries 0
// and 1 round down to tens, and the value is held to the entry's range.
struct WaitCommit {
    int Seconds = 0;
    Integer Code = 0;
};
WaitCommit CommitWaitText(int entry, const QString& text);
// The code of a pending wait when all entries are committed at once: seconds
// outside the range take the end code, others round to the nearest code,
// halves to the even one.
Integer RoundedWaitCode(int entry, int seconds);
// A spin-button step from the shown seconds to the next step in its
// direction; nothing (a beep) at the end of the range it goes towards. The
// step stays within the range (from beyond an end it goes to that end), and
// its seconds are those of its code.
std::optional<WaitCommit> StepWait(int entry, int shown, bool up);

// The editor's title for the file name last opened or saved.
QString UserDefineEditorTitle(const QString& fileTitle);
// The REMOTE screen's USER DEFINE button caption for a set's index.
QString UserDefineButtonCaption(const NameText& index);

// A fixed text as shown in an entry (blanks trimmed at both ends), and the
// text blank-padded into a field.
template <std::size_t N>
QString TrimmedFieldText(const FixedText<N>& field)
{
    return QString::fromLatin1(reinterpret_cast<const char*>(field.data()), static_cast<qsizetype>(N)).trimmed();
}
template <std::size_t N>
FixedText<N> PaddedField(const QString& text)
{
    FixedText<N> field;
    field.fill(' ');
    const QByteArray bytes = text.toLatin1();
    for (std::size_t i = 0; i < N && i < static_cast<std::size_t>(bytes.size()); ++i)
        field[i] = static_cast<std::uint8_t>(bytes[static_cast<qsizetype>(i)]);
    return field;
}

} // namespace kdm
