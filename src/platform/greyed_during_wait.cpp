/*
 * Greys on construction and enables again once, on Release or destruction.
 */
#include "platform/greyed_during_wait.h"

namespace kdm {

GreyedDuringWait::GreyedDuringWait(std::function<void(bool greyed)> grey) : grey_(std::move(grey))
{
    grey_(true);
}

GreyedDuringWait::~GreyedDuringWait()
{
    Release();
}

void GreyedDuringWait::Release()
{
    if (!greyed_)
        return;
    // Cleared first because the next call can run event handlers, and a nested Release must return
    // at once.
    greyed_ = false;
    DropInputOnGreyed(given_);
    grey_(false);
}

} // namespace kdm
