#pragma once

// Controls greyed while the program waits take no input, then or later. The
// waits leave the user's input for after them, so a control enabled again
// before that input is handled would take it: a click on a greyed button
// would still press it once the wait is over. The guard's release therefore
// first hands over the input held meanwhile, while the controls are still
// greyed and ignore it as greyed controls always do, and only then enables
// them.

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
};

} // namespace kdm
