/*
 * Holds the rules for the ten automix values in one table of block word, value table, code base,
 * limits and default, and applies them by parameter number. Device words become values in Decode
 * and go back through Encode; in between, typed or dragged values are expected to pass through
 * SnapAutoMixValue and stepper clicks through StepAutoMixValue. Both directions depend on a value
 * being exactly equal to a table entry.
 */
#include "screens/automix_parameters.h"

#include <algorithm>
#include <span>

namespace kdm {
namespace {

// One row of the rules. Base is the device code of the table's first entry, so code Base + 2 means
// the third entry. Min and Max bind the editor only; Decode does not apply them.
struct ParameterInfo {
    AutoMixWord Word;
    std::span<const Single> Table;
    Integer Base;
    Single Min;
    Single Max;
    Single Default;
};

constexpr std::span<const Single> Thresholds{AutoMixThresholdTable};
constexpr std::span<const Single> Ratios{AutoMixRatioTable};
constexpr std::span<const Single> Times{AutoMixTimeTable};

// By parameter number k. Every limit and default is an entry of its table.
constexpr std::array<ParameterInfo, AutoMixParameterCount> Parameters{{
    {CompThreshold, Thresholds, AutoMixThresholdBase, -60.0f, 20.0f, -3.0f},
    {GateThreshold, Thresholds, AutoMixThresholdBase, -60.0f, 0.0f, -30.0f},
    {LimitThreshold, Thresholds, AutoMixThresholdBase, 0.0f, 20.0f, 10.0f},
    {CompRatio, Ratios, AutoMixRatioBase, 1.0f, 1000.0f, 3.0f},
    {CompAttack, Times, AutoMixTimeBase, 0.1f, 1000.0f, 22.0f},
    {CompRelease, Times, AutoMixTimeBase, 10.0f, 10000.0f, 100.0f},
    {GateHold, Times, AutoMixTimeBase, 10.0f, 10000.0f, 1000.0f},
    {GateRelease, Times, AutoMixTimeBase, 10.0f, 10000.0f, 470.0f},
    {LimitAttack, Times, AutoMixTimeBase, 0.1f, 1000.0f, 0.47f},
    {LimitRelease, Times, AutoMixTimeBase, 10.0f, 10000.0f, 100.0f},
}};

const ParameterInfo* ParameterAt(int k)
{
    if (k < 0 || k >= AutoMixParameterCount)
        return nullptr;
    return &Parameters[static_cast<std::size_t>(k)];
}

// Exact comparison: values only ever come from the tables themselves.
std::optional<std::size_t> EntryIndex(std::span<const Single> table, Single value)
{
    const auto it = std::find(table.begin(), table.end(), value);
    if (it == table.end())
        return std::nullopt;
    return static_cast<std::size_t>(it - table.begin());
}

} // namespace

Single GetAutoMixMin(int k)
{
    const ParameterInfo* p = ParameterAt(k);
    return p ? p->Min : 0.0f;
}

Single GetAutoMixMax(int k)
{
    const ParameterInfo* p = ParameterAt(k);
    return p ? p->Max : 0.0f;
}

// The limits themselves count as within. A gate threshold of 5 dB is above its maximum of 0, a
// limiter threshold of -5 dB below its minimum of 0.
AutoMixRange CheckAutoMixRange(int k, Single value)
{
    const ParameterInfo* p = ParameterAt(k);
    if (!p)
        return AutoMixRange::Within;
    if (value > p->Max)
        return AutoMixRange::AboveMax;
    if (value < p->Min)
        return AutoMixRange::BelowMin;
    return AutoMixRange::Within;
}

Single SnapAutoMixValue(int k, Single value)
{
    const ParameterInfo* p = ParameterAt(k);
    if (!p)
        return value;
    // Written so that a NaN lands on the minimum instead of on no entry at all.
    if (!(value > p->Min))
        return p->Min;
    // Needed before the search, because a table can go on past the parameter's limit: a gate
    // threshold of 5 dB must give 0, although the shared threshold table reaches 20.
    if (value >= p->Max)
        return p->Max;
    // The maximum is an entry above value, so the search always succeeds.
    return *std::find_if(p->Table.begin(), p->Table.end(), [value](Single entry) { return entry >= value; });
}

std::optional<Single> StepAutoMixValue(int k, Single value, StepDirection direction)
{
    const ParameterInfo* p = ParameterAt(k);
    if (!p)
        return std::nullopt;
    const bool up = direction == StepDirection::Up;
    if (value == (up ? p->Max : p->Min))
        return std::nullopt;
    const std::optional<std::size_t> index = EntryIndex(p->Table, value);
    if (!index)
        return value;
    // Only equality with the limit stops a stepper, so a value from the device
    // beyond the limit walks on until the table itself ends.
    if (up ? *index + 1 >= p->Table.size() : *index == 0)
        return std::nullopt;
    return p->Table[up ? *index + 1 : *index - 1];
}

void AutoMixValues::Decode(const AutoMixWords& block)
{
    for (std::size_t k = 0; k < Parameters.size(); ++k) {
        const ParameterInfo& p = Parameters[k];
        const int index = block[static_cast<std::size_t>(p.Word)] - p.Base;
        // Tests the table's range, not the editor's limits, so a gate threshold of 10 dB sent by
        // the device is kept and shown as it is.
        const bool inTable = index >= 0 && index < static_cast<int>(p.Table.size());
        value_[k] = inTable ? p.Table[static_cast<std::size_t>(index)] : p.Default;
    }
}

void AutoMixValues::Encode(AutoMixWords& block) const
{
    for (std::size_t k = 0; k < Parameters.size(); ++k) {
        const ParameterInfo& p = Parameters[k];
        // Finds the entry by exact equality, so a default that Decode put in place of an
        // out-of-range word is written back as a valid code.
        if (const std::optional<std::size_t> index = EntryIndex(p.Table, value_[k]))
            block[static_cast<std::size_t>(p.Word)] = static_cast<Integer>(p.Base + *index);
    }
}

Single AutoMixValues::GetAutoMixValue(int k) const
{
    return ParameterAt(k) ? value_[static_cast<std::size_t>(k)] : 0.0f;
}

void AutoMixValues::SetAutoMixValue(int k, Single value)
{
    // Stores the value as given, without limits or snapping. Callers snap first, since Encode
    // would skip a value that is not a table entry.
    if (ParameterAt(k))
        value_[static_cast<std::size_t>(k)] = value;
}

void AutoMixValues::FillDefaultValues()
{
    for (std::size_t k = 0; k < Parameters.size(); ++k)
        value_[k] = Parameters[k].Default;
}

} // namespace kdm
