/*
 * Runs the AUTOMIX window: it shows the automix block held in the image and writes the user's
 * changes back to it. Open decodes the block into values_, the working copy that entries, steppers
 * and graph drags change, while the switch and mode bits are changed directly in the image.
 * CommitBlock joins the two by encoding values_ into the block and reporting the edit to the
 * session. During a drag the timer does this periodically, and releasing the mouse does it once
 * more. RequestClose takes over text still in the entries, and Unload commits what that changed.
 */
#include "screens/automix_window.h"

#include "app/messages.h"
#include "screens/routing_screen.h"

namespace kdm {

namespace {

using enum ControlArray;

constexpr int OnButton = 0;
constexpr int DefaultButton = 3;
constexpr int EditButton = 4;
constexpr int FunctionButtons = 3; // ButtonIn 0..2: LAST ON, ONLY ONE, NOM
constexpr int LowOutputs = 6;      // OUTPUT 1-6 in OutBitsLow, the rest in OutBitsHigh
constexpr int InvalidEntryMessage = 18;
constexpr RgbColour EntryColour{255, 255, 255};

bool Bit(Integer word, int bit)
{
    return (word & (1 << bit)) != 0;
}

RgbColour OnOrFace(bool on)
{
    return on ? OnColour : ButtonFaceColour;
}

} // namespace

// The lengths fit the longest texts the limits need: "-60" for a threshold, "1000" or "0.47" for
// an attack time, "10000" for the other times. The ratio manages with three because large ones
// show as "oo".
int AutoMixEntryLength(int k)
{
    if (k <= ParamCompRatio)
        return 3;
    return k == ParamCompAttack || k == ParamLimitAttack ? 4 : 5;
}

QString AutoMixValueText(int k, Single value)
{
    if (k == ParamCompRatio && value > 20.0F)
        return QStringLiteral("oo");
    // Seven significant digits hide the float's binary remainder, so 0.47F shows as "0.47", and
    // are enough to write 10000 without an exponent.
    return QString::number(static_cast<double>(value), 'g', 7);
}

// Judges each key by itself, not the text it leads to: "5-" gets through here and is refused by
// ReadAutoMixText. Backspace and Enter are tested before the length, so they still work in a full
// entry.
EntryKey AutoMixEntryKey(int k, QChar key, int holding)
{
    if (key == u'\b')
        return EntryKey::Pass;
    if (key == u'\r' || key == u'\n')
        return EntryKey::Commit;
    const bool digit = key >= u'0' && key <= u'9';
    // Thresholds take a sign, the ratio and the times a decimal sign.
    const bool sign = k <= ParamLimitThreshold ? key == u'-' : key == u'.' || key == u',';
    const bool allowed = digit || sign;
    if (!allowed || holding >= AutoMixEntryLength(k))
        return EntryKey::Refuse;
    return EntryKey::Pass;
}

std::optional<Single> ReadAutoMixText(int k, const QString& text, Single current)
{
    const QString shown = AutoMixValueText(k, current);
    // Untouched text must not go through the snap. A gate threshold of 10 dB from the device would
    // drop to the limit of 0, and a ratio of more than 20, shown as "oo", would turn into 1000.
    if (text.isEmpty() || text == shown)
        return current;
    if (k == ParamCompRatio && text == QStringLiteral("oo"))
        return SnapAutoMixValue(k, 1000.0F);
    bool numeric = false;
    // The entry lets a comma through as the decimal sign of other locales.
    QString number = text.trimmed();
    number.replace(u',', u'.');
    // QString::toFloat reads the C locale, which knows only the point, so "2,5" has to become
    // "2.5" first. A ratio typed as "50" is accepted, snapped, and then shown as "oo".
    const float value = number.toFloat(&numeric);
    if (!numeric)
        return std::nullopt;
    return SnapAutoMixValue(k, value);
}

ControlRef AutoMixEntry(int k)
{
    if (k <= ParamLimitThreshold)
        return {TextThreshold, k};
    if (k == ParamCompRatio)
        return {TextRatio, 0};
    // The six times share one control array counted from 0, so parameter 4 is TextTime 0 and
    // parameter 9 is TextTime 5.
    return {TextTime, k - ParamCompAttack};
}

AutoMixWindow::AutoMixWindow(LinkSession& session, Beeper& beeper, RoutingScreen& routing)
    : session_(session), image_(session.Store.Image), beeper_(beeper), routing_(routing)
{
    view_.Declare(Button, 2);
    view_.Declare(ButtonIn, 5);
    view_.Declare(ButtonMic, AutoMixMics);
    view_.Declare(ButtonOut, AutoMixOutputs);
    view_.Declare(ShapeMic, AutoMixMics);
    view_.Declare(ShapeOut, AutoMixOutputs);
    view_.Declare(ShapeFunction, AutoMixFunctions);
    view_.Declare(ShapeIn, AutoMixMics, {.Colour = InactiveColour});
    for (int k = 0; k < AutoMixParameterCount; ++k) {
        view_.Declare(AutoMixEntry(k));
        view_.Declare({UpDown, k});
    }
    view_.Declare({Picture1, 0});
    view_.Declare({Picture2, 0});
    defaults_.FillDefaultValues();
    timer_.setInterval(AutoMixResendMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] { TimerTick(); });
}

