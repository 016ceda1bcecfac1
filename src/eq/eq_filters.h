#pragma once

// The responses the equaliser graph draws, as second-order digital filters:
// the fixed Butterworth cut filters and the peaking sections of the bands and
// feedback-reducer notches. Levels are in dB at a normalised angular frequency
// w (ColumnOmega). The intermediate values are rounded to single precision
// where the device model rounds them, so the curves land on the same pixels.

#include "model/primitives.h"

namespace kdm {

enum class CutFilter {
    HighCut, // the output channels' HCF: a 90 Hz low-pass
    LowCut,  // the input channels' LCF: a 100 Hz high-pass
};

inline constexpr Single HcfCornerFreq = 90;
inline constexpr Single LcfCornerFreq = 100;

// The level of a cut filter at w.
Single CutFilterLevel(CutFilter filter, Single w);

// A peaking section reduced to what its response is formed from: the centre
// w0 and the two coefficients of the numerator and denominator terms.
struct PeakingSection {
    Single W0 = 0;
    Single P = 0;
    Single Q = 0;
    double CosW0 = 1; // cos(W0), the same at every column
};

// A column's angle with its cosine and sine, which every band's curve at that
// column takes, so they are worked out once a column.
struct ColumnAngle {
    Single W = 0;
    double Cos = 1;
    double Sin = 0;
};

ColumnAngle MakeColumnAngle(Single w);

// The section of a band at freq Hz with quality q and gain dB. Expects values
// within the value tables (see PlottableBand); a q of 0 or a freq of 0 has no
// defined section.
PeakingSection MakePeakingSection(Single freq, Single q, Single gain);

// The section's level at w: the gain at w0, 0 dB far from it and everywhere
// when the gain is 0.
Single PeakingLevel(const PeakingSection& section, Single w);
Single PeakingLevel(const PeakingSection& section, const ColumnAngle& column);

} // namespace kdm
