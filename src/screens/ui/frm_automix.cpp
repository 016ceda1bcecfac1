/*
 * Builds the AUTOMIX window at fixed pixel positions and connects its widgets to logic_, which
 * decides what each action does. User actions go through Handle: it runs the logic, shows an error
 * if one is thrown, then copies the changed view state to the widgets and redraws both graphs.
 * Entries commit on Enter or when left with typed text. EXIT and the close box both ask Close
 * first, and done unloads the logic whichever way the dialog ends. A commit may wait for the
 * device and the window may vanish meanwhile, so code that runs after one checks a QPointer before
 * touching members.
 */
#include "screens/ui/frm_automix.h"

#include "app/messages.h"
#include "app/ui/form_scaling.h"
#include "platform/code_page.h"
#include "platform/ui/colour_button.h"
#include "platform/ui/design_font.h"
#include "platform/ui/entry_focus.h"
#include "platform/ui/entry_keys.h"
#include "platform/ui/lamp.h"
#include "platform/ui/line_edit_entry.h"
#include "platform/ui/qt_colour.h"
#include "screens/routing_screen.h"
#include "screens/ui/automix_graph_view.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include <utility>

namespace kdm {

namespace {

using enum ControlArray;

constexpr QSize DesignSize{734, 530};
// Entry positions by parameter number (left, top); 61 x 16, the ratio 60.
constexpr QPoint EntryAt[AutoMixParameterCount] = {{245, 274}, {245, 397}, {593, 274}, {245, 296}, {245, 318},
                                                   {245, 340}, {245, 419}, {245, 441}, {593, 296}, {593, 318}};
// Shared by lamps, switches and painted labels, so that the rows stay aligned.
constexpr int SwitchRowPitch = 19;

QFont ButtonFont()
{
    QFont font(QStringLiteral("Arial"));
    // Sized in pixels because the buttons have fixed pixel geometry.
    font.setPixelSize(11);
    return font;
}

QFont EntryFont()
{
    return DesignFont(10);
}

// An entry that lets through only the characters of its value, up to its
// length, and commits on Enter and, when text was typed, as the focus leaves
// it.
class AutoMixEntryBox final : public LineEditEntry {
public:
    AutoMixEntryBox(int k, Beeper& beeper, CodePage page, QWidget* parent)
        : LineEditEntry(parent), k_(k), beeper_(beeper), page_(page)
    {
        // The limit is measured in the code page of the current language, as are the counts in
        // keyPressEvent.
        LimitTextLength(*this, AutoMixEntryLength(k), page);
    }

    // Returns true when the value was taken and false when it was refused.
    std::function<bool()> Commit;
    bool Quiet = false; // the window is closing: leaving the box commits nothing

protected:
    // Commits what the entry shows, which then shows the value it took; a
    // text refused stays typed, for the user to correct.
    void TakeTyped() override
    {
        // Commit can outlast the window, and with it this box, so self is tested after the call
        // and before setModified.
        const QPointer<AutoMixEntryBox> self(this);
        if (Commit && !Commit() && self)
            setModified(true);
    }