// The values and the mode have to be taken from the image before anything is shown, because
// RenewAutoMixDisplay and ShowModeButtons work from these members. Values not yet encoded into the
// image are lost.
void AutoMixWindow::Open()
{
    image_.SystemStatus.CurrentScreen = ScreenAutomix;
    values_.Decode(image_.AutoMixData);
    editMode_ = Bit(image_.AutoMixData[InBits], InBitEdit);
    ShowModeButtons();
    RenewAutoMixDisplay();
    view_.SetColour({Button, OnButton}, OnOrFace(isTrue(image_.AmxRecord.AutoMixOn)));
}

void AutoMixWindow::ShowModeButtons()
{
    view_.SetColour({ButtonIn, DefaultButton}, editMode_ ? ButtonFaceColour : SelectedModeColour);
    view_.SetColour({ButtonIn, EditButton}, editMode_ ? SelectedModeColour : ButtonFaceColour);
}

void AutoMixWindow::RenewAutoMixDisplay()
{
    const AutoMixWords& block = image_.AutoMixData;
    const bool edit = editMode_;
    view_.SetEnabled({Picture1, 0}, edit);
    view_.SetEnabled({Picture2, 0}, edit);
    for (int k = 0; k < AutoMixParameterCount; ++k) {
        view_.SetEnabled(AutoMixEntry(k), edit);
        view_.SetColour(AutoMixEntry(k), edit ? EntryColour : ButtonFaceColour);
        view_.SetEnabled({UpDown, k}, edit);
    }
    // In DEFAULT mode the hidden switches uncover the default configuration:
    // every microphone and output taking part, no function.
    for (int i = 0; i < FunctionButtons; ++i) {
        const bool on = Bit(block[InBits], i);
        view_.SetVisible({ButtonIn, i}, edit);
        view_.SetColour({ButtonIn, i}, OnOrFace(on));
        view_.SetColour({ShapeFunction, FunctionButtons - 1 - i}, edit ? OnOrFace(on) : ButtonFaceColour);
    }
    for (int i = 0; i < AutoMixMics; ++i) {
        const bool on = Bit(block[MicBits], i);
        view_.SetVisible({ButtonMic, i}, edit);
        view_.SetColour({ButtonMic, i}, OnOrFace(on));
        view_.SetColour({ShapeMic, i}, edit ? OnOrFace(on) : OnColour);
    }
    for (int i = 0; i < AutoMixOutputs; ++i) {
        const bool on = i < LowOutputs ? Bit(block[OutBitsLow], i) : Bit(block[OutBitsHigh], i - LowOutputs);
        view_.SetVisible({ButtonOut, i}, edit);
        view_.SetColour({ButtonOut, i}, OnOrFace(on));
        view_.SetColour({ShapeOut, i}, edit ? OnOrFace(on) : OnColour);
    }
    for (int k = 0; k < AutoMixParameterCount; ++k)
        ShowAutoMixValue(k);
}

