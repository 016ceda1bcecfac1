/*
 * Shows and edits one output channel's equaliser and rearranges the band strip for the channel's
 * kind. SetOutputBandCount has to run after each change of channel or HCF, because EqLastBand
 * drives the loops over the bands and tells LayoutEqBands which arrangement to use. RenewDisplay
 * builds the whole screen; CommandClick changes the channel or a stored switch and then calls
 * Redraw. Both passes fill the band entries before the layout, which empties those of a band the
 * HCF covers.
 */
#include "eq/output_eq_screen.h"

#include "app/change_marking.h"
#include "eq/eq_colours.h"
#include "eq/eq_strip_controls.h"

#include <cmath>

namespace kdm {

namespace {

using enum ControlArray;

constexpr int FourthBand = 3;   // moves to the fifth column on OUTPUT 3-8
constexpr int LastBand = 10;    // the sub woofer band of OUTPUT 1-2
// Bands 4 to 10 have columns on the eleven-band channels only.
constexpr int FirstHiddenBand = 4;
constexpr int Frames = 3;       // Image5 over a covered band's three entries

struct TwipPoint {
    int Left;
    int Top;
};

// Where the layout puts the HCF button, band 3's column (entries, steppers,
// number) and the three frames, in twips.
struct StripPlaces {
    TwipPoint Hcf;
    TwipPoint Entries[3];
    TwipPoint Steppers[3];
    TwipPoint Number;
    TwipPoint Frames[3];
};

// OUTPUT 3-8: band 3 in the fifth column of row 1, the HCF button where the
// fourth column stood.
constexpr StripPlaces FourBandPlaces{
    {5720, 5250},
    {{6930, 4995}, {6930, 5295}, {6930, 5595}},
    {{7860, 4980}, {7860, 5280}, {7860, 5580}},
    {6705, 4680},
    {{6915, 4980}, {6915, 5280}, {6915, 5580}},
};

// OUTPUT 1-2: band 3 in its own column, the HCF button in the empty fifth
// column of row 2, the frames over band 10.
constexpr StripPlaces ElevenBandPlaces{
    {6990, 6660},
    {{5655, 4980}, {5655, 5280}, {5655, 5580}},
    {{6585, 4965}, {6585, 5265}, {6585, 5565}},
    {6105, 4680},
    {{8190, 6375}, {8190, 6675}, {8190, 6975}},
};

// Divides as a double and rounds to the nearest pixel: 5720 twips are 381.33 and give 381, 4995
// give exactly 333.
int Pixels(int twips)
{
    return static_cast<int>(std::lround(static_cast<double>(twips) / TwipsPerPixel));
}

void Place(ViewState& view, ControlRef control, TwipPoint at)
{
    view.SetLeft(control, Pixels(at.Left));
    view.SetTop(control, Pixels(at.Top));
}

} // namespace

OutputEqScreen::OutputEqScreen(LinkSession& session, EqGraphCanvas& graph, EqEntryBoxes& boxes)
    : EqScreen(session, graph, boxes, ScreenOutputEq)
{
    DeclareEqFrame(view_);
    view_.Declare({Command2, EqCutButton});
    view_.Declare({Command2, OutputPeqButton});
    DeclareBandStrip(view_, OutputEqBands);
    for (const ControlArray panel : {Image2, Image3, Image4})
        view_.Declare({panel, 0});
    // Hidden until CoverBand puts them over a band.
    view_.Declare(Image5, Frames, {.Visible = false});
}

OutputChannel& OutputEqScreen::Channel()
{
    return image_.OutputBlock.Channel.at(model_.EqChannel);
}

// Reads the stored switch, so it is right even before the button has been recoloured.
bool OutputEqScreen::HcfOn()
{
    return isTrue(Channel().Switch[SwHCF]);
}

EqBand& OutputEqScreen::Band(int band)
{
    return Channel().Peq.at(band);
}

void OutputEqScreen::CalcBandCurve(int band)
{
    model_.CalcOutputBandCurve(image_, band);
}

void OutputEqScreen::CalcBandCurveSnap(int band)
{
    model_.CalcOutputBandCurveSnap(image_, band, boxes_.Entry(EqValue::Freq, band), boxes_.Entry(EqValue::Gain, band));
}

// Takes on and off from the channel's stored switches, where the input screen goes by its PEQ
// button's colour.
void OutputEqScreen::DrawGraph(GraphMode mode)
{
    graph_.DrawOutput(model_, mode, Channel());
}

bool OutputEqScreen::PeqShownOff() const
{
    return view_.At(Command2, OutputPeqButton).Colour == ButtonFaceColour;
}

Integer OutputEqScreen::Category() const
{
    return DirtyOutputEq;
}

// Uncovering enables the column and hides the frames but does not bring the texts back;
// ShowBandEntries has to have filled them. The one set of three frames serves both arrangements,
// so LayoutEqBands moves it to the right band first.
void OutputEqScreen::CoverBand(int band, bool covered)
{
    EnableBandColumn(view_, band, !covered);
    if (covered)
        for (const EqValue value : {EqValue::Freq, EqValue::Q, EqValue::Gain})
            boxes_.Entry(value, band).SetText(QString());
    for (int f = 0; f < Frames; ++f)
        view_.SetVisible({Image5, f}, covered);
}

void OutputEqScreen::LayoutEqBands()
{
    const int last = model_.EqLastBand;
    // The HCF takes the last band's place, so each kind has two valid values: 2 or 3 for four
    // bands, 9 or 10 for eleven. With the HCF on, OUTPUT 3 has EqLastBand 2, takes the four-band
    // places and has band 3 covered. Any other value leaves the strip untouched.
    const bool fourBands = last == FourthBand - 1 || last == FourthBand;
    const bool elevenBands = last == LastBand - 1 || last == LastBand;
    if (!fourBands && !elevenBands)
        return;
    const StripPlaces& places = fourBands ? FourBandPlaces : ElevenBandPlaces;
    Place(view_, {Command2, EqCutButton}, places.Hcf);
    const ControlArray entries[] = {Text2, Text3, Text4};
    const ControlArray steppers[] = {UpDown1, UpDown2, UpDown3};
    for (int k = 0; k < 3; ++k) {
        // Only band 3's controls move; the other columns keep their places and are merely shown or
        // hidden.
        Place(view_, {entries[k], FourthBand}, places.Entries[k]);
        Place(view_, {steppers[k], FourthBand}, places.Steppers[k]);
        Place(view_, {Image5, k}, places.Frames[k]);
    }
    Place(view_, {Label2, FourthBand}, places.Number);
    if (fourBands) {
        CoverBand(FourthBand, HcfOn());
    } else {
        // A four-band channel with its HCF on leaves band 3 disabled, so every column is enabled
        // again before band 10 is covered or freed.
        for (int b = 0; b < OutputEqBands; ++b)
            EnableBandColumn(view_, b, true);
        CoverBand(LastBand, HcfOn());
    }
    view_.SetVisible({Image2, 0}, elevenBands);
    view_.SetVisible({Image3, 0}, elevenBands);
    view_.SetVisible({Image4, 0}, fourBands);
    for (int b = FirstHiddenBand; b < OutputEqBands; ++b)
        ShowBandColumn(view_, b, elevenBands);
}

void OutputEqScreen::RenewChannelNames()
{
    for (int i = 0; i < EqChannelButtons; ++i)
        RenewChannelName(i, &image_.OutputBlock.Channel[static_cast<std::size_t>(i)].Name);
}

void OutputEqScreen::RenewDisplay()
{
    SystemStatus& status = image_.SystemStatus;
    // The channel is settled and passed to the model first, since the band count, the switches and
    // the curves below are all taken from it.
    status.OutputEqChannel = static_cast<Integer>(ShownChannel(status.OutputEqChannel));
    model_.EqChannel = status.OutputEqChannel;
    model_.EqBaseFreq = 20;
    RenewLockAndConnection();
    RenewChannelNames();
    view_.SetColour({Command2, status.OutputEqChannel}, SelectedModeColour);
    // Everything is disabled first and then enabled up to EqLastBand, so no band beyond the new
    // count stays open from the channel shown before.
    for (int b = 0; b < OutputEqBands; ++b)
        EnableBandColumn(view_, b, false);
    model_.SetOutputBandCount(image_);
    for (int b = 0; b <= model_.EqLastBand; ++b)
        EnableBandColumn(view_, b, true);
    view_.SetEnabled({Command2, EqCutButton}, true);
    model_.EqCutOn = HcfOn();
    view_.SetColour({Command2, EqCutButton}, model_.EqCutOn ? OnColour : ButtonFaceColour);
    model_.ClearCutCurve();
    model_.ClearBandCurves();
    model_.CalcHcfCurve();
    // A band the HCF has replaced lies beyond EqLastBand, so it gets neither entries nor a curve.
    for (int b = 0; b <= model_.EqLastBand; ++b) {
        ShowBandEntries(b);
        model_.CalcOutputBandCurve(image_, b);
    }
    LayoutEqBands();
    if (isTrue(Channel().Switch[SwOutPEQ])) {
        view_.SetColour({Command2, OutputPeqButton}, OnColour);
        model_.SumEqCurve();
        graph_.Clear();
        DrawGraph(GraphMode::Plain);
    } else {
        view_.SetColour({Command2, OutputPeqButton}, ButtonFaceColour);
        model_.SumEqCurve();
        model_.SumFilterCurve();
        if (model_.EqCutOn)
            graph_.RedrawOutputFilterCurve(model_, Channel());
        else
            graph_.DrawBandMarkers(model_);
    }
    // RedrawOutputFilterCurve can leave FilterPoints rebuilt from the HCF alone, so both curves
    // are summed again before the final drawing.
    if (PeqShownOff()) {
        model_.SumEqCurve();
        model_.SumFilterCurve();
        graph_.Clear();
        graph_.SetDrawingColour(EqOffCurveColour);
        DrawGraph(GraphMode::Plain);
    }
    graph_.SetDrawingColour(EqOffCurveColour);
    status.CurrentScreen = ScreenOutputEq;
}

// Expects EqChannel and EqLastBand to be up to date already. It does not recalculate the HCF
// curve, which RenewDisplay has done.
void OutputEqScreen::Redraw()
{
    SelectChannelButton(ShownChannel(image_.SystemStatus.OutputEqChannel));
    view_.SetEnabled({Command2, EqCutButton}, true);
    model_.EqCutOn = HcfOn();
    view_.SetColour({Command2, EqCutButton}, model_.EqCutOn ? OnColour : ButtonFaceColour);
    for (int b = 0; b <= model_.EqLastBand; ++b) {
        ShowBandEntries(b);
        model_.CalcOutputBandCurve(image_, b);
    }
    const bool eqOn = isTrue(Channel().Switch[SwOutPEQ]);
    view_.SetColour({Command2, OutputPeqButton}, eqOn ? OnColour : ButtonFaceColour);
    // Has to follow the loop above: run earlier, it would position and enable a band's column
    // before its entries were renewed.
    LayoutEqBands();
    model_.SumEqCurve();
    if (eqOn) {
        graph_.Clear();
        DrawGraph(GraphMode::Plain);
    } else {
        // Needed only with the EQ off, since the other branch draws the total alone.
        model_.SumFilterCurve();
        graph_.Clear();
        if (model_.EqCutOn)
            graph_.RedrawOutputFilterCurve(model_, Channel());
        else
            graph_.DrawBandMarkers(model_);
        // The total the bands would give and the flat line, over the markers.
        graph_.SetDrawingColour(EqOffCurveColour);
        graph_.DrawCurve(model_.EqPoints);
        graph_.SetDrawingColour(EqOnCurveColour);
        graph_.DrawFlatLine();
    }
}

void OutputEqScreen::CommandClick(int index)
{
    if (index >= 0 && index < EqChannelButtons) {
        if (view_.At(Command2, index).Colour == ButtonFaceColour) {
            // Uses the old EqChannel, so it must come before the new index is stored.
            view_.SetColour({Command2, model_.EqChannel}, ButtonFaceColour);
            view_.SetColour({Command2, index}, SelectedModeColour);
            image_.SystemStatus.OutputEqChannel = static_cast<Integer>(index);
            model_.EqChannel = static_cast<Integer>(index);
        }
        // Redraw loops up to EqLastBand, so the count has to fit the new channel first. Going from
        // OUTPUT 1 to OUTPUT 3 with both HCFs off takes it from 10 to 3.
        model_.SetOutputBandCount(image_);
        Redraw();
        return;
    }
    OutputChannel& channel = Channel();
    switch (index) {
    case EqLockButton:
        view_.SetColour({Command2, EqLockButton},
                        TogglePanelLock(image_.SystemStatus, session_.Marking, *session_.Protocol.Judge()));
        return;
    case EqCutButton:
        // The HCF follows the stored switch, EQ its button's colour.
        channel.Switch[SwHCF] = toBoolean(!isTrue(channel.Switch[SwHCF]));
        model_.EqCutOn = HcfOn();
        view_.SetColour({Command2, EqCutButton}, model_.EqCutOn ? OnColour : ButtonFaceColour);
        // The HCF takes or frees a band. Turning it on for OUTPUT 1 lowers EqLastBand from 10 to
        // 9, and the layout in Redraw then covers band 10.
        model_.SetOutputBandCount(image_);
        break;
    case OutputPeqButton: {
        const bool wasOn = view_.At(Command2, OutputPeqButton).Colour == OnColour;
        // The button is not recoloured here because Redraw does so from the stored switch.
        channel.Switch[SwOutPEQ] = toBoolean(!wasOn);
        break;
    }
    default:
        return;
    }
    Redraw();
    session_.CommitEdit(DirtyOutputEq);
}

} // namespace kdm