    // Sorts a key three ways: a paste is cut to fit, keys that type nothing go straight to the
    // line edit, and a typed character or Return is judged by AutoMixEntryKey.
    void keyPressEvent(QKeyEvent* event) override
    {
        // Selected text does not count, since the new input replaces it. With a limit of 4, three
        // characters of which two are selected hold 1, so a paste may bring 3 more.
        const int holding = static_cast<int>(CodePageLength(TextBesideSelection(*this), page_));
        if (event->matches(QKeySequence::Paste)) {
            // What fits: the line edit's own paste would refuse a longer text whole.
            insert(FitToCodePage(QGuiApplication::clipboard()->text(), AutoMixEntryLength(k_) - holding, page_));
            return;
        }
        const QString typed = event->text();
        // Return carries the text "\r" and has to reach the switch below, where it can commit;
        // cursor and other editing keys take this way out.
        if (!TypesText(*event) && !typed.startsWith(u'\r')) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        switch (AutoMixEntryKey(k_, typed.front(), holding)) {
        case EntryKey::Pass: QLineEdit::keyPressEvent(event); break;
        case EntryKey::Refuse: beeper_.Beep(); break;
        case EntryKey::Commit: EnterPending(); break;
        }
    }
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        focus_.FocusIn(*event);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QLineEdit::focusOutEvent(event);
        // Left is asked before Quiet is looked at, so the focus tracker hears of each focus loss
        // even while the window is closing.
        if (!focus_.Left(*this, *event) || Quiet)
            return;
        const QPointer<AutoMixEntryBox> self(this);
        // Still pending after the commit means that the text was refused. The focus is moving to
        // another control at this moment, so taking it back has to wait until the event loop runs
        // again.
        if (EnterTypedOnLeaving() && self && Pending()) {
            // The value stays; the user corrects the text where it stands.
            QTimer::singleShot(0, this, [self] {
                if (self)
                    self->setFocus(Qt::OtherFocusReason);
            });
        }
    }

private:
    int k_;
    Beeper& beeper_;
    CodePage page_;
    EntryFocus focus_;
};

} // namespace

frmAutomix::frmAutomix(LinkSession& session, Beeper& beeper, RoutingScreen& routing, QWidget* parent)
    : QDialog(parent), session_(session), beeper_(beeper), logic_(session, beeper, routing)
{
    setObjectName(QStringLiteral("frmAutomix"));
    setWindowTitle(MessageTitle.toString());
    setFixedSize(DesignSize);
    setModal(true);
    BuildButtons();
    BuildEntries();
    BuildGraphs();
    // Runs after the three Build calls because Handle ends by drawing into the widgets and
    // dereferences both graph views.
    Handle([this] { logic_.Open(); });
    ApplyView();
    RedrawGraphs();
}

// The entries are child widgets, which the QWidget base destroys after this class's members are
// gone. Without a Commit, a box that loses the focus on the way cannot call into the destroyed
// logic.
frmAutomix::~frmAutomix()
{
    for (auto& [control, entry] : entries_)
        static_cast<AutoMixEntryBox*>(entry)->Commit = nullptr;
}

