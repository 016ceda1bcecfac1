/*
 * Runs a screen of lists, buttons and lamps whose state lives in logic_. User events arrive by
 * signal or through eventFilter and mostly go into Run, which calls logic_ and then Sync; Sync
 * copies changed view state, lists and focus requests to the widgets until nothing is left. The
 * run-time lists exist only from CtlMake to CtlUnMake, so Load calls CtlMake before the logic
 * fills anything. RunUserDefineEditor opens a modal editor and links it to the bulk transfers
 * while it is open. PaintBody draws the frames and captions round the widgets.
 */
#include "scenes/ui/frm_remote.h"

#include "app/transfer_report.h"
#include "navigation/editor_menus.h"
#include "platform/ui/colour_button.h"
#include "platform/ui/design_font.h"
#include "platform/ui/lamp.h"
#include "scenes/remote_layout.h"
#include "scenes/remote_port_lists.h"
#include "scenes/ui/frm_userdefine.h"
#include "scenes/user_define_entries.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>

namespace kdm {

// A drop-down list that tells its screen before it drops down and before an
// arrow key moves through it; choosing an entry is the `activated` signal.
class RemoteCombo final : public QComboBox {
public:
    using QComboBox::QComboBox;

    // MakeCombo sets both hooks, and only for the input and output port lists; elsewhere they stay
    // empty, hence the test before each call.
    std::function<void()> DroppingDown;
    std::function<void()> ArrowKey;

