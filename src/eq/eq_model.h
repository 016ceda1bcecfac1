#pragma once

// The arithmetic behind the equaliser graph of the INPUT EQ and OUTPUT EQ
// screens: every parametric band, feedback-reducer notch and the channel's
// fixed cut filter as a response curve sampled at the graph's columns, their
// sums as the two polylines the graph draws, the band markers, and the
// snapping of band values to the device's tables. One instance serves both
// screens, of which only one exists at a time; each screen's refresh sets the
// channel, band count and filter flags before computing.

#include "eq/eq_axis.h"
#include "eq/eq_filters.h"
#include "model/parameter_image.h"
#include "platform/text_box.h"

#include <array>
#include <cstdint>
#include <optional>

namespace kdm {

inline constexpr int EqBandSlots = 11;  // bands of OUTPUT 1-2, the most a channel has
inline constexpr int FrNotchCount = 5;
inline constexpr Single FrNotchQ = 10;

using EqCurve = std::array<Single, EqColumnCount>; // dB per column

struct GraphPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;

    bool operator==(const GraphPoint&) const = default;
};

// Entry x holds the point of column x.
using EqPolyline = std::array<GraphPoint, EqColumnCount>;

class EqModel {
public:
    EqModel();

    // The channel shown: an InputBlock index on INPUT EQ, an OutputBlock
    // index on OUTPUT EQ.
    Integer EqChannel = 0;
    // Index of the last band in use (band count - 1). Bands above it keep
    // stale curves and markers, which are never summed or drawn.
    Integer EqLastBand = 0;
    // The frequency of column 18.
    Single EqBaseFreq = 20;
    // The channel's cut filter (LCF or HCF) and its notches count in the sums.
    bool EqCutOn = false;
    bool EqFrOn = false;
    // The band being dragged; the graph draws its crosshair.
    Integer EqSelBand = 0;

    std::array<EqCurve, EqBandSlots> BandCurve{};
    std::array<EqCurve, FrNotchCount> FrCurve{};
    // The cut filter of the last screen that computed one; switching the
    // filter off only clears EqCutOn.
    EqCurve CutCurve{};
    EqPolyline EqPoints{};     // total response
    EqPolyline FilterPoints{}; // cut filter and notches alone
    std::array<Integer, EqBandSlots> BandX{};
    std::array<Integer, EqBandSlots> BandY{};
    std::array<Integer, EqBandSlots> FreqIdx{};
    std::array<Integer, EqBandSlots> QIdx{};
    std::array<Integer, EqBandSlots> GainIdx{};

    // CutCurve columns 10..526 from the 90 Hz HCF or the 100 Hz LCF; the
    // other columns keep what they held.
    void CalcHcfCurve();
    void CalcLcfCurve();
    void ClearCutCurve();
    void ClearBandCurves();

    // The curve, marker column and marker row of band 0..10 of output
    // channel EqChannel, or of band 0..2 of input channel EqChannel. An index
    // outside the records throws std::out_of_range.
    void CalcOutputBandCurve(const ParameterImage& image, int band);
    void CalcInputBandCurve(const ParameterImage& image, int band);

    // The same while a band is dragged: the curve and marker column follow
    // the band's values as they are, while its frequency and gain go to their
    // table entries in the image, in FreqIdx and GainIdx, in the two boxes
    // and in the marker row. Q stays as it is.
    void CalcOutputBandCurveSnap(ParameterImage& image, int band, TextBox& freqBox, TextBox& gainBox);
    void CalcInputBandCurveSnap(ParameterImage& image, int band, TextBox& freqBox, TextBox& gainBox);

    // The curve of notch 0..4 of input channel EqChannel, at the fixed Q of
    // the feedback reducer. Notches have no marker.
    void CalcFrNotchCurve(const ParameterImage& image, int notch);

    // EqPoints: bands 0..EqLastBand, plus the cut filter when EqCutOn and the
    // notches when EqFrOn.
    void SumEqCurve();
    // FilterPoints: the cut filter when EqCutOn and the notches when EqFrOn.
    void SumFilterCurve();

    // The rows that the graph's fixed-filter redraws take: FilterPoints from
    // the cut filter whatever EqCutOn says; EqPoints from the cut filter and,
    // when EqFrOn, the notches; EqPoints from the notches alone.
    void FilterRowsFromCutCurve();
    void TotalRowsFromFixedFilters();
    void TotalRowsFromNotches();

    // FreqIdx, QIdx or GainIdx of band: the nearest frequency, the Q or gain
    // at or below.
    void FindFreqIndex(Single f, int band);
    void FindQIndex(Single q, int band);
    void FindGainIndex(Single gain, int band);

    // EqLastBand for output channel EqChannel: 11 bands on OUTPUT 1-2 and 4
    // on OUTPUT 3-8, one fewer while its HCF takes a band's place; RECOUT and
    // any other channel leave it as it was.
    void SetOutputBandCount(const ParameterImage& image);

private:
    // The angles of the columns at EqBaseFreq, worked out again when it changes.
    const ColumnAngle& Column(int x);
    void CalcBandCurve(int band, const EqBand& values);
    void SnapBand(EqBand& stored, int band, TextBox& freqBox, TextBox& gainBox);
    void CalcCutCurve(CutFilter filter);
    Single AddFixedFilters(Single s, int x, bool withCut) const;

    std::array<ColumnAngle, EqColumnCount> columns_{};
    std::optional<Single> columnsBase_;
};

} // namespace kdm
