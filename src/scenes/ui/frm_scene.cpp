/*
 * Builds a screen window of widgets keyed by ControlRef and keeps it in step with logic_. User
 * actions reach logic_ through lambdas and the event filter, and ApplyControl is the way back,
 * turning one control's view state into widget properties. The flag held_, set by HoldInput,
 * overrides the enabled state of the scene and operation buttons in both HoldInput and
 * ApplyControl, so the two must name the same control arrays. RunOperation may outlast the window,
 * so after the run it reaches the window only through a guarded pointer.
 */
#include "scenes/ui/frm_scene.h"

#include "app/messages.h"
#include "platform/ui/colour_button.h"
#include "platform/ui/design_font.h"
#include "platform/ui/qt_colour.h"
#include "scenes/ui/info_text_box.h"
#include "screens/ui/name_box.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

namespace kdm {

namespace {

using enum ControlArray;

constexpr int BlockTab = 0;
// Also the last tab index that HoldInput disables, so its loop depends on this being the highest
// tab.
constexpr int SceneTab = 6;
constexpr int OperationTop[3] = {92, 128, 164};
constexpr int FilterLeft[RecallFilterCount] = {468, 468, 468, 468, 468, 468, 597, 597, 597, 597, 597};
// Parallel to FilterLeft and FilterLabels: index k is one toggle. The last two are not in vertical
// order: index 9 sits at 189, below index 10 at 165.
constexpr int FilterTop[RecallFilterCount] = {57, 93, 117, 141, 165, 189, 93, 117, 141, 189, 165};
constexpr int RecallKeyTop[RecallKeyCount] = {72, 101, 129, 156};
const char* const FilterLabels[RecallFilterCount] = {
    "ALL FUNCTIONS", "INPUT FUNCTION",  "INPUT MUTING",  "INPUT FADER",  "AV SELECTOR", "ROUTING",
    "OUTPUT FUNCTION", "OUTPUT MUTING", "OUTPUT FADER", "GROUP MUTING", "GROUP FADER"};

QRect SceneButtonRect(int i)
{
    // Five buttons to a row. Index 16 falls in column 1 of row 3, which gives x = 120 + 42 = 162
    // and y = 57 + 108 = 165.
    return {120 + 42 * (i % 5), 57 + 36 * (i / 5), 37, 24};
}

} // namespace

frmScene::frmScene(ScreenServices& services, QWidget* parent)
    : ScreenFrame(services, ScreenScene, parent), logic_(services.Session, services.Beep)
{
    setObjectName(QStringLiteral("frmScene"));
    BuildControls();
}

frmScene::~frmScene()
{
    // The override cursor is a stack belonging to the whole application; a window destroyed while
    // held would otherwise leave the wait cursor behind.
    if (held_)
        QApplication::restoreOverrideCursor();
    // The boxes are deleted after the logic; their focus events reach nothing then.
    name_->GotFocus = nullptr;
    name_->EnterPressed = nullptr;
    name_->LostFocus = nullptr;
    info_->GotFocus = nullptr;
    info_->EnterPressed = nullptr;
    info_->LostFocus = nullptr;
}

// Registering the button in buttons_ is what lets ApplyControl, HoldInput and Control find it, so
// a button made without this method would get no state.
ColourButton* frmScene::AddButton(ControlRef control, QRect geometry, const QString& caption)
{
    auto* button = new ColourButton(caption, this);
    button->setObjectName(ControlObjectName(control));
    button->setGeometry(geometry);
    button->setFont(DesignFont(10));
    // Strong focus takes both Tab and click, and the event filter turns that focus into a scene
    // selection.
    button->setFocusPolicy(Qt::StrongFocus);
    button->installEventFilter(this);
    buttons_[control] = button;
    return button;
}

void frmScene::BuildControls()
{
    for (int i = 0; i < SceneButtonCount; ++i) {
        // Behind the button and one pixel larger: a ring of the selected-mode colour shows around it.
        auto* highlight = new QWidget(this);
        highlight->setObjectName(ControlObjectName({Shape1, i}));
        highlight->setGeometry(SceneButtonRect(i).adjusted(-1, -1, 1, 1));
        // The highlight reaches one pixel beyond its button; mouse events on that ring pass
        // through it.
        highlight->setAttribute(Qt::WA_TransparentForMouseEvents);
        highlight->setAutoFillBackground(true);
        QPalette colours = highlight->palette();
        colours.setColor(QPalette::Window, ToQColor(SelectedModeColour));
        highlight->setPalette(colours);
        // Hidden until ApplyControl shows it from the view state.
        highlight->hide();
        highlights_[{Shape1, i}] = highlight;
    }
    // Made after the highlights, because a later sibling is stacked above an earlier one and the
    // button must cover all but the ring.
    for (int i = 0; i < SceneButtonCount; ++i) {
        ColourButton* button = AddButton({Command3, i}, SceneButtonRect(i), QString::number(i + 1));
        // Needed beside the selection on focus: a click on a button that already has the focus
        // brings no focus event.
        connect(button, &QAbstractButton::clicked, this, [this, i] {
            Guarded([&] { logic_.SelectScene(i); });
            ApplyView();
        });
    }
    name_ = new NameBox(logic_.Names(), CodePageForLanguage(Session().Store.Image.SystemStatus.LanguageCode), this);
    name_->setObjectName(ControlObjectName({Text1, 0}));
    name_->setGeometry(339, 57, 112, 19);
    name_->installEventFilter(this);
    name_->GotFocus = [this](const QString& typed) { return logic_.GotFocus(typed); };
    name_->EnterPressed = [this](const QString& typed) { Edit([&] { logic_.NameEnter(typed); }); };
    name_->LostFocus = [this](const QString& typed) { Edit([&] { logic_.NameLostFocus(typed); }); };
    FollowText(*name_, {Text1, 0});

    const char* const operations[3] = {"RECALL", "STORE", "CLEAR"};
    for (int b = 0; b < 3; ++b) {
        ColourButton* button = AddButton({Command4, b}, {338, OperationTop[b], 114, 21}, QString::fromLatin1(operations[b]));
        connect(button, &QAbstractButton::clicked, this, [this, b] { RunOperation(b); });
    }
    for (int k = 0; k < RecallFilterCount; ++k) {
        ColourButton* toggle = AddButton({Command6, k}, {FilterLeft[k], FilterTop[k], 10, 11}, QString());
        connect(toggle, &QAbstractButton::clicked, this, [this, k] {
            Guarded([&] { logic_.FilterClick(k); });
            ApplyView();
        });
    }

    info_ = new InfoTextBox(logic_.Info(), this);
    info_->setObjectName(ControlObjectName({Text2, 0}));
    info_->setGeometry(84, 239, 272, 66);
    info_->installEventFilter(this);
    info_->GotFocus = [this](const QString& typed) { return logic_.GotFocus(typed); };
    info_->EnterPressed = [this](const QString& typed) {
        // Starting from the typed text gives the box something to show even when the logic call
        // delivers no result.
        QString shown = typed;
        Guarded([&] { shown = logic_.InfoEnter(typed); });
        return shown;
    };
    info_->LostFocus = [this](const QString& typed) {
        QString shown = typed;
        Guarded([&] { shown = logic_.InfoLostFocus(typed); });
        return shown;
    };
    FollowText(*info_, {Text2, 0});

    auto* powerOn = new QComboBox(this);
    powerOn->setObjectName(ControlObjectName({Combo1, 0}));
    powerOn->setGeometry(569, 240, 124, 21);
    powerOn->addItems(SceneScreen::PowerOnEntries());
    powerOn->installEventFilter(this);
    // The activated signal comes only from a user's choice, so the setCurrentIndex in ApplyControl
    // does not run back into the logic.
    connect(powerOn, &QComboBox::activated, this, [this](int entry) { Guarded([&] { logic_.PowerOnClick(entry); }); });
    combos_[{Combo1, 0}] = powerOn;
    for (int k = 0; k < RecallKeyCount; ++k) {
        auto* key = new QComboBox(this);
        key->setObjectName(ControlObjectName({Combo2, k}));
        key->setGeometry(41, RecallKeyTop[k], 49, 21);
        key->addItems(SceneScreen::RecallKeyEntries());
        // These lists get no event filter, so Page Up and Page Down keep their usual effect in
        // them instead of moving the focus.
        connect(key, &QComboBox::activated, this, [this, k](int entry) { Guarded([&] { logic_.RecallKeyClick(k, entry); }); });
        combos_[{Combo2, k}] = key;
    }
}

// Looks through the three maps first, then the two text boxes; a reference that matches none gives
// null.
QWidget* frmScene::Control(ControlRef control) const
{
    if (const auto b = buttons_.find(control); b != buttons_.end())
        return b->second;
    if (const auto h = highlights_.find(control); h != highlights_.end())
        return h->second;
    if (const auto c = combos_.find(control); c != combos_.end())
        return c->second;
    if (control == ControlRef{Text1, 0})
        return name_;
    if (control == ControlRef{Text2, 0})
        return info_;
    return nullptr;
}

void frmScene::Load()
{
    Guarded([this] { logic_.Load(); });
    ApplyView();
}

void frmScene::FormatDisplay()
{
    Guarded([this] { logic_.RenewSceneDisplay(); });
    ApplyView();
}

void frmScene::RedrawAfterDeviceRecall()
{
    Guarded([this] { logic_.RedrawAfterDeviceRecall(); });
    ApplyView();
}

void frmScene::FocusAfterFactoryPreset()
{
    // Scene numbers are 1-based here, so this is button index 0.
    FocusScene(1);
}

// The button index must be 0 to 2; it picks both the command announced to Work and the operation
// that is run. Nothing happens when Work refuses to start the command.
void frmScene::RunOperation(int button)
{
    static constexpr UserCommand Commands[] = {UserCommand::SceneRecall, UserCommand::SceneStore, UserCommand::SceneClear};
    // The click takes the focus from a box, but one left for a menu keeps its text until now.
    if (!Session().Work.Start(CommandOnWork(Commands[button], this)))
        return;
    // The operation outlives the window if the window goes during a wait.
    QPointer<frmScene> self(this);
    // Fetched before the run, because the error handler may need it when this window, and with it
    // Session(), is gone.
    MessageBox& box = Session().Box;
    // The operation asks for its screen through the lambda each time and gets null once the window
    // has been deleted.
    SceneOperations operations(Session(), Services().Commands.ProgramDir(),
                               [self]() -> SceneOperationScreen* { return self.data(); });
    if (WaitForDevice)
        operations.WaitForDevice = WaitForDevice;
    try {
        operations.Run(button);
    } catch (const std::exception& error) {
        ShowRunTimeError(box, error);
    }
    // No member may be touched after the run without this test.
    if (self)
        self->ApplyView();
}

void frmScene::HoldInput(bool held)
{
    // Repeated calls with the same value must stop here: each hold pushes one override cursor and
    // each release pops one, so the calls have to stay paired.
    if (held == held_)
        return;
    held_ = held;
    if (held)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    // Releasing does not simply enable everything; each button returns to what the view state
    // says. The filter toggles are left alone.
    for (auto& [control, button] : buttons_)
        if (control.Array == Command3 || control.Array == Command4)
            button->setEnabled(!held && View().At(control).Enabled);
    for (int tab = 0; tab <= SceneTab; ++tab)
        TabWidget(tab)->setEnabled(!held);
    EnableMenus(Menus(), Id(), held ? MenusDisabled : MenusEnabled);
}

// Takes a scene number from 1 to SceneButtonCount and ignores others. Selecting directly also
// covers a button that HoldInput has disabled, since Qt gives a disabled widget no focus.
void frmScene::FocusScene(int scene)
{
    if (scene < 1 || scene > SceneButtonCount)
        return;
    // The focus selects the scene; when the button has it already no focus event comes.
    logic_.SelectScene(scene - 1);
    ApplyView();
    // Last, so that the button already has its enabled state from the view when it is asked to
    // take the focus. The focus event may select the same scene once more.
    Focus(buttons_.at({Command3, scene - 1}));
}

void frmScene::Focus(QWidget* widget)
{
    widget->setFocus(Qt::OtherFocusReason);
}

// Each control belongs to one kind, so the first match ends the search; a reference without a
// widget falls through and is ignored.
void frmScene::ApplyControl(ControlRef control, const ControlState& state)
{
    if (const auto b = buttons_.find(control); b != buttons_.end()) {
        b->second->SetColour(state.Colour);
        // Without this, a redraw in the middle of an operation would enable buttons that HoldInput
        // has disabled.
        const bool heldHere = held_ && (control.Array == Command3 || control.Array == Command4);
        b->second->setEnabled(state.Enabled && !heldHere);
        return;
    }
    if (const auto h = highlights_.find(control); h != highlights_.end()) {
        h->second->setVisible(state.Visible);
        return;
    }
    if (const auto c = combos_.find(control); c != combos_.end()) {
        c->second->setCurrentIndex(state.Values[0]);
        return;
    }
    if (control == ControlRef{Text1, 0}) {
        // Unchanged text is not set again, so a redraw that changes nothing leaves the box as the
        // user has it.
        if (name_->text() != state.Caption)
            name_->setText(state.Caption);
        return;
    }
    if (control == ControlRef{Text2, 0})
        info_->SetText(state.Caption);
}

bool frmScene::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // A scene button taking the focus (Tab, or a click) selects its scene.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        const int scene = SceneButtonOf(watched);
        // Focus that merely returns after a pop-up closes or the window is activated is no choice
        // by the user and must not change the selected scene.
        if (scene >= 0 && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            Guarded([&] { logic_.SelectScene(scene); });
            ApplyView();
        }
    } else if (event->type() == QEvent::KeyPress && PageKey(watched, static_cast<QKeyEvent*>(event)->key())) {
        // PageKey has moved the focus already; swallowing the key keeps the watched widget from
        // acting on it too.
        return true;
    }
    return ScreenFrame::eventFilter(watched, event);
}

