#pragma once

// The device's value steps, written out by the tests: a value code is the
// index of its step added to a base character. The program keeps tables of
// its own; reading the device through these instead, a wrong step in the
// program shows as the editor and the device holding different values.

#include <array>

namespace kdm::test {

// Equaliser frequencies in Hz, code ' ' + index.
inline constexpr std::array<float, 95> DeviceFrequencies{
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

// Equaliser Q, code '0' + index.
inline constexpr std::array<float, 27> DeviceQs{
    0.15f, 0.18f, 0.22f, 0.27f, 0.33f, 0.39f, 0.47f, 0.56f, 0.68f, 0.82f,
    1.0f, 1.2f, 1.5f, 1.8f, 2.2f, 2.7f, 3.3f, 3.9f, 4.7f, 5.6f,
    6.8f, 8.2f, 10, 12, 15, 18, 22,
};

// Equaliser gains in dB, -15 to +15 in half steps, code '0' + index.
inline constexpr std::array<float, 61> DeviceGains = [] {
    std::array<float, 61> steps{};
    for (int i = 0; i < 61; ++i)
        steps[static_cast<std::size_t>(i)] = -15.0f + 0.5f * static_cast<float>(i);
    return steps;
}();

// Levels in dB of faders, groups and cross-points, code '0' + index; -99 is off.
inline constexpr std::array<float, 71> DeviceLevels{
    -99, -70, -60, -55, -50, -45, -40, -35, -32.5f, -30,
    -27.5f, -25, -24, -23, -22, -21, -20, -19, -18, -17,
    -16, -15, -14, -13, -12, -11, -10, -9, -8, -7,
    -6, -5, -4.5f, -4, -3.5f, -3, -2.5f, -2, -1.5f, -1,
    -0.5f, 0, 0.5f, 1, 1.5f, 2, 2.5f, 3, 3.5f, 4,
    4.5f, 5, 5.5f, 6, 6.5f, 7, 7.5f, 8, 8.5f, 9,
    10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
    20,
};

// Speaker attenuations in dB, descending, code '0' + index; 99 is infinite.
inline constexpr std::array<float, 42> DeviceAttenuations{
    99, 70, 60, 55, 50, 45, 40, 35, 32.5f, 30,
    27, 25, 24, 23, 22, 21, 20, 19, 18, 17,
    16, 15, 14, 13, 12, 11, 10, 9, 8, 7,
    6, 5, 4.5f, 4, 3.5f, 3, 2.5f, 2, 1.5f, 1,
    0.5f, 0,
};

// Delays in feet, code '0' + index: a step is 10/3 ft, held to a tenth.
inline constexpr std::array<float, 53> DeviceFeet = [] {
    std::array<float, 53> steps{};
    for (int n = 0; n < 53; ++n) {
        const int tenths = (200 * n + 3) / 6; // 100n/3 to the nearest whole
        steps[static_cast<std::size_t>(n)] = static_cast<float>(tenths / 10.0);
    }
    return steps;
}();

// One delay step in milliseconds; in metres it is one metre.
inline constexpr double DeviceDelayMsStep = 2.9;

} // namespace kdm::test
