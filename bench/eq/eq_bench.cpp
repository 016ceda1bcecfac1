// Times the equaliser graph's two hot paths over an OUTPUT 1 channel of
// eleven bands with its HCF on: one drag step as the screen runs it (the
// dragged band on every column with its values snapped, both sums, the
// picture cleared and redrawn with the crosshair) and the whole recompute a
// refresh does (all eleven bands and both sums; the HCF's curve is computed
// once when the screen opens). Prints the median of each in milliseconds.

#include "eq/ui/eq_graph_drawing.h"
#include "eq/ui/eq_graph_picture.h"
#include "model/value_tables.h"

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace kdm;
using Clock = std::chrono::steady_clock;

// Stands in for the entry boxes the snap writes to.
struct DiscardBox final : TextBox {
    QString Value;
    QString Text() const override { return Value; }
    void SetText(const QString& text) override { Value = text; }
    void Select(int, int) override {}
};

template <typename Work>
double MedianMs(int rounds, Work work)
{
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(rounds));
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        work(i);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + rounds / 2, times.end());
    return times[static_cast<std::size_t>(rounds / 2)];
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;

    ParameterImage image;
    OutputChannel& channel = image.OutputBlock.Channel[0];
    for (std::size_t b = 0; b < channel.Peq.size(); ++b)
        channel.Peq[b] = {FreqTable[8 * b + 4], QTable[b + 8], GainTable[6 * b]};
    channel.Switch[SwHCF] = True;
    channel.Switch[SwOutPEQ] = True;

    EqModel model;
    model.EqChannel = 0;
    model.EqCutOn = true;
    model.SetOutputBandCount(image);
    model.CalcHcfCurve();
    const auto recompute = [&](int) {
        for (int b = 0; b < EqBandSlots; ++b)
            model.CalcOutputBandCurve(image, b);
        model.SumEqCurve();
        model.SumFilterCurve();
    };
    const double recomputeMs = MedianMs(rounds, recompute);

    EqGraphPicture picture(OutputEqGraphSize);
    DiscardBox freqBox;
    DiscardBox gainBox;
    model.EqSelBand = 4;
    const auto dragStep = [&](int i) {
        // The pointer wanders over the graph as a drag does.
        const double x = 36 + (i * 7) % 483;
        const double y = 15 + (i * 3) % 152;
        EqBand& band = channel.Peq[4];
        band.Freq = static_cast<Single>(ColumnFrequency(x, model.EqBaseFreq));
        band.Gain = static_cast<Single>(RowLevel(y));
        model.CalcOutputBandCurveSnap(image, 4, freqBox, gainBox);
        model.SumEqCurve();
        model.SumFilterCurve();
        ClearEqGraph(picture);
        DrawOutputEqGraph(picture, model, GraphMode::Dragging, channel);
    };
    const double dragMs = MedianMs(rounds, dragStep);

    std::printf("drag_step_ms %.4f\nrecompute_11_bands_ms %.4f\n", dragMs, recomputeMs);
    return 0;
}
