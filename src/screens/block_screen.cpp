/*
 * Keeps the controls of the BLOCK screen in step with the parameter image and maps a control to
 * the screen it opens. Load draws through RenewBlockDisplay, which hands each group of controls to
 * its own Renew method; RedrawAfterConnect repeats that or adjusts the COMP buttons after a
 * connection. Between full draws, RefreshFromStatus compares the image with the device shadow and
 * redraws what moved. LaunchTarget and StoreLaunchCodes share one table of valid controls, so a
 * focus code is stored just for a control that has a target. Edited names pass through
 * StoreBlockName, then CommitEdit, and reach the stored scenes if they changed.
 */
#include "screens/block_screen.h"

#include "app/display_renewal.h"
#include "app/option_lists.h"
#include "app/screen_drawing.h"
#include "model/value_ranges.h"
#include "navigation/name_store.h"
#include "platform/string_list_target.h"

#include <stdexcept>

namespace kdm {

namespace {

using enum ControlArray;

constexpr int InputRows = 13;  // MIC 1/WL 1 .. LINE 4F
constexpr int Strips = 8;      // MIC 1..6, LINE 3, LINE 4
constexpr int Mics = 6;
constexpr int OutputRows = 10; // OUTPUT 1..8, RECOUT 1..2
constexpr int Outputs = 8;
constexpr int SubSources = 6;  // LINE 4A..4F
// The name boxes run on in one array: 0..12 are inputs, 13..22 outputs and 23..24 speaker outs.
// The caption boxes of Command8 use the same split for sensitivity, REF LEVEL and attenuation.
constexpr int FirstOutputBox = 13;
constexpr int FirstSpeakerBox = 23;
// Faders 0..7 belong to the input strips and 13..20 to OUTPUT 1..8; indexes 8..12 are not
// declared.
constexpr int OutputFaderBase = 13;
constexpr int OutputMeterBase = 13;
constexpr int RefLevelBoxBase = 13;
constexpr int AttBase = 23;
// Command3 holds three runs of switches: LCF at 0..5, PEQ at 6..13 and FR at 14..19.
// StoreLaunchCodes undoes these offsets, so the bases, the strip count and the 20 declared buttons
// have to change together.
constexpr int PeqBase = 6;
constexpr int FrBase = 14;
constexpr Integer NoSubSource = -1;
constexpr Single InfiniteAtt = 99.0F;
// The junction markers stand on an output's row: OUTPUT 1 at 53, rows 34 apart.
constexpr int FirstOutputRowTop = 53;
constexpr int OutputRowPitch = 34;
constexpr RgbColour WindowBackground{255, 255, 255};

QString SensitivityCaption(Integer sensitivity)
{
    return QString::number(sensitivity) + QStringLiteral("dBu");
}

// Declares the controls with the state they have before the first draw. Image2 starts visible and
// Image3 hidden, which is the layout RenewSpeakerMode gives when the 70V mode is off.
void DeclareBlockControls(ViewState& view)
{
    view.Declare(Text1, BlockNameBoxes, {.Colour = WindowBackground});
    view.Declare(Command8, BlockNameBoxes);
    view.Declare(Command3, 20);
    view.Declare(Command4, Mics);
    view.Declare(Command5, Outputs);
    view.Declare(Command6, Outputs);
    view.Declare(Command9, SubSources);
    view.Declare(Command10, OutputRows);
    view.Declare(Command12, Strips);
    view.Declare({Command11, 0});
    view.Declare({Command13, 0});
    view.Declare({Command2, 0});
    view.Declare(ctl_meter11, Mics);
    for (int k = 0; k < OutputRows; ++k)
        view.Declare({ctl_meter11, OutputMeterBase + k});
    view.Declare({ctl_meter21, 0});
    view.Declare({ctl_meter31, 0});
    view.Declare(ctl_fader1, Strips);
    for (int k = 0; k < Outputs; ++k)
        view.Declare({ctl_fader1, OutputFaderBase + k});
    view.Declare(Shape4, SubSources, {.Colour = InactiveColour});
    view.Declare(Shape2, 3, {.Colour = InactiveColour});
    view.Declare({Shape10, 0}, {.Colour = InactiveColour});
    view.Declare(Image2, 2);
    view.Declare(Image3, 2, {.Visible = false});
    view.Declare({MenuOnLine, 0});
    view.Declare({MenuOffLine, 0});
}

// Converts the full fixed length of the record, so the text does not depend on a terminator.
QString NameText8(const NameText& name, CodePage page)
{
    return FromCodePage(QByteArrayView(name.data(), static_cast<qsizetype>(name.size())), page);
}

RgbColour OnOrFace(Boolean on)
{
    return isTrue(on) ? OnColour : ButtonFaceColour;
}

RgbColour RedOrFace(Boolean on)
{
    return isTrue(on) ? LockOnColour : ButtonFaceColour;
}

// The text of entry `entry` of option list `key`, as the hidden list shows it.
QString OptionText(const QString& key, Integer entry, const QString& what)
{
    // The list is filled anew on each call and the entry checked against its real length; an entry
    // outside it throws instead of reading past the end.
    StringListTarget list;
    SetComboList(key, list);
    if (entry < 0 || entry >= list.Count())
        throw std::out_of_range(QStringLiteral("%1 holds %2, which is not one of its %3 choices.")
                                    .arg(what)
                                    .arg(entry)
                                    .arg(list.Count())
                                    .toStdString());
    return list.Entries[entry];
}

// The REF LEVEL as its list writes it, and a level the device reported
// between or beyond the list's entries as it is.
QString RefLevelCaption(int output, Integer level)
{
    // A negative entry means the level is not in the list. Such a level is written from its
    // number: 3 becomes "+3dBu", 0 becomes "0dBu" and -7 becomes "-7dBu".
    const Integer entry = RefLevelEntry(static_cast<Integer>(output), level);
    if (entry < 0)
        return (level > 0 ? QStringLiteral("+") : QString()) + QString::number(level) + QStringLiteral("dBu");
    // The first two outputs take their texts from one list; the remaining outputs and both RECOUTs
    // take them from the other.
    const QString key = output < 2 ? QStringLiteral("REF LEVEL1") : QStringLiteral("REF LEVEL2");
    return OptionText(key, entry, QStringLiteral("The REF LEVEL of output %1").arg(output + 1));
}

QString AttCaption(Single att)
{
    // An exact comparison is enough, because 99 has an exact single-precision form.
    if (att == InfiniteAtt)
        return QStringLiteral("oodB");
    // Seven significant digits hide the noise of widening a single to a double: 0.1 shows as
    // "0.1dB", not 0.1000000015. The format also drops trailing zeros, so 12 shows as "12dB".
    return QString::number(static_cast<double>(att), 'g', 7) + QStringLiteral("dB");
}

// A sub-source outside LINE 4A..4F (from a damaged file) lights no lamp.
Integer ShownSubSource(Integer line4Select)
{
    return line4Select >= 0 && line4Select < SubSources ? line4Select : NoSubSource;
}

} // namespace

// The code page given to names_ is fixed here from the current language code, while the Renew
// methods look it up at each draw.
BlockScreen::BlockScreen(LinkSession& session, Beeper& beeper)
    : session_(session), image_(session.Store.Image),
      names_(beeper, CodePageForLanguage(session.Store.Image.SystemStatus.LanguageCode))
{
    DeclareBlockControls(view_);
}

RenewContext BlockScreen::Context()
{
    return RenewContext{image_, session_.Replies, ScreenBlock, view_};
}

// Returns whether this is the first load since StartupPending was set. The flag is read before it
// is cleared, so a second load returns false.
bool BlockScreen::Load()
{
    image_.SystemStatus.CurrentScreen = ScreenBlock;
    const bool first = isTrue(session_.Replies.StartupPending);
    session_.Replies.StartupPending = False;
    DrawWithWriteHold(session_.Link.State(), [this] { RenewBlockDisplay(); });
    return first;
}

// Redraws the whole screen from the image. Both Load and RedrawAfterConnect come through here.
void BlockScreen::RenewBlockDisplay()
{
    RenewOnLineMarks(view_, session_.OnLine());
    view_.SetColour({Command2, 0}, isTrue(image_.SystemStatus.PanelLockFlag) ? LockOnColour : ButtonFaceColour);
    for (int mic = 0; mic < Mics; ++mic)
        view_.SetColour({Command4, mic}, ButtonFaceColour);
    RenewInputs();
    RenewContext to = Context();
    RenewButtonColor(to, 5, 0, ShownSubSource(image_.InputBlock.Line4Select));
    RenewProjectorInputs();
    RenewOutputs();
    RenewSpeakerOuts();
    RenewButtonColor(to, 3, 0, 0);
    RenewButtonColor(to, 4, 1, 0);
    view_.SetColour({Command13, 0}, OnOrFace(image_.AmxRecord.AutoMixOn));
    RenewSpeakerMode();
    // Set here as well as in Load, because RedrawAfterConnect reaches this method without setting
    // the screen itself.
    image_.SystemStatus.CurrentScreen = ScreenBlock;
}

void BlockScreen::RenewInputs()
{
    const CodePage page = CodePageForLanguage(image_.SystemStatus.LanguageCode);
    RenewContext to = Context();
    for (int i = 0; i < InputRows; ++i) {
        InputChannel& input = image_.InputBlock.Channel[static_cast<std::size_t>(i)];
        view_.SetCaption({Text1, i}, NameText8(input.Name, page));
        // MIC 5/6 keep one sensitivity for both modes: bring it into the range
        // of the mode in force. The next write of that input carries it.
        MoveSensitivityIntoUse(i, isTrue(input.State[LineMode]), input.Sensitivity);
        // Must follow the call above, or the box would show the value from before the move.
        view_.SetCaption({Command8, i}, SensitivityCaption(input.Sensitivity));
        if (i < Mics) {
            view_.SetColour({Command3, i}, OnOrFace(input.Switch[SwLCF]));
            view_.SetColour({Command3, FrBase + i}, OnOrFace(input.Switch[SwFR]));
        }
        if (i < Strips) {
            // The strip index plus the run's base gives the button: for MIC 3 (index 2) LCF is
            // button 2, PEQ 8 and FR 16.
            view_.SetColour({Command3, PeqBase + i}, OnOrFace(input.Switch[SwPEQ]));
            view_.SetColour({Command12, i}, RedOrFace(input.Switch[SwMuting]));
        }
        if (i < Mics)
            RenewCompBlock(i);
        if (i < Strips) {
            RenewLevelMarker(to, 0, i, i);
            RenewStepDisplay(to, 0, i, i);
        }
    }
}

// Decides whether a microphone's COMP button can be used and whether it is lit. With automix off
// it is usable whatever the automix bytes hold.
void BlockScreen::RenewCompBlock(int mic)
{
    const InputChannel& input = image_.InputBlock.Channel[static_cast<std::size_t>(mic)];
    // Before firmware 1.2 the device has no per-microphone automix edit.
    const bool oldAutoMix = session_.OnLine() && session_.FirmwareVersion() < 1.2;
    const bool editBit = (image_.AutoMixData[10] & 0x08) != 0;
    const bool micBit = (image_.AutoMixData[11] & (1 << mic)) != 0;
    // With automix on, the edit bit must be set and the microphone's own bit clear. If byte 11 is
    // 0x05, MIC 1 and MIC 3 are blocked and MIC 2 stays usable. Offline the firmware version plays
    // no part, so these bits alone decide.
    const bool usable = !isTrue(image_.AmxRecord.AutoMixOn) || (!oldAutoMix && editBit && !micBit);
    view_.SetEnabled({Command4, mic}, usable);
    // A blocked button loses its light even when Comp is not zero.
    view_.SetColour({Command4, mic}, usable && input.Comp != 0 ? OnColour : ButtonFaceColour);
}

// A download result redraws the whole screen. For other results just the COMP buttons can need a
// change, and that only when the connected device has firmware below 1.2.
void BlockScreen::RedrawAfterConnect(Integer connectResult)
{
    if (connectResult == DownloadButton) {
        RenewBlockDisplay();
        return;
    }
    if (!session_.OnLine() || session_.FirmwareVersion() >= 1.2)
        return;
    const bool autoMix = isTrue(image_.AmxRecord.AutoMixOn);
    for (int mic = 0; mic < Mics; ++mic) {
        // The same outcome as RenewCompBlock gives for the old firmware, where the rule shrinks to
        // automix being off.
        view_.SetEnabled({Command4, mic}, !autoMix);
        view_.SetColour({Command4, mic},
                        !autoMix && image_.InputBlock.Channel[static_cast<std::size_t>(mic)].Comp != 0 ? OnColour
                                                                                                      : ButtonFaceColour);
    }
}

void BlockScreen::RenewProjectorInputs()
{
    const auto& select = image_.RemoteSetup.Projector.InputSelect;
    for (int i = 0; i < SubSources; ++i) {
        const QString key = i < 3 ? QStringLiteral("VIDEO A-C") : QStringLiteral("VIDEO D-F");
        const QString what = QStringLiteral("The projector input of LINE 4%1").arg(QChar(u'A' + i));
        view_.SetCaption({Command9, i}, OptionText(key, select[static_cast<std::size_t>(i)], what));
    }
}

void BlockScreen::RenewOutputs()
{
    const CodePage page = CodePageForLanguage(image_.SystemStatus.LanguageCode);
    RenewContext to = Context();
    for (int i = 0; i < OutputRows; ++i) {
        const OutputChannel& output = image_.OutputBlock.Channel[static_cast<std::size_t>(i)];
        // The two RECOUT rows have no fader, PEQ or delay button here; they share the muting,
        // meter, REF LEVEL and name below.
        if (i < Outputs) {
            RenewLevelMarker(to, 1, OutputFaderBase + i, i);
            view_.SetColour({Command5, i}, OnOrFace(output.Switch[SwOutPEQ]));
            view_.SetColour({Command6, i}, OnOrFace(output.Switch[SwDelay]));
        }
        view_.SetColour({Command10, i}, RedOrFace(output.Switch[SwOutMuting]));
        RenewStepDisplay(to, 1, OutputMeterBase + i, i);
        view_.SetCaption({Command8, RefLevelBoxBase + i}, RefLevelCaption(i, output.RefLevel));
        view_.SetCaption({Text1, FirstOutputBox + i}, NameText8(output.Name, page));
    }
}

void BlockScreen::RenewSpeakerOuts()
{
    const CodePage page = CodePageForLanguage(image_.SystemStatus.LanguageCode);
    for (int k = 0; k < 2; ++k) {
        const SpeakerOut& speaker = image_.OutputBlock.Speaker[static_cast<std::size_t>(k)];
        view_.SetCaption({Text1, FirstSpeakerBox + k}, NameText8(speaker.Name, page));
        view_.SetCaption({Command8, AttBase + k}, AttCaption(speaker.Att));
        // A selector outside the ten outputs (a damaged file) stands on OUTPUT 1.
        const int row = speaker.Selector >= 0 && speaker.Selector < OutputRows ? speaker.Selector : 0;
        // Selector 3 puts the marker at 53 + 3 * 34 = 155; a selector of 12 falls back to row 0
        // and stands at 53.
        view_.SetTop({Image2, k}, FirstOutputRowTop + row * OutputRowPitch);
    }
}

void BlockScreen::RenewSpeakerMode()
{
    // In 70V LINE the amplifier drives speaker out 1 only.
    const bool seventyVolt = image_.OutputBlock.SpeakerMode == 1;
    view_.SetEnabled({Command8, AttBase + 1}, !seventyVolt);
    view_.SetEnabled({Text1, FirstSpeakerBox + 1}, !seventyVolt);
    view_.SetColour({Text1, FirstSpeakerBox + 1}, seventyVolt ? InactiveColour : WindowBackground);
    // The marker of speaker out 2 gives way to the two Image3 pictures. RenewSpeakerOuts still
    // positions it while hidden, so it stands on the right row when it is shown again.
    view_.SetVisible({Image2, 1}, !seventyVolt);
    view_.SetVisible({Image3, 0}, seventyVolt);
    view_.SetVisible({Image3, 1}, seventyVolt);
}

// Meters and level markers are redrawn on every call; the other controls are touched on a
// difference or a reported shift.
void BlockScreen::RefreshFromStatus()
{
    const DeviceShadowRecords& shadow = session_.Store.DeviceShadow;
    InputBlock& inputs = image_.InputBlock;
    OutputBlock& outputs = image_.OutputBlock;
    RenewContext to = Context();
    // The device's own mute changes arrive in the shadow; the screen takes them over.
    const auto takeOver = [&](Boolean& live, Boolean device, Integer code, int index) {
        // The image is updated before the redraw, because the redraw is given a code and an index
        // but not the new state. The code is 1 for input muting and 2 for output muting.
        if (live != device) {
            live = device;
            RenewSwitchColor(to, code, static_cast<Integer>(index), static_cast<Integer>(index));
        }
    };
    for (int i = 0; i < Strips; ++i) {
        const auto s = static_cast<std::size_t>(i);
        RenewStepDisplay(to, 0, i, i);
        RenewLevelMarker(to, 0, i, i);
        takeOver(inputs.Channel[s].Switch[SwMuting], shadow.InputBlock.Channel[s].Switch[SwMuting], 1, i);
        takeOver(outputs.Channel[s].Switch[SwOutMuting], shadow.OutputBlock.Channel[s].Switch[SwOutMuting], 2, i);
        // The loop covers eight strips and eight outputs; its first two passes also take in the
        // RECOUTs at 8 and 9.
        if (i < 2)
            takeOver(outputs.Channel[s + 8].Switch[SwOutMuting], shadow.OutputBlock.Channel[s + 8].Switch[SwOutMuting],
                     2, i + 8);
    }
    // Here the shadow serves to detect a difference, while the lamp is drawn from the image. The
    // output and speaker states below are handled the same way.
    if (inputs.Line4Select != shadow.InputBlock.Line4Select)
        RenewButtonColor(to, 5, 0, ShownSubSource(inputs.Line4Select));
    for (int k = 0; k < OutputRows; ++k)
        RenewStepDisplay(to, 1, OutputMeterBase + k, k);
    for (int k = 0; k < Outputs; ++k)
        RenewLevelMarker(to, 1, OutputFaderBase + k, k);
    if (outputs.State != shadow.OutputBlock.State)
        RenewButtonColor(to, 3, 0, 0);
    for (int k = 0; k < 2; ++k)
        if (outputs.Speaker[static_cast<std::size_t>(k)].State != shadow.OutputBlock.Speaker[static_cast<std::size_t>(k)].State)
            RenewButtonColor(to, 4, 1, 0);
    // A wireless microphone's receiver sets the level itself.
    for (int j = 0; j < 2; ++j) {
        const auto s = static_cast<std::size_t>(j);
        const Boolean wireless = inputs.Channel[s].State[InStateLampGreen];
        if (wireless != shadow.InputBlock.Channel[s].State[InStateLampGreen])
            view_.SetEnabled({Command8, j}, !isTrue(wireless));
    }
    // MIC 5/6 switched between microphone and line use on the device: their
    // sensitivity moved by 50 dB in the image and shows so at once.
    for (const int mic : {MIC5, MIC6})
        if (session_.Replies.SensitivityShifted[static_cast<std::size_t>(mic - MIC5)])
            view_.SetCaption({Command8, mic}, SensitivityCaption(inputs.Channel[static_cast<std::size_t>(mic)].Sensitivity));
}

// Names the screen a control opens, or nothing for a control or index without one. It changes no
// state, so StoreLaunchCodes can use it as its range check.
std::optional<BlockLaunch> BlockScreen::LaunchTarget(ControlRef control)
{
    const int i = control.Index;
    switch (control.Array) {
    case Command8:
        // Boxes 0..12 lead to the input screen; from 13 on, the REF LEVEL and attenuation boxes
        // lead to the output screen.
        if (i >= 0 && i < BlockNameBoxes)
            return BlockLaunch{i < RefLevelBoxBase ? ScreenInput : ScreenOutput};
        break;
    case ctl_meter11:
        if (i >= 0 && i < Mics)
            return BlockLaunch{ScreenInput};
        if (i >= OutputMeterBase && i < OutputMeterBase + OutputRows)
            return BlockLaunch{ScreenOutput};
        break;
    case ctl_meter21:
    case ctl_meter31:
        return BlockLaunch{ScreenInput};
    case Command4:
        if (i >= 0 && i < Mics)
            return BlockLaunch{ScreenInput};
        break;
    case ctl_fader1:
        if (i >= 0 && i < Strips)
            return BlockLaunch{ScreenInput};
        if (i >= OutputFaderBase && i < OutputFaderBase + Outputs)
            return BlockLaunch{ScreenOutput};
        break;
    case Command12:
        if (i >= 0 && i < Strips)
            return BlockLaunch{ScreenInput};
        break;
    case Command10:
        if (i >= 0 && i < OutputRows)
            return BlockLaunch{ScreenOutput};
        break;
    case Command6:
        if (i >= 0 && i < Outputs)
            return BlockLaunch{ScreenOutput};
        break;
    case Command3:
        if (i >= 0 && i < 20)
            return BlockLaunch{ScreenInputEq};
        break;
    case Command5:
        if (i >= 0 && i < Outputs)
            return BlockLaunch{ScreenOutputEq};
        break;
    case Command11:
        return BlockLaunch{ScreenRouting};
    case Command13:
        // Opens the same screen as Command11; the second field lets the caller tell the two apart.
        return BlockLaunch{ScreenRouting, true};
    case Command9:
        if (i >= 0 && i < SubSources)
            return BlockLaunch{ScreenRemote};
        break;
    default:
        break;
    }
    return std::nullopt;
}

// Leaves the code that tells the opened editor which control to focus. Input codes are 0..7 for a
// strip, 10..15 for COMP, 20..27 for a fader and 30..37 for muting. Output codes are 0..9 for an
// output, 10..11 for a speaker out, 12..19 for delay, 20..27 for a fader and 30..39 for muting.
void BlockScreen::StoreLaunchCodes(ControlRef control)
{
    // The branches below rely on this check: after it, an index that is not in the input range is
    // known to be in the output range.
    if (!LaunchTarget(control))
        return;
    SystemStatus& status = image_.SystemStatus;
    const auto code = [](int value) { return static_cast<Integer>(value); };
    const int i = control.Index;
    switch (control.Array) {
    case Command8:
        if (i < RefLevelBoxBase)
            status.InputEditorFocus = code(std::min(i, int{LINE4A})); // every LINE 4 sub-source is strip 7
        else
            status.OutputEditorFocus = code(i - RefLevelBoxBase);
        break;
    case ctl_meter11:
        if (i < Mics)
            status.InputEditorFocus = code(i);
        else
            status.OutputEditorFocus = code(i - OutputMeterBase);
        break;
    case ctl_meter21: status.InputEditorFocus = LINE3; break;
    case ctl_meter31: status.InputEditorFocus = LINE4A; break;
    case Command4: status.InputEditorFocus = code(10 + i); break;
    // Output faders start at 13, so adding 7 brings them to 20..27: fader 15, OUTPUT 3, gives 22.
    case ctl_fader1:
        if (i < Strips)
            status.InputEditorFocus = code(20 + i);
        else
            status.OutputEditorFocus = code(i + 7);
        break;
    case Command12: status.InputEditorFocus = code(30 + i); break;
    case Command10: status.OutputEditorFocus = code(30 + i); break;
    case Command6: status.OutputEditorFocus = code(12 + i); break;
    case Command3: {
        // Takes the run's base off again: buttons 2, 8 and 16 all give channel 2.
        const int channel = i < PeqBase ? i : i < FrBase ? i - PeqBase : i - FrBase;
        status.InputEqChannel = code(channel);
        session_.Flags.EqScreenInput = code(channel);
        break;
    }
    case Command5: status.OutputEqChannel = code(i); break;
    // ROUTING and the projector buttons have a target but no focus code.
    default: break;
    }
}

// Returns the trimmed name for editing and leaves the record and the view as they are.
QString BlockScreen::NameGotFocus(const QString& typed) const
{
    return TrimmedName(typed);
}

void BlockScreen::NameEnter(int box, const QString& typed)
{
    CommitName(box, typed);
}

// Leaving a box commits only a changed name, so moving through the boxes causes no edits. Enter
// goes through CommitName, which commits in either case.
void BlockScreen::NameLostFocus(int box, const QString& typed)
{
    const StoredName stored = StoreBlockName(image_, box, typed, CodePageForLanguage(image_.SystemStatus.LanguageCode));
    // Unchanged as stored, the box may still show a form the record cannot hold.
    view_.SetCaption({Text1, box}, stored.Shown);
    if (!stored.Changed)
        return;
    session_.CommitEdit(DirtyNames);
    session_.WriteToStoredScenes(BlockNameRecord(box));
}

void BlockScreen::CommitName(int box, const QString& typed)
{
    if (box < 0 || box >= BlockNameBoxes)
        return;
    // Enter stores even an unchanged name, so a never-set one becomes blanks.
    const StoredName stored =
        StoreBlockName(image_, box, typed, CodePageForLanguage(image_.SystemStatus.LanguageCode), true);
    view_.SetCaption({Text1, box}, stored.Shown);
    // Runs even for an unchanged name, since the forced store may have written the record; the
    // stored scenes are written only when the name differs.
    session_.CommitEdit(DirtyNames);
    if (stored.Changed)
        session_.WriteToStoredScenes(BlockNameRecord(box));
}

} // namespace kdm
