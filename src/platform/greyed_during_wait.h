#pragma once

// Controls greyed while the program waits take no input, then or later. The
// waits leave the user's input for after them, so a control enabled again
// before that input is handled would take it: a click on a greyed button
// would still press it once the wait is over. The guard's release therefore
// first drops the input given meanwhile on what is still greyed, and only
// then enables it. Input given elsewhere, or before the controls were
// greyed, is no business of the guard's: it waits its turn.

#include "platform/event_wait.h"

#include <functional>

namespace kdm {

class GreyedDuringWait {
public:
    // grey(true) greys the controls, grey(false) enables them again.
    explicit GreyedDuringWait(std::function<void(bool greyed)> grey);
    ~GreyedDuringWait();
    GreyedDuringWait(const GreyedDuringWait&) = delete;
    GreyedDuringWait& operator=(const GreyedDuringWait&) = delete;

    // Enables the controls before the guard ends; once only.
    void Release();

private:
    std::function<void(bool)> grey_;
    bool greyed_ = true;
    HeldInputMark given_ = MarkHeldInput();
};

} // namespace kdm
