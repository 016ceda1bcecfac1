#include "screens/name_entry.h"

namespace kdm {

bool IsPrintableKeyText(const QString& typed)
{
    return !typed.isEmpty() && typed.front().unicode() > 31 && typed.front() != QChar(0x7f);
}

bool NameEntry::KeyPress(const QString& text)
{
    if (CodePageLength(text, page_) < limit_)
        return true;
    ++NameOverflowCount;
    if (NameOverflowCount == 1)
        beeper_.Beep();
    return false;
}

QString NameEntry::Fitting(const QString& kept, const QString& inserted) const
{
    return FitToCodePage(inserted, limit_ - CodePageLength(kept, page_), page_);
}

} // namespace kdm
