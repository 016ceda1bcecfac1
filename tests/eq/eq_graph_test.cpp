/*
 * Draws EQ curves into off-screen pictures and checks single pixels by column, row and colour.
 * Settings go into the parameter image, the model turns them into band curves and then into rows
 * of points, and the drawing functions paint those points. Band curves must therefore be computed
 * before the sums, and the sums before a drawing. Levels lie five rows a dB around row 90, so +6
 * dB is row 60 and -6 dB is row 120.
 */
#include "eq/ui/eq_graph_drawing.h"
#include "eq/ui/eq_graph_view.h"

#include <QImage>
#include <gtest/gtest.h>

namespace kdm {
namespace {

const QColor Green(135, 235, 90);
const QColor Red(255, 0, 0);
const QColor FlatGreen(0, 255, 0);
const QColor White(255, 255, 255);
const QColor Black(0, 0, 0);

// One band of +6 dB at 1 kHz (marker at column 300, row 60) on a graph of
// each screen's size.
class EqGraph : public ::testing::Test {
protected:
    EqModel model;
    ParameterImage image;
    EqGraphPicture inputGraph{InputEqGraphSize};
    EqGraphPicture outputGraph{OutputEqGraphSize};

    void SetUp() override
    {
        // The values are frequency, Q and gain. Input and output get the same band, so one set of
        // expected pixels serves both graphs.
        image.InputBlock.Channel[0].Peq[0] = {1000, 1, 6};
        image.OutputBlock.Channel[0].Peq[0] = {1000, 1, 6};
        // This is the index of the last band summed, not a count: 0 still leaves band 0 in the
        // total.
        model.EqLastBand = 0;
    }

    // SumEqCurve reads the stored band curve, so a changed Peq entry reaches the points only when
    // this runs again.
    void ComputeInput()
    {
        model.CalcInputBandCurve(image, 0);
        model.SumEqCurve();
        model.SumFilterCurve();
    }

    OutputChannel& Output() { return image.OutputBlock.Channel[0]; }

