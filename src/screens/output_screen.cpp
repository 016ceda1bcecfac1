/*
 * Draws the output screen from the parameter image and turns user actions into changes of that
 * image. A full draw sends some stored values back through the click handlers, so it runs under
 * the write hold. An edit checks its input, writes the image, updates the view state and then
 * commits. A status refresh goes the other way and takes mutes from the device shadow into the
 * image. Off line the lamps follow a local rule from fader, trim and mute.
 */
#include "screens/output_screen.h"

#include "app/screen_drawing.h"
#include "app/text_checks.h"
#include "link/going_off_line.h"
#include "model/value_ranges.h"
#include "platform/code_page.h"
#include "screens/fader_mode.h"
#include "screens/output_attenuation.h"
#include "screens/output_delay.h"

namespace kdm {

namespace {

using enum ControlArray;

constexpr Single FaderOff = -99;
constexpr int RefLevelEntriesWide = 4;   // OUTPUT 1 and 2 offer +4 dBu
constexpr int RefLevelEntriesNarrow = 3;
constexpr int SpeakerModes = 2;
constexpr Integer SeventyVoltLine = 1;
constexpr int BeepAreas = 4;
constexpr int DelayUnits = 3;
constexpr RgbColour WindowBackground{255, 255, 255};
const QString TrimUnit = QStringLiteral("dB");

// Strip arrays hold OutputStrips entries and channel arrays OutputChannels, so a loop over the
// channels must test its index before it touches a strip control.
void DeclareOutputControls(ViewState& view)
{
    view.Declare(Label1, OutputChannels);
    view.Declare(Combo1, OutputChannels);
    view.Declare(Command5, OutputChannels);
    view.Declare(ctl_meter51, OutputChannels);
    view.Declare(ctl_slider1, OutputStrips);
    view.Declare(Text3, OutputStrips, {.Colour = WindowBackground});
    view.Declare(Command3, OutputStrips);
    view.Declare(Command4, OutputStrips);
    view.Declare(Text6, OutputStrips, {.Colour = WindowBackground});
    view.Declare(Shape1, OutputStrips, {.Colour = InactiveColour});
    view.Declare(Shape2, OutputStrips, {.Colour = InactiveColour});
    view.Declare(Shape5, OutputStrips, {.Colour = InactiveColour});
    view.Declare(Label4, SpeakerOutputs);
    view.Declare(Combo3, SpeakerOutputs, {.Colour = WindowBackground});
    view.Declare(Text5, SpeakerOutputs, {.Colour = WindowBackground});
    view.Declare(Command8, SpeakerOutputs);
    view.Declare(Command9, SpeakerOutputs);
    view.Declare(Command10, SpeakerOutputs);
    view.Declare(Shape4, SpeakerOutputs, {.Colour = InactiveColour});
    view.Declare(Image2, BeepAreas, {.Visible = false});
    view.Declare({Combo2, 0});
    view.Declare({Combo4, 0});
    view.Declare(Command11, 2);
    view.Declare({Shape3, 0}, {.Colour = InactiveColour});
    view.Declare({Shape10, 0}, {.Colour = InactiveColour});
    view.Declare({Command2, 0});
    view.Declare({MenuOnLine, 0});
    view.Declare({MenuOffLine, 0});
}

RgbColour OnOrFace(Boolean on)
{
    return isTrue(on) ? OnColour : ButtonFaceColour;
}

RgbColour RedOrFace(Boolean on)
{
    return isTrue(on) ? LockOnColour : ButtonFaceColour;
}

QString TrimmedName(const NameText& name, CodePage page)
{
    return FromCodePage(QByteArrayView(name.data(), static_cast<qsizetype>(name.size())), page).trimmed();
}

void Toggle(Boolean& flag)
{
    flag = isTrue(flag) ? False : True;
}

// Channels 0 and 1 accept entries 0 to 3, the others 0 to 2; RefLevelClick ignores anything
// beyond.
int RefLevelEntries(int channel)
{
    return channel <= 1 ? RefLevelEntriesWide : RefLevelEntriesNarrow;
}

} // namespace

// image_ refers to the session's own image, so edits change the stored parameters directly and the
// session must outlive the screen.
OutputScreen::OutputScreen(LinkSession& session) : session_(session), image_(session.Store.Image)
{
    DeclareOutputControls(view_);
}

RenewContext OutputScreen::Context()
{
    return RenewContext{image_, session_.Replies, ScreenOutput, view_};
}

OutputChannel& OutputScreen::Channel(int channel)
{
    return image_.OutputBlock.Channel.at(static_cast<std::size_t>(channel));
}

SpeakerOut& OutputScreen::Speaker(int speaker)
{
    return image_.OutputBlock.Speaker.at(static_cast<std::size_t>(speaker));
}

void OutputScreen::Load()
{
    image_.SystemStatus.CurrentScreen = ScreenOutput;
    Redraw();
}

void OutputScreen::Redraw()
{
    // RenewOutputDisplay passes stored values through SpeakerModeClick, SelectorClick and
    // DelayUnitClick, which end in CommitEdit; outside the hold they would count as user edits.
    DrawWithWriteHold(session_.Link.State(), [this] { RenewOutputDisplay(); });
}

// Maps the focus code by bands: the band picks the control array, the offset its entry. Code 23
// gives entry 3 of ctl_slider1 in the active fader mode and of Combo1 otherwise. Codes in no band,
// such as 28, give nothing.
std::optional<ControlRef> OutputScreen::FocusTarget() const
{
    const Integer f = image_.SystemStatus.OutputEditorFocus;
    std::optional<ControlRef> target;
    if (f >= 0 && f <= 9)
        target = ControlRef{Combo1, f};
    else if (f >= 10 && f <= 11)
        target = ControlRef{Text5, f - 10};
    else if (f >= 12 && f <= 19)
        target = ControlRef{Text6, f - 12};
    else if (f >= 20 && f <= 27)
        target = ControlRef{image_.SystemStatus.FaderMode == FaderModeActive ? ctl_slider1 : Combo1, f - 20};
    else if (f >= 30 && f <= 39)
        target = ControlRef{Command5, f - 30};
    // Text5 entry 1 is disabled in 70V LINE, so code 11 gives nothing there.
    if (target && !view_.At(*target).Enabled)
        return std::nullopt;
    return target;
}

void OutputScreen::RenewOutputDisplay()
{
    if (session_.OnLine())
        view_.SetEnabled({Command11, 0}, true);
    else
        ResetMeters(session_.Replies.PresentLevelIn, session_.Replies.PresentLevelOut, 0);
    // The calls below colour these buttons from the image, so this reset has to come first.
    for (int i = 0; i < OutputStrips; ++i) {
        view_.SetColour({Command3, i}, ButtonFaceColour);
        view_.SetColour({Command4, i}, ButtonFaceColour);
    }
    for (int i = 0; i < OutputChannels; ++i)
        view_.SetColour({Command5, i}, ButtonFaceColour);
    for (int k = 0; k < 2; ++k) {
        view_.SetColour({Command10, k}, ButtonFaceColour);
        view_.SetColour({Command11, k}, ButtonFaceColour);
    }
    RenewOnLineMarks(view_, session_.OnLine());
    view_.SetColour({Command2, 0}, RedOrFace(image_.SystemStatus.PanelLockFlag));
    for (int i = 0; i < OutputChannels; ++i)
        RenewChannel(i);

    // A mode, selector or unit that no list entry holds (a damaged file) shows
    // no entry and is kept; it is drawn as the first entry.
    const Integer mode = image_.OutputBlock.SpeakerMode;
    // The click handler stores the same number again and calls RenewSpeakerMode itself; the other
    // branch has to call it.
    if (mode >= 0 && mode < SpeakerModes) {
        SpeakerModeClick(mode);
    } else {
        view_.SetSelected({Combo2, 0}, -1);
        RenewSpeakerMode();
    }
    for (int s = 0; s < SpeakerOutputs; ++s)
        RenewSpeaker(s);
    RenewContext to = Context();
    RenewButtonColor(to, 42, 0, 0);
    const Integer unit = image_.OutputBlock.DelayUnit;
    if (unit >= 0 && unit < DelayUnits) {
        DelayUnitClick(unit);
    } else {
        view_.SetSelected({Combo4, 0}, -1);
        RenewDelayTexts();
    }
    RenewFaderMode();
    for (int i = 0; i < OutputStrips; ++i) {
        RenewButtonColor(to, 44, i, i);
        view_.SetLevel({ctl_slider1, i}, Channel(i).Fader);
    }
    image_.SystemStatus.CurrentScreen = ScreenOutput;
}

void OutputScreen::RenewChannel(int channel)
{
    const OutputChannel& output = Channel(channel);
    RenewContext to = Context();
    // Channels from OutputStrips up have no equaliser, delay, trim or lamps, and the strip
    // controls hold no entry for them.
    if (channel < OutputStrips) {
        view_.SetColour({Command3, channel}, OnOrFace(output.Switch[SwOutPEQ]));
        view_.SetColour({Command4, channel}, OnOrFace(output.Switch[SwDelay]));
        view_.SetCaption({Text3, channel}, QString::number(output.Trim) + TrimUnit);
        RenewLevelMarker(to, 40, channel, channel);
        RenewButtonColor(to, 40, channel, channel);
        RenewButtonColor(to, 41, channel, channel);
    }
    view_.SetCaption({Label1, channel},
                     TrimmedName(output.Name, CodePageForLanguage(image_.SystemStatus.LanguageCode)));
    RenewRefLevel(channel);
    RenewStepDisplay(to, 40, channel, channel);
    view_.SetColour({Command5, channel}, RedOrFace(Channel(channel).Switch[SwOutMuting]));
}

void OutputScreen::RenewSpeaker(int speaker)
{
    const SpeakerOut& out = Speaker(speaker);
    view_.SetCaption({Label4, speaker},
                     TrimmedName(out.Name, CodePageForLanguage(image_.SystemStatus.LanguageCode)));
    RenewContext to = Context();
    RenewButtonColor(to, 43, speaker, speaker);
    RenewSwitchColor(to, 41, speaker, speaker);
    if (out.Selector >= 0 && out.Selector < OutputChannels) {
        SelectorClick(speaker, out.Selector);
    } else {
        view_.SetSelected({Combo3, speaker}, -1);
    }
    view_.SetCaption({Text5, speaker}, AttenuationText(out.Att));
}

void OutputScreen::RenewSpeakerMode()
{
    // In 70V LINE the amplifier drives speaker output 1 only; speaker 2 keeps
    // its settings but shows none of them as active.
    const bool seventyVolt = image_.OutputBlock.SpeakerMode == SeventyVoltLine;
    // Entry 1 is the second speaker. Its state is written both ways, so leaving 70V LINE enables
    // the controls again, and an unknown mode counts as not 70V.
    for (ControlArray array : {Label4, Combo3, Text5, Command8, Command9, Command10})
        view_.SetEnabled({array, 1}, !seventyVolt);
    view_.SetColour({Combo3, 1}, seventyVolt ? InactiveColour : WindowBackground);
    view_.SetColour({Text5, 1}, seventyVolt ? InactiveColour : WindowBackground);
    RenewContext to = Context();
    RenewSwitchColor(to, 41, 1, 1);
    for (int area = 0; area < BeepAreas; ++area)
        view_.SetVisible({Image2, area}, seventyVolt);
}

void OutputScreen::RenewDelayTexts()
{
    const Integer unit = image_.OutputBlock.DelayUnit;
    // The stored column and the suffix use the same fallback, so an unknown unit shows the
    // millisecond value with ms.
    const auto shown = static_cast<std::size_t>(ShownDelayUnit(unit));
    for (int i = 0; i < OutputStrips; ++i)
        view_.SetCaption({Text6, i}, DelayText(unit, Channel(i).Delay[shown]));
}

void OutputScreen::RenewFaderMode()
{
    const bool active = image_.SystemStatus.FaderMode == FaderModeActive;
    RenewContext to = Context();
    RenewSwitchColor(to, 42, 2, 2);
    for (int i = 0; i < OutputStrips; ++i)
        view_.SetFaderMode({ctl_slider1, i}, active);
}

// Redraws lamps and mutes where image and shadow differ, and renews meters, level markers and the
// fader mode on each call. Trims, faders, delays and selectors are not taken over here, so a
// status reply leaves the user's edits of them alone.
void OutputScreen::RefreshFromStatus()
{
    const OutputBlock& device = session_.Store.DeviceShadow.OutputBlock;
    OutputBlock& outputs = image_.OutputBlock;
    RenewContext to = Context();
    for (int c = 0; c < OutputChannels; ++c) {
        const auto k = static_cast<std::size_t>(c);
        RenewStepDisplay(to, 40, c, c);
        if (c < OutputStrips)
            RenewLevelMarker(to, 40, c, c);
        for (int lamp = 0; lamp < 2; ++lamp)
            if (outputs.Channel[k].State[static_cast<std::size_t>(lamp)]
                != device.Channel[k].State[static_cast<std::size_t>(lamp)])
                RenewButtonColor(to, static_cast<Integer>(40 + lamp), c, c);
        // A mute changed on the device arrives in the shadow; the screen takes it over.
        Boolean& muting = outputs.Channel[k].Switch[SwOutMuting];
        if (muting != device.Channel[k].Switch[SwOutMuting]) {
            // The image has to take the new mute before RenewSwitchColor, which draws from the
            // image in its context.
            muting = device.Channel[k].Switch[SwOutMuting];
            RenewSwitchColor(to, 40, c, c);
        }
    }
    if (outputs.State != device.State)
        RenewButtonColor(to, 42, 0, 0);
    for (int s = 0; s < SpeakerOutputs; ++s) {
        const auto k = static_cast<std::size_t>(s);
        if (outputs.Speaker[k].State != device.Speaker[k].State)
            RenewButtonColor(to, 43, s, s);
        if (outputs.Speaker[k].Muting != device.Speaker[k].Muting) {
            outputs.Speaker[k].Muting = device.Speaker[k].Muting;
            RenewSwitchColor(to, 41, s, s);
        }
    }
    RenewFaderMode();
}

// Works out both lamps of a strip. A fader at off or a mute lights the off lamp and keeps the
// other dark; otherwise the other lights when the fader is strictly above the trim. Unmuted, trim
// -20 with fader -10 lights it, and both at -10 do not. It writes State only, so the caller has to
// redraw.
void OutputScreen::ApplyLampRule(int strip)
{
    OutputChannel& output = Channel(strip);
    const bool off = output.Fader == FaderOff || isTrue(output.Switch[SwOutMuting]);
    output.State[OutChannelOff] = off ? True : False;
    output.State[OutLevelAboveTrim] = !off && output.Trim < output.Fader ? True : False;
}

void OutputScreen::RenewStripLamps(int strip)
{
    RenewContext to = Context();
    RenewButtonColor(to, 41, strip, strip);
    RenewButtonColor(to, 40, strip, strip);
}

// A level the device reported between or beyond the list's entries selects
// none of them and stays as it is held.
void OutputScreen::RenewRefLevel(int channel)
{
    view_.SetSelected({Combo1, channel}, RefLevelEntry(static_cast<Integer>(channel), Channel(channel).RefLevel));
}

void OutputScreen::RefLevelClick(int channel, int entry)
{
    if (entry < 0 || entry >= RefLevelEntries(channel))
        return;
    Channel(channel).RefLevel = RefLevelConvert(1, static_cast<Integer>(channel), static_cast<Integer>(entry), 0);
    view_.SetSelected({Combo1, channel}, entry);
    session_.CommitEdit(DirtyOutput);
}

void OutputScreen::EqClick(int strip)
{
    Boolean& eq = Channel(strip).Switch[SwOutPEQ];
    Toggle(eq);
    view_.SetColour({Command3, strip}, OnOrFace(eq));
    session_.CommitEdit(DirtyOutput);
}

void OutputScreen::DelaySwitchClick(int strip)
{
    Boolean& delay = Channel(strip).Switch[SwDelay];
    Toggle(delay);
    view_.SetColour({Command4, strip}, OnOrFace(delay));
    session_.CommitEdit(DirtyOutput);
}

// A mute goes out through CommitMute with its kind and channel, not as a DirtyOutput edit. Off
// line it can change both lamps, so they are worked out here.
void OutputScreen::MutingClick(int channel)
{
    Boolean& muting = Channel(channel).Switch[SwOutMuting];
    Toggle(muting);
    view_.SetColour({Command5, channel}, RedOrFace(muting));
    // On line the device reports the lamps; RECOUT 1 and 2 have none.
    if (channel < OutputStrips && !session_.OnLine()) {
        ApplyLampRule(channel);
        RenewStripLamps(channel);
    }
    session_.CommitMute(MuteKind::Output, channel);
}

// Nothing is stored unless textRangeSet accepts the box. The unit is removed before the conversion
// because toInt gives 0 for text such as -12dB.
void OutputScreen::TrimCommit(int strip, TextBox& box)
{
    const ValueRange range = Ranges().OutputTrim;
    if (!textRangeSet(session_.Box, TrimUnit, range.Highest, range.Lowest, box))
        return;
    OutputChannel& output = Channel(strip);
    output.Trim = static_cast<Integer>(StrRemove(box.Text(), TrimUnit).toInt());
    // The lamps show it at the next redraw.
    if (!session_.OnLine())
        output.State[OutLevelAboveTrim] = output.Trim < output.Fader ? True : False;
    view_.SetCaption({Text3, strip}, box.Text());
    textSelectAll(box);
    session_.CommitEdit(DirtyOutput);
}

// A step that would leave the range is not stored: at the highest trim, delta 1 leaves it as it
// is. Caption, lamps and commit still run.
void OutputScreen::TrimStep(int strip, int delta)
{
    OutputChannel& output = Channel(strip);
    const int trim = output.Trim + delta;
    if (Ranges().OutputTrim.Holds(trim))
        output.Trim = static_cast<Integer>(trim);
    view_.SetCaption({Text3, strip}, QString::number(output.Trim) + TrimUnit);
    RenewContext to = Context();
    if (!session_.OnLine()) {
        ApplyLampRule(strip);
        RenewButtonColor(to, 41, strip, strip);
    }
    RenewButtonColor(to, 40, strip, strip);
    session_.CommitEdit(DirtyOutput);
}

// A fader released where it already stands ends here without a commit. A new level is stored
// before the lamp rule, which reads it from the image.
void OutputScreen::FaderRelease(int strip, Single level)
{
    OutputChannel& output = Channel(strip);
    if (level == output.Fader)
        return;
    output.Fader = level;
    view_.SetLevel({ctl_slider1, strip}, level);
    if (!session_.OnLine()) {
        ApplyLampRule(strip);
        RenewStripLamps(strip);
    }
    session_.CommitEdit(DirtyOutput);
}

// Changes which stored column is shown, not the delays: each strip holds its delay in three units,
// so the texts are simply redrawn.
void OutputScreen::DelayUnitClick(int entry)
{
    if (entry < 0 || entry >= DelayUnits)
        return;
    image_.OutputBlock.DelayUnit = static_cast<Integer>(entry);
    view_.SetSelected({Combo4, 0}, entry);
    RenewDelayTexts();
    session_.CommitEdit(DirtyOutput);
}

// The text must match an entry of the grid for the unit shown. step receives its index, counted
// from the longest delay as DelayStep expects, and all three unit values are replaced together so
// that they stay on one step.
void OutputScreen::DelayCommit(int strip, TextBox& box)
{
    const Integer unit = image_.OutputBlock.DelayUnit;
    Integer step = 0;
    if (!textListMatch(session_.Box, DelayUnitText(unit), box, DelayGrid(unit), step))
        return;
    Channel(strip).Delay = DelayStep(step);
    view_.SetCaption({Text6, strip}, box.Text());
    textSelectAll(box);
    session_.CommitEdit(DirtyOutput);
}

// Moves from the value in the unit shown, then replaces all three. The caption takes the grid's
// own text, and value gives an empty string if the list holds no such entry.
void OutputScreen::DelaySpin(int strip, bool up)
{
    const Integer unit = image_.OutputBlock.DelayUnit;
    OutputChannel& output = Channel(strip);
    const int step = DelayStepMoved(unit, output.Delay[static_cast<std::size_t>(ShownDelayUnit(unit))], up);
    output.Delay = DelayStep(step);
    view_.SetCaption({Text6, strip}, DelayGrid(unit).value(step) + DelayUnitText(unit));
    session_.CommitEdit(DirtyOutput);
}

void OutputScreen::SpeakerModeClick(int entry)
{
    if (entry < 0 || entry >= SpeakerModes)
        return;
    image_.OutputBlock.SpeakerMode = static_cast<Integer>(entry);
    view_.SetSelected({Combo2, 0}, entry);
    RenewSpeakerMode();
    session_.CommitEdit(DirtyOutput);
}

void OutputScreen::SelectorClick(int speaker, int entry)
{
    if (entry < 0 || entry >= OutputChannels)
        return;
    Speaker(speaker).Selector = static_cast<Integer>(entry);
    view_.SetSelected({Combo3, speaker}, entry);
    session_.CommitEdit(DirtyOutput);
}

// The box must match a step before anything is stored; oodB then becomes 99 and 12dB becomes 12.
void OutputScreen::AttCommit(int speaker, TextBox& box)
{
    if (!textListMatchOo(session_.Box, TrimUnit, box, AttenuationSteps()))
        return;
    Speaker(speaker).Att = AttenuationOfText(box.Text());
    view_.SetCaption({Text5, speaker}, box.Text());
    textSelectAll(box);
    session_.CommitEdit(DirtyOutput);
}

// Works from the stored attenuation, not the box text. From 30, more gives infinite; from
// infinite, less gives 30.
void OutputScreen::AttStep(int speaker, bool more)
{
    SpeakerOut& out = Speaker(speaker);
    out.Att = more ? AttenuationMoreStep(out.Att) : AttenuationLessStep(out.Att);
    view_.SetCaption({Text5, speaker}, AttenuationText(out.Att));
    session_.CommitEdit(DirtyOutput);
}

// Puts oodB back in the box when the stored attenuation is infinite, replacing whatever text it
// holds. It neither changes the image nor commits.
void OutputScreen::AttLessMouseDown(int speaker, TextBox& box)
{
    if (Speaker(speaker).Att == InfiniteAttenuation)
        box.SetText(AttenuationText(InfiniteAttenuation));
}

// Switches element 0 of Muting only, whereas a status refresh copies the whole group.
void OutputScreen::SpeakerMutingClick(int speaker)
{
    Boolean& muting = Speaker(speaker).Muting[0];
    Toggle(muting);
    view_.SetColour({Command10, speaker}, RedOrFace(muting));
    session_.CommitMute(MuteKind::Speaker, speaker);
}

// Up from speaker 0 goes to the last Combo1 entry, and up from speaker 1 to speaker 0. Down from
// speaker 1 wraps to the first Combo1 entry; down from speaker 0 gives nothing while the second
// box is disabled, as in 70V LINE.
std::optional<ControlRef> OutputScreen::AttPageTarget(int speaker, bool pageUp) const
{
    if (pageUp)
        return speaker == 0 ? ControlRef{Combo1, OutputChannels - 1} : ControlRef{Text5, 0};
    if (speaker == 1)
        return ControlRef{Combo1, 0};
    if (!view_.At(Text5, 1).Enabled)
        return std::nullopt;
    return ControlRef{Text5, 1};
}

// When ChangeFaderMode returns false, nothing is redrawn or committed. Otherwise RenewFaderMode
// reads the mode back from the image, and the commit uses DirtyLock, not DirtyOutput.
void OutputScreen::FaderModeClick(int mode)
{
    if (!ChangeFaderMode(session_, static_cast<Integer>(mode)))
        return;
    RenewFaderMode();
    session_.CommitEdit(DirtyLock);
}

// Remembers the strip without a commit; an index outside the strips leaves the former choice.
void OutputScreen::StoreSetupChannel(int strip)
{
    if (strip < 0 || strip >= OutputStrips)
        return;
    image_.SystemStatus.OutputEqChannel = static_cast<Integer>(strip);
}

} // namespace kdm
