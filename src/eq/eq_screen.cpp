/*
 * Edits one equaliser band from the mouse, the entry boxes and the steppers, and keeps its record,
 * table index, entry text and curve in step. Most edits hold the band to the tables, change a
 * value, redraw through RedrawWithBand and end with CommitEdit. A drag differs: DragTo writes
 * unrounded values without a commit, Timer1 commits in the meantime, and GraphMouseUp puts the
 * values on the tables. dragging_ and model_.EqSelBand carry the drag from press to release. A
 * table index must be found before ShowEntry, which reads the index and not the record.
 */
#include "eq/eq_screen.h"

#include "app/text_checks.h"
#include "eq/eq_colours.h"
#include "eq/eq_freq_text.h"
#include "eq/eq_table_lookup.h"
#include "platform/code_page.h"

#include <QPointer>

#include <algorithm>

namespace kdm {

namespace {

using enum ControlArray;

// Half the side of the square round a marker that a press hits.
constexpr double HitReach = 6;
// Where a drag may take a band: 25 Hz .. 20 kHz and +15 .. -15 dB, a little
// beyond the grid, so the tables' ends are reachable.
constexpr double DragLeft = 36;
constexpr double DragRight = 518;
constexpr double DragTop = 15;
constexpr double DragBottom = 166;

} // namespace

char FilterEntryKey(EqValue value, char key)
{
    // As unsigned char, bytes above 127 stay large; as negative chars they would pass the next
    // test as control codes.
    const auto c = static_cast<unsigned char>(key);
    if (c < 32 || (key >= '0' && key <= '9') || key == '.' || key == ',')
        return key;
    if (value == EqValue::Freq && (key == 'k' || key == 'K'))
        return 'k';
    if (value == EqValue::Gain && key == '-')
        return key;
    return 0;
}

ControlRef EqEntryControl(EqValue value, int band)
{
    switch (value) {
    case EqValue::Freq: return {Text2, band};
    case EqValue::Q: return {Text3, band};
    case EqValue::Gain: break;
    }
    return {Text4, band};
}

EqScreen::EqScreen(LinkSession& session, EqGraphCanvas& graph, EqEntryBoxes& boxes, ScreenId id)
    : session_(session), image_(session.Store.Image), graph_(graph), boxes_(boxes), id_(id)
{
    Timer1.setInterval(ResendIntervalMs);
    // Timer1 is also the context object, so the connection ends when the screen's own timer is
    // destroyed.
    QObject::connect(&Timer1, &QTimer::timeout, &Timer1, [this] { ResendTick(); });
}

void EqScreen::Load()
{
    LinkState& link = session_.Link.State();
    link.WriteHold = True;
    image_.SystemStatus.CurrentScreen = id_;
    dragging_ = false;
    Timer1.stop();
    try {
        RenewDisplay();
    } catch (...) {
        link.WriteHold = False;
        throw;
    }
    link.WriteHold = False;
}

void EqScreen::RenewLockAndConnection()
{
    view_.SetColour({Command2, EqLockButton}, LockButtonColour(image_.SystemStatus.PanelLockFlag));
    const bool onLine = session_.OnLine();
    view_.SetColour({Shape10, 0}, onLine ? OnColour : InactiveColour);
    view_.SetChecked({MenuOnLine, 0}, onLine);
    view_.SetChecked({MenuOffLine, 0}, !onLine);
}

// Without a record the label shows eight blanks; a record of blanks alone gives an empty caption,
// because first and last then meet at the end.
void EqScreen::RenewChannelName(int label, NameText* name)
{
    if (!name) {
        view_.SetCaption({Label1, label}, QString(8, QLatin1Char(' ')));
        return;
    }
    // Never-set names hold zero bytes, which count as blanks.
    const auto blank = [](char c) { return c == ' ' || c == '\0'; };
    const auto first = std::find_if_not(name->begin(), name->end(), blank);
    // The backward search stops at first. Two blanks, then AB, then zero bytes give first 2 and
    // last 4, so AB moves to the front and two bytes are shown.
    const auto last = std::find_if_not(name->rbegin(), std::make_reverse_iterator(first), blank).base();
    NameText trimmed;
    trimmed.fill(' ');
    // The second buffer is blank beforehand, so whatever the shifted name no longer covers is
    // blank too, and zero bytes do not survive.
    std::copy(first, last, trimmed.begin());
    *name = trimmed;
    const CodePage page = CodePageForLanguage(image_.SystemStatus.LanguageCode);
    view_.SetCaption({Label1, label}, FromCodePage(QByteArrayView(name->data(), last - first), page));
}

void EqScreen::SelectChannelButton(int index)
{
    for (int b = 0; b < EqChannelButtons; ++b)
        view_.SetColour({Command2, b}, ButtonFaceColour);
    view_.SetColour({Command2, index}, SelectedModeColour);
}

int EqScreen::ShownChannel(Integer stored)
{
    // A channel from a file beyond the eight buttons would name LOCK or a switch.
    return stored >= 0 && stored < EqChannelButtons ? stored : 0;
}

// Returns a reference, so StepClick can move the stored index that ShowEntry reads afterwards.
Integer& EqScreen::TableIndex(EqValue value, int band)
{
    switch (value) {
    case EqValue::Freq: return model_.FreqIdx.at(band);
    case EqValue::Q: return model_.QIdx.at(band);
    case EqValue::Gain: break;
    }
    return model_.GainIdx.at(band);
}

void EqScreen::ShowEntry(EqValue value, int band)
{
    const Integer index = TableIndex(value, band);
    Single shown = 0;
    switch (value) {
    case EqValue::Freq: shown = FreqTable.at(index); break;
    case EqValue::Q: shown = QTable.at(index); break;
    case EqValue::Gain: shown = GainTable.at(index); break;
    }
    boxes_.Entry(value, band).SetText(PlainNumberText(shown));
    // The same value of another channel's band is another value: a text
    // typed over this channel's does not stand over it.
    view_.SetSubject(EqEntryControl(value, band), model_.EqChannel);
}

void EqScreen::ShowBandEntries(int band)
{
    const EqBand& values = Band(band);
    model_.FindFreqIndex(values.Freq, band);
    model_.FindQIndex(values.Q, band);
    model_.FindGainIndex(values.Gain, band);
    for (const EqValue value : {EqValue::Freq, EqValue::Q, EqValue::Gain})
        ShowEntry(value, band);
}

// The edges count as hits: a marker at 100 is hit from 94 to 106 on that axis.
bool EqScreen::BandHit(int band, double x, double y) const
{
    const auto fx = static_cast<Single>(x);
    const auto fy = static_cast<Single>(y);
    const Single bx = model_.BandX[band];
    const Single by = model_.BandY[band];
    return bx - HitReach <= fx && fx <= bx + HitReach && by - HitReach <= fy && fy <= by + HitReach;
}

int EqScreen::FirstBandHit(double x, double y) const
{
    // The cap keeps the scan within the band slots even if EqLastBand is larger.
    const int lastBand = std::min<int>(model_.EqLastBand, EqBandSlots - 1);
    for (int b = 0; b <= lastBand; ++b)
        if (BandHit(b, x, y))
            return b;
    return -1;
}

void EqScreen::PeqOffColourStep()
{
    // The graph routines leave their own colour; later drawings in the
    // graph's colour come out red while the equaliser is off.
    if (PeqShownOff())
        graph_.SetDrawingColour(EqOffCurveColour);
}

void EqScreen::HoldBandToTables(int band)
{
    // A never-filled record or a damaged file may hold 0, NaN or values
    // beyond the tables; an edit starts from values the device can hold.
    EqBand& values = Band(band);
    values = PlottableBand(values);
}

void EqScreen::GraphMouseDown(GraphButton button, double x, double y)
{
    // A second button pressed while the first is held finds the timer running and leaves it and
    // the poll alone. A press beside the markers starts the timer too.
    if (!Timer1.isActive()) {
        Timer1.start();
        session_.Link.StopStatusPoll();
    }
    // Timer1 is a member, so this pointer turns null when the screen is destroyed and can stand
    // for the screen's own life.
    QPointer<QObject> alive(&Timer1);
    const int lastBand = std::min<int>(model_.EqLastBand, EqBandSlots - 1);
    // The scan goes on after a hit. Where bands 1 and 3 overlap, a left press selects 1 and then
    // 3, while a right press resets and commits both.
    for (int b = 0; b <= lastBand; ++b) {
        if (!BandHit(b, x, y))
            continue;
        if (button == GraphButton::Left) {
            // Where markers overlap the highest band is the one dragged.
            dragging_ = true;
            graph_.SetDragPointer(true);
            model_.EqSelBand = static_cast<Integer>(b);
            HoldBandToTables(b);
            PeqOffColourStep();
        } else if (button == GraphButton::Right) {
            ResetBandGain(b);
            // The send may have waited; the screen may be gone since.
            if (!alive)
                return;
        }
    }
}

void EqScreen::ResetBandGain(int band)
{
    model_.EqSelBand = static_cast<Integer>(band);
    HoldBandToTables(band);
    Band(band).Gain = 0;
    RedrawWithBand(band, true, GraphMode::Plain);
    PeqOffColourStep();
    // The commit stands last because the screen may be gone when it returns; no member may be
    // touched after it.
    session_.CommitEdit(Category());
}

void EqScreen::GraphMouseMove(double x, double y)
{
    if (dragging_) {
        DragTo(x, y);
        return;
    }
    const int hit = FirstBandHit(x, y);
    // Bands count from 0 but the tip from 1, so band 0 shows 1.
    graph_.SetToolTip(hit >= 0 ? QString::number(hit + 1) : QString());
    PeqOffColourStep();
}

// The pointer may leave the graph during a drag: x 600 counts as 518 and y 5 as 15.
void EqScreen::DragTo(double x, double y)
{
    // Qt compresses the moves that arrive while a step runs, so a step is
    // never overtaken by the next and needs no busy flag.
    x = std::clamp(x, DragLeft, DragRight);
    y = std::clamp(y, DragTop, DragBottom);
    const int band = model_.EqSelBand;
    EqBand& values = Band(band);
    // The record takes the pointer's exact values and only the curve is snapped; the entry texts
    // stay as they were until the release.
    values.Freq = static_cast<Single>(ColumnFrequency(x, model_.EqBaseFreq));
    values.Gain = static_cast<Single>(RowLevel(y));
    RedrawWithBand(band, true, GraphMode::Dragging);
    PeqOffColourStep();
}

void EqScreen::GraphMouseUp(double x, double y)
{
    // The poll and timer are dealt with before the drag test, because GraphMouseDown switches them
    // before it knows whether a marker was hit.
    if (session_.OnLine())
        session_.Link.StartStatusPoll();
    Timer1.stop();
    if (!dragging_)
        return;
    x = std::clamp(x, DragLeft, DragRight);
    y = std::clamp(y, DragTop, DragBottom);
    const int band = model_.EqSelBand;
    EqBand& values = Band(band);
    // The values are worked out anew from the release point. For each, the index is found, then
    // shown, and then its table entry replaces the dragged value in the record.
    model_.FindFreqIndex(static_cast<Single>(ColumnFrequency(x, model_.EqBaseFreq)), band);
    ShowEntry(EqValue::Freq, band);
    values.Freq = FreqTable.at(model_.FreqIdx[band]);
    model_.FindGainIndex(static_cast<Single>(RowLevel(y)), band);
    ShowEntry(EqValue::Gain, band);
    values.Gain = GainTable.at(model_.GainIdx[band]);
    RedrawWithBand(band, true, GraphMode::Plain);
    PeqOffColourStep();
    // The drag is over before the send, whose wait may bring more moves.
    graph_.SetDragPointer(false);
    dragging_ = false;
    session_.CommitEdit(Category());
}

// Commits on each tick without asking whether a band is dragged or has changed.
void EqScreen::ResendTick()
{
    session_.CommitEdit(Category());
}

void EqScreen::EntryGotFocus(EqValue value, int band)
{
    textSelectAll(boxes_.Entry(value, band));
}

// An accepted value survives this, since EntryEnter has already moved the index that ShowEntry
// reads.
void EqScreen::EntryLostFocus(EqValue value, int band)
{
    // What was typed without Enter is dropped.
    ShowEntry(value, band);
}

void EqScreen::EntryEnter(EqValue value, int band)
{
    TextBox& box = boxes_.Entry(value, band);
    // An empty box changes nothing and brings no message; the old value returns when the box loses
    // focus.
    if (box.Text().trimmed().isEmpty())
        return;
    if (value == EqValue::Freq) {
        if (!ParseFreqText(session_.Box, box))
            return;
    } else if (!textNumCheck(session_.Box, box.Text(), box)) {
        return;
    }
    // The text is fetched again after the check, so it is read as the check left it. A text that
    // yields no number counts as 0.
    const auto typed = static_cast<Single>(EntryNumber(box.Text()).value_or(0));
    // The band's other two values are brought into range as well, because the curve is drawn from
    // the whole band.
    HoldBandToTables(band);
    EqBand& values = Band(band);
    switch (value) {
    case EqValue::Freq:
        model_.FindFreqIndex(typed, band);
        values.Freq = FreqTable.at(model_.FreqIdx[band]);
        break;
    case EqValue::Q:
        model_.FindQIndex(typed, band);
        values.Q = QTable.at(model_.QIdx[band]);
        break;
    case EqValue::Gain:
        model_.FindGainIndex(typed, band);
        values.Gain = GainTable.at(model_.GainIdx[band]);
        break;
    }
    ShowEntry(value, band);
    model_.EqSelBand = static_cast<Integer>(band);
    // The edited value is a table entry by now, so its curve needs no snapping.
    RedrawWithBand(band, false, GraphMode::Dragging);
    textSelectAll(box);
    session_.CommitEdit(Category());
}

void EqScreen::StepClick(EqValue value, int band, bool up)
{
    // The step starts from the index behind the shown entry, not from the record: from index 4, up
    // gives 5, and the record takes entry 5 whatever it held.
    Integer& index = TableIndex(value, band);
    int last = 0;
    switch (value) {
    case EqValue::Freq: last = static_cast<int>(FreqTable.size()) - 1; break;
    case EqValue::Q: last = static_cast<int>(QTable.size()) - 1; break;
    case EqValue::Gain: last = static_cast<int>(GainTable.size()) - 1; break;
    }
    // At either end a click does nothing, not even a commit. The table lookups by [] below have no
    // range check of their own.
    if (up ? index >= last : index <= 0)
        return;
    index = static_cast<Integer>(index + (up ? 1 : -1));
    HoldBandToTables(band);
    EqBand& values = Band(band);
    switch (value) {
    case EqValue::Freq: values.Freq = FreqTable[index]; break;
    case EqValue::Q: values.Q = QTable[index]; break;
    case EqValue::Gain: values.Gain = GainTable[index]; break;
    }
    ShowEntry(value, band);
    model_.EqSelBand = static_cast<Integer>(band);
    RedrawWithBand(band, false, GraphMode::Dragging);
    PeqOffColourStep();
    session_.CommitEdit(Category());
}

// The order matters: the band's curve is renewed first, then the sums that include it, and only
// then is the graph cleared and drawn.
void EqScreen::RedrawWithBand(int band, bool snap, GraphMode mode)
{
    if (snap)
        CalcBandCurveSnap(band);
    else
        CalcBandCurve(band);
    model_.SumEqCurve();
    model_.SumFilterCurve();
    graph_.Clear();
    DrawGraph(mode);
}

} // namespace kdm
