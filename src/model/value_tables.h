#pragma once

// The device's fixed value steps. A value held in the parameter image is
// always one of these entries exactly, so the floats here must be bit-exact:
// they are written to files and compared for equality.

#include "model/primitives.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace kdm {

// Equaliser frequencies in Hz, the device's own steps (474, 297, 5950... as they stand).
inline constexpr std::array<Single, 95> FreqTable{
    25, 31.5f, 40, 50, 63, 80, 100, 106, 112, 118,
    125, 132, 140, 150, 160, 170, 180, 190, 200, 212,
    224, 237, 250, 265, 280, 297, 315, 335, 355, 375,
    400, 425, 450, 474, 500, 530, 560, 595, 630, 670,
    710, 750, 800, 850, 900, 950, 1000, 1060, 1120, 1180,
    1250, 1320, 1400, 1500, 1600, 1700, 1800, 1900, 2000, 2120,
    2240, 2370, 2500, 2650, 2800, 2970, 3150, 3350, 3550, 3750,
    4000, 4250, 4500, 4750, 5000, 5300, 5600, 5950, 6300, 6700,
    7100, 7500, 8000, 8500, 9000, 9500, 10000, 10600, 11200, 11800,
    12500, 13200, 14000, 16000, 20000,
};

// Equaliser Q, the E12 series from 0.15 to 22.
inline constexpr std::array<Single, 27> QTable{
    0.15f, 0.18f, 0.22f, 0.27f, 0.33f, 0.39f, 0.47f, 0.56f, 0.68f, 0.82f,
    1.0f, 1.2f, 1.5f, 1.8f, 2.2f, 2.7f, 3.3f, 3.9f, 4.7f, 5.6f,
    6.8f, 8.2f, 10, 12, 15, 18, 22,
};

namespace detail {

constexpr std::array<Single, 61> MakeGainTable()
{
    std::array<Single, 61> table{};
    Single gain = -15;
    for (auto& entry : table) {
        entry = gain;
        gain += 0.5f; // exact in binary, so no drift builds up
    }
    return table;
}

constexpr std::array<Single, 71> MakeFaderLevelTable()
{
    std::array<Single, 71> table{-99, -70, -60, -55, -50, -45, -40, -35, -32.5f, -30, -27.5f, -25};
    for (int i = 12; i <= 31; ++i)
        table[i] = static_cast<Single>(-24 + (i - 12));
    for (int i = 32; i <= 59; ++i)
        table[i] = -4.5f + 0.5f * static_cast<Single>(i - 32);
    // No +9.5: the step from +9 to +10 is a whole dB.
    for (int i = 60; i <= 70; ++i)
        table[i] = static_cast<Single>(10 + (i - 60));
    return table;
}

constexpr std::array<Single, 42> MakeAttStepTable()
{
    // 27, not 27.5: this table does not mirror the fader levels at that step.
    std::array<Single, 42> table{99, 70, 60, 55, 50, 45, 40, 35, 32.5f, 30, 27, 25};
    for (int i = 12; i <= 31; ++i)
        table[i] = static_cast<Single>(24 - (i - 12));
    for (int i = 32; i <= 41; ++i)
        table[i] = 4.5f - 0.5f * static_cast<Single>(i - 32);
    return table;
}

constexpr std::array<Single, 53> MakeDelayTable()
{
    std::array<Single, 53> table{};
    for (int n = 0; n < 53; ++n) {
        // n x 10/3 to one decimal: 100n/3 never ends in a half, so adding 1
        // before the integer division rounds it to the nearest tenth.
        const int tenths = (100 * n + 1) / 3;
        table[n] = static_cast<Single>(tenths / 10.0);
    }
    return table;
}

} // namespace detail

// Equaliser gains in dB: -15 to +15 in half steps, index 30 is 0 dB.
inline constexpr std::array<Single, 61> GainTable = detail::MakeGainTable();

// Fader and level steps in dB; index 0 (-99) is off, index 41 is 0 dB.
inline constexpr std::array<Single, 71> FaderLevelTable = detail::MakeFaderLevelTable();

// Meter readings in dB; -99 is no signal.
inline constexpr std::array<Single, 17> MeterLevelTable{-99, -30, -20, -15, -10, -8, -7, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3};

// Speaker attenuations in dB, descending; index 0 (99) is infinite.
inline constexpr std::array<Single, 42> AttStepTable = detail::MakeAttStepTable();

// Delay steps in feet: entry n is n x 10/3 rounded to one decimal.
inline constexpr std::array<Single, 53> DelayTable = detail::MakeDelayTable();

// Flag i of a flag set is bit i.
inline constexpr std::array<std::uint8_t, 8> BitMask{1, 2, 4, 8, 16, 32, 64, 128};

} // namespace kdm
