#pragma once

// The checks a typed value goes through when the user commits a text box:
// the unit is stripped, text that is no number is refused with message 8,
// and a number is clamped to a range or snapped to an entry of a value list
// and written back with its unit.

#include "model/primitives.h"
#include "platform/message_box.h"
#include "platform/text_box.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace kdm {

// True when text is a number: read by the user's locale or, failing that,
// with a decimal point, and finite, so "nan", "inf" and numbers beyond the
// double range are none. Otherwise shows message 8 with the text
// (except for "oo", which the screens handle themselves), selects the whole
// text of box for retyping and returns false.
bool textNumCheck(MessageBox& messages, const QString& text, TextBox& box);

// The number textNumCheck accepts in text; nothing for what it refuses.
std::optional<double> EntryNumber(const QString& text);

// Truncates the box's number toward zero, clamps it to min..max and writes it
// back followed by unit. False, with the box's text kept and selected, when it
// holds no number.
bool textRangeSet(MessageBox& messages, const QString& unit, Single max, Single min, TextBox& box);

// Snaps the box's number to an entry of list, whose entries descend: the
// first entry at or below the number. The entry's position goes to index.
// False, index unchanged, when the box holds no number or the list is empty.
bool textListMatch(MessageBox& messages, const QString& unit, TextBox& box, const QStringList& list, Integer& index);

// The same for a list whose entries ascend and end with "oo" (infinite): a
// number between two entries takes the lower one, one above the last number
// "oo". False when the box holds no number (a typed "oo" included) or the list
// has no number before "oo".
bool textListMatchOo(MessageBox& messages, const QString& unit, TextBox& box, const QStringList& list);

// A stored Single as the boxes show it: the shortest text that reads back as
// the same Single (98.6, never 98.59999847), "0" for zero of either sign.
QString SingleText(Single value);

// Selects the whole text of a box that is not empty.
void textSelectAll(TextBox& box);

// text with every occurrence of part removed, also those that the removals
// join together ("ddBB" without "dB" is empty). An empty part removes nothing.
QString StrRemove(QString text, QStringView part);

// The part of a file name before its first "."; the whole name without one.
QString CutExtension(const QString& name);

} // namespace kdm