void frmAutomix::BuildButtons()
{
    const QFont font = ButtonFont();
    // The click handler is copied into the connection, as the parameter itself ends with this
    // call. Wrapping it in Handle here spares each button its own error handling and redraw.
    const auto add = [&](ControlRef control, QRect geometry, const QString& caption,
                         const std::function<void()>& click) {
        auto* button = new ColourButton(caption, this);
        button->setObjectName(ControlObjectName(control));
        button->setGeometry(geometry);
        button->setFont(font);
        connect(button, &QAbstractButton::clicked, this, [this, click] { Handle(click); });
        buttons_[control] = button;
    };
    const auto lamp = [&](ControlRef control, QRect geometry, Lamp::Shape shape) {
        auto* l = new Lamp(shape, this);
        l->setObjectName(ControlObjectName(control));
        l->setGeometry(geometry);
        lamps_[control] = l;
    };
    add({Button, 0}, {15, 10, 52, 20}, QStringLiteral("ON"), [this] { logic_.OnClick(); });
    // accept is called only when Close agrees; a refusal leaves the window open.
    add({Button, 1}, {611, 477, 93, 23}, QStringLiteral("EXIT"), [this] {
        if (Close(CloseRequest::ExitButton))
            accept();
    });
    add({ButtonIn, 3}, {93, 10, 64, 20}, QStringLiteral("DEFAULT"), [this] { logic_.DefaultClick(); });
    add({ButtonIn, 4}, {157, 10, 64, 20}, QStringLiteral("EDIT"), [this] { logic_.EditClick(); });
    // The switches stand over their lamps, which show through when they are hidden.
    for (int i = 0; i < AutoMixFunctions; ++i)
        lamp({ShapeFunction, i}, {19, 375 + SwitchRowPitch * i, 10, 10}, Lamp::Shape::Rectangle);
    for (int i = 0; i < AutoMixMics; ++i) {
        lamp({ShapeMic, i}, {19, 255 + SwitchRowPitch * i, 10, 10}, Lamp::Shape::Rectangle);
        lamp({ShapeIn, i}, {19, 110 + 20 * i, 10, 10}, Lamp::Shape::Circle);
    }
    for (int i = 0; i < AutoMixOutputs; ++i)
        lamp({ShapeOut, i}, {379, 255 + SwitchRowPitch * i, 10, 10}, Lamp::Shape::Rectangle);
    // The switches run bottom to top while their lamps run top to bottom: switch 0 at 412 covers
    // lamp 2 at 375 + 2 x 19 = 413. At 12 x 12 a switch overlaps its 10 x 10 lamp by one pixel on
    // each side.
    const int functionTop[AutoMixFunctions] = {412, 393, 374}; // LAST ON, ONLY ONE, NOM
    for (int i = 0; i < AutoMixFunctions; ++i)
        add({ButtonIn, i}, {18, functionTop[i], 12, 12}, QString(), [this, i] { logic_.SwitchClick({ButtonIn, i}); });
    for (int i = 0; i < AutoMixMics; ++i)
        add({ButtonMic, i}, {18, 254 + SwitchRowPitch * i, 12, 12}, QString(),
            [this, i] { logic_.SwitchClick({ButtonMic, i}); });
    for (int i = 0; i < AutoMixOutputs; ++i)
        add({ButtonOut, i}, {378, 254 + SwitchRowPitch * i, 12, 12}, QString(),
            [this, i] { logic_.SwitchClick({ButtonOut, i}); });
}

void frmAutomix::BuildEntries()
{
    const QFont font = EntryFont();
    const CodePage page = CodePageForLanguage(session_.Store.Image.SystemStatus.LanguageCode);
    for (int k = 0; k < AutoMixParameterCount; ++k) {
        const ControlRef control = AutoMixEntry(k);
        const QPoint at = EntryAt[k];
        auto* entry = new AutoMixEntryBox(k, beeper_, page, this);
        entry->setObjectName(ControlObjectName(control));
        entry->setGeometry(at.x(), at.y(), k == ParamCompRatio ? 60 : 61, 16);
        entry->setFont(font);
        // Handle swallows an exception after showing it, so committed stays false and the entry
        // keeps the text as typed. After Handle only this local is read, because the window may be
        // gone.
        entry->Commit = [this, k, entry] {
            bool committed = false;
            Handle([&] { committed = logic_.CommitEntry(k, entry->text()); });
            return committed;
        };
        // The state follows what the entry shows, so that a redraw puts the
        // value back, unless the text typed over that value still stands.
        connect(entry, &QLineEdit::textChanged, this,
                [this, control](const QString& text) { logic_.View().NoteText(control, text); });
        typedText_.Follow(*entry, control);
        entries_[control] = entry;

        // A plain container for the two arrow halves, each 9 pixels high, so that the pair can be
        // shown, hidden and disabled as one control.
        auto* stepper = new QWidget(this);
        stepper->setObjectName(ControlObjectName({UpDown, k}));
        stepper->setGeometry(at.x() + 62, at.y() - 1, 16, 18);
        for (const auto& [arrow, direction, top] : {std::tuple{Qt::UpArrow, StepDirection::Up, 0},
                                                   std::tuple{Qt::DownArrow, StepDirection::Down, 9}}) {
            auto* half = new QToolButton(stepper);
            half->setArrowType(arrow);
            half->setGeometry(0, top, 16, 9);
            // Without focus of its own, an arrow does not pull the focus out of an entry, which
            // would commit the text typed there.
            half->setFocusPolicy(Qt::NoFocus);
            // The direction is copied into the handler, since the loop's tuple does not outlive
            // the loop.
            connect(half, &QToolButton::clicked, this,
                    [this, k, step = direction] { Handle([&] { logic_.StepClick(k, step); }); });
        }
        steppers_[{UpDown, k}] = stepper;
    }
}

