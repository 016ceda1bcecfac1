#pragma once

// The colours every screen shows a state with; a control takes its colour
// from here so that the same state looks the same everywhere.

#include <cstdint>

namespace kdm {

struct RgbColour {
    int Red = 0;
    int Green = 0;
    int Blue = 0;

    bool operator==(const RgbColour&) const = default;
};

inline constexpr RgbColour OnColour{135, 235, 90};
inline constexpr RgbColour ButtonFaceColour{212, 208, 200}; // off
inline constexpr RgbColour InactiveColour{133, 133, 133};   // inactive, or off line
inline constexpr RgbColour LockOnColour{255, 119, 137};
inline constexpr RgbColour SelectedModeColour{255, 223, 84};
inline constexpr RgbColour MeterGreenColour{0, 255, 0};
inline constexpr RgbColour MeterRedColour{255, 0, 0};
inline constexpr RgbColour MeterUnlitColour{128, 128, 128};

// The colour as &HBBGGRR, the way the system stores a colour.
constexpr std::uint32_t ToBgr(RgbColour colour)
{
    return static_cast<std::uint32_t>(colour.Red) | static_cast<std::uint32_t>(colour.Green) << 8
        | static_cast<std::uint32_t>(colour.Blue) << 16;
}

} // namespace kdm
