#pragma once

// Texts of the image, of files and of the device are bytes of the system's
// ANSI code page: Windows-1252, or Shift_JIS (code page 932) on a Japanese
// locale. They are decoded only to be shown and encoded when the user types.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace kdm {

enum class CodePage { Western1252, Japanese932 };

CodePage CodePageForLanguage(int languageCode); // 81 Japanese, else Western

QString FromCodePage(QByteArrayView bytes, CodePage page);
QByteArray ToCodePage(const QString& text, CodePage page);

// The bytes a text takes in the code page (characters it cannot hold take one).
qsizetype CodePageLength(const QString& text, CodePage page);

// The longest start of text that takes at most maxBytes in the code page,
// never cut through a character (a double-byte one or a surrogate pair). It
// reads no further into text than maxBytes characters.
QString FitToCodePage(const QString& text, qsizetype maxBytes, CodePage page);

} // namespace kdm
