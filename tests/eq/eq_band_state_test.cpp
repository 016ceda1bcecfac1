/*
 * Checks the state the equalizer model keeps beside its curves: the last band of an output
 * channel, the table indexes of each band, and the values a dragged band snaps to. The snap tests
 * run once for input and once for output channels, through helpers that pick the matching record
 * and call. A snap draws from the dragged frequency first, then leaves table values in the record
 * and text in the two boxes.
 */
#include "eq/eq_model.h"

#include "model/value_tables.h"
#include "string_box.h"

#include <gtest/gtest.h>

namespace kdm {
namespace {

TEST(EqBandCount, OutputChannelsLoseABandToTheHighCutFilter)
{
    const struct {
        Integer Channel;
        bool Hcf;
        Integer LastBand;
    } cases[] = {
        {0, false, 10}, {0, true, 9}, {1, false, 10}, {1, true, 9},
        {2, false, 3}, {2, true, 2}, {7, false, 3}, {7, true, 2},
        {8, false, 5}, {9, true, 5}, {-1, true, 5}, {12, false, 5}, // left as it was
    };
    for (const auto& c : cases) {
        EqModel model;
        ParameterImage image;
        model.EqChannel = c.Channel;
        // 5 is a last band that no output channel gets, so a result of 5 shows the call changed
        // nothing.
        model.EqLastBand = 5;
        // Channels such as -1 have no record to hold the switch, and indexing with them would
        // leave the array.
        if (c.Channel >= 0 && c.Channel < OutputChannelCount)
            image.OutputBlock.Channel[c.Channel].Switch[SwHCF] = toBoolean(c.Hcf);
        model.SetOutputBandCount(image);
        EXPECT_EQ(model.EqLastBand, c.LastBand) << c.Channel << " HCF " << c.Hcf;
    }
}

TEST(EqBandIndexes, LookupsFillTheBandsIndexes)
{
    EqModel model;
    // None of the three values is a table entry, so each lookup has to choose a neighbour: -3.4 dB
    // goes to -3.5.
    model.FindFreqIndex(1030, 4);
    model.FindQIndex(1.19f, 4);
    model.FindGainIndex(-3.4f, 4);
    EXPECT_EQ(FreqTable[model.FreqIdx[4]], 1000);
    EXPECT_EQ(QTable[model.QIdx[4]], 1.0f);
    EXPECT_EQ(GainTable[model.GainIdx[4]], -3.5f);
    EXPECT_THROW(model.FindGainIndex(0, 11), std::out_of_range);
}

class EqSnap : public ::testing::TestWithParam<bool> {
protected:
    EqModel model;
    ParameterImage image;
    // Both boxes start with a text no snap produces, so a box left unwritten shows up.
    StringBox freqBox{QStringLiteral("old")};
    StringBox gainBox{QStringLiteral("old")};

    bool Output() const { return GetParam(); }
    // Reads EqChannel at each call, so a test must set the channel before it fills a band.
    EqBand& Band(int band)
    {
        return Output() ? image.OutputBlock.Channel[model.EqChannel].Peq[band]
                        : image.InputBlock.Channel[model.EqChannel].Peq[band];
    }
    void Snap(int band)
    {
        Output() ? model.CalcOutputBandCurveSnap(image, band, freqBox, gainBox)
                 : model.CalcInputBandCurveSnap(image, band, freqBox, gainBox);
    }
    void Plain(int band)
    {
        Output() ? model.CalcOutputBandCurve(image, band) : model.CalcInputBandCurve(image, band);
    }
};

TEST_P(EqSnap, TheCurveFollowsTheDragWhileTheBandTakesTableValues)
{
    model.EqChannel = 1;
    Band(1) = {1010, 1.1f, 3.3f};
    Snap(1);
    const EqCurve dragged = model.BandCurve[1];
    // 1010 Hz falls at 300.75 and rounds to 301, whereas the snapped 1000 Hz falls at 300.03.
    EXPECT_EQ(model.BandX[1], 301);      // from 1010 Hz as dragged
    EXPECT_EQ(model.BandY[1], 75);       // from the snapped 3 dB
    // Frequency and gain are replaced by table values, but the Q stays as it was.
    EXPECT_EQ(Band(1), (EqBand{1000, 1.1f, 3.0f}));
    EXPECT_EQ(FreqTable[model.FreqIdx[1]], 1000);
    EXPECT_EQ(GainTable[model.GainIdx[1]], 3.0f);
    EXPECT_EQ(freqBox.Value, QStringLiteral("1000"));
    EXPECT_EQ(gainBox.Value, QStringLiteral("3"));

    Plain(1); // now from the stored, snapped values
    EXPECT_NE(model.BandCurve[1], dragged);
    EXPECT_EQ(model.BandX[1], 300);
}

TEST_P(EqSnap, BoxesShowFractionalAndNegativeEntriesPlainly)
{
    Band(0) = {30, 1, -7.7f};
    Snap(0);
    EXPECT_EQ(freqBox.Value, QStringLiteral("31.5"));
    EXPECT_EQ(gainBox.Value, QStringLiteral("-8"));
    // A frequency of 0 lies below the table and ends at its lowest entry, 25 Hz.
    Band(0) = {0, 0, 0.2f};
    Snap(0);
    EXPECT_EQ(freqBox.Value, QStringLiteral("25"));
    EXPECT_EQ(gainBox.Value, QStringLiteral("0"));
    EXPECT_EQ(model.BandY[0], 90);
}

INSTANTIATE_TEST_SUITE_P(InputAndOutput, EqSnap, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Output" : "Input"; });

} // namespace
} // namespace kdm
