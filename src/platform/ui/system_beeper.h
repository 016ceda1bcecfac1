/*
 * A Beeper that sounds the system's own beep, replaceable through that interface.
 */
#pragma once

#include "platform/beeper.h"

namespace kdm {

class SystemBeeper final : public Beeper {
public:
    void Beep() override;
};

} // namespace kdm
