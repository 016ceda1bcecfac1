/*
 * Decides in code-page bytes whether typed text fits beside what a box keeps, and how much of an
 * inserted text may join it.
 */
#include "screens/name_entry.h"

namespace kdm {

bool NameEntry::KeyPress(const QString& kept, const QString& typed)
{
    if (CodePageLength(kept + typed, page_) <= limit_)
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