    void showPopup() override
    {
        // The hook goes first: its Run ends in Sync, so entries it changes are already in the list
        // when the pop-up opens.
        if (DroppingDown)
            DroppingDown();
        QComboBox::showPopup();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const int key = event->key();
        // Called before the base class moves the selection, so the key steps through the list as
        // the hook left it.
        if (ArrowKey && (key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down))
            ArrowKey();
        QComboBox::keyPressEvent(event);
    }
};

namespace {

using enum ControlArray;

// The design's twips become pixels at 15 twips a pixel.
constexpr int Px(int twips) { return twips / 15; }

// Left edges in twips, unevenly spaced. Px drops the remainder: 2500 becomes 166 pixels and 2960
// becomes 197.
constexpr int TestButtonLeft[TestButtonCount] = {2500, 2960, 3480, 3930, 4380, 5055, 5505};
// The order must match TestButtonLeft, and the position is the number that TestButtonDown
// receives. The text is UTF-8 and is decoded with fromUtf8.
const char* const TestButtonCaption[TestButtonCount] = {"|\u25C0\u25C0", "\u25B6\u25B6|", "\u25A0", "\u25C0\u25C0",
                                                        "\u25B6", "\u25B6\u25B6", "||"};
constexpr int UserDefinePauseMs = 100;

// The controls the focus leaves for without leaving: a menu or a list's pop-up.
bool FocusStaysAround(Qt::FocusReason reason)
{
    // Switching to another window and back gives ActiveWindowFocusReason both ways, so neither
    // counts as leaving a list or arriving at one.
    return reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason || reason == Qt::ActiveWindowFocusReason;
}

} // namespace

frmRemote::frmRemote(ScreenServices& services, QWidget* parent)
    : ScreenFrame(services, ScreenRemote, parent), logic_(services.Session)
{
    setObjectName(QStringLiteral("frmRemote"));
    // Only the lists that stay for the window's life are made here; CtlMake adds the run-time
    // ones.
    for (int index : RemoteComboIndexes())
        if (!RemoteComboIsRunTime(index))
            MakeCombo(index);
    parameters_[0] = MakeParameterCombo(0);
    parameters_[1] = MakeParameterCombo(1);
    BuildButtons();
    userDefinePause_.setSingleShot(true);
    userDefinePause_.setInterval(UserDefinePauseMs);
    connect(&userDefinePause_, &QTimer::timeout, this, [this] { Run([this] { logic_.EndUserDefinePause(); }); });
    // The button's click reads this member when it is clicked, so a replacement assigned after
    // construction takes effect.
    ShowUserDefineEditor = [this] { RunUserDefineEditor(); };
    // The LOCK button and the own tab put the port being edited back too.
    if (auto* lock = findChild<QWidget*>(QStringLiteral("Command2")))
        lock->installEventFilter(this);
    if (QWidget* tab = TabWidget(5))
        tab->installEventFilter(this);
}

frmRemote::~frmRemote()
{
    // The children outlive the logic's use while the base class deletes
    // them: their focus changes must reach nothing then.
    for (QObject* child : findChildren<QWidget*>())
        child->removeEventFilter(this);
}

// Serves design-time and run-time lists alike. The index must not be in combos_ yet: a second list
// would take over the entry and leave the first widget standing on the screen.
RemoteCombo* frmRemote::MakeCombo(int index)
{
    auto* combo = new RemoteCombo(this);
    combo->setObjectName(ControlObjectName({Combo1, index}));
    combo->setFont(DesignFont(9));
    const ComboPlace place = RemoteComboPlace(index);
    combo->setGeometry(place.Left, place.Top, place.Width, RemoteComboHeight);
    combo->installEventFilter(this);
    // Select stores the entry before Chosen runs, because Chosen is told only the list's number
    // and not what was picked. The index is captured by value, as the handler outlives this call.
    connect(combo, &QComboBox::activated, this, [this, index](int entry) {
        Run([&] {
            // The user's choice: the list's handler runs even for the same entry.
            logic_.Combos().Select({Combo1, index}, entry, QStringLiteral("The choice"));
            logic_.Chosen(index);
        });
    });
    if (IsInputPort(index) || IsOutputPort(index)) {
        combo->DroppingDown = [this, index] { Run([&] { logic_.PortDropDown(index); }); };
        combo->ArrowKey = [this, index] { Run([&] { logic_.PortArrowKey(index); }); };
    }
    combos_[index] = combo;
    // A child made after its parent is on screen stays hidden until it is shown, which matters for
    // the run-time lists.
    combo->show();
    return combo;
}

// Starts hidden and without a place; ApplyCombo positions and shows it once the logic gives its
// state a Left and makes it visible.
RemoteCombo* frmRemote::MakeParameterCombo(int list)
{
    auto* combo = new RemoteCombo(this);
    combo->setObjectName(ControlObjectName({Combo2, list}));
    combo->setFont(DesignFont(8));
    combo->hide();
    combo->installEventFilter(this);
    connect(combo, &QComboBox::activated, this, [this, list](int entry) {
        Run([&] {
            logic_.Combos().Select({Combo2, list}, entry, QStringLiteral("The parameter"));
            logic_.ParameterChosen(list);
        });
    });
    return combo;
}

void frmRemote::BuildButtons()
{
    // Keeps the button in buttons_ under its ControlRef, where Control, ApplyControl and
    // eventFilter look it up. StrongFocus lets a click take the focus as Tab does, so clicking a
    // button also makes a port list lose it.
    const auto add = [this](ControlRef control, QRect geometry, const QString& caption, const QFont& font) {
        auto* button = new ColourButton(caption, this);
        button->setObjectName(ControlObjectName(control));
        button->setGeometry(geometry);
        button->setFont(font);
        button->setFocusPolicy(Qt::StrongFocus);
        button->installEventFilter(this);
        buttons_[control] = button;
        return button;
    };
    for (int i = 0; i < ControlOutputCount; ++i) {
        // Five switches to a row: i = 6 is column 1 of the second row, so left is Px(2120 + 1514)
        // = 242 and top is Px(2810) = 187.
        ColourButton* button = add({Command4, i}, {Px(2120 + 1514 * (i % 5)), Px(i < 5 ? 2150 : 2810), 20, 13},
                                   QString(), DesignFont(8));
        connect(button, &QAbstractButton::clicked, this, [this, i] { Run([&] { logic_.OutputSwitchClicked(i); }); });
    }
    // No clicked signal is connected here: TestButtonEvent passes press and release on separately,
    // so the logic knows how long a button is held.
    for (int b = 0; b < TestButtonCount; ++b) {
        // Buttons 2, 3 and 5 sit one pixel lower: 6915 gives 461, 6910 gives 460. Button 4 is the
        // wide one, 44 pixels against 30.
        const int top = (b == 2 || b == 3 || b == 5) ? 6915 : 6910;
        add({Command6, b}, {Px(TestButtonLeft[b]), Px(top), b == 4 ? Px(670) : Px(450), Px(375)},
            QString::fromUtf8(TestButtonCaption[b]), DesignFont(10));
    }
    ColourButton* power = add({Command5, 0}, {Px(8620), Px(5370), 20, 13}, QString(), DesignFont(8));
    connect(power, &QAbstractButton::clicked, this, [this] { Run([&] { logic_.RemotePowerClicked(); }); });
    ColourButton* userDefine =
        add({UserdefineButton, 0}, {Px(9195), Px(4095), Px(1305), Px(345)}, QStringLiteral("USER DEFINE"), DesignFont(11));
    // add() installed the filter; without it, focus coming to this button does not reach
    // ButtonGotFocus.
    userDefine->removeEventFilter(this);
    // Guarded and not Run: the window may be gone when the editor returns, and Run would go on to
    // Sync and use its members. RunUserDefineEditor updates the view itself.
    connect(userDefine, &QAbstractButton::clicked, this, [this] { Guarded([this] { ShowUserDefineEditor(); }); });

    for (int i = 0; i < ControlInputCount; ++i) {
        auto* lamp = new Lamp(Lamp::Shape::Circle, this);
        lamp->setObjectName(ControlObjectName({Shape1, i}));
        // Six lamps to a row: i = 7 is column 1 of the second row, at left Px(2250 + 1514) = 250
        // and top Px(1350) = 90.
        lamp->setGeometry(Px(2250 + 1514 * (i % 6)), Px(i < 6 ? 690 : 1350), 10, 12);
        lamps_[static_cast<std::size_t>(i)] = lamp;
    }
    interface_ = new QLabel(this);
    interface_->setObjectName(ControlObjectName({Label1, 0}));
    interface_->setGeometry(Px(6660), Px(4770), Px(1290), Px(210) + 2);
    interface_->setFont(DesignFont(11));
}

void frmRemote::CtlMake()
{
    for (int index : RemoteComboIndexes()) {
        // Lists already in the map are kept, so a repeated call makes no doubles.
        if (RemoteComboIsRunTime(index) && !combos_.contains(index))
            MakeCombo(index);
        const ComboPlace place = RemoteComboPlace(index);
        QComboBox* combo = combos_.at(index);
        // Design-time lists pass through here too, which undoes any other place or hiding that
        // ApplyCombo gave them.
        combo->setGeometry(place.Left, place.Top, place.Width, RemoteComboHeight);
        combo->show();
    }
    // The keyboard's order: inputs, each output with its switch, each machine
    // port's type and channel, the connections, the test, the projector.
    std::vector<QWidget*> order;
    for (int i = 0; i < ControlInputCount; ++i)
        order.push_back(combos_.at(i));
    for (int i = 0; i < ControlOutputCount; ++i) {
        order.push_back(combos_.at(OutputComboBase + i));
        order.push_back(buttons_.at({Command4, i}));
    }
    for (int k = 0; k < MachinePortCount; ++k) {
        order.push_back(combos_.at(MachineTypeComboBase + k));
        order.push_back(combos_.at(ChannelComboBase + k));
    }
    for (int j = 0; j < ConnectionCount; ++j)
        order.push_back(combos_.at(ConnectionComboBase + j));
    order.push_back(combos_.at(TestTargetCombo));
    for (int b = 0; b < TestButtonCount; ++b)
        order.push_back(buttons_.at({Command6, b}));
    order.push_back(combos_.at(ProjectorCombo));
    order.push_back(buttons_.at({Command5, 0}));
    for (int j = 0; j < SignalCount; ++j)
        order.push_back(combos_.at(SignalComboBase + j));
    // The parameter lists close the chain; Tab passes over them while they are hidden.
    order.push_back(parameters_[0]);
    order.push_back(parameters_[1]);
    // Linked pair by pair from the front. Run-time lists are created last and would otherwise come
    // last in the tab order, so the whole chain is set again whenever they are made.
    for (std::size_t k = 1; k < order.size(); ++k)
        setTabOrder(order[k - 1], order[k]);
}

void frmRemote::CtlUnMake()
{
    for (auto it = combos_.begin(); it != combos_.end();) {
        if (RemoteComboIsRunTime(it->first)) {
            // The filter comes off first, because hiding a list that has the focus sends a
            // FocusOut, which would reach the logic in the middle of the removal.
            it->second->removeEventFilter(this);
            it->second->hide();
            // Deleted later, not at once, since one of the list's own signals may still be running
            // further up the stack.
            it->second->deleteLater();
            it = combos_.erase(it);
        } else {
            ++it;
        }
    }
}

// Null when no such list exists at the moment, for example a run-time list after CtlUnMake.
QComboBox* frmRemote::Combo(int index) const
{
    const auto it = combos_.find(index);
    return it == combos_.end() ? nullptr : it->second;
}

QComboBox* frmRemote::ParameterCombo(int list) const
{
    return list == 0 || list == 1 ? parameters_[static_cast<std::size_t>(list)] : nullptr;
}

// Callers cast the result by its array: Combo1 and Combo2 give a combo box, Shape1 a Lamp. Null
// means there is no widget for the reference.
QWidget* frmRemote::Control(ControlRef control) const
{
    if (control.Array == Combo1)
        return Combo(control.Index);
    if (control.Array == Combo2)
        return ParameterCombo(control.Index);
    if (const auto b = buttons_.find(control); b != buttons_.end())
        return b->second;
    if (control.Array == Shape1 && control.Index >= 0 && control.Index < ControlInputCount)
        return lamps_[static_cast<std::size_t>(control.Index)];
    if (control == ControlRef{Label1, 0})
        return interface_;
    return nullptr;
}

void frmRemote::Load()
{
    CtlMake();
    // Starts false, so a load that breaks off starts no timer.
    bool pause = false;
    Guarded([&] { pause = logic_.Load(); });
    if (pause)
        userDefinePause_.start();
    Sync();
}

void frmRemote::FormatDisplay()
{
    Run([this] {
        if (logic_.Redraw())
            userDefinePause_.start();
        else
            userDefinePause_.stop(); // USER DEFINE is chosen: its button stays enabled
    });
}

void frmRemote::RefreshFromStatus()
{
    // Only view state is copied here; changed list entries and focus requests wait for the next
    // Sync.
    logic_.RefreshFromStatus();
    ApplyView();
}

void frmRemote::RedrawAfterConnect(Integer openResult)
{
    // Result 1 redraws the whole screen; 0 renews just the projector list, and only on line. Other
    // results change nothing here.
    if (openResult == 1)
        FormatDisplay();
    else if (openResult == 0 && Session().OnLine())
        Run([this] { logic_.RenewProjectorList(); });
}

// When a focus move inside Sync leads back here, the action still runs at once, but its Sync
// returns immediately and the outer one copies the result.
void frmRemote::Run(const std::function<void()>& action)
{
    Guarded(action);
    Sync();
}

void frmRemote::Sync()
{
    // A focus moved or a list hidden here reports its own changes; the
    // outermost call copies them, round after round, until none is left.
    if (syncing_)
        return;
    syncing_ = true;
    // A limit on the rounds, so handlers that keep causing changes cannot hang the window; what is
    // left then waits for the next Sync.
    constexpr int MostRounds = 8;
    for (int round = 0; round < MostRounds; ++round) {
        ApplyView();
        const std::vector<ControlRef> changed = logic_.Combos().TakeChanged();
        for (const ControlRef& combo : changed)
            ApplyCombo(combo);
        // Taken after the lists are applied, so a list the logic has just made visible is shown
        // before it receives the focus.
        const std::optional<int> focus = logic_.TakeFocusRequest();
        // A focus request leads to another round even when nothing else changed: setFocus can run
        // ComboGotFocus and ComboLostFocus before it returns, and their changes must still be
        // copied. OtherFocusReason makes the move count as a real one in FocusStaysAround.
        if (focus) {
            if (QComboBox* combo = Combo(*focus))
                combo->setFocus(Qt::OtherFocusReason);
        } else if (changed.empty() && !View().HasChanges()) {
            break;
        }
    }
    syncing_ = false;
}

void frmRemote::ApplyCombo(ControlRef control)
{
    auto* combo = static_cast<QComboBox*>(Control(control));
    if (!combo)
        return; // a run-time list taken down
    const ComboState& state = logic_.Combos().At(control);
    // Refilling and selecting below would otherwise send change signals as if something had been
    // picked.
    const QSignalBlocker quiet(combo);
    QStringList shown;
    for (int k = 0; k < combo->count(); ++k)
        shown.append(combo->itemText(k));
    if (shown != state.Entries) {
        combo->clear();
        combo->addItems(state.Entries);
    }
    // Must follow the refill: adding entries to an empty combo box selects the first of them by
    // itself.
    combo->setCurrentIndex(state.Selected);
    // The test of Left stands for all three values, so whoever places a list must set Top and
    // Width as well.
    if (state.Left)
        combo->setGeometry(*state.Left, *state.Top, *state.Width, RemoteComboHeight);
    if (state.Visible) {
        combo->show();
        // Brings the list to the front of any control it overlaps at its new place.
        combo->raise();
    } else {
        combo->hide();
    }
}

// A lamp takes only its colour and the label only its caption; buttons take colour and enabled
// state.
void frmRemote::ApplyControl(ControlRef control, const ControlState& state)
{
    if (control.Array == Shape1) {
        if (auto* lamp = static_cast<Lamp*>(Control(control)))
            lamp->SetColour(state.Colour);
        return;
    }
    if (control == ControlRef{Label1, 0}) {
        interface_->setText(state.Caption);
        return;
    }
    if (const auto b = buttons_.find(control); b != buttons_.end()) {
        ColourButton* button = b->second;
        // Other buttons keep the caption from BuildButtons; copying the state's caption to them
        // would replace the test buttons' symbols.
        if (control.Array == UserdefineButton)
            button->setText(state.Caption);
        button->SetColour(state.Colour);
        button->setEnabled(state.Enabled);
    }
}

// Returning false lets the widget handle the event as usual, so the logic listens to focus changes
// without taking them away.
bool frmRemote::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (auto* combo = dynamic_cast<RemoteCombo*>(watched)) {
        const auto reason = type == QEvent::FocusIn || type == QEvent::FocusOut
                                ? static_cast<QFocusEvent*>(event)->reason()
                                : Qt::OtherFocusReason;
        if ((type != QEvent::FocusIn && type != QEvent::FocusOut) || FocusStaysAround(reason))
            return ScreenFrame::eventFilter(watched, event);
        // For a parameter list only losing the focus matters; gaining it is already reported as
        // the port list's ToParameterList.
        if (combo == parameters_[0] || combo == parameters_[1]) {
            if (type == QEvent::FocusOut)
                Run([this] { logic_.ParameterLostFocus(); });
            return false;
        }
        // The map leads from number to widget, so the number is found by searching. A list already
        // removed from the map matches nothing and is ignored.
        for (const auto& [number, widget] : combos_) {
            if (widget != combo)
                continue;
            const int index = number;
            if (type == QEvent::FocusIn)
                Run([&] { logic_.ComboGotFocus(index); });
            else
                ComboFocusOut(index, static_cast<QFocusEvent*>(event));
            break;
        }
        return false;
    }
    for (int b = 0; b < TestButtonCount; ++b)
        if (watched == buttons_.at({Command6, b}))
            return TestButtonEvent(b, event);
    // What remains are the switches, the power button, LOCK and the own tab; focus arriving at one
    // of them ends the editing of a port.
    if (type == QEvent::FocusIn && !FocusStaysAround(static_cast<QFocusEvent*>(event)->reason()))
        Run([this] { logic_.ButtonGotFocus(); });
    return ScreenFrame::eventFilter(watched, event);
}