void AutoMixWindow::ShowAutoMixValue(int k)
{
    if (k < 0 || k >= AutoMixParameterCount)
        return;
    view_.SetCaption(AutoMixEntry(k), AutoMixValueText(k, GraphValues().GetAutoMixValue(k)));
}

// Encoding comes first so that the image already holds the new values when the session is told of
// the edit. Switch and mode bits are in the image by then, set by their click handlers.
void AutoMixWindow::CommitBlock()
{
    values_.Encode(image_.AutoMixData);
    session_.CommitEdit(DirtyAutoMixParams);
}

void AutoMixWindow::OnClick()
{
    routing_.AutoMixOnClick();
    view_.SetColour({Button, OnButton}, OnOrFace(isTrue(image_.AmxRecord.AutoMixOn)));
}

void AutoMixWindow::DefaultClick()
{
    if (!editMode_)
        return;
    // Only the edit bit is cleared. The user's values and switches stay in the block, so EditClick
    // brings them back.
    image_.AutoMixData[InBits] = static_cast<Integer>(image_.AutoMixData[InBits] & ~(1 << InBitEdit));
    editMode_ = false;
    ShowModeButtons();
    RenewAutoMixDisplay();
    CommitBlock();
}

void AutoMixWindow::EditClick()
{
    if (editMode_)
        return;
    image_.AutoMixData[InBits] = static_cast<Integer>(image_.AutoMixData[InBits] | (1 << InBitEdit));
    editMode_ = true;
    ShowModeButtons();
    RenewAutoMixDisplay();
    CommitBlock();
}

// Finds the word holding a switch's state and sets bit to its place there. Output index 5 is bit 5
// of OutBitsLow, while index 7 is bit 1 of OutBitsHigh. The result refers into the image, so
// writing to it changes the block.
Integer& AutoMixWindow::BitWord(ControlRef button, int& bit)
{
    bit = button.Index;
    if (button.Array == ButtonIn)
        return image_.AutoMixData[InBits];
    if (button.Array == ButtonMic)
        return image_.AutoMixData[MicBits];
    if (button.Index < LowOutputs)
        return image_.AutoMixData[OutBitsLow];
    bit = button.Index - LowOutputs;
    return image_.AutoMixData[OutBitsHigh];
}

void AutoMixWindow::SwitchClick(ControlRef button)
{
    const int count = button.Array == ButtonIn    ? FunctionButtons
                      : button.Array == ButtonMic ? AutoMixMics
                      : button.Array == ButtonOut ? AutoMixOutputs
                                                  : 0;
    // Any other control array has a count of 0 and ends here, as does ButtonIn 3 or 4, the mode
    // buttons, whose index must not be taken for a function bit.
    if (button.Index < 0 || button.Index >= count)
        return;
    int bit = 0;
    Integer& word = BitWord(button, bit);
    word = static_cast<Integer>(word ^ (1 << bit));
    const bool on = Bit(word, bit);
    view_.SetColour(button, OnOrFace(on));
    // Each switch stands over its lamp; the function lamps run the other way round.
    if (button.Array == ButtonIn)
        view_.SetColour({ShapeFunction, FunctionButtons - 1 - button.Index}, OnOrFace(on));
    else
        view_.SetColour({button.Array == ButtonMic ? ShapeMic : ShapeOut, button.Index}, OnOrFace(on));
    CommitBlock();
}

bool AutoMixWindow::CommitEntry(int k, const QString& text)
{
    if (k < 0 || k >= AutoMixParameterCount)
        return false;
    const std::optional<Single> value = ReadAutoMixText(k, text, values_.GetAutoMixValue(k));
    // A refused text leaves the value, the entry and the block as they were, so the user can
    // correct what was typed.
    if (!value) {
        ShowMessage(session_.Box, InvalidEntryMessage, QString(), session_.OnLine());
        return false;
    }
    values_.SetAutoMixValue(k, *value);
    // Shown again even when unchanged, so that the entry loses what was typed.
    view_.SetCaption(AutoMixEntry(k), QString());
    ShowAutoMixValue(k);
    CommitBlock();
    return true;
}

