#pragma once

// The system beep, as the screens sound it for a refused key or a click on an
// area that takes none. Tests count the beeps through their own beeper.

namespace kdm {

class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void Beep() = 0;
};

} // namespace kdm