int frmScene::SceneButtonOf(const QObject* watched) const
{
    for (int i = 0; i < SceneButtonCount; ++i)
        if (watched == buttons_.at({Command3, i}))
            return i;
    return -1;
}

// Page Down goes from the scene buttons to the name, the power-on list, the information text and
// then the block tab; Page Up goes the other way and leaves from the scene buttons to the scene
// tab. True means the key was used.
bool frmScene::PageKey(QObject* watched, int key)
{
    if (key != Qt::Key_PageUp && key != Qt::Key_PageDown)
        return false;
    const bool up = key == Qt::Key_PageUp;
    QWidget* firstScene = buttons_.at({Command3, 0});
    QWidget* powerOn = combos_.at({Combo1, 0});
    const bool button = qobject_cast<ColourButton*>(watched) != nullptr;
    // Must be tested before the general button case, since scene buttons are ColourButtons as
    // well.
    if (SceneButtonOf(watched) >= 0) {
        if (up)
            FocusTab(SceneTab);
        else
            Focus(name_);
    } else if (button || watched == name_) {
        // The operation buttons and filter toggles share the name's place in the sequence.
        Focus(up ? firstScene : powerOn);
    } else if (watched == powerOn) {
        // The cast gives both branches of the conditional a common type.
        Focus(up ? static_cast<QWidget*>(name_) : info_);
    } else if (watched == info_) {
        if (up)
            Focus(powerOn);
        else
            FocusTab(BlockTab);
    } else {
        return false;
    }
    return true;
}

