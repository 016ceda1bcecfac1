/*
 * Computes filter levels in dB at one angular frequency at a time. The cut filters are evaluated
 * directly from their corner frequency. A peaking filter takes two steps: MakePeakingSection
 * reduces frequency, quality and gain to coefficients once, and PeakingLevel then combines them
 * with the angle of each column.
 */
#include "eq/eq_filters.h"

#include "eq/eq_axis.h"

#include <cmath>

namespace kdm {

namespace {

double Decibels(double power)
{
    // The argument is a power ratio, hence the factor 10 and not 20.
    return 10 * std::log(power) / std::log(10.0);
}

Single CornerOmega(Single freq)
{
    return static_cast<Single>(freq * EqTwoPi / EqSampleRate);
}

} // namespace

Single CutFilterLevel(CutFilter filter, Single w)
{
    const Single k = static_cast<Single>(std::sqrt(2.0) / 2); // Butterworth quality
    if (filter == CutFilter::HighCut) {
        const double w0 = CornerOmega(HcfCornerFreq);
        const double r = std::tan(w / 2.0) / std::tan(w0 / 2);
        const double damping = std::tan(w / 2.0) / (k * std::tan(w0 / 2));
        // At the corner r is 1 and damping is 1 / k, the root of 2, so the power is 1 / 2, about
        // -3 dB.
        return static_cast<Single>(Decibels(1 / ((1 - r * r) * (1 - r * r) + damping * damping)));
    }
    const double w0 = CornerOmega(LcfCornerFreq);
    // The ratio is the inverse of the high cut's, so the level falls towards low w; w must not be
    // 0, where the tangent vanishes.
    const double s = std::tan(w0 / 2) / std::tan(w / 2.0);
    const double damping = std::tan(w0 / 2) / (k * std::tan(w / 2.0));
    return static_cast<Single>(Decibels(1 / ((1 - s * s) * (1 - s * s) + damping * damping)));
}

PeakingSection MakePeakingSection(Single freq, Single q, Single gain)
{
    PeakingSection section;
    section.W0 = CornerOmega(freq);
    const double w0 = section.W0;
    section.CosW0 = std::cos(w0);
    // The lower band edge: of the two frequencies whose product is w0 squared
    // and whose difference is w0 / q, the lower.
    const Single edgeTerm = 4 * q * q + 1;
    // For q = 1 the edge is 2 * w0 / 3.236, about 0.618 * w0.
    const Single wl = static_cast<Single>((2.0 * q * w0) / (std::sqrt(static_cast<double>(edgeTerm)) + 1));
    const double edge = wl;
    const double b = static_cast<Single>((std::cos(edge) - std::cos(w0)) / std::sin(edge));
    const Single k = static_cast<Single>(std::pow(10.0, gain / 20.0) - 1);
    const double a = static_cast<double>(k) + 1; // the linear gain
    // PeakingLevel turns P and Q back into b and a * b for a boost, b / a and b for a cut. Either
    // way the power at the centre tends to a squared, and a cut mirrors the boost of the same
    // size. At gain 0, a is 1 and P equals Q, which gives 0 dB at every column.
    if (k >= 0) {
        section.P = static_cast<Single>((1 - b) / (1 + b));
        section.Q = static_cast<Single>((1 - a * b) / (1 + a * b));
    } else {
        section.P = static_cast<Single>((1 - b / a) / (1 + b / a));
        section.Q = static_cast<Single>((1 - b) / (1 + b));
    }
    return section;
}

ColumnAngle MakeColumnAngle(Single w)
{
    return {w, std::cos(static_cast<double>(w)), std::sin(static_cast<double>(w))};
}

Single PeakingLevel(const PeakingSection& section, Single w)
{
    return PeakingLevel(section, MakeColumnAngle(w));
}

Single PeakingLevel(const PeakingSection& section, const ColumnAngle& column)
{
    // Exactly at the centre the tangent term is undefined; a hair beside it
    // reads the same level.
    const ColumnAngle angle =
        column.Cos - section.CosW0 == 0 ? MakeColumnAngle(static_cast<Single>(column.W * 1.000001)) : column;
    const double t = angle.Sin / (angle.Cos - section.CosW0);
    const double q = section.Q;
    const double p = section.P;
    const double numerator = (1 - q) / (1 + q) * t;
    const double denominator = (1 - p) / (1 + p) * t;
    return static_cast<Single>(Decibels((1 + numerator * numerator) / (1 + denominator * denominator)));
}

} // namespace kdm
