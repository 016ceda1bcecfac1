#include "app/save_name.h"

#include "app/text_checks.h"

#include <QFile>

#include <algorithm>

namespace kdm {

namespace {

// Longest name, in bytes, that the file systems in use take.
constexpr qsizetype MaxFileNameBytes = 255;

constexpr QStringView RefusedCharacters = u"!\"*,/:;<>?\\|";

} // namespace

bool IsRefusedNameCharacter(QChar c) { return RefusedCharacters.contains(c); }

QString SaveBaseName(const QString& typed) { return CutExtension(typed.trimmed()); }

bool IsUsableFileName(const QString& fileName)
{
    if (fileName.isEmpty() || fileName == u"." || fileName == u"..")
        return false;
    // A pasted or chosen name never went through the keystroke filter.
    const bool refused = std::any_of(fileName.begin(), fileName.end(), [](QChar c) {
        return IsRefusedNameCharacter(c) || c.category() == QChar::Other_Control || c.isNonCharacter();
    });
    return !refused && QFile::encodeName(fileName).size() <= MaxFileNameBytes;
}

} // namespace kdm
