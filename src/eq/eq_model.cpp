/*
 * Turns band, notch and cut filter values into dB curves, one value per column, and adds those
 * curves up into the pixel rows of two polylines. The sums read whatever the curve arrays hold, so
 * the curves must be calculated first, and the channel, base frequency and flags set before that.
 * Input and output bands share CalcBandCurve; SnapBand builds on it and also writes table values
 * back into the image.
 */
#include "eq/eq_model.h"

#include "eq/eq_freq_text.h"
#include "eq/eq_table_lookup.h"

#include <algorithm>

namespace kdm {

namespace {

// The cut filters are computed over the graph's drawn width only.
constexpr int CutFirstColumn = 10;
constexpr int CutLastColumn = 526;

} // namespace

EqModel::EqModel()
{
    // X is set for every column here because some of the row methods write only Y. Column 0 keeps
    // row 0, as no sum reaches it.
    for (int x = 0; x < EqColumnCount; ++x) {
        EqPoints[x].X = x;
        FilterPoints[x].X = x;
    }
}

void EqModel::CalcHcfCurve()
{
    CalcCutCurve(CutFilter::HighCut);
}

void EqModel::CalcLcfCurve()
{
    CalcCutCurve(CutFilter::LowCut);
}

void EqModel::CalcCutCurve(CutFilter filter)
{
    // The curve holds for the EqBaseFreq of this moment; after a change of base it must be
    // calculated again.
    for (int x = CutFirstColumn; x <= CutLastColumn; ++x)
        CutCurve[x] = CutFilterLevel(filter, ColumnOmega(x, EqBaseFreq));
}

void EqModel::ClearCutCurve()
{
    CutCurve.fill(0);
}

void EqModel::ClearBandCurves()
{
    for (EqCurve& curve : BandCurve)
        std::fill(curve.begin() + EqFirstColumn, curve.end(), Single{0});
}

const ColumnAngle& EqModel::Column(int x)
{
    // An empty columnsBase_ differs from any frequency, so the first call fills the table. A
    // change of EqBaseFreq refills all columns at once, and the other calls only look up.
    if (columnsBase_ != EqBaseFreq) {
        for (int c = EqFirstColumn; c <= EqLastColumn; ++c)
            columns_[c] = MakeColumnAngle(ColumnOmega(c, EqBaseFreq));
        columnsBase_ = EqBaseFreq;
    }
    return columns_[x];
}

void EqModel::CalcBandCurve(int band, const EqBand& values)
{
    // The checked access throws for a bad band before anything is written, which also covers the
    // unchecked BandX and BandY below.
    EqCurve& curve = BandCurve.at(band);
    const EqBand plotted = PlottableBand(values);
    const PeakingSection section = MakePeakingSection(plotted.Freq, plotted.Q, plotted.Gain);
    for (int x = EqFirstColumn; x <= EqLastColumn; ++x)
        curve[x] = PeakingLevel(section, Column(x));
    BandX[band] = static_cast<Integer>(FrequencyColumn(plotted.Freq, EqBaseFreq));
    BandY[band] = static_cast<Integer>(LevelRow(plotted.Gain));
}

void EqModel::CalcOutputBandCurve(const ParameterImage& image, int band)
{
    CalcBandCurve(band, image.OutputBlock.Channel.at(EqChannel).Peq.at(band));
}

void EqModel::CalcInputBandCurve(const ParameterImage& image, int band)
{
    CalcBandCurve(band, image.InputBlock.Channel.at(EqChannel).Peq.at(band));
}

void EqModel::SnapBand(EqBand& stored, int band, TextBox& freqBox, TextBox& gainBox)
{
    // This must come before the snapping: stored refers into the image, so afterwards the curve
    // would jump from table value to table value instead of following the drag.
    CalcBandCurve(band, stored);
    FindFreqIndex(stored.Freq, band);
    stored.Freq = FreqTable[FreqIdx[band]];
    freqBox.SetText(PlainNumberText(stored.Freq));
    FindGainIndex(stored.Gain, band);
    stored.Gain = GainTable[GainIdx[band]];
    gainBox.SetText(PlainNumberText(stored.Gain));
    // CalcBandCurve set this row from the gain before snapping, so it is set again to agree with
    // the gain box. BandX is left at the frequency as dragged.
    BandY[band] = static_cast<Integer>(LevelRow(stored.Gain));
}

void EqModel::CalcOutputBandCurveSnap(ParameterImage& image, int band, TextBox& freqBox, TextBox& gainBox)
{
    SnapBand(image.OutputBlock.Channel.at(EqChannel).Peq.at(band), band, freqBox, gainBox);
}

void EqModel::CalcInputBandCurveSnap(ParameterImage& image, int band, TextBox& freqBox, TextBox& gainBox)
{
    SnapBand(image.InputBlock.Channel.at(EqChannel).Peq.at(band), band, freqBox, gainBox);
}

void EqModel::CalcFrNotchCurve(const ParameterImage& image, int notch)
{
    EqCurve& curve = FrCurve.at(notch);
    const EqBand plotted = PlottableBand(image.InputBlock.Channel.at(EqChannel).Notch.at(notch));
    // The quality is the fixed FrNotchQ; only the frequency and gain come from the notch's record.
    const PeakingSection section = MakePeakingSection(plotted.Freq, FrNotchQ, plotted.Gain);
    for (int x = EqFirstColumn; x <= EqLastColumn; ++x)
        curve[x] = PeakingLevel(section, Column(x));
}

// s plus the cut filter when withCut and the notches when EqFrOn, summed in
// single precision in that order.
Single EqModel::AddFixedFilters(Single s, int x, bool withCut) const
{
    if (withCut)
        s += CutCurve[x];
    if (EqFrOn) {
        for (const EqCurve& notch : FrCurve)
            s += notch[x];
    }
    return s;
}

void EqModel::SumEqCurve()
{
    // A band count beyond the curves held cannot add more than there is.
    const int lastBand = std::min<int>(EqLastBand, EqBandSlots - 1);
    for (int x = EqFirstColumn; x <= EqLastColumn; ++x) {
        Single s = 0;
        for (int b = 0; b <= lastBand; ++b)
            s += BandCurve[b][x];
        // Filters in series multiply, so their dB levels add: bands at +6 and a cut at -3 give +3
        // dB, row 90 - 15 = 75.
        EqPoints[x] = {x, LevelRow(AddFixedFilters(s, x, EqCutOn))};
    }
}

void EqModel::SumFilterCurve()
{
    for (int x = EqFirstColumn; x <= EqLastColumn; ++x)
        FilterPoints[x] = {x, LevelRow(AddFixedFilters(0, x, EqCutOn))};
}

void EqModel::FilterRowsFromCutCurve()
{
    for (int x = EqFirstColumn; x <= EqLastColumn; ++x)
        FilterPoints[x].Y = LevelRow(CutCurve[x]);
}

void EqModel::TotalRowsFromFixedFilters()
{
    for (int x = EqFirstColumn; x <= EqLastColumn; ++x)
        EqPoints[x].Y = LevelRow(AddFixedFilters(0, x, true));
}

void EqModel::TotalRowsFromNotches()
{
    for (int x = EqFirstColumn; x <= EqLastColumn; ++x) {
        // Summed here and not through AddFixedFilters, which would leave the notches out while
        // EqFrOn is false.
        Single s = 0;
        for (const EqCurve& notch : FrCurve)
            s += notch[x];
        EqPoints[x].Y = LevelRow(s);
    }
}

void EqModel::FindFreqIndex(Single f, int band)
{
    FreqIdx.at(band) = NearestFreqIndex(f);
}

void EqModel::FindQIndex(Single q, int band)
{
    QIdx.at(band) = QIndexAtOrBelow(q);
}

void EqModel::FindGainIndex(Single gain, int band)
{
    GainIdx.at(band) = GainIndexAtOrBelow(gain);
}

void EqModel::SetOutputBandCount(const ParameterImage& image)
{
    // This guard also keeps the unchecked Channel index below within 0 to 7.
    if (EqChannel < 0 || EqChannel > 7)
        return; // RECOUT 1-2 keep theirs
    const bool hcfOn = isTrue(image.OutputBlock.Channel[EqChannel].Switch[SwHCF]);
    const int bands = EqChannel <= 1 ? 11 : 4;
    // OUTPUT 1 with its HCF on gives 11 - 1 - 1 = 9, so bands 0 to 9 are summed; OUTPUT 3 with it
    // off gives 3.
    EqLastBand = static_cast<Integer>(bands - 1 - (hcfOn ? 1 : 0));
}

} // namespace kdm
