#pragma once

// The name the user gives a file to save: what the name box refuses as it is
// typed, and what OK accepts of the whole name.

#include <QString>

namespace kdm {

// The characters the name box refuses as they are typed.
bool IsRefusedNameCharacter(QChar c);

// The name a typed text saves under, before its extension: blanks trimmed,
// then cut at the first ".".
QString SaveBaseName(const QString& typed);

// True when fileName (extension included) can name a file: no path
// separator, no character the name box refuses, no control character, and
// not longer than a file system takes.
bool IsUsableFileName(const QString& fileName);

} // namespace kdm
