#include "screens/name_entry.h"

namespace kdm {

bool IsPrintableKeyText(const QString& typed)
{
    return !typed.isEmpty() && typed.front().unicode() > 31 && typed.front() != QChar(0x7f);
}

bool NameEntry::KeyPress(const QString& text, const QString& selected)
{
    // What is selected is replaced by the key, so it does not count as kept.
    const qsizetype kept = CodePageLength(text, page_) - CodePageLength(selected, page_);
    if (kept < limit_)
        return true;
    ++NameOverflowCount;
    if (NameOverflowCount == 1)
        beeper_.Beep();
    return false;
}

} // namespace kdm