void frmScene::PaintBody(QPainter& painter)
{
    painter.setPen(Qt::black);
    painter.setFont(DesignFont(11, true));
    painter.drawText(QPoint(120, 50), QStringLiteral("SCENE No."));
    painter.drawText(QPoint(16, 50), QStringLiteral("FRONT PANEL"));
    painter.drawText(QPoint(16, 62), QStringLiteral("SCENE RECALL"));
    painter.setFont(DesignFont(10));
    // Text is drawn from its baseline, hence the offsets added to the tops here and below. The
    // letters run from A for key 0.
    for (int k = 0; k < RecallKeyCount; ++k)
        painter.drawText(QPoint(26, RecallKeyTop[k] + 15), QString(QChar(u'A' + k)));
    for (int k = 0; k < RecallFilterCount; ++k)
        painter.drawText(QPoint(FilterLeft[k] + 16, FilterTop[k] + 10), QString::fromLatin1(FilterLabels[k]));
    painter.drawText(QPoint(8, 252), QStringLiteral("INFORMATION"));
    painter.drawText(QPoint(460, 255), QStringLiteral("Power On Setting"));
    // PJ POWER ON frames scenes 17 and 18, PJ POWER STANDBY scenes 19 and 20.
    painter.setFont(DesignFont(8));
    // The top margin of 12 makes room for the title above the buttons. Scenes 17 and 18 start at
    // (162, 165), so the frame starts at (159, 153) and the title's baseline lies at 162, just
    // above them.
    const QRect on = SceneButtonRect(16).united(SceneButtonRect(17)).adjusted(-3, -12, 3, 3);
    const QRect standby = SceneButtonRect(18).united(SceneButtonRect(19)).adjusted(-3, -12, 3, 3);
    painter.drawRect(on);
    painter.drawRect(standby);
    painter.drawText(QPoint(on.left() + 3, on.top() + 9), QStringLiteral("PJ POWER ON"));
    painter.drawText(QPoint(standby.left() + 3, standby.top() + 9), QStringLiteral("PJ POWER STANDBY"));
}

} // namespace kdm