    static QColor At(const EqGraphPicture& graph, int x, int y) { return graph.Image().pixelColor(x, y); }
};

TEST_F(EqGraph, WithTheEqualiserOnOnlyTheGreenTotalIsDrawn)
{
    ComputeInput();
    DrawInputEqGraph(inputGraph, model, GraphMode::Plain, false);
    EXPECT_EQ(At(inputGraph, 300, 60), Green); // the peak, inside the marker's box
    EXPECT_EQ(At(inputGraph, 60, 90), Green);  // flat far from the band
    EXPECT_EQ(At(inputGraph, 525, 90), Green);
    EXPECT_NE(At(inputGraph, 526, 90), Green); // points beyond 525 are not drawn
    EXPECT_EQ(At(inputGraph, 60, 50), Black);
    EXPECT_EQ(inputGraph.DrawingColour(), Green);
}

TEST_F(EqGraph, WithTheInputEqualiserOffTheRedTotalAndTheGreenFiltersAreDrawn)
{
    ComputeInput();
    DrawInputEqGraph(inputGraph, model, GraphMode::Plain, true);
    EXPECT_EQ(At(inputGraph, 300, 60), Red);
    // Total and filters part at the peak, rows 60 and 90, which makes column 300 the place to tell
    // the two curves apart.
    EXPECT_EQ(At(inputGraph, 300, 90), Green); // the filters alone are flat
    EXPECT_EQ(At(inputGraph, 60, 90), Green);  // drawn over the red where both are flat
}

TEST_F(EqGraph, OutputEqualiserOffShowsAFlatLineWhenTheHighCutIsOn)
{
    // Both cases look at the same pixels on the 0 dB row, so only the shade of green tells the
    // flat line from the normal drawing colour.
    const struct {
        bool Hcf;
        QColor AtZeroDb; // column 300, row 90
    } cases[] = {{true, FlatGreen}, {false, Green}};
    for (const auto& c : cases) {
        Output().Switch[SwOutPEQ] = False;
        Output().Switch[SwHCF] = toBoolean(c.Hcf);
        model.EqCutOn = c.Hcf;
        model.CalcHcfCurve();
        model.SetOutputBandCount(image);
        model.CalcOutputBandCurve(image, 0);
        model.SumEqCurve();
        model.SumFilterCurve();
        // Drawings pile up on a picture, so without this the red total of the first case would
        // still be there in the second.
        ClearEqGraph(outputGraph);
        DrawOutputEqGraph(outputGraph, model, GraphMode::Plain, Output());
        EXPECT_EQ(At(outputGraph, 300, 90), c.AtZeroDb) << c.Hcf;
        EXPECT_EQ(At(outputGraph, 12, 90), c.AtZeroDb) << c.Hcf;
        EXPECT_EQ(outputGraph.DrawingColour(), Green);
        if (c.Hcf)
            EXPECT_EQ(At(outputGraph, 200, model.EqPoints[200].Y), Red); // the red total, bands and HCF
        // With the HCF the total sinks below the picture from about 250 Hz:
        // it is drawn off it, not clamped to its bottom row.
        for (int x = 250; x <= 525; ++x)
            ASSERT_NE(At(outputGraph, x, OutputEqGraphSize.height() - 1), Red) << x;
    }
}

TEST_F(EqGraph, MarkersStandOnTheirBandInTheirBandsColour)
{
    Output().Switch[SwOutPEQ] = True;
    // Band 0 has the same frequency and gain, so both markers fall on one spot and the colour
    // shows which was drawn later. The summed curve peaks at about 12 dB there, near row 30, and
    // so stays clear of the marker's centre.
    Output().Peq[7] = {1000, 1, 6};
    model.EqLastBand = 10;
    for (int b = 0; b <= 10; ++b)
        model.CalcOutputBandCurve(image, b);
    model.SumEqCurve();
    DrawOutputEqGraph(outputGraph, model, GraphMode::Plain, Output());
    // Band 7 draws last at column 300, row 60: diamond points and box corners.
    const QColor band7(128, 0, 128);
    // The first four points lie 5 pixels from the centre, the tips of the diamond; (299,59) and
    // (301,61) are box corners one pixel out diagonally.
    for (const QPoint p : {QPoint(295, 60), QPoint(300, 55), QPoint(305, 60), QPoint(300, 65), QPoint(296, 60),
                           QPoint(299, 59), QPoint(301, 61), QPoint(298, 58)})
        EXPECT_EQ(outputGraph.Image().pixelColor(p), band7) << p.x() << "," << p.y();
    EXPECT_NE(At(outputGraph, 300, 60), band7); // the centre stays open
}

TEST_F(EqGraph, DraggingAddsARedCrosshairThroughTheSelectedBand)
{
    image.InputBlock.Channel[0].Peq[1] = {100, 1, -6}; // column 134, row 120
    // Both bands must be in use before band 1 can be the selected one, and each needs its own
    // curve, which is why the band calculation runs twice.
    model.EqLastBand = 1;
    model.EqSelBand = 1;
    model.CalcInputBandCurve(image, 0);
    model.CalcInputBandCurve(image, 1);
    model.SumEqCurve();
    DrawInputEqGraph(inputGraph, model, GraphMode::Dragging, false);
    const int x = model.BandX[1];
    const int y = model.BandY[1];
    ASSERT_EQ(y, 120);
    // The two ends of each line are checked as well as a point along it; the checks after the loop
    // look one pixel past the right and lower ends.
    for (const QPoint p : {QPoint(0, y), QPoint(526, y), QPoint(x, 0), QPoint(x, 180), QPoint(400, y), QPoint(x, 20)})
        EXPECT_EQ(inputGraph.Image().pixelColor(p), Red) << p.x() << "," << p.y();
    EXPECT_NE(At(inputGraph, 527, y), Red);
    EXPECT_NE(At(inputGraph, x, 181), Red);
}

TEST_F(EqGraph, DrawingsAccumulateUntilAClearWhichKeepsTheGrid)
{
    // An untouched picture of the same size is the reference for what a clear must restore, pixel
    // for pixel.
    const EqGraphPicture fresh(InputEqGraphSize);
    ComputeInput();
    DrawInputEqGraph(inputGraph, model, GraphMode::Plain, false);
    image.InputBlock.Channel[0].Peq[0] = {1000, 1, -6};
    ComputeInput();
    DrawInputEqGraph(inputGraph, model, GraphMode::Plain, false);
    // Both peaks are present: +6 dB on row 60 from the first drawing and -6 dB on row 120 from the
    // second.
    EXPECT_EQ(At(inputGraph, 300, 60), Green);
    EXPECT_EQ(At(inputGraph, 300, 120), Green);
    ClearEqGraph(inputGraph);
    EXPECT_EQ(inputGraph.Image(), fresh.Image());
    EXPECT_NE(At(inputGraph, 300, 30), Black); // the 1 kHz grid line
}

TEST_F(EqGraph, DrawBandMarkersClearsAndKeepsTheLastDrawingColour)
{
    ComputeInput();
    // The line and the colour test two effects separately: the white line must vanish with the
    // clear, while the red set here must survive it and paint the curve.
    inputGraph.DrawLine({0, 10}, {100, 10}, White);
    inputGraph.SetDrawingColour(Red);
    DrawBandMarkers(inputGraph, model);
    EXPECT_NE(At(inputGraph, 50, 10), White);
    EXPECT_EQ(At(inputGraph, 300, 60), Red);
    EXPECT_EQ(At(inputGraph, 200, 90), Red);
    EXPECT_EQ(At(inputGraph, 295, 60), White); // band 0's marker
}

TEST_F(EqGraph, TheInputFilterRedrawsShowTheFixedFiltersAsTheTotal)
{
    image.InputBlock.Channel[0].Notch[0] = {1000, 0, -10}; // row 140 at column 300
    model.EqFrOn = true;
    model.EqCutOn = true;
    model.CalcLcfCurve();
    model.CalcFrNotchCurve(image, 0);
    ComputeInput();
    // ComputeInput has included the band's +6 dB, which this redraw must leave out: with it,
    // column 300 would lie near -4 dB, row 110, instead of -10 dB, row 140.
    RedrawInputFilterTotal(inputGraph, model, false);
    EXPECT_EQ(At(inputGraph, 300, 140), Green);
    // -4.09 dB is 20.45 rows below row 90, which rounds to row 110.
    EXPECT_EQ(At(inputGraph, 126, LevelRow(-4.09)), Green); // the LCF's corner
    RedrawInputFilterCurve(inputGraph, model, false);
    EXPECT_EQ(At(inputGraph, 300, 140), Green);
    EXPECT_EQ(At(inputGraph, 126, 90), Green); // the notch alone, without the LCF
}

TEST_F(EqGraph, TheViewShowsItsPicture)
{
    EqGraphView view(OutputEqGraphSize);
    ComputeInput();
    DrawInputEqGraph(view.Picture(), model, GraphMode::Plain, false);
    EXPECT_EQ(view.size(), OutputEqGraphSize);
    // Grabbing renders the widget itself, so these pixels prove that the view paints its picture
    // and not just that the picture holds the drawing.
    const QImage shown = view.grab().toImage();
    EXPECT_EQ(shown.pixelColor(300, 60), Green);
    EXPECT_EQ(shown.pixelColor(295, 60), White);
}

} // namespace
} // namespace kdm
