#pragma once

// The state colours every screen shows.

namespace kdm {

struct RgbColour {
    int Red = 0;
    int Green = 0;
    int Blue = 0;

    bool operator==(const RgbColour&) const = default;
};

inline constexpr RgbColour OnColour{135, 235, 90};
inline constexpr RgbColour ButtonFaceColour{212, 208, 200};
inline constexpr RgbColour InactiveColour{133, 133, 133};
inline constexpr RgbColour LockOnColour{255, 119, 137};
inline constexpr RgbColour SelectedModeColour{255, 223, 84};
inline constexpr RgbColour MeterGreenColour{0, 255, 0};
inline constexpr RgbColour MeterRedColour{255, 0, 0};
inline constexpr RgbColour MeterUnlitColour{128, 128, 128};

} // namespace kdm
