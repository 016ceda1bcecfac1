/*
 * Shows and edits one input channel's equaliser, keeping the stored image, the curve model, the
 * button colours and the graph in step. RenewDisplay builds the whole screen from the image;
 * Redraw is the lighter pass after a click and relies on model fields its caller has already set.
 * CommandClick either selects a channel, which marks no edit, or flips a stored switch, redraws
 * and commits the edit. The PEQ button's colour is itself state: PeqShownOff reads it to choose
 * how the graph is drawn, so it has to be set before DrawGraph runs.
 */
#include "eq/input_eq_screen.h"

#include "app/change_marking.h"
#include "eq/eq_colours.h"
#include "eq/eq_strip_controls.h"

namespace kdm {

namespace {

using enum ControlArray;

constexpr int MicBands = 3;
constexpr int LineBands = 2;
constexpr int Line4Label = 7;
constexpr int SubSources = 6; // LINE 4A..4F
constexpr int FrNotches = 5;

} // namespace

InputEqScreen::InputEqScreen(LinkSession& session, EqGraphCanvas& graph, EqEntryBoxes& boxes)
    : EqScreen(session, graph, boxes, ScreenInputEq)
{
    DeclareEqFrame(view_);
    // PEQ is declared with the others but is missing from ShowMicSwitches, because the line
    // channels have it too.
    for (const int index : {EqCutButton, InputPeqButton, InputFrButton, InputSetupButton})
        view_.Declare({Command2, index});
    DeclareBandStrip(view_, InputEqBands);
    // Image2 is shown and hidden with the third band, the two labels with the LCF and FR buttons.
    view_.Declare({Image2, 0});
    view_.Declare({Label_LCF, 0});
    view_.Declare({Label_FR, 0});
}

// Follows model_.EqChannel, not the channel in SystemStatus, so the model's channel must be set
// before anything here reads a band or a switch. An index out of range throws.
InputChannel& InputEqScreen::Channel()
{
    return image_.InputBlock.Channel.at(model_.EqChannel);
}

EqBand& InputEqScreen::Band(int band)
{
    return Channel().Peq.at(band);
}

void InputEqScreen::CalcBandCurve(int band)
{
    model_.CalcInputBandCurve(image_, band);
}

// Works from the frequency and gain entry boxes of the band as well as from the image.
void InputEqScreen::CalcBandCurveSnap(int band)
{
    model_.CalcInputBandCurveSnap(image_, band, boxes_.Entry(EqValue::Freq, band), boxes_.Entry(EqValue::Gain, band));
}

void InputEqScreen::DrawGraph(GraphMode mode)
{
    graph_.DrawInput(model_, mode, PeqShownOff());
}

// Judged by the button's colour and not by the stored switch. A caller that changes the switch has
// to recolour the button before it draws.
bool InputEqScreen::PeqShownOff() const
{
    return view_.At(Command2, InputPeqButton).Colour == ButtonFaceColour;
}

Integer InputEqScreen::Category() const
{
    return DirtyInputEq;
}

void InputEqScreen::RenewChannelNames()
{
    for (int i = 0; i < Line4Label; ++i)
        RenewChannelName(i, &image_.InputBlock.Channel[static_cast<std::size_t>(i)].Name);
    RenewLine4Label();
}

void InputEqScreen::RenewLine4Label()
{
    const Integer select = image_.InputBlock.Line4Select;
    // A sub-source beyond LINE 4A..4F (a damaged file) names nothing.
    RenewChannelName(Line4Label, select >= 0 && select < SubSources
                                     ? &image_.InputBlock.Channel[static_cast<std::size_t>(LINE4A + select)].Name
                                     : nullptr);
}

void InputEqScreen::ShowMicSwitches(bool shown)
{
    for (const int index : {EqCutButton, InputFrButton, InputSetupButton})
        view_.SetVisible({Command2, index}, shown);
    view_.SetVisible({Label_LCF, 0}, shown);
    view_.SetVisible({Label_FR, 0}, shown);
}

void InputEqScreen::LayoutEqBands()
{
    // The third band exists on the microphones only.
    if (model_.EqLastBand != MicBands - 1 && model_.EqLastBand != LineBands - 1)
        return;
    // EqLastBand is an index: 2 means three bands and shows the third column, 1 means two and
    // hides it. Any other value has already returned and leaves the strip as it stands.
    const bool third = model_.EqLastBand == MicBands - 1;
    view_.SetVisible({Image2, 0}, third);
    ShowBandColumn(view_, MicBands - 1, third);
}

void InputEqScreen::RenewDisplay()
{
    model_.EqLastBand = MicBands - 1;
    model_.EqBaseFreq = 20;
    // Redraw does not touch this button, so its state here holds until the display is renewed.
    view_.SetEnabled({Command2, InputSetupButton}, session_.OnLine());
    RenewLockAndConnection();
    RenewChannelNames();

    SystemStatus& status = image_.SystemStatus;
    // The channel ShownChannel settles on is written back, so the status, the selected button and
    // the model all name the same one.
    status.InputEqChannel = static_cast<Integer>(ShownChannel(status.InputEqChannel));
    SelectChannelButton(status.InputEqChannel);
    model_.EqChannel = status.InputEqChannel;

    // Cleared before the calculations below, so that no curve of the channel shown before is left
    // in the sums.
    model_.ClearCutCurve();
    model_.ClearBandCurves();
    model_.CalcLcfCurve();
    for (int b = 0; b < MicBands; ++b) {
        ShowBandEntries(b);
        model_.CalcInputBandCurve(image_, b);
    }
    InputChannel& channel = Channel();
    const bool peqOn = isTrue(channel.Switch[SwPEQ]);
    if (!IsLineChannel()) {
        // Shown again in case the screen last stood on LINE 3 or LINE 4.
        ShowMicSwitches(true);
        view_.SetEnabled({Command2, EqCutButton}, true);
        view_.SetEnabled({Command2, InputFrButton}, true);
        model_.EqCutOn = isTrue(channel.Switch[SwLCF]);
        view_.SetColour({Command2, EqCutButton}, model_.EqCutOn ? OnColour : ButtonFaceColour);
        model_.EqFrOn = isTrue(channel.Switch[SwFR]);
        view_.SetColour({Command2, InputFrButton}, model_.EqFrOn ? OnColour : ButtonFaceColour);
        model_.EqLastBand = MicBands - 1;
        LayoutEqBands();
        // The notch curves are calculated only while FR is on, and before the sums that follow.
        if (model_.EqFrOn)
            for (int n = 0; n < FrNotches; ++n)
                model_.CalcFrNotchCurve(image_, n);
        if (peqOn) {
            view_.SetColour({Command2, InputPeqButton}, OnColour);
            SumAndDraw();
        } else {
            model_.SumEqCurve();
            model_.SumFilterCurve();
            if (model_.EqCutOn)
                graph_.RedrawInputFilterTotal(model_, PeqShownOff());
            else if (model_.EqFrOn)
                graph_.RedrawInputFilterCurve(model_, PeqShownOff());
            else
                graph_.DrawBandMarkers(model_);
            view_.SetColour({Command2, InputPeqButton}, ButtonFaceColour);
        }
    } else {
        // A line channel has neither LCF nor FR, so both flags are dropped whatever its stored
        // switches say.
        model_.EqCutOn = false;
        model_.EqFrOn = false;
        ShowMicSwitches(false);
        model_.EqLastBand = LineBands - 1;
        LayoutEqBands();
        view_.SetColour({Command2, InputPeqButton}, peqOn ? OnColour : ButtonFaceColour);
        SumAndDraw();
    }
    // The PEQ button has its final colour by now. The filter redraws above can leave EqPoints
    // holding the fixed filters alone, so both curves are summed again before the graph is cleared
    // and drawn.
    if (PeqShownOff()) {
        model_.SumEqCurve();
        model_.SumFilterCurve();
        graph_.Clear();
        graph_.SetDrawingColour(EqOffCurveColour);
        DrawGraph(GraphMode::Plain);
    }
    graph_.SetDrawingColour(EqOffCurveColour);
    status.CurrentScreen = ScreenInputEq;
}

// The sums come first because DrawGraph takes its points from the model, and the clearing because
// drawing only adds to the picture.
void InputEqScreen::SumAndDraw()
{
    model_.SumEqCurve();
    model_.SumFilterCurve();
    graph_.Clear();
    DrawGraph(GraphMode::Plain);
}

// Does not set EqFrOn or EqLastBand and does not recalculate the LCF curve. The caller must have
// set the first two for the channel shown, as CommandClick does; otherwise the wrong notches and
// bands are taken in.
void InputEqScreen::Redraw()
{
    SelectChannelButton(ShownChannel(image_.SystemStatus.InputEqChannel));
    InputChannel& channel = Channel();
    if (!IsLineChannel()) {
        view_.SetEnabled({Command2, EqCutButton}, true);
        view_.SetEnabled({Command2, InputFrButton}, true);
        model_.EqCutOn = isTrue(channel.Switch[SwLCF]);
        view_.SetColour({Command2, EqCutButton}, model_.EqCutOn ? OnColour : ButtonFaceColour);
        view_.SetColour({Command2, InputFrButton}, isTrue(channel.Switch[SwFR]) ? OnColour : ButtonFaceColour);
    } else {
        model_.EqCutOn = false;
    }
    for (int b = 0; b <= model_.EqLastBand; ++b) {
        ShowBandEntries(b);
        model_.CalcInputBandCurve(image_, b);
    }
    if (!IsLineChannel() && model_.EqFrOn)
        for (int n = 0; n < FrNotches; ++n)
            model_.CalcFrNotchCurve(image_, n);
    const bool peqOn = isTrue(channel.Switch[SwPEQ]);
    view_.SetColour({Command2, InputPeqButton}, peqOn ? OnColour : ButtonFaceColour);
    LayoutEqBands();
    model_.SumEqCurve();
    // The fixed filters' curve is drawn only while PEQ is shown off, so its sum can be skipped
    // when PEQ is on.
    if (!peqOn)
        model_.SumFilterCurve();
    graph_.Clear();
    DrawGraph(GraphMode::Plain);
    if (PeqShownOff()) {
        // The total the bands would give, over the markers.
        graph_.SetDrawingColour(EqOffCurveColour);
        graph_.DrawCurve(model_.EqPoints);
        graph_.SetDrawingColour(EqOnCurveColour);
        graph_.DrawCurve(model_.FilterPoints);
    }
}

void InputEqScreen::Toggle(Boolean& stored)
{
    stored = toBoolean(!isTrue(stored));
}

void InputEqScreen::CommandClick(int index)
{
    if (index >= 0 && index < EqChannelButtons) {
        SystemStatus& status = image_.SystemStatus;
        // A click on the channel already selected leaves the status alone but still redraws.
        if (view_.At(Command2, index).Colour == ButtonFaceColour) {
            // The old button is found through model_.EqChannel, so it must lose its colour before
            // the new index is stored there.
            view_.SetColour({Command2, model_.EqChannel}, ButtonFaceColour);
            view_.SetColour({Command2, index}, SelectedModeColour);
            status.InputEqChannel = static_cast<Integer>(index);
            session_.Flags.EqScreenInput = static_cast<Integer>(index);
        }
        model_.EqChannel = static_cast<Integer>(index);
        const bool line = IsLineChannel();
        // Redraw depends on these fields. For index 7, a line channel, the microphone switches are
        // hidden, EqLastBand becomes 1 and EqFrOn false; for index 0, EqLastBand becomes 2 and
        // EqFrOn follows the stored switch.
        ShowMicSwitches(!line);
        model_.EqLastBand = static_cast<Integer>(line ? LineBands - 1 : MicBands - 1);
        model_.EqFrOn = !line && isTrue(Channel().Switch[SwFR]);
        Redraw();
        return;
    }
    InputChannel& channel = Channel();
    switch (index) {
    // The lock is no equaliser setting: it returns without a redraw and without marking the input
    // EQ as edited.
    case EqLockButton:
        view_.SetColour({Command2, EqLockButton},
                        TogglePanelLock(image_.SystemStatus, session_.Marking, *session_.Protocol.Judge()));
        return;
    case EqCutButton:
        // The LCF follows the stored switch, PEQ and FR their button's colour.
        Toggle(channel.Switch[SwLCF]);
        model_.EqCutOn = isTrue(channel.Switch[SwLCF]);
        view_.SetColour({Command2, EqCutButton}, model_.EqCutOn ? OnColour : ButtonFaceColour);
        break;
    case InputPeqButton: {
        const bool wasOn = view_.At(Command2, InputPeqButton).Colour == OnColour;
        channel.Switch[SwPEQ] = toBoolean(!wasOn);
        view_.SetColour({Command2, InputPeqButton}, wasOn ? ButtonFaceColour : OnColour);
        break;
    }
    case InputFrButton: {
        const bool wasOn = view_.At(Command2, InputFrButton).Colour == OnColour;
        channel.Switch[SwFR] = toBoolean(!wasOn);
        // Redraw colours the FR button from the stored switch but decides on the notch curves by
        // this flag, so both have to change together.
        model_.EqFrOn = !wasOn;
        view_.SetColour({Command2, InputFrButton}, wasOn ? ButtonFaceColour : OnColour);
        break;
    }
    // SETUP ends here as well, so pressing it marks no edit.
    default:
        return;
    }
    Redraw();
    session_.CommitEdit(DirtyInputEq);
}

void InputEqScreen::RefreshFromStatus()
{
    // The label needs renewing only when the sub-source in the image differs from the one in the
    // device's shadow.
    if (image_.InputBlock.Line4Select == session_.Store.DeviceShadow.InputBlock.Line4Select)
        return;
    const Integer select = image_.InputBlock.Line4Select;
    if (select < 0 || select >= SubSources) {
        RenewChannelName(Line4Label, nullptr);
        return;
    }
    // Shown trimmed; the stored name is left as it is.
    NameText name = image_.InputBlock.Channel[static_cast<std::size_t>(LINE4A + select)].Name;
    RenewChannelName(Line4Label, &name);
}

} // namespace kdm
