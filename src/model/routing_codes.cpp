#include "model/routing_codes.h"

#include <array>
#include <utility>

namespace kdm {

std::uint8_t AttToCode(Integer att)
{
    static constexpr std::array<std::pair<Integer, char>, 7> Codes{{
        {0, 'Y'}, {-3, 'S'}, {-6, 'N'}, {-9, 'K'}, {-12, 'H'}, {-15, 'E'}, {-20, '@'},
    }};
    for (const auto& [step, code] : Codes) {
        if (step == att)
            return static_cast<std::uint8_t>(code);
    }
    return 0;
}

} // namespace kdm
