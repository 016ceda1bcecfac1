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

QString NameEntry::Fitting(const QString& kept, QString inserted) const
{
    const qsizetype room = limit_ - CodePageLength(kept, page_);
    while (!inserted.isEmpty() && CodePageLength(inserted, page_) > room)
        inserted.chop(inserted.size() > 1 && inserted.back().isLowSurrogate() ? 2 : 1);
    return inserted;
}

} // namespace kdm