void frmRemote::ComboFocusOut(int index, QFocusEvent* event)
{
    Q_UNUSED(event);
    // The focus has already moved on when the old holder hears of it.
    QWidget* now = QApplication::focusWidget();
    // Input ports use parameter list 0 and other lists use 1. Only a move to the matching list
    // counts as ToParameterList: from an input port to list 1 is Elsewhere, and so is a focus that
    // leaves the application, where `now` is null.
    const QComboBox* parameters = ParameterCombo(IsInputPort(index) ? 0 : 1);
    const FocusGoes towards = now && now == parameters ? FocusGoes::ToParameterList : FocusGoes::Elsewhere;
    Run([&] { logic_.ComboLostFocus(index, towards); });
}

bool frmRemote::TestButtonEvent(int button, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        if (!FocusStaysAround(static_cast<QFocusEvent*>(event)->reason()))
            Run([this] { logic_.ButtonGotFocus(); });
        return false;
    case QEvent::MouseButtonPress:
        // The button still receives the mouse event after this and draws itself pressed.
        Run([&] { logic_.TestButtonDown(button); });
        return false;
    case QEvent::MouseButtonRelease:
        Run([this] { logic_.TestButtonUp(); });
        return false;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // A held key is one press; X11 repeats it with a release each time.
        if (key->isAutoRepeat())
            return true;
        // Other keys, Tab among them, go on to the button, so the keyboard can still leave it.
        if (!RemoteScreen::KeyPressesTestButton(key->key()))
            return false;
        Run([&] { logic_.TestButtonDown(button); });
        return true;
    }
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->isAutoRepeat())
            return true;
        // Runs for the release of whatever key, so it can come without a press before it: after
        // tabbing onto the button, Tab's release lands here.
        Run([this] { logic_.TestButtonUp(); });
        return true;
    }
    default:
        return false;
    }
}

