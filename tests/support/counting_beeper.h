#pragma once

// The program's beep, counted instead of sounded.

#include "platform/beeper.h"

namespace kdm::test {

struct CountingBeeper : Beeper {
    int Beeps = 0;
    void Beep() override { ++Beeps; }
};

} // namespace kdm::test
