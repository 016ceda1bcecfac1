/*
 * Finds table indices for frequency, Q and gain values and clamps bands to the table ranges. The
 * searches need tables in ascending order.
 */
#include "eq/eq_table_lookup.h"

#include <algorithm>
#include <cmath>

namespace kdm {

namespace {

// The first index whose entry is above v, for a v strictly inside the table.
template <std::size_t N>
Integer FirstAbove(const std::array<Single, N>& table, Single v)
{
    return static_cast<Integer>(std::upper_bound(table.begin(), table.end(), v) - table.begin());
}

template <std::size_t N>
Integer IndexAtOrBelow(const std::array<Single, N>& table, Single v)
{
    if (!(v > table.front())) // NaN included
        return 0;
    if (v >= table.back())
        return static_cast<Integer>(N - 1);
    // An exact match is passed over by the search and regained by the subtraction: in 1, 2, 4 both
    // 2 and 3 give index 1.
    return static_cast<Integer>(FirstAbove(table, v) - 1);
}

template <std::size_t N>
Single WithinTable(const std::array<Single, N>& table, Single v)
{
    // NaN needs its own test because clamp would hand it back unchanged.
    return std::isnan(v) ? table.front() : std::clamp(v, table.front(), table.back());
}

} // namespace

Integer NearestFreqIndex(Single f)
{
    if (!(f > FreqTable.front()))
        return 0;
    if (f >= FreqTable.back())
        return static_cast<Integer>(FreqTable.size() - 1);
    const Integer upper = FirstAbove(FreqTable, f);
    const auto distance = [f](Single entry) {
        return static_cast<Single>(std::fabs(static_cast<double>(f) - entry));
    };
    // Between entries 100 and 200, 150 ties and takes the lower, while 151 is 49 from the upper
    // and takes that.
    return distance(FreqTable[upper]) < distance(FreqTable[upper - 1]) ? upper : static_cast<Integer>(upper - 1);
}

Integer QIndexAtOrBelow(Single v)
{
    return IndexAtOrBelow(QTable, v);
}

Integer GainIndexAtOrBelow(Single v)
{
    return IndexAtOrBelow(GainTable, v);
}

EqBand PlottableBand(const EqBand& band)
{
    // The values are passed by position, so their order must match EqBand's.
    return {WithinTable(FreqTable, band.Freq), WithinTable(QTable, band.Q), WithinTable(GainTable, band.Gain)};
}

} // namespace kdm
