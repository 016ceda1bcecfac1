#pragma once

// The INPUT EQ screen's logic: the equaliser of one of the eight input
// strips (three bands on MIC 1..6, two on LINE 3 and LINE 4), its LCF, FR
// and PEQ switches, and the label of the LINE 4 sub-source in use.

#include "eq/eq_screen.h"

namespace kdm {

// Command2 of INPUT EQ beyond the shared ones.
inline constexpr int InputPeqButton = 1101;
inline constexpr int InputFrButton = 1200;
inline constexpr int InputSetupButton = 1201;
inline constexpr int InputEqBands = 3;

class InputEqScreen final : public EqScreen {
public:
    InputEqScreen(LinkSession& session, EqGraphCanvas& graph, EqEntryBoxes& boxes);

    // RenewInputEqDisplay.
    void RenewDisplay() override;
    // RedrawInputEq.
    void Redraw() override;
    // SelectEqChannelInput and the switches. SETUP's set-up runs in its own
    // windows, which the screen's window opens.
    void CommandClick(int index) override;
    // The status reply's share: the LINE 4 label follows the sub-source.
    void RefreshFromStatus();

protected:
    EqBand& Band(int band) override;
    void CalcBandCurve(int band) override;
    void CalcBandCurveSnap(int band) override;
    void DrawGraph(GraphMode mode) override;
    bool PeqShownOff() const override;
    Integer Category() const override;
    void RenewChannelNames() override;

private:
    InputChannel& Channel();
    bool IsLineChannel() const { return model_.EqChannel >= LINE3; }
    void RenewLine4Label();
    void ShowMicSwitches(bool shown);
    void LayoutEqBands();
    void SumAndDraw();
    void Toggle(Boolean& stored);
};

} // namespace kdm
