#pragma once

// The ten values the AUTOMIX window edits with their limits, defaults,
// snapping and stepping, over the automix block's words and tables.

#include "model/automix_tables.h"

#include <array>
#include <optional>

namespace kdm {

// The ten parameters by parameter number k, in the order of the window's entries.
enum AutoMixParameter : int {
    ParamCompThreshold = 0, ParamGateThreshold = 1, ParamLimitThreshold = 2, ParamCompRatio = 3,
    ParamCompAttack = 4, ParamCompRelease = 5, ParamGateHold = 6, ParamGateRelease = 7,
    ParamLimitAttack = 8, ParamLimitRelease = 9,
};
inline constexpr int AutoMixParameterCount = 10;

// The editor's limits of parameter k; 0 for a k outside 0..9.
Single GetAutoMixMin(int k);
Single GetAutoMixMax(int k);

enum class AutoMixRange : int { AboveMax = 0, BelowMin = 1, Within = 2 };

// Within also for a k outside 0..9.
AutoMixRange CheckAutoMixRange(int k, Single value);

// A typed or dragged value put onto parameter k's table: the nearest limit when
// it lies at or beyond one, else the first entry not below it.
Single SnapAutoMixValue(int k, Single value);

enum class StepDirection { Down, Up };

// One stepper click from value: the neighbouring entry of k's table. Nothing
// (the click is refused with a beep) at the limit in that direction and at the
// end of the table, which a value from the device may reach beyond the limit.
// A value that is no table entry is returned unchanged.
std::optional<Single> StepAutoMixValue(int k, Single value, StepDirection direction);

// The ten values the AUTOMIX window edits, addressed by parameter number.
class AutoMixValues {
public:
    // Decodes words 0..9; a word outside its code range gives that
    // parameter's default rather than reading beyond its table.
    void Decode(const AutoMixWords& block);

    // Encodes the ten values into words 0..9; a value that is no entry of its
    // table leaves its word's code. Words 10..13 are never touched.
    void Encode(AutoMixWords& block) const;

    // 0 for a k outside 0..9.
    Single GetAutoMixValue(int k) const;
    // Ignored for a k outside 0..9.
    void SetAutoMixValue(int k, Single value);

    void FillDefaultValues();

    bool operator==(const AutoMixValues&) const = default;

private:
    std::array<Single, AutoMixParameterCount> value_{};
};

} // namespace kdm
