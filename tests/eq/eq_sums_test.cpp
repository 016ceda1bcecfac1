/*
 * Checks how the model adds band curves, the cut filter and the notches into rows of points. Most
 * tests fill whole curves with one constant level, so a sum can be done in the head and holds at
 * every computed column; the last test uses real bands instead. SumEqCurve writes the total to
 * EqPoints and SumFilterCurve the filters alone to FilterPoints, both governed by EqCutOn and
 * EqFrOn.
 */
#include "eq/eq_model.h"

#include <gtest/gtest.h>

namespace kdm {
namespace {

// Curves set by hand, so that the sums are checked against known levels.
class EqSums : public ::testing::Test {
protected:
    EqModel model;

    void SetUp() override
    {
        model.BandCurve[0].fill(2);
        model.BandCurve[1].fill(-1);
        model.BandCurve[2].fill(4); // beyond the bands in use below
        model.CutCurve.fill(-3);
        // The notches add up to -2.5 dB in the expected sums below, which takes five curves of
        // -0.5 dB.
        for (EqCurve& notch : model.FrCurve)
            notch.fill(-0.5f);
        model.EqLastBand = 1;
    }
};

TEST_F(EqSums, TheTotalAddsTheBandsInUseAndTheFiltersThatAreOn)
{
    // Bands 0 and 1 give 2 - 1 = 1 dB. With both filters on, the total is 1 - 3 - 2.5 = -4.5 dB
    // and the filters alone are -5.5 dB.
    const struct {
        bool Cut;
        bool Fr;
        Single Total;
        Single Filters;
    } cases[] = {
        {false, false, 1, 0},
        {true, false, -2, -3},
        {false, true, -1.5f, -2.5f},
        {true, true, -4.5f, -5.5f},
    };
    for (const auto& c : cases) {
        model.EqCutOn = c.Cut;
        model.EqFrOn = c.Fr;
        model.SumEqCurve();
        model.SumFilterCurve();
        // Starts at 1 because column 0 is left out of the computation.
        for (int x = 1; x < EqColumnCount; ++x) {
            ASSERT_EQ(model.EqPoints[x], (GraphPoint{x, LevelRow(c.Total)})) << x;
            ASSERT_EQ(model.FilterPoints[x], (GraphPoint{x, LevelRow(c.Filters)})) << x;
        }
    }
}

TEST_F(EqSums, ABandCountBelowOneLeavesOnlyTheFilters)
{
    model.EqLastBand = -1;
    model.EqCutOn = true;
    model.SumEqCurve();
    EXPECT_EQ(model.EqPoints[200].Y, LevelRow(-3));
}

TEST_F(EqSums, ABandCountBeyondTheCurvesHeldSumsThemAll)
{
    // The index is far past the last curve, so the sum has to stop at the curves that exist: 2 - 1
    // + 4 = 5 dB.
    model.EqLastBand = 40;
    model.SumEqCurve();
    EXPECT_EQ(model.EqPoints[200].Y, LevelRow(5));
}

TEST_F(EqSums, ColumnZeroIsNeverComputed)
{
    model.SumEqCurve();
    model.SumFilterCurve();
    EXPECT_EQ(model.EqPoints[0], (GraphPoint{0, 0}));
    EXPECT_EQ(model.FilterPoints[0], (GraphPoint{0, 0}));
}

TEST_F(EqSums, RowsRoundTheirHalvesToEven)
{
    // Silences band 1 so that the level set on band 0 is the total.
    model.BandCurve[1].fill(0);
    const struct {
        Single Level;
        std::int32_t Row;
    } cases[] = {{0.5f, 88}, {1.5f, 82}, {-0.5f, 92}, {-1.5f, 98}};
    for (const auto& c : cases) {
        model.BandCurve[0].fill(c.Level);
        model.SumEqCurve();
        EXPECT_EQ(model.EqPoints[300].Y, c.Row) << c.Level;
    }
}

TEST_F(EqSums, TheFixedFilterRedrawRowsIgnoreTheBands)
{
    model.EqCutOn = false;
    model.EqFrOn = false;
    model.FilterRowsFromCutCurve(); // whatever EqCutOn says
    EXPECT_EQ(model.FilterPoints[300].Y, LevelRow(-3));

    // The cut curve counts here although EqCutOn is off, whereas the notches join only once EqFrOn
    // is set. The bands' 1 dB would move each of these rows if it leaked in.
    model.TotalRowsFromFixedFilters();
    EXPECT_EQ(model.EqPoints[300].Y, LevelRow(-3));
    model.EqFrOn = true;
    model.TotalRowsFromFixedFilters();
    EXPECT_EQ(model.EqPoints[300].Y, LevelRow(-5.5f));

    model.TotalRowsFromNotches();
    EXPECT_EQ(model.EqPoints[300].Y, LevelRow(-2.5f));
}

TEST(EqSum, SeveralRealBandsAddUp)
{
    EqModel model;
    ParameterImage image;
    auto& bands = image.OutputBlock.Channel[0].Peq;
    bands[0] = {1000, 1, 3};
    bands[1] = {1000, 1, 3};
    bands[2] = {50, 4.7f, -12};
    bands[3] = {16000, 4.7f, 4.5f};
    model.EqLastBand = 3;
    for (int b = 0; b <= 3; ++b)
        model.CalcOutputBandCurve(image, b);
    model.SumEqCurve();
    EXPECT_EQ(model.EqPoints[300].Y, 60); // two 3 dB peaks make 6 dB
    // One row of tolerance leaves room for what the other bands add at this column.
    EXPECT_NEAR(model.EqPoints[model.BandX[2]].Y, LevelRow(-12), 1);
    EXPECT_NEAR(model.EqPoints[model.BandX[3]].Y, LevelRow(4.5), 1);
    EXPECT_EQ(model.EqPoints[18].Y, LevelRow(model.BandCurve[2][18]));
}

} // namespace
} // namespace kdm
