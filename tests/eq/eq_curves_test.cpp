/*
 * Checks the curves the equalizer graph draws, column by column in decibels, for peaking bands,
 * cut filters and notches. Each test writes bands into a parameter image, has the model compute
 * from it, and reads the level arrays and the marker position back. Expected columns and rows
 * follow the graph's axes, with 1000 Hz at column 300 and 0 dB at row 90. The later tests feed
 * values and indexes outside the valid ranges.
 */
#include "eq/eq_model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kdm {
namespace {

// One input and one output channel to compute from, on the 20 Hz scale the
// screens use.
class EqCurves : public ::testing::Test {
protected:
    EqModel model;
    ParameterImage image;

    EqBand& InputBand(int band) { return image.InputBlock.Channel[model.EqChannel].Peq[band]; }
    EqBand& OutputBand(int band) { return image.OutputBlock.Channel[model.EqChannel].Peq[band]; }
    EqBand& Notch(int notch) { return image.InputBlock.Channel[model.EqChannel].Notch[notch]; }
};

TEST_F(EqCurves, APeakReachesItsGainAtItsCentreAndLessAtItsEdges)
{
    const struct {
        Single Gain;
        Single AtCentre;
        Single AtEdges;
        Integer Row;
    } cases[] = {{6, 6.000f, 4.34f, 60}, {-6, -6.000f, -4.34f, 120}};
    // The marker row is 90 - 5 * gain, so 6 dB gives 60 and -6 dB gives 120. The edges are read 30
    // columns either side of the centre, near 660 Hz and 1516 Hz.
    for (const auto& c : cases) {
        OutputBand(2) = {1000, 1.0f, c.Gain};
        model.CalcOutputBandCurve(image, 2);
        EXPECT_EQ(model.BandX[2], 300);
        EXPECT_EQ(model.BandY[2], c.Row);
        EXPECT_NEAR(model.BandCurve[2][300], c.AtCentre, 0.0005);
        EXPECT_NEAR(model.BandCurve[2][270], c.AtEdges, 0.01);
        EXPECT_NEAR(model.BandCurve[2][330], c.AtEdges, 0.01);
        EXPECT_NEAR(model.BandCurve[2][20], 0, 0.01);
        EXPECT_NEAR(model.BandCurve[2][530], 0, 0.05);
    }
}

TEST_F(EqCurves, ABandAtZeroDbIsExactlyFlat)
{
    InputBand(0) = {1000, 4.7f, 0};
    model.CalcInputBandCurve(image, 0);
    // Column 0 is skipped because clearing the band curves never resets it. The comparison is
    // exact, so even a tiny rounding residue at 0 dB fails.
    for (int x = 1; x < EqColumnCount; ++x)
        ASSERT_EQ(model.BandCurve[0][x], 0) << x;
    EXPECT_EQ(model.BandY[0], 90);
}

TEST_F(EqCurves, ACutMirrorsTheBoostOfTheSameSize)
{
    // The shapes range from wide to very narrow and from low to high frequencies, so the mirror
    // has to hold over the whole graph.
    const EqBand shapes[] = {{100, 0.5f, 9}, {1000, 1, 6}, {8000, 10, 15}, {250, 22, 1.5f}};
    for (const EqBand& shape : shapes) {
        OutputBand(0) = shape;
        OutputBand(1) = {shape.Freq, shape.Q, -shape.Gain};
        model.CalcOutputBandCurve(image, 0);
        model.CalcOutputBandCurve(image, 1);
        for (int x = 1; x < EqColumnCount; ++x)
            ASSERT_NEAR(model.BandCurve[1][x], -model.BandCurve[0][x], 0.002) << shape.Freq << " column " << x;
    }
}

TEST_F(EqCurves, APeakIsNearlySymmetricOnTheLogScaleWellBelowTheSampleRate)
{
    InputBand(1) = {500, 2.2f, 12};
    model.CalcInputBandCurve(image, 1);
    // 500 Hz lands on column 250, so the loop compares columns 190 to 310 in pairs.
    const int centre = model.BandX[1];
    for (int d = 1; d <= 60; ++d)
        EXPECT_NEAR(model.BandCurve[1][centre - d], model.BandCurve[1][centre + d], 0.1) << d;
}

TEST_F(EqCurves, ANarrowerBandFallsOffFaster)
{
    InputBand(0) = {1000, 0.5f, 10};
    InputBand(1) = {1000, 5.6f, 10};
    model.CalcInputBandCurve(image, 0);
    model.CalcInputBandCurve(image, 1);
    // Column 280 is about 757 Hz, beside the shared centre: the narrow band must be lower there,
    // yet still above zero.
    EXPECT_LT(model.BandCurve[1][280], model.BandCurve[0][280]);
    EXPECT_GT(model.BandCurve[1][280], 0);
}

TEST_F(EqCurves, CutFiltersFollowTheirButterworthCorners)
{
    // The levels fit second-order slopes with corners near 90 Hz for the high cut and 100 Hz for
    // the low cut. At 200 Hz, column 184, the high cut gives -10 * log10(1 + (200 / 90)^4), about
    // -14 dB.
    const struct {
        bool HighCut;
        int Column;
        Single Level;
        Single Tolerance;
    } cases[] = {
        {true, 126, -2.96f, 0.01f}, {true, 184, -14.0f, 0.05f}, {true, 516, -96.6f, 0.1f}, {true, 18, 0, 0.02f},
        {false, 126, -4.09f, 0.01f}, {false, 184, -0.26f, 0.01f}, {false, 350, 0, 0.005f}, {false, 18, -28.0f, 0.05f},
    };
    for (const auto& c : cases) {
        model.ClearCutCurve();
        c.HighCut ? model.CalcHcfCurve() : model.CalcLcfCurve();
        EXPECT_NEAR(model.CutCurve[c.Column], c.Level, c.Tolerance) << (c.HighCut ? "HCF " : "LCF ") << c.Column;
    }
}

TEST_F(EqCurves, CutFiltersLeaveTheColumnsOutsideTheirSpan)
{
    // 7 dB is a level the high cut does not reach, so a column still holding 7 was not written.
    // The filter fills columns 10 to 526 only, while clearing resets the whole array.
    model.CutCurve.fill(7);
    model.CalcHcfCurve();
    for (int x : {0, 9, 527, 537})
        EXPECT_EQ(model.CutCurve[x], 7) << x;
    EXPECT_NE(model.CutCurve[10], 7);
    EXPECT_NE(model.CutCurve[526], 7);
    model.ClearCutCurve();
    for (Single level : model.CutCurve)
        ASSERT_EQ(level, 0);
}

TEST_F(EqCurves, ANotchIsDrawnAtQTenWhateverItsStoredQ)
{
    // At the stored Q of 0.15 the curve would still be close to -10 dB five columns from the
    // centre; the -6.1 dB expected there shows the stored Q is not used.
    Notch(3) = {1000, 0.15f, -10};
    model.CalcFrNotchCurve(image, 3);
    EXPECT_NEAR(model.FrCurve[3][300], -10.0f, 0.005);
    EXPECT_NEAR(model.FrCurve[3][295], -6.1f, 0.1);
    EXPECT_NEAR(model.FrCurve[3][305], -6.1f, 0.1);
    EXPECT_NEAR(model.FrCurve[3][150], 0, 0.05);
}

TEST_F(EqCurves, ClearingBandCurvesLeavesColumnZeroAlone)
{
    model.BandCurve[4].fill(3);
    model.ClearBandCurves();
    EXPECT_EQ(model.BandCurve[4][0], 3);
    for (int x = 1; x < EqColumnCount; ++x)
        ASSERT_EQ(model.BandCurve[4][x], 0);
}

// A never-filled record holds zeros and a damaged file may hold anything;
// the graph must still get finite curves and a marker on its columns.
TEST_F(EqCurves, BandsAndNotchesOutsideTheTablesDrawAtTheTablesEnds)
{
    const Single NaN = std::nanf("");
    // Column 34 is 25 Hz and column 516 is 20 kHz; rows 165 and 15 are -15 dB and 15 dB. NaN must
    // land on the low end of both, although every ordered comparison with it is false.
    const struct {
        EqBand Stored;
        Integer Column;
        Integer Row;
    } cases[] = {
        {{0, 0, 0}, 34, 90},
        {{NaN, NaN, NaN}, 34, 165},
        {{-100, -1, 6}, 34, 60},
        {{96000, 1000, 99}, 516, 15},
    };
    for (const auto& c : cases) {
        InputBand(2) = c.Stored;
        // The same bad values go through the band and the notch calculation, which fill separate
        // curves.
        Notch(0) = c.Stored;
        model.CalcInputBandCurve(image, 2);
        model.CalcFrNotchCurve(image, 0);
        EXPECT_EQ(model.BandX[2], c.Column) << c.Stored.Freq;
        EXPECT_EQ(model.BandY[2], c.Row) << c.Stored.Freq;
        for (int x = 1; x < EqColumnCount; ++x) {
            ASSERT_TRUE(std::isfinite(model.BandCurve[2][x])) << c.Stored.Freq << " column " << x;
            ASSERT_TRUE(std::isfinite(model.FrCurve[0][x])) << c.Stored.Freq << " column " << x;
        }
    }
}

TEST(PeakingSection, ReadsItsGainExactlyAtItsCentre)
{
    // At w0 itself the tangent term's denominator is zero.
    for (const Single gain : {-15.0f, -6.0f, 6.0f, 15.0f}) {
        const PeakingSection section = MakePeakingSection(1000, 1, gain);
        // Passing the section's own W0 hits the centre exactly, which a rounded graph column need
        // not do.
        const Single level = PeakingLevel(section, section.W0);
        ASSERT_TRUE(std::isfinite(level)) << gain;
        EXPECT_NEAR(level, gain, 0.001) << gain;
    }
}

TEST_F(EqCurves, IndexesOutsideTheRecordsAreRefused)
{
    EXPECT_THROW(model.CalcInputBandCurve(image, 3), std::out_of_range);
    EXPECT_THROW(model.CalcOutputBandCurve(image, 11), std::out_of_range);
    EXPECT_THROW(model.CalcFrNotchCurve(image, 5), std::out_of_range);
    // The channel is changed last, because it stays in the model; band 0 is valid, so only the
    // channel can cause this refusal.
    model.EqChannel = 14;
    EXPECT_THROW(model.CalcInputBandCurve(image, 0), std::out_of_range);
}

} // namespace
} // namespace kdm