void frmRemote::RunUserDefineEditor()
{
    LinkSession& session = Session();
    // When the work does not start, the editor stays closed and the menus are untouched.
    if (!session.Work.Start(CommandOnWork(UserCommand::ProjectorSetOpen, nullptr)))
        return;
    EditorMenuTarget& menus = Menus();
    EnableMenus(menus, ScreenRemote, 0);
    // exec() runs its own event loop, in which this window can be deleted. The editor's callbacks
    // therefore capture the session and not this window, and self is checked before any member is
    // used again.
    const QPointer<frmRemote> self(this);
    {
        frmUserdefine editor(UserDefineWindowLinks{session.Store, session.Link.State(),
                                                   session.Flags.UserDefine, session.Edit, session.Box,
                                                   [&session](Integer category) { session.CommitEdit(category); },
                                                   [&session] {
                                                       // The set read from its own file replaces the
                                                       // parameter file's: a change to be saved.
                                                       session.Match.Edited();
                                                       // Off line, or without transfers, the set is only
                                                       // marked as edited and nothing is sent.
                                                       if (session.OnLine() && session.Transfers)
                                                           RunReportingGiveUps(session, [&session] {
                                                               session.Transfers->SyncDevice11(2, 0);
                                                           });
                                                   }},
                             window());
        // A set opened on line goes to the device with the editor closed, so
        // that nothing typed meanwhile is taken into it unsent.
        if (BulkTransfers* transfers = session.Transfers) {
            // Both callbacks refer to the editor on this stack frame, so they must be cleared
            // before the block ends.
            transfers->CloseUserDefineEditor = [&editor] { editor.close(); };
            transfers->ShowUserDefineEditorModal = [&editor, &session] {
                ReportGiveUps(session); // before the editor waits for the user again
                editor.ShowAgainModal();
            };
        }
        editor.exec();
        // Read again instead of kept from above, since the pointer may have changed while exec()
        // ran.
        if (BulkTransfers* transfers = session.Transfers) {
            transfers->CloseUserDefineEditor = nullptr;
            transfers->ShowUserDefineEditorModal = nullptr;
        }
    }
    if (!self)
        return;
    EnableMenus(menus, ScreenRemote, 1);
    // The editor may have brought in another set, so the caption is made afresh from the stored
    // index.
    logic_.View().SetCaption({UserdefineButton, 0}, UserDefineButtonCaption(session.Store.Image.defPJ_Format.Index));
    ApplyView();
}