// The positions 159, 510 and 46 are used again by paintEvent for the axis labels, so a graph and
// its scale have to be moved together.
void frmAutomix::BuildGraphs()
{
    input_ = new AutoMixGraphView(this);
    input_->setObjectName(QStringLiteral("Picture1"));
    input_->move(159, 46);
    output_ = new AutoMixGraphView(this);
    output_->setObjectName(QStringLiteral("Picture2"));
    output_->move(510, 46);
    for (const auto& [view, graph] : {std::pair{input_, GraphId::Input}, std::pair{output_, GraphId::Output}}) {
        const GraphId id = graph;
        view->MouseDown = [this, id](QPointF units) { Handle([&] { logic_.GraphMouseDown(id, units); }); };
        view->MouseMove = [this, id](QPointF units) { Handle([&] { logic_.GraphMouseMove(id, units); }); };
        view->MouseUp = [this, id] { Handle([&] { logic_.GraphMouseUp(id); }); };
    }
}

// Finds the widget for a view control by trying each map in turn, then the two graphs. A control
// that has no widget gives null, and ShowView passes over it.
QWidget* frmAutomix::Control(ControlRef control) const
{
    if (const auto b = buttons_.find(control); b != buttons_.end())
        return b->second;
    if (const auto l = lamps_.find(control); l != lamps_.end())
        return l->second;
    if (const auto e = entries_.find(control); e != entries_.end())
        return e->second;
    if (const auto s = steppers_.find(control); s != steppers_.end())
        return s->second;
    if (control == ControlRef{Picture1, 0})
        return input_;
    if (control == ControlRef{Picture2, 0})
        return output_;
    return nullptr;
}

AutoMixGraphView& frmAutomix::Graph(GraphId graph) const
{
    return graph == GraphId::Input ? *input_ : *output_;
}

void frmAutomix::Handle(const std::function<void()>& handler)
{
    // The handler may run a nested event loop in which the window is deleted, so no member can be
    // used afterwards before this pointer is tested.
    QPointer<frmAutomix> self(this);
    try {
        handler();
    } catch (const std::exception& error) {
        ShowRunTimeError(session_.Box, error);
    }
    // The write judgment may wait for the device; the window may be gone after.
    if (!self)
        return;
    // Also reached after an exception, since the handler may have changed part of the state before
    // it failed.
    ApplyView();
    RedrawGraphs();
}

// typedText_ follows each entry and takes part in the redraw, so callers use this method and not
// ShowView directly.
void frmAutomix::ApplyView()
{
    typedText_.Show(logic_.View(), [this] { ShowView(); });
}

void frmAutomix::ShowView()
{
    ViewState& view = logic_.View();
    // Only controls the view hands out here are updated; the others keep what they show.
    for (const ControlRef& control : view.TakeToShow()) {
        const ControlState& state = view.At(control);
        QWidget* widget = Control(control);
        if (!widget)
            continue;
        widget->setVisible(state.Visible);
        widget->setEnabled(state.Enabled);
        if (const auto b = buttons_.find(control); b != buttons_.end()) {
            b->second->SetColour(state.Colour);
            // A switch shares its place with a lamp and must lie on top to be seen and clicked.
            // Hidden, it uncovers the lamp.
            if (state.Visible)
                b->second->raise();
        } else if (const auto l = lamps_.find(control); l != lamps_.end()) {
            l->second->SetColour(state.Colour);
        } else if (const auto e = entries_.find(control); e != entries_.end()) {
            QLineEdit* entry = e->second;
            // setText moves the cursor, drops the selection and clears the modified mark, so an
            // unchanged caption must not be written again.
            if (entry->text() != state.Caption)
                entry->setText(state.Caption);
            QPalette colours = entry->palette();
            colours.setColor(QPalette::Base, ToQColor(state.Colour));
            entry->setPalette(colours);
        }
    }
}

