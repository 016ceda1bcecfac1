#pragma once

// The OUTPUT EQ screen's logic: the equaliser of one of OUTPUT 1..8 (eleven
// bands on OUTPUT 1-2, four on OUTPUT 3-8, one fewer while the HCF takes a
// band's place), its HCF and EQ switches, and the band strip rearranged for
// the channel's kind.

#include "eq/eq_screen.h"

namespace kdm {

inline constexpr int OutputPeqButton = 11;
inline constexpr int OutputEqBands = 11;
// Design positions the layout gives at run time are twips of a screen at 15
// twips a pixel.
inline constexpr int TwipsPerPixel = 15;

class OutputEqScreen final : public EqScreen {
public:
    OutputEqScreen(LinkSession& session, EqGraphCanvas& graph, EqEntryBoxes& boxes);

    // RenewOutputEqDisplay.
    void RenewDisplay() override;
    // RedrawOutputEq.
    void Redraw() override;
    // SelectEqChannelOutput.
    void CommandClick(int index) override;

protected:
    EqBand& Band(int band) override;
    void CalcBandCurve(int band) override;
    void CalcBandCurveSnap(int band) override;
    void DrawGraph(GraphMode mode) override;
    bool PeqShownOff() const override;
    Integer Category() const override;
    void RenewChannelNames() override;

private:
    OutputChannel& Channel();
    bool HcfOn();
    void LayoutEqBands();
    // The band the HCF replaces: grey, empty and under its frames, or back.
    void CoverBand(int band, bool covered);
};

} // namespace kdm