void AutoMixWindow::StepClick(int k, StepDirection direction)
{
    if (k < 0 || k >= AutoMixParameterCount)
        return;
    const std::optional<Single> next = StepAutoMixValue(k, values_.GetAutoMixValue(k), direction);
    if (!next) {
        beeper_.Beep();
        return;
    }
    values_.SetAutoMixValue(k, *next);
    ShowAutoMixValue(k);
    CommitBlock();
}

void AutoMixWindow::GraphMouseDown(GraphId graph, QPointF units)
{
    if (!editMode_)
        return;
    const std::optional<DragPoint> hit = graph == GraphId::Input ? InputHit(values_, units) : OutputHit(values_, units);
    if (!hit)
        return;
    // The flag is what makes later moves count, and it is set only in edit mode, so GraphMouseMove
    // needs no mode check of its own.
    drag_[static_cast<std::size_t>(*hit)] = true;
    if (!timer_.isActive())
        timer_.start();
}

// Changes the working value and its entry but not the image; the timer and GraphMouseUp commit it.
// This keeps the stream of mouse moves from becoming a stream of edits.
void AutoMixWindow::GraphMouseMove(GraphId graph, QPointF units)
{
    std::optional<DragPoint> served;
    if (graph == GraphId::Input) {
        for (DragPoint point : {DragPoint::CompThreshold, DragPoint::Ratio, DragPoint::GateThreshold})
            if (!served && Dragging(point))
                served = point;
    } else if (Dragging(DragPoint::LimitThreshold)) {
        served = DragPoint::LimitThreshold;
    }
    if (!served)
        return;
    const int k = DragParameter(*served);
    values_.SetAutoMixValue(k, DragValue(*served, values_, units));
    ShowAutoMixValue(k);
}

void AutoMixWindow::GraphMouseUp(GraphId graph)
{
    bool dragged = false;
    const auto clear = [&](DragPoint point) {
        // The flag has to be read before it is cleared, since dragged decides whether the release
        // commits. A click that hit no point then commits nothing.
        dragged = dragged || Dragging(point);
        drag_[static_cast<std::size_t>(point)] = false;
    };
    if (graph == GraphId::Input) {
        clear(DragPoint::CompThreshold);
        clear(DragPoint::Ratio);
        clear(DragPoint::GateThreshold);
    } else {
        clear(DragPoint::LimitThreshold);
    }
    timer_.stop();
    // The last position reaches the device also after a drag shorter than one period.
    if (dragged)
        CommitBlock();
}

void AutoMixWindow::TimerTick()
{
    // Runs each period while the button is held, even when the mouse rests.
    CommitBlock();
}

void AutoMixWindow::RenewActivity(Integer activity)
{
    for (int k = 0; k < AutoMixMics; ++k)
        view_.SetColour({ShapeIn, k}, Bit(activity, k) ? OnColour : InactiveColour);
}

// Returns whether the window may close. An unreadable text holds it open only for the close box;
// other requests close it after the message. Values read before the bad entry are kept and the
// later entries are not looked at. Nothing is committed here, so Unload has to follow.
bool AutoMixWindow::RequestClose(CloseRequest request, const std::array<QString, AutoMixParameterCount>& texts)
{
    // In DEFAULT mode the entries are disabled, so there is no typed text to take over.
    if (!editMode_)
        return true;
    // Thresholds, then the ratio, then the times: the entries' order on the window.
    for (int k = 0; k < AutoMixParameterCount; ++k) {
        const std::optional<Single> value =
            ReadAutoMixText(k, texts[static_cast<std::size_t>(k)], values_.GetAutoMixValue(k));
        if (!value) {
            ShowMessage(session_.Box, InvalidEntryMessage, QString(), session_.OnLine());
            return request != CloseRequest::CloseBox;
        }
        values_.SetAutoMixValue(k, *value);
    }
    return true;
}

void AutoMixWindow::Unload()
{
    timer_.stop();
    // Comparing the block before and after encoding avoids reporting an edit when nothing changed.
    // A default that Decode put in for an out-of-range word does count as a change.
    const AutoMixWords before = image_.AutoMixData;
    values_.Encode(image_.AutoMixData);
    // A value committed only at closing would otherwise wait unseen for the
    // next automix change: the device and the image would part silently.
    if (image_.AutoMixData != before)
        session_.CommitEdit(DirtyAutoMixParams);
}

} // namespace kdm