void frmRemote::PaintBody(QPainter& painter)
{
    const QColor frame(90, 90, 90);
    // The title interrupts the frame's top line: a strip 14 pixels high, starting 7 above the
    // line, is filled with the window colour before the text is drawn. For a box at top 36 it
    // covers rows 29 to 42. The 8 extra pixels of width leave 4 on either side of the text.
    const auto box = [&](QRect area, const QString& title) {
        painter.setPen(frame);
        painter.drawRect(area);
        painter.setPen(Qt::black);
        painter.setFont(DesignFont(11, true));
        const QRect titleArea(area.left() + 8, area.top() - 7, painter.fontMetrics().horizontalAdvance(title) + 8, 14);
        painter.fillRect(titleArea, palette().window());
        painter.drawText(titleArea, Qt::AlignCenter, title);
    };
    box(QRect(6, 36, 730, 196), QStringLiteral("PARALLEL I/O"));
    box(QRect(6, 240, 398, 250), QStringLiteral("MACHINE CONTROL"));
    box(QRect(412, 240, 324, 250), QStringLiteral("PROJECTOR CONTROL"));

    painter.setFont(DesignFont(10, true));
    painter.drawText(QPoint(14, 56), QStringLiteral("INPUT"));
    painter.drawText(QPoint(14, 140), QStringLiteral("OUTPUT"));
    painter.setFont(DesignFont(9));
    // Each port's caption stands right of its lamp or switch.
    for (int i = 0; i < ControlInputCount; ++i)
        painter.drawText(QPoint(lamps_[static_cast<std::size_t>(i)]->geometry().right() + 5, RemoteComboPlace(i).Top - 5),
                         QStringLiteral("INPUT %1").arg(i + 1));
    // The horizontal place comes from the switch itself and the height from the list below it, so
    // the caption follows when either moves.
    for (int i = 0; i < ControlOutputCount; ++i)
        painter.drawText(QPoint(buttons_.at({Command4, i})->geometry().right() + 5,
                                RemoteComboPlace(OutputComboBase + i).Top - 6),
                         QStringLiteral("OUTPUT %1").arg(i + 1));
    // drawText at a point takes the text's baseline, so 14 is added to the top of the row: Px(915)
    // = 61 puts the baseline at 75.
    for (int top : {Px(915), Px(1575), Px(2400), Px(3065)})
        painter.drawText(QPoint(70, top + 14), QStringLiteral("FUNCTION"));

    painter.drawText(QPoint(Px(1040), 258), QStringLiteral("MACHINE TYPE"));
    painter.drawText(QPoint(Px(2660) - 4, 258), QStringLiteral("CTRL S OUTPUT CH"));
    for (int k = 0; k < MachinePortCount; ++k)
        painter.drawText(QPoint(16, RemoteComboPlace(MachineTypeComboBase + k).Top + 14), MachinePortName(k));
    painter.setPen(frame);
    constexpr int ConnectionBoxLeft = 240;
    painter.drawRect(QRect(ConnectionBoxLeft, 268, 156, 122));
    painter.setPen(Qt::black);
    painter.drawText(QPoint(ConnectionBoxLeft + 6, 281), QStringLiteral("CONNECTION TYPE"));
    for (int j = 0; j < ConnectionCount; ++j)
        painter.drawText(QPoint(ConnectionBoxLeft + 6, RemoteComboPlace(ConnectionComboBase + j).Top + 14),
                         QStringLiteral("CH%1").arg(j + 1));
    painter.drawText(QPoint(16, Px(6960) + 14), QStringLiteral("CONTROL TEST"));

    painter.drawText(QPoint(Px(6660), 270), QStringLiteral("PROJECTOR PROTOCOL"));
    painter.drawText(QPoint(Px(9195), 270), QStringLiteral("USER DEFINE"));
    // 4770 is also the top of interface_ in BuildButtons, and 5370 that of the power button; move
    // each caption together with its control.
    painter.drawText(QPoint(Px(6660), Px(4770) - 4), QStringLiteral("I/F TYPE"));
    painter.drawText(QPoint(Px(6660), Px(5370) + 11), QStringLiteral("REMOTE POWER ENABLE"));
    painter.drawText(QPoint(Px(6660), Px(5985) - 8), QStringLiteral("SIGNAL DEFINE"));
    for (int j = 0; j < SignalCount; ++j) {
        const ComboPlace place = RemoteComboPlace(SignalComboBase + j);
        painter.drawText(QPoint(place.Left - 46, place.Top + 14), QStringLiteral("LINE 4%1").arg(QChar(u'A' + j)));
    }
}

} // namespace kdm
