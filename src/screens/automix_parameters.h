#pragma once

// The automix block: fourteen character-coded words as the device and the
// parameter files hold them, the value tables their codes index, and the ten
// values the AUTOMIX window edits with their limits, defaults, snapping and
// stepping.

#include "model/parameter_image.h"

#include <array>
#include <optional>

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

struct AutoMixCodeRange {
    Integer Lowest = 0;
    Integer Highest = 0;
};

// The codes word w may hold; anything else cannot be decoded.
AutoMixCodeRange AutoMixWordRange(int word);

// True when every word of the block lies within its code range.
bool AutoMixBlockInRange(const AutoMixWords& block);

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
