#include "controls/fader_law.h"

#include "model/value_tables.h"

#include <array>
#include <cmath>

namespace kdm {

namespace {

// One straight piece of the scale: between Low and High dB (inclusive) a
// level v stands at Offset - Slope x v twips at the design ratio.
struct ScaleRange {
    Single Low, High;
    double Offset, Slope;
};

constexpr std::array<ScaleRange, 6> ScaleRanges{{
    {5.5f, 10, 500, 50},
    {0.5f, 5, 490, 50},
    {-4.5f, 0, 480, 50},
    {-14, -5, 595, 25},
    {-24, -15, 585, 25},
    {-70, -25, 1075, 5},
}};

constexpr double TopOfScale = 0;     // +11 to +20 dB
constexpr double BottomOfScale = 1470; // below -70 dB
constexpr double MarkerOffset = 120;  // the marker's centre is lower than the knob's top

// Rounds to the nearest whole number, a half to the even neighbour.
double RoundEven(double x) { return std::nearbyint(x); }

// The unrounded design position of v, or nothing for a level in no range.
std::optional<double> DesignPosition(Single v)
{
    if (v >= 11 && v <= 20)
        return TopOfScale;
    for (const ScaleRange& range : ScaleRanges) {
        if (v >= range.Low && v <= range.High)
            return range.Offset - range.Slope * static_cast<double>(v);
    }
    if (v < -70)
        return BottomOfScale;
    return std::nullopt;
}

// The level at Top t within a range, to the nearest half dB.
Single LevelInRange(const ScaleRange& range, double t, double k)
{
    return static_cast<Single>(RoundEven(2 * (range.Offset * k - t) / (range.Slope * k)) / 2);
}

// Reads a position back into dB. Each range ends at the lower bound of the
// next one (positions grow downwards); past `lastRowEnd` lies minus infinity.
// The bounds are contiguous, so a position between two rounded bounds still
// belongs to a range.
Single LevelAt(float t, float k, double lastRowEnd)
{
    const std::array<double, 6> rowEnds{225, 465, 705, 945, 1185, lastRowEnd};
    for (std::size_t i = 0; i < ScaleRanges.size(); ++i) {
        if (t <= RoundEven(rowEnds[i] * k))
            return LevelInRange(ScaleRanges[i], t, k);
    }
    return FaderLevelTable.front();
}

} // namespace

std::optional<float> KnobTopForLevel(Single v, float k)
{
    const std::optional<double> position = DesignPosition(v);
    if (!position)
        return std::nullopt;
    return static_cast<float>(RoundEven(*position * k));
}

std::optional<float> MarkerTopForLevel(Single v, float k)
{
    const std::optional<double> position = DesignPosition(v);
    if (!position)
        return std::nullopt;
    return static_cast<float>(RoundEven((*position + MarkerOffset) * k));
}

Single DragLawLevel(float t, float k) { return LevelAt(t, k, 1425); }

Single KeyLawLevel(float t, float k) { return LevelAt(t, k, 1455); }

Single SnapToFaderStep(Single v)
{
    for (std::size_t i = 1; i < FaderLevelTable.size(); ++i) {
        if (FaderLevelTable[i - 1] < v && v <= FaderLevelTable[i])
            return FaderLevelTable[i];
    }
    return FaderLevelTable.front();
}

} // namespace kdm
