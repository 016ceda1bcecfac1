#pragma once

// The automix block: fourteen character-coded words as the device and the
// parameter files hold them, and the value tables their codes index.

#include "model/parameter_image.h"

#include <array>

namespace kdm {

inline constexpr int AutoMixThresholdCount = 81;
inline constexpr int AutoMixRatioCount = 14;
inline constexpr int AutoMixTimeCount = 29;

struct AutoMixTableSet {
    std::array<Single, AutoMixThresholdCount> Threshold{};
    std::array<Single, AutoMixRatioCount> Ratio{};
    std::array<Single, AutoMixTimeCount> Time{};
};

// Builds the three tables; they are compile-time constants, so the start-up
// sequence has nothing left to build.
[[nodiscard]] constexpr AutoMixTableSet InitAutoMixTables()
{
    AutoMixTableSet tables;
    for (int i = 0; i < AutoMixThresholdCount; ++i)
        tables.Threshold[static_cast<std::size_t>(i)] = static_cast<Single>(i - 60); // -60..+20 dB
    // 1000 stands for an infinite ratio, shown "oo".
    tables.Ratio = {1.0f, 1.2f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f, 5.0f, 6.0f, 8.0f, 10.0f, 20.0f, 1000.0f};
    // Milliseconds. The device's series has no 1.5 ms and no 3300 ms step.
    tables.Time = {0.1f, 0.15f, 0.22f, 0.33f, 0.47f, 0.68f, 1.0f, 2.2f, 3.3f, 4.7f,
                   6.8f, 10.0f, 15.0f, 22.0f, 33.0f, 47.0f, 68.0f, 100.0f, 150.0f, 220.0f,
                   330.0f, 470.0f, 680.0f, 1000.0f, 1500.0f, 2200.0f, 4700.0f, 6800.0f, 10000.0f};
    return tables;
}

inline constexpr AutoMixTableSet AutoMixTables = InitAutoMixTables();
inline constexpr const std::array<Single, AutoMixThresholdCount>& AutoMixThresholdTable = AutoMixTables.Threshold;
inline constexpr const std::array<Single, AutoMixRatioCount>& AutoMixRatioTable = AutoMixTables.Ratio;
inline constexpr const std::array<Single, AutoMixTimeCount>& AutoMixTimeTable = AutoMixTables.Time;

// Words of AutoMixData.
enum AutoMixWord : int {
    CompThreshold = 0, CompRatio = 1, CompAttack = 2, CompRelease = 3, GateThreshold = 4,
    GateHold = 5, GateRelease = 6, LimitThreshold = 7, LimitAttack = 8, LimitRelease = 9,
    InBits = 10, MicBits = 11, OutBitsLow = 12, OutBitsHigh = 13,
};

// Bits of the InBits word.
enum AutoMixInBit : int { InBitLastOn = 0, InBitOnlyOne = 1, InBitNom = 2, InBitEdit = 3 };

inline constexpr Integer AutoMixThresholdBase = 32;
inline constexpr Integer AutoMixRatioBase = 48;
inline constexpr Integer AutoMixTimeBase = 48;
inline constexpr Integer AutoMixBitsBase = '@';

} // namespace kdm
