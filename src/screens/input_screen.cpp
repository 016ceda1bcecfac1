/*
 * Keeps the eight input strips in step between the parameter image, the device shadow and the view
 * state. A full redraw paints strip by strip and then applies the fader mode and the wireless and
 * automix locks; a status reply repaints lamps, mutes and locks only where image and shadow
 * differ. Edits check their index, change the image, renew their own control and commit through
 * the session. Strip 7 is split: its name and trim belong to the sub-source that Line4Select
 * picks, while its fader, gain limit, mute and switches stay in its own record.
 */
#include "screens/input_screen.h"

#include "app/option_lists.h"
#include "app/text_checks.h"
#include "link/going_off_line.h"
#include "model/value_ranges.h"
#include "platform/code_page.h"
#include "platform/string_list_target.h"
#include "screens/fader_mode.h"

#include <cmath>

namespace kdm {

namespace {

using enum ControlArray;

constexpr int SubSources = 6; // LINE 4A..4F
constexpr int Mics = 6;
constexpr int WirelessMics = 2;
constexpr int CompChoices = 4; // OFF, SOFT, MID, HARD
// Serves both as the position of an unreported marker and as the fader value that counts as off.
// The number is exact as a Single, so comparing for equality works.
constexpr Integer MinusInfinity = -99;
constexpr double FirstMicAutoMixFirmware = 1.2;
constexpr RgbColour WindowBackground{255, 255, 255};
const QString SensitivityUnit = QStringLiteral("dBu");
const QString GainLimitUnit = QStringLiteral("dB");

// Takes a record index, not a strip number. For strip 7 that is the record of the sub-source, as
// TrimChannel returns it.
ValueRange RangeOf(const InputChannel& input, int channel)
{
    return SensitivityEntryRange(channel, isTrue(input.State[LineMode]));
}

// The range a typed number is clamped to: the screen's, except that a value
// held beyond it (one the device reported) stays while the box still reads
// it, so that entering the box again changes nothing.
ValueRange TypedRange(const TextBox& box, const QString& unit, Integer held, ValueRange entry)
{
    // The unit is removed before the text is read as a number. A held 12 is matched by 12 and also
    // by 12.7, which truncates to 12; the range then shrinks to 12 alone. Any other number gets
    // the normal entry range.
    const std::optional<double> typed = EntryNumber(StrRemove(box.Text(), unit));
    if (typed && std::trunc(*typed) == held)
        return {held, held};
    return entry;
}

RgbColour OnOrFace(Boolean on)
{
    return isTrue(on) ? OnColour : ButtonFaceColour;
}

RgbColour WindowOrGrey(bool enabled)
{
    return enabled ? WindowBackground : InactiveColour;
}

QString TrimmedName(const NameText& name, CodePage page)
{
    return FromCodePage(QByteArrayView(name.data(), static_cast<qsizetype>(name.size())), page).trimmed();
}

// A text the entry checks have written back: the number before its unit.
Integer EnteredNumber(const TextBox& box, const QString& unit)
{
    // Call this only after textRangeSet has accepted the box, because toInt gives 0 for a text
    // that is not a whole number.
    return static_cast<Integer>(StrRemove(box.Text(), unit).toInt());
}

void DeclareInputControls(ViewState& view)
{
    const ControlState box{.Colour = WindowBackground};
    view.Declare(Label1, InputStrips);
    view.Declare(Text2, InputStrips, box);
    view.Declare(Text3, InputStrips, box);
    for (const ControlArray buttons : {Command3, Command4, Command7, Command8, Command9, Command10, Command12})
        view.Declare(buttons, InputStrips);
    view.Declare(Command5, Mics);
    view.Declare(Command6, Mics);
    view.Declare(Command13, SubSources);
    view.Declare(Command14, 2);
    view.Declare({Command2, 0});
    view.Declare(Combo1, InputCompLists, box);
    // A new screen's markers stand at minus infinity until the device reports.
    view.Declare(ctl_slider1, InputStrips, {.Marker = MinusInfinity, .Level = MinusInfinity});
    view.Declare(ctl_meter51, Mics);
    view.Declare({ctl_meter61, 0});
    view.Declare({ctl_meter71, 0});
    view.Declare(Shape1, Mics, {.Colour = InactiveColour});
    view.Declare(Shape2, WirelessMics, {.Colour = InactiveColour});
    // Declared singly because these two lamps are addressed by their strip numbers, not from 0.
    view.Declare({Shape5, MIC5}, {.Colour = InactiveColour});
    view.Declare({Shape5, MIC6}, {.Colour = InactiveColour});
    view.Declare(Shape3, InputStrips, {.Colour = InactiveColour});
    view.Declare(Shape4, InputStrips, {.Colour = InactiveColour});
    view.Declare(Image2, WirelessMics, {.Visible = false});
    view.Declare({Shape10, 0}, {.Colour = InactiveColour});
    view.Declare({MenuOnLine, 0});
    view.Declare({MenuOffLine, 0});
}

} // namespace

InputScreen::InputScreen(LinkSession& session) : session_(session), image_(session.Store.Image)
{
    DeclareInputControls(view_);
}

RenewContext InputScreen::Context()
{
    return RenewContext{image_, session_.Replies, ScreenInput, view_};
}

// Guards every sum of LINE4A and the selection in this class: -1 and anything from 6 upwards count
// as no sub-source.
bool InputScreen::HasSubSource() const
{
    const Integer select = image_.InputBlock.Line4Select;
    return select >= 0 && select < SubSources;
}

// Translates the strip on the screen into the record that holds its sensitivity. Strips 0 to 6 are
// their own record; strip 7 with selection 2 gives LINE4A + 2. Callers have to treat an empty
// result as "nothing to edit".
std::optional<int> InputScreen::TrimChannel(int strip) const
{
    if (strip < 0 || strip >= InputStrips)
        return std::nullopt;
    if (strip < LineFourStrip)
        return strip;
    // Without a sub-source (or with one a damaged file names) LINE 4 has no trim.
    if (!HasSubSource())
        return std::nullopt;
    return LINE4A + image_.InputBlock.Line4Select;
}

std::optional<ControlRef> InputScreen::Load()
{
    LinkState& link = session_.Link.State();
    link.WriteHold = True;
    image_.SystemStatus.CurrentScreen = ScreenInput;
    std::optional<ControlRef> focus;
    try {
        RenewInputDisplay();
        // Must come after the redraw, because FocusTarget reads the enabled flags that the redraw
        // has just set.
        focus = FocusTarget();
    } catch (...) {
        // Released before the exception travels on; otherwise a failed drawing would leave the
        // hold set.
        link.WriteHold = False;
        throw;
    }
    link.WriteHold = False;
    return focus;
}

std::optional<ControlRef> InputScreen::FocusTarget() const
{
    // The tens of the code choose the kind of control and the units the strip: 12 is the
    // compressor list of strip 2 and 33 the mute button of strip 3. Codes from 20 lead to the
    // fader in ACTIVE mode and to the trim box otherwise.
    const Integer code = image_.SystemStatus.InputEditorFocus;
    const auto wireless = [this](int mic) {
        return isTrue(image_.InputBlock.Channel[static_cast<std::size_t>(mic)].State[InStateLampGreen]);
    };
    std::optional<ControlRef> target;
    // The first match wins, so the order matters. A wireless MIC 1 or MIC 2 is caught before its
    // locked trim box could be chosen. Without a sub-source, codes 1 to 7 go to the first
    // sub-source button, while code 0 still reaches its trim box. A compressor code finds no
    // target while automix is on.
    if (code == 0 && wireless(0))
        target = ControlRef{Command12, 0};
    else if (code == 1 && wireless(1))
        target = ControlRef{Command12, 1};
    else if (code >= 1 && code <= 7 && !HasSubSource())
        target = ControlRef{Command13, 0};
    else if (code >= 0 && code <= 7)
        target = ControlRef{Text2, code};
    else if (code >= 10 && code <= 15 && !isTrue(image_.AmxRecord.AutoMixOn))
        target = ControlRef{Combo1, code - 10};
    else if (code >= 20 && code <= 27)
        target = ControlRef{image_.SystemStatus.FaderMode == 1 ? ctl_slider1 : Text2, code - 20};
    else if (code >= 30 && code <= 37)
        target = ControlRef{Command8, code - 30};
    // A wireless trim or LINE 4's trim without a sub-source cannot take the focus.
    if (target && !view_.At(*target).Enabled)
        return std::nullopt;
    return target;
}

void InputScreen::RenewInputDisplay()
{
    // Off line no reply brings new levels, so the last ones received would otherwise stay on the
    // meters.
    if (!session_.OnLine())
        ResetMeters(session_.Replies.PresentLevelIn, session_.Replies.PresentLevelOut, 0);
    StringListTarget compEntries;
    // Only the result counts and the entries are dropped. Any result but 1 ends the redraw before
    // a control has been touched.
    if (SetComboList(QStringLiteral("COMP"), compEntries) != 1)
        return;
    RenewConnection();
    view_.SetColour({Command2, 0}, LockButtonColour(image_.SystemStatus.PanelLockFlag));
    // The strips come first because the wireless pass further down then settles whether the trims
    // of MIC 1 and MIC 2 can be used.
    for (int strip = 0; strip < InputStrips; ++strip)
        RenewStrip(strip);
    RenewFaderMode();
    RenewFaderLevels();
    for (int mic = 0; mic < WirelessMics; ++mic)
        RenewWireless(mic);
    RenewCompLists();
    image_.SystemStatus.CurrentScreen = ScreenInput;
}

void InputScreen::RenewConnection()
{
    const bool onLine = session_.OnLine();
    view_.SetColour({Shape10, 0}, onLine ? OnColour : InactiveColour);
    view_.SetChecked({MenuOnLine, 0}, onLine);
    view_.SetChecked({MenuOffLine, 0}, !onLine);
}

void InputScreen::RenewStrip(int strip)
{
    const auto s = static_cast<std::size_t>(strip);
    const InputChannel& input = image_.InputBlock.Channel[s];
    RenewContext to = Context();
    if (strip == LineFourStrip) {
        RenewLineFourSource();
    } else {
        view_.SetCaption({Label1, strip},
                         TrimmedName(input.Name, CodePageForLanguage(image_.SystemStatus.LanguageCode)));
        view_.SetCaption({Text2, strip}, QString::number(input.Sensitivity) + SensitivityUnit);
    }
    // Codes 10 to 14 stand for the same lamps, under the same strip conditions, as the hasLamp
    // table in RefreshFromStatus. Change both together.
    if (strip < 4)
        RenewButtonColor(to, 10, strip, strip);
    if (strip < WirelessMics)
        RenewButtonColor(to, 11, strip, strip);
    if (strip == MIC5 || strip == MIC6)
        RenewButtonColor(to, 12, strip, strip);
    RenewButtonColor(to, 13, strip, strip);
    RenewButtonColor(to, 14, strip, strip);
    if (strip < Mics) {
        view_.SetColour({Command5, strip}, OnOrFace(input.Switch[SwLCF]));
        view_.SetColour({Command6, strip}, OnOrFace(input.Switch[SwFR]));
    }
    view_.SetColour({Command7, strip}, OnOrFace(input.Switch[SwPEQ]));
    view_.SetColour({Command8, strip}, isTrue(input.Switch[SwMuting]) ? LockOnColour : ButtonFaceColour);
    view_.SetColour({Command9, strip}, ButtonFaceColour);
    view_.SetColour({Command10, strip}, ButtonFaceColour);
    // Comes after the sensitivity has been written above, because a value that has to move
    // replaces that text.
    if (strip == MIC5 || strip == MIC6)
        AlignLineMode(strip);
    // The gain limit is read from the strip's own record for strip 7 too, unlike the sensitivity.
    view_.SetCaption({Text3, strip}, QString::number(input.Trim) + GainLimitUnit);
    if (strip < InputCompLists) {
        // A choice from a damaged file selects no entry rather than a wrong one.
        const bool known = input.Comp >= 0 && input.Comp < CompChoices;
        view_.SetValue({Combo1, strip}, 0, known ? input.Comp : Integer{-1});
    }
    RenewStepDisplay(to, 10, strip, strip);
}

// Strip 7: the name and sensitivity of the selected sub-source, its six
// buttons, and whether its trim can be edited at all.
void InputScreen::RenewLineFourSource()
{
    const bool selected = HasSubSource();
    const Integer select = image_.InputBlock.Line4Select;
    // With no sub-source the box keeps showing LINE 3's record, greyed out.
    const InputChannel& shown = image_.InputBlock.Channel[static_cast<std::size_t>(selected ? LINE4A + select : LINE3)];
    view_.SetCaption({Label1, LineFourStrip},
                     selected ? TrimmedName(shown.Name, CodePageForLanguage(image_.SystemStatus.LanguageCode))
                              : QString(8, QChar(u' ')));
    view_.SetCaption({Text2, LineFourStrip}, QString::number(shown.Sensitivity) + SensitivityUnit);
    view_.SetSubject({Text2, LineFourStrip}, select);
    view_.SetEnabled({Text2, LineFourStrip}, selected);
    view_.SetColour({Text2, LineFourStrip}, WindowOrGrey(selected));
    // These two buttons are locked together with the trim box, here as in RenewWireless.
    view_.SetEnabled({Command3, LineFourStrip}, selected);
    view_.SetEnabled({Command4, LineFourStrip}, selected);
    RenewContext to = Context();
    RenewSwitchColor(to, 10, select, 0);
}

// A wireless microphone's receiver sets its level: the trim only beeps.
void InputScreen::RenewWireless(int strip)
{
    const bool wireless = isTrue(image_.InputBlock.Channel[static_cast<std::size_t>(strip)].State[InStateLampGreen]);
    // Both states are written out in full, so a microphone that stops being wireless gets its trim
    // back through the same call.
    view_.SetEnabled({Text2, strip}, !wireless);
    view_.SetColour({Text2, strip}, WindowOrGrey(!wireless));
    view_.SetEnabled({Command3, strip}, !wireless);
    view_.SetEnabled({Command4, strip}, !wireless);
    view_.SetVisible({Image2, strip}, wireless);
}

void InputScreen::RenewCompLists()
{
    const bool autoMix = isTrue(image_.AmxRecord.AutoMixOn);
    // Before firmware 1.2 the device cannot leave a microphone out of automix.
    const bool oldAutoMix = session_.OnLine() && session_.FirmwareVersion() < FirstMicAutoMixFirmware;
    // Both bytes matter only while automix is on. A list is then usable if the edit bit is set and
    // the microphone's own bit in byte 11 is clear: with 0x05 there, MIC 1 and MIC 3 are locked
    // and the other four stay open. With automix off all six lists are usable.
    const bool edit = (image_.AutoMixData[10] & 0x08) != 0;
    for (int mic = 0; mic < InputCompLists; ++mic) {
        const bool mixed = (image_.AutoMixData[11] & (1 << mic)) != 0;
        const bool usable = !autoMix || (!oldAutoMix && edit && !mixed);
        view_.SetEnabled({Combo1, mic}, usable);
        view_.SetColour({Combo1, mic}, WindowOrGrey(usable));
    }
}

void InputScreen::RenewFaderMode()
{
    RenewContext to = Context();
    RenewSwitchColor(to, 12, 0, 0);
    const bool active = image_.SystemStatus.FaderMode == FaderModeActive;
    for (int strip = 0; strip < InputStrips; ++strip)
        view_.SetFaderMode({ctl_slider1, strip}, active);
}

void InputScreen::RenewFaderLevels()
{
    for (int strip = 0; strip < InputStrips; ++strip)
        view_.SetLevel({ctl_slider1, strip}, image_.InputBlock.Channel[static_cast<std::size_t>(strip)].Fader);
}

// MIC 5/6: a sensitivity left in the range of the other use moves into the
// range of the use in force. The device made the same move, so the shadow
// takes it too and nothing is sent.
void InputScreen::AlignLineMode(int strip)
{
    const auto s = static_cast<std::size_t>(strip);
    InputChannel& input = image_.InputBlock.Channel[s];
    // A false result means the sensitivity already suits the use in force, so the text on the
    // screen stays as it is.
    if (!MoveSensitivityIntoUse(strip, isTrue(input.State[LineMode]), input.Sensitivity))
        return;
    session_.Store.DeviceShadow.InputBlock.Channel[s].Sensitivity = input.Sensitivity;
    view_.SetCaption({Text2, strip}, QString::number(input.Sensitivity) + SensitivityUnit);
}

void InputScreen::RefreshFromStatus()
{
    InputBlock& inputs = image_.InputBlock;
    // The shadow holds what the device reported and the image what the screen works with. A
    // difference between the two is what triggers most of the repainting below.
    const InputBlock& device = session_.Store.DeviceShadow.InputBlock;
    RenewContext to = Context();
    for (int strip = 0; strip < InputStrips; ++strip) {
        const auto s = static_cast<std::size_t>(strip);
        InputChannel& input = inputs.Channel[s];
        const InputChannel& reported = device.Channel[s];
        // Step display and level marker are renewed on every reply, without any comparison.
        RenewStepDisplay(to, 10, strip, strip);
        RenewLevelMarker(to, 10, strip, strip);
        // Only the lamps the strip has: +48V on MIC 1-4, RF on MIC 1/2, +48V
        // and LINE on MIC 5/6, OVER GAIN and minus infinity everywhere.
        const bool hasLamp[5] = {strip < 4, strip < WirelessMics, strip == MIC5 || strip == MIC6, true, true};
        for (int k = 0; k < 5; ++k)
            if (hasLamp[k] && input.State[static_cast<std::size_t>(k)] != reported.State[static_cast<std::size_t>(k)])
                RenewButtonColor(to, static_cast<Integer>(10 + k), strip, strip);
        if (input.Switch[SwMuting] != reported.Switch[SwMuting]) {
            // Taken into the image so that the next reply finds no difference, and so that a later
            // click on the mute toggles from the device's state.
            input.Switch[SwMuting] = reported.Switch[SwMuting];
            RenewSwitchColor(to, 11, strip, strip);
        }
        // The shift flags count from MIC 5, so MIC 5 reads flag 0 and MIC 6 flag 1.
        if ((strip == MIC5 || strip == MIC6) && session_.Replies.SensitivityShifted[static_cast<std::size_t>(strip - MIC5)])
            view_.SetCaption({Text2, strip}, QString::number(input.Sensitivity) + SensitivityUnit);
    }
    RenewFaderMode();
    // A changed sub-source alters the name, the trim and the locks of strip 7 at once, so they are
    // redrawn together.
    if (inputs.Line4Select != device.Line4Select)
        RenewLineFourSource();
    for (int mic = 0; mic < WirelessMics; ++mic) {
        const auto s = static_cast<std::size_t>(mic);
        if (inputs.Channel[s].State[InStateLampGreen] != device.Channel[s].State[InStateLampGreen])
            RenewWireless(mic);
    }
}

// Off line nothing reports the OVER GAIN and minus-infinity lamps: the
// screen works them out from the gain limit, the fader and the mute.
void InputScreen::RenewOffLineLamps(int channel)
{
    // On line these two lamps come from the device, and a value worked out here would compete with
    // the reported one.
    if (session_.OnLine())
        return;
    InputChannel& input = image_.InputBlock.Channel[static_cast<std::size_t>(channel)];
    // A closed or muted channel is off and can never show OVER GAIN. With a gain limit of -10 and
    // the fader at -5, OVER GAIN lights; muting the strip turns it dark and lights the other lamp.
    // A fader exactly at the limit lights neither.
    const bool off = input.Fader == MinusInfinity || isTrue(input.Switch[SwMuting]);
    input.State[LevelAboveTrim] = !off && static_cast<Single>(input.Trim) < input.Fader ? True : False;
    input.State[ChannelOff] = off ? True : False;
    RenewContext to = Context();
    RenewButtonColor(to, 13, channel, channel);
    RenewButtonColor(to, 14, channel, channel);
}

void InputScreen::TrimStep(int strip, int delta)
{
    const std::optional<int> channel = TrimChannel(strip);
    if (!channel)
        return;
    InputChannel& input = image_.InputBlock.Channel[static_cast<std::size_t>(*channel)];
    // The range is that of the record being edited, while the text below goes to the strip's box.
    // For strip 7 with selection 1, record LINE4A + 1 changes and box 7 shows it.
    input.Sensitivity = RangeOf(input, *channel).Step(input.Sensitivity, delta);
    view_.SetCaption({Text2, strip}, QString::number(input.Sensitivity) + SensitivityUnit);
    session_.CommitEdit(DirtyInputStrip);
}

void InputScreen::TrimCommit(int strip, TextBox& box)
{
    const std::optional<int> channel = TrimChannel(strip);
    if (!channel)
        return;
    InputChannel& input = image_.InputBlock.Channel[static_cast<std::size_t>(*channel)];
    // Worked out before textRangeSet runs, since it depends on the text as typed and on the value
    // still held.
    const ValueRange range = TypedRange(box, SensitivityUnit, input.Sensitivity, RangeOf(input, *channel));
    // On a refusal nothing has been stored yet, so the image keeps its value and no commit is
    // made.
    if (!textRangeSet(session_.Box, SensitivityUnit, range.Highest, range.Lowest, box))
        return;
    input.Sensitivity = EnteredNumber(box, SensitivityUnit);
    view_.SetCaption({Text2, strip}, box.Text());
    textSelectAll(box);
    session_.CommitEdit(DirtyInputStrip);
}

void InputScreen::GainLimitStep(int strip, int delta)
{
    if (strip < 0 || strip >= InputStrips)
        return;
    InputChannel& input = image_.InputBlock.Channel[static_cast<std::size_t>(strip)];
    input.Trim = Ranges().GainLimitEntry.Step(input.Trim, delta);
    view_.SetCaption({Text3, strip}, QString::number(input.Trim) + GainLimitUnit);
    // The OVER GAIN lamp depends on the gain limit, so off line each change of the limit has to
    // work it out again.
    RenewOffLineLamps(strip);
    session_.CommitEdit(DirtyInputStrip);
}

void InputScreen::GainLimitCommit(int strip, TextBox& box)
{
    if (strip < 0 || strip >= InputStrips)
        return;
    // A reference into the image: TypedRange must see the old limit, so the new one is stored only
    // after the check.
    Integer& trim = image_.InputBlock.Channel[static_cast<std::size_t>(strip)].Trim;
    const ValueRange range = TypedRange(box, GainLimitUnit, trim, Ranges().GainLimitEntry);
    if (!textRangeSet(session_.Box, GainLimitUnit, range.Highest, range.Lowest, box))
        return;
    trim = EnteredNumber(box, GainLimitUnit);
    view_.SetCaption({Text3, strip}, box.Text());
    RenewOffLineLamps(strip);
    textSelectAll(box);
    session_.CommitEdit(DirtyInputStrip);
}

void InputScreen::ToggleSwitch(int strip, int switchIndex)
{
    // Indexed directly by the switch number, so the order must stay that of SwLCF, SwFR and SwPEQ,
    // counted from 0.
    static constexpr ControlArray Buttons[] = {Command5, Command6, Command7};
    const int strips = switchIndex == SwPEQ ? InputStrips : Mics;
    // This also protects the table above. SwPEQ is accepted for all eight strips, the other two
    // switches for strips 0 to 5 only.
    if (switchIndex < SwLCF || switchIndex > SwPEQ || strip < 0 || strip >= strips)
        return;
    Boolean& on = image_.InputBlock.Channel[static_cast<std::size_t>(strip)].Switch[static_cast<std::size_t>(switchIndex)];
    on = isTrue(on) ? False : True;
    view_.SetColour({Buttons[switchIndex], strip}, OnOrFace(on));
    session_.CommitEdit(DirtyInputStrip);
}

void InputScreen::ToggleMute(int strip)
{
    if (strip < 0 || strip >= InputStrips)
        return;
    Boolean& muted = image_.InputBlock.Channel[static_cast<std::size_t>(strip)].Switch[SwMuting];
    muted = isTrue(muted) ? False : True;
    view_.SetColour({Command8, strip}, isTrue(muted) ? LockOnColour : ButtonFaceColour);
    RenewOffLineLamps(strip);
    // Mutes are committed on their own, naming the strip, instead of marking the whole input strip
    // category.
    session_.CommitMute(MuteKind::InputStrip, strip);
}

void InputScreen::ChooseComp(int strip, int entry)
{
    // The -1 that RenewStrip shows for an unknown choice is turned away here, so it can never be
    // stored as a setting.
    if (strip < 0 || strip >= InputCompLists || entry < 0 || entry >= CompChoices)
        return;
    image_.InputBlock.Channel[static_cast<std::size_t>(strip)].Comp = static_cast<Integer>(entry);
    view_.SetValue({Combo1, strip}, 0, static_cast<Integer>(entry));
    session_.CommitEdit(DirtyInputStrip);
}

void InputScreen::ChooseSubSource(int subSource)
{
    if (subSource < 0 || subSource >= SubSources || subSource == image_.InputBlock.Line4Select)
        return;
    image_.InputBlock.Line4Select = static_cast<Integer>(subSource);
    // From no sub-source to one, LINE 4's trim becomes editable at once.
    RenewLineFourSource();
    session_.CommitEdit(DirtyInputStrip);
}

Single InputScreen::FaderApplied(int strip, Single level)
{
    // The level is handed back unchanged even for a strip that does not exist, and nothing is
    // stored then. No range is checked here, so the caller has to pass a valid level.
    if (strip < 0 || strip >= InputStrips)
        return level;
    image_.InputBlock.Channel[static_cast<std::size_t>(strip)].Fader = level;
    view_.SetLevel({ctl_slider1, strip}, level);
    RenewOffLineLamps(strip);
    session_.CommitEdit(DirtyInputStrip);
    return level;
}

void InputScreen::ChooseFaderMode(int mode)
{
    if (mode != FaderModeInactive && mode != FaderModeActive)
        return;
    const bool switched = ChangeFaderMode(session_, static_cast<Integer>(mode));
    // Faders reset to minimum stay there even when the jump warning then cancels the switch.
    RenewFaderLevels();
    if (!switched)
        return;
    // Reached only once ChangeFaderMode has stored the new mode, which this call reads from the
    // image. The mode is then committed under the DirtyLock category.
    RenewFaderMode();
    session_.CommitEdit(DirtyLock);
}

void InputScreen::StoreSetupChannel(int strip)
{
    if (strip < 0 || strip >= InputStrips)
        return;
    // Kept in two places: the image's copy is also the one DefaultCopySource reads when the copy
    // dialog opens on the input EQ screen.
    image_.SystemStatus.InputEqChannel = static_cast<Integer>(strip);
    session_.Flags.EqScreenInput = static_cast<Integer>(strip);
}

bool InputScreen::EntryKeyPasses(QChar key)
{
    const char16_t code = key.unicode();
    // Codes below 32 are control keys such as Backspace and Enter, which must get through for
    // editing to work. This looks at single keys only, so a text like "+-5" passes and is left to
    // the check at commit.
    return code < 32 || (code >= u'0' && code <= u'9') || code == u'+' || code == u'-' || code == u'.' || code == u',';
}

} // namespace kdm