// Rebuilds both curves from the logic's current values. It runs after each handled event,
// including every mouse move of a drag, which lets the curve follow the pointer.
void frmAutomix::RedrawGraphs()
{
    const AutoMixValues& values = logic_.GraphValues();
    std::vector<GraphLine> input = InputCurve(values);
    std::vector<GraphLine> output = OutputCurve(values);
    // The points are drawn only where they can be dragged.
    if (logic_.EditMode()) {
        const std::vector<GraphLine> inputMarkers = InputMarkers(values);
        const std::vector<GraphLine> outputMarker = OutputMarker(values);
        // The markers are appended last, so they are painted over the curves.
        input.insert(input.end(), inputMarkers.begin(), inputMarkers.end());
        output.insert(output.end(), outputMarker.begin(), outputMarker.end());
    }
    input_->SetLines(std::move(input));
    output_->SetLines(std::move(output));
}

// Applies the view without redrawing the graphs. It does not go through Handle, so an exception
// from the logic reaches the caller.
void frmAutomix::RenewActivity(Integer activity)
{
    logic_.RenewActivity(activity);
    ApplyView();
}

// Collects the texts in parameter order just as they stand in the boxes, including those typed but
// not yet committed.
std::array<QString, AutoMixParameterCount> frmAutomix::EntryTexts() const
{
    std::array<QString, AutoMixParameterCount> texts;
    for (int k = 0; k < AutoMixParameterCount; ++k)
        texts[static_cast<std::size_t>(k)] = entries_.at(AutoMixEntry(k))->text();
    return texts;
}

// Asks the logic whether the window may close, handing it the entry texts, and returns its answer.
// Once the answer was yes, later requests return true without asking again, so the closing work is
// not repeated.
bool frmAutomix::Close(CloseRequest request)
{
    if (closing_)
        return true;
    // Stays true if RequestClose throws: the error is shown and the window still closes, so a
    // failure cannot trap the user in it.
    bool closes = true;
    // The message a failed entry shows takes the focus: that is no commit of its own.
    for (auto& [control, entry] : entries_)
        static_cast<AutoMixEntryBox*>(entry)->Quiet = true;
    Handle([&] { closes = logic_.RequestClose(request, EntryTexts()); });
    // After a refusal the boxes must commit on leaving again, so Quiet is lifted; when the window
    // closes it remains set.
    for (auto& [control, entry] : entries_)
        static_cast<AutoMixEntryBox*>(entry)->Quiet = !closes;
    closing_ = closes;
    return closes;
}

void frmAutomix::reject()
{
    // The close box and Escape.
    if (Close(CloseRequest::CloseBox))
        QDialog::reject();
}

// accept and reject both end in done, so Unload runs exactly here for either. It comes before the
// base call, while the dialog has not yet been hidden.
void frmAutomix::done(int result)
{
    Handle([this] { logic_.Unload(); });
    QDialog::done(result);
}

