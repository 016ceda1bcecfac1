/*
 * Converts between the graph's pixels and the frequencies and levels they stand for, with
 * RoundHalfEven making each computed coordinate an integer.
 */
#include "eq/eq_axis.h"

#include <cmath>
#include <limits>

namespace kdm {

std::int32_t RoundHalfEven(double value)
{
    // Tested first because fmax ignores a NaN, which the clamp would turn into the lowest integer.
    if (std::isnan(value))
        return 0;
    constexpr double Lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double Highest = std::numeric_limits<std::int32_t>::max();
    // nearbyint rounds halves to even under the default rounding mode.
    return static_cast<std::int32_t>(std::fmin(std::fmax(std::nearbyint(value), Lowest), Highest));
}

double ColumnFrequency(double x, Single baseFreq)
{
    return baseFreq * std::pow(10.0, (x - EqBaseColumn) / EqColumnsPerDecade);
}

Single ColumnOmega(int x, Single baseFreq)
{
    return static_cast<Single>(std::pow(10.0, (x - EqBaseColumn) / EqColumnsPerDecade)
                               * (static_cast<double>(baseFreq) * EqTwoPi) / EqSampleRate);
}

std::int32_t FrequencyColumn(double f, Single baseFreq)
{
    // With a base of 20 Hz, 200 Hz is one decade up: 18 + 166 = 184.
    return RoundHalfEven(EqBaseColumn + EqColumnsPerDecade * std::log(f / baseFreq) / std::log(10.0));
}

std::int32_t LevelRow(double dB)
{
    return RoundHalfEven(EqZeroDbRow - EqRowsPerDb * dB);
}

double RowLevel(double y)
{
    return (EqZeroDbRow - y) / EqRowsPerDb;
}

} // namespace kdm