void frmAutomix::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(212, 208, 200));
    const QFont font = DesignFont(9);
    const QFont title = DesignFont(11, true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The y given here is the text's baseline, not its top: MIC 1 is written at 119 beside a lamp
    // whose top is at 110.
    const auto text = [&](int x, int y, const char* caption) { painter.drawText(QPoint(x, y), QString::fromLatin1(caption)); };
    // The order follows the lamp indexes, because row i of the labels is drawn beside lamp i.
    const char* const mics[AutoMixMics] = {"MIC 1/WL 1", "MIC 2/WL 2", "MIC 3", "MIC 4", "MIC 5/LINE 1", "MIC 6/LINE 2"};
    const char* const outputs[AutoMixOutputs] = {"OUTPUT 1", "OUTPUT 2", "OUTPUT 3", "OUTPUT 4", "OUTPUT 5",
                                                 "OUTPUT 6", "OUTPUT 7", "OUTPUT 8", "REC OUT 1", "REC OUT 2"};
    painter.setFont(title);
    text(15, 60, "INPUT");
    text(378, 60, "OUTPUT");
    painter.setFont(font);
    text(12, 100, "GATE OPEN");
    for (int i = 0; i < AutoMixMics; ++i) {
        text(36, 119 + 20 * i, mics[i]);
        text(36, 264 + SwitchRowPitch * i, mics[i]);
    }
    // These three follow the lamps from top to bottom, which is the reverse of the switch numbers.
    text(36, 383, "NOM");
    text(36, 402, "ONLY ONE");
    text(36, 421, "LAST ON");
    for (int i = 0; i < AutoMixOutputs; ++i)
        text(396, 264 + SwitchRowPitch * i, outputs[i]);
    // The parameter groups: titles over their fields, units after the steppers.
    painter.drawRect(QRect(150, 252, 200, 110));
    painter.drawRect(QRect(150, 375, 200, 88));
    painter.drawRect(QRect(498, 252, 200, 88));
    painter.setFont(title);
    text(156, 266, "COMPRESSOR");
    text(156, 389, "GATE");
    text(504, 266, "LIMITER");
    painter.setFont(font);
    // Places a name and a unit relative to an entry. For an entry at x 245 the name ends near 240,
    // the stepper covers 307 to 323 and the unit begins at 326.
    const auto field = [&](QPoint entry, const char* name, const char* unit) {
        painter.drawText(QRect(entry.x() - 85, entry.y(), 80, 16), Qt::AlignRight | Qt::AlignVCenter,
                         QString::fromLatin1(name));
        text(entry.x() + 81, entry.y() + 12, unit);
    };
    // The positions come from the table that also places the entry boxes, so the labels move with
    // them.
    field(EntryAt[ParamCompThreshold], "THRESHOLD", "[dB]");
    field(EntryAt[ParamCompRatio], "RATIO", ":1");
    field(EntryAt[ParamCompAttack], "ATTACK", "[ms]");
    field(EntryAt[ParamCompRelease], "RELEASE", "[ms]");
    field(EntryAt[ParamGateThreshold], "THRESHOLD", "[dB]");
    field(EntryAt[ParamGateHold], "HOLD", "[ms]");
    field(EntryAt[ParamGateRelease], "RELEASE", "[ms]");
    field(EntryAt[ParamLimitThreshold], "THRESHOLD", "[dB]");
    field(EntryAt[ParamLimitAttack], "ATTACK", "[ms]");
    field(EntryAt[ParamLimitRelease], "RELEASE", "[ms]");
    // The axis scales of both graphs: -60 to +20 dB every 20 dB.
    for (const int left : {159, 510}) {
        for (int db = -60; db <= 20; db += 20) {
            // Two pixels per dB from an origin 7 pixels inside the graph: -60 gives 7, 0 gives 127
            // and +20 gives 167. The same offset is counted upwards for the vertical scale and to
            // the right for the horizontal one, so the 0 dB label of the left graph is centred at
            // x 159 + 127 = 286.
            const int offset = 1 + 6 + 2 * (db + 60);
            const QString label = db > 0 ? QStringLiteral("+%1").arg(db) : QString::number(db);
            painter.drawText(QRect(left - 28, 46 + 175 - offset - 6, 24, 12), Qt::AlignRight | Qt::AlignVCenter, label);
            painter.drawText(QRect(left + offset - 12, 46 + 177, 24, 12), Qt::AlignCenter, label);
        }
    }
}

} // namespace kdm
