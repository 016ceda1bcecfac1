/*
 * Builds the parts the editor screens share and links their widgets to the navigator, the link
 * session and the menu commands. To change what is shown, code writes into the view state and
 * calls ApplyView; the typed-text keeper then runs ShowView, which copies the changed controls
 * onto the widgets, and puts unfinished text back. FollowText carries the text of a box the other
 * way, into the view state. View() and ApplyControl come from the derived screen, so nothing may
 * be applied until that screen has been constructed.
 */
#include "navigation/ui/screen_frame.h"

#include "app/change_marking.h"
#include "app/messages.h"
#include "app/scene_edit.h"
#include "navigation/screen_table.h"
#include "navigation/ui/shell_widgets.h"
#include "navigation/ui/tab_pictures.h"
#include "platform/ui/colour_button.h"
#include "platform/ui/design_font.h"
#include "platform/ui/lamp.h"
#include "platform/ui/pending_entry.h"
#include "platform/ui/qt_colour.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace kdm {

namespace {

// Left edges of tabs 0..6 in design pixels; the order on screen is BLOCK,
// INPUT, ROUTING, OUTPUT, REMOTE, GROUP FADER, SCENE.
constexpr std::array<int, TabCount> TabLeft{8, 112, 528, 216, 320, 424, 632};
constexpr int TabTop = 497;
constexpr int ListTop = 460;
constexpr int ListHeight = 34;

int MouseButtonBits(Qt::MouseButtons buttons)
{
    int bits = 0;
    if (buttons & Qt::LeftButton)
        bits |= LeftButton;
    if (buttons & Qt::RightButton)
        bits |= RightButton;
    if (buttons & Qt::MiddleButton)
        bits |= MiddleButton;
    return bits;
}

ListKey ArrowKey(int key)
{
    switch (key) {
    case Qt::Key_Up: return ListKey::Up;
    case Qt::Key_Down: return ListKey::Down;
    case Qt::Key_Left: return ListKey::Left;
    case Qt::Key_Right: return ListKey::Right;
    default: return ListKey::Other;
    }
}

QFont CaptionFont()
{
    return DesignFont(9);
}

} // namespace

// The typed-text memory is looked up by screen id, so a screen made afresh finds what the one
// before it with the same id left there.
ScreenFrame::ScreenFrame(ScreenServices& services, Integer id, QWidget* parent)
    : QWidget(parent), services_(services), id_(id), typedText_(services.TypedText.Of(id))
{
    setFixedSize(ScreenWidth, ScreenHeight);
    setFocusPolicy(Qt::NoFocus);
    // A screen's controls take the colours of a window, not those of the
    // darker client area the screen stands in, whose role they would inherit.
    setBackgroundRole(QPalette::Window);
    BuildTabBar();
    BuildLists();

    returnButton_ = new ColourButton(QStringLiteral("RETURN"), this);
    returnButton_->setObjectName(QStringLiteral("RETURN"));
    returnButton_->setGeometry(638, 5, 93, 23);
    connect(returnButton_, &QAbstractButton::clicked, this,
            [this] { Guarded([this] { services_.Navigator.ReturnClick(*this); }); });

    lockButton_ = new ColourButton(QString(), this);
    lockButton_->setObjectName(QStringLiteral("Command2"));
    lockButton_->setGeometry(68, 6, 22, 19);
    connect(lockButton_, &QAbstractButton::clicked, this, [this] {
        // The toggle answers with the button's new colour. If it throws, neither SetColour nor
        // ApplyView runs and the button keeps the colour it had.
        Guarded([this] {
            LinkSession& session = services_.Session;
            View().SetColour(LockControl(),
                             TogglePanelLock(session.Store.Image.SystemStatus, session.Marking, *session.Protocol.Judge()));
            ApplyView();
        });
    });

    connectionLamp_ = new Lamp(Lamp::Shape::Circle, this);
    connectionLamp_->setObjectName(ControlObjectName({ControlArray::Shape10, 0}));
    connectionLamp_->setGeometry(158, 8, 13, 13);

    menuBar_ = std::make_unique<EditorMenuBar>(services_.MenuBar, id_, [this](MenuCommand command) {
        services_.Commands.Run(*this, command);
    });
}

ScreenFrame::~ScreenFrame()
{
    // The tab bar and the lists are deleted after the frame, possibly after
    // the navigation too (at the program's end): their focus events that
    // come with it reach nothing.
    for (TabButton* tab : tabs_) {
        tab->Pressed = nullptr;
        tab->LostFocus = nullptr;
    }
    for (ScreenListBox* list : lists_) {
        list->EnterPressed = nullptr;
        list->ArrowReleased = nullptr;
        list->Pressed = nullptr;
        list->LostFocus = nullptr;
    }
}

void ScreenFrame::BuildTabBar()
{
    const QStringList files = TabPictureFiles(id_);
    const int own = OwnTab(id_).value_or(0);
    for (int tab = 0; tab < TabCount; ++tab) {
        auto* button = new TabButton(this);
        button->setObjectName(QStringLiteral("Command1_%1").arg(tab));
        button->setGeometry(TabLeft[static_cast<std::size_t>(tab)], TabTop, TabPictureWidth, TabPictureHeight);
        // As designed: the own tab on, every other its own off picture.
        const QString stem = TabPictureFiles(TabTarget(tab).value_or(tab == InputTab ? ScreenInput : ScreenOutput))
                                 .value(OwnOff - 1);
        // Picture numbers count from 1 and the file lists from 0, hence the - 1. A number past the
        // list gives an empty name, for which TabPicture returns a null pixmap.
        button->SetPicture(TabPicture(tab == own ? files.value(OwnOn - 1) : stem, devicePixelRatioF()));
        button->Pressed = [this, tab](Qt::MouseButtons) { services_.Navigator.TabMouseDown(*this, tab); };
        button->LostFocus = [this] { services_.Navigator.TabLostFocus(*this); };
        // clicked comes on release, so one click on a tab runs TabMouseDown, then ListLostFocus if
        // an open list had the focus, and TabClick last.
        connect(button, &QAbstractButton::clicked, this,
                [this, tab] { Guarded([this, tab] { services_.Navigator.TabClick(*this, tab); }); });
        tabs_[static_cast<std::size_t>(tab)] = button;
    }
}

void ScreenFrame::BuildLists()
{
    // The program's font on every screen, whatever font a screen gives its
    // body: the list's height holds two rows of it.
    QFont font = QApplication::font();
    font.setResolveMask(QFont::AllPropertiesResolved);
    for (int list = 0; list < ListCount; ++list) {
        auto* box = new ScreenListBox(this);
        box->setObjectName(QStringLiteral("List10_%1").arg(list));
        box->setFont(font);
        box->setGeometry(TabLeft[static_cast<std::size_t>(TabOfList(list))], ListTop, TabPictureWidth, ListHeight);
        // Hidden explicitly, the list stays closed when the frame is shown, which would otherwise
        // show it along with the other children.
        box->hide();
        box->EnterPressed = [this, list] { services_.Navigator.ListKeyDown(*this, list, ListKey::Enter); };
        box->ArrowReleased = [this](int key) { services_.Navigator.ListKeyUp(*this, ArrowKey(key)); };
        box->Pressed = [this, list](Qt::MouseButtons buttons) {
            services_.Navigator.ListMouseDown(*this, list, MouseButtonBits(buttons));
        };
        box->LostFocus = [this, list] { services_.Navigator.ListLostFocus(*this, list); };
        lists_[static_cast<std::size_t>(list)] = box;
    }
}

void ScreenFrame::SetOnLineMarks(bool onLine)
{
    ViewState& view = View();
    view.SetChecked({ControlArray::MenuOnLine, 0}, onLine);
    view.SetChecked({ControlArray::MenuOffLine, 0}, !onLine);
    view.SetColour({ControlArray::Shape10, 0}, onLine ? OnColour : InactiveColour);
    ApplyView();
}

bool ScreenFrame::ListVisible(int list) const
{
    // isHidden() asks about the list alone, so an open list counts as open even while the frame
    // itself is hidden.
    return list >= 0 && list < ListCount && !lists_[static_cast<std::size_t>(list)]->isHidden();
}

void ScreenFrame::HideList(int list)
{
    if (list >= 0 && list < ListCount)
        lists_[static_cast<std::size_t>(list)]->hide();
}

void ScreenFrame::FillList(int list, const QStringList& entries)
{
    if (list < 0 || list >= ListCount)
        return;
    ScreenListBox* box = lists_[static_cast<std::size_t>(list)];
    box->clear();
    box->addItems(entries);
    // Leaves no current row, so SelectedEntry gives -1 until an entry is picked.
    box->setCurrentRow(-1);
}

void ScreenFrame::ShowList(int list)
{
    if (list < 0 || list >= ListCount)
        return;
    lists_[static_cast<std::size_t>(list)]->show();
    // The lists are made before the derived screen's controls, which therefore lie above them;
    // without raise() the body could cover an open list.
    lists_[static_cast<std::size_t>(list)]->raise();
}

int ScreenFrame::SelectedEntry(int list) const
{
    if (list < 0 || list >= ListCount)
        return -1;
    const ScreenListBox* box = lists_[static_cast<std::size_t>(list)];
    const QListWidgetItem* current = box->currentItem();
    // Focus can make the first entry current without selecting it, so a current item counts only
    // when it is selected too.
    return current && current->isSelected() ? box->row(current) : -1;
}

void ScreenFrame::FocusList(int list)
{
    if (list >= 0 && list < ListCount)
        lists_[static_cast<std::size_t>(list)]->setFocus(Qt::OtherFocusReason);
}

void ScreenFrame::FocusTab(int tab)
{
    if (tab >= 0 && tab < TabCount)
        tabs_[static_cast<std::size_t>(tab)]->setFocus(Qt::OtherFocusReason);
}

void ScreenFrame::SetTabPicture(int tab, int picture)
{
    // picture counts from 1 within this screen's own files, whichever tab it is for. With 0 or a
    // number past the list the name is empty and the tab keeps its picture.
    const QString file = TabPictureFiles(id_).value(picture - 1);
    if (tab >= 0 && tab < TabCount && !file.isEmpty())
        tabs_[static_cast<std::size_t>(tab)]->SetPicture(TabPicture(file, devicePixelRatioF()));
}

QWidget* ScreenFrame::TabWidget(int tab) const
{
    return tab >= 0 && tab < TabCount ? tabs_[static_cast<std::size_t>(tab)] : nullptr;
}

QListWidget* ScreenFrame::ListWidget(int list) const
{
    return list >= 0 && list < ListCount ? lists_[static_cast<std::size_t>(list)] : nullptr;
}

void ScreenFrame::RenewPanelLock()
{
    View().SetColour(LockControl(), LockButtonColour(services_.Session.Store.Image.SystemStatus.PanelLockFlag));
    ApplyView();
}

// Searched on first use and then kept. The derived constructor makes the boxes, so a call before
// it has finished would fix a list that lacks some, and a box added later would be missed.
const std::vector<PendingEntry*>& ScreenFrame::Entries() const
{
    if (!entries_)
        entries_ = EntriesIn(*this);
    return *entries_;
}

bool ScreenFrame::HasTypedText() const
{
    return std::ranges::any_of(Entries(), [](const PendingEntry* entry) { return entry->Pending(); });
}

// Goes on past a refused entry, so one refusal makes the result false without holding up the other
// boxes. With nothing to enter the answer is true.
bool ScreenFrame::EnterTypedText()
{
    const QPointer<ScreenFrame> self(this);
    bool taken = true;
    for (PendingEntry* entry : Entries()) {
        if (!entry->ToEnter())
            continue;
        // Nothing of the frame may be touched after this until self is checked: if the frame was
        // deleted, the vector this loop walks went with it.
        entry->EnterPending(); // may wait for the device
        if (!self)
            return false;
        taken = taken && !entry->Refused();
    }
    return taken;
}

void ScreenFrame::DropTypedText(ReplacedSettings part)
{
    // What the user left on screens not shown was set over settings gone
    // too: the text typed there, and the filter and name SCENE keeps for STORE.
    services_.TypedText.DropLeft(part);
    DropSceneEdit(services_.Session.Flags, part);
    // Text typed on this screen goes only if the values under it were replaced. For SceneSections,
    // a screen whose boxes show something else keeps its text.
    if (part == ReplacedSettings::Nothing || (part == ReplacedSettings::SceneSections && !BoxesShowSceneSections())
        || !HasTypedText())
        return;
    for (PendingEntry* entry : Entries())
        entry->DropPending();
    FormatDisplay();
}

void ScreenFrame::LeaveTypedText()
{
    typedText_.LetGo(BoxesShowSceneSections());
}

void ScreenFrame::ApplyView()
{
    // ShowView is not to be called directly: copying a value onto a box could overwrite unfinished
    // text, which the keeper collects before the callback and restores after it.
    typedText_.Show(View(), [this] { ShowView(); });
}

void ScreenFrame::ShowView()
{
    ViewState& view = View();
    for (const ControlRef& control : view.TakeToShow()) {
        const ControlState& state = view.At(control);
        // Tested before the switch because LOCK shares the Command2 array with body buttons and
        // its index depends on the screen; the switch would pass it to ApplyControl.
        if (control == LockControl()) {
            lockButton_->SetColour(state.Colour);
            continue;
        }
        switch (control.Array) {
        case ControlArray::Shape10:
            connectionLamp_->SetColour(state.Colour);
            break;
        case ControlArray::MenuOnLine:
        case ControlArray::MenuOffLine:
            // Either control sets both marks from MenuOnLine alone, so the two cannot disagree on
            // the menu.
            menuBar_->SetOnLineMarks(View().At(ControlArray::MenuOnLine, 0).Checked);
            break;
        default:
            ApplyControl(control, state);
            break;
        }
    }
}

void ScreenFrame::FollowText(QLineEdit& box, ControlRef control)
{
    Follow(box, control);
    // Unlike textEdited, textChanged is also sent when the program sets the text, so the view
    // state notes both.
    connect(&box, &QLineEdit::textChanged, this, [this, control](const QString& text) { View().NoteText(control, text); });
}

void ScreenFrame::FollowText(QPlainTextEdit& box, ControlRef control)
{
    Follow(box, control);
    connect(&box, &QPlainTextEdit::textChanged, this,
            [this, control, &box] { View().NoteText(control, box.toPlainText()); });
}

void ScreenFrame::Follow(QWidget& box, ControlRef control)
{
    // A box that is no PendingEntry still has its text noted, but the keeper does not restore what
    // was typed into it.
    if (auto* entry = dynamic_cast<PendingEntry*>(&box))
        typedText_.Follow(*entry, control);
}

// Stops exceptions derived from std::exception here, since Qt does not support throwing through
// its event loop.
void ScreenFrame::Guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        ShowRunTimeError(services_.Session.Box, error);
    }
}

void ScreenFrame::Edit(const std::function<void()>& edit)
{
    const QPointer<ScreenFrame> alive(this);
    // Guarded ends a failure itself, so ApplyView also runs after a failed edit and shows whatever
    // it changed before it broke off.
    Guarded(edit);
    if (alive)
        ApplyView();
}

void ScreenFrame::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    background_.Draw(painter, *this, event->region(), [this](QPainter& picture) { PaintBackground(picture); });
}

void ScreenFrame::PaintBackground(QPainter& painter)
{
    painter.fillRect(rect(), ToQColor(ButtonFaceColour));
    painter.setFont(CaptionFont());
    painter.setPen(Qt::black);
    // The captions end two pixels short of their controls: 6 + 60 = 66 before the LOCK button at
    // 68, and 96 + 60 = 156 before the lamp at 158.
    painter.drawText(QRect(6, 4, 60, 24), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap,
                     QStringLiteral("FRONT PANEL LOCK"));
    painter.drawText(QRect(96, 4, 60, 24), Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("CONNECTION"));
    PaintBody(painter);
}

// Qt sends the release to the widget that took the press, wherever the pointer is by then. The
// position check keeps a press dragged off the frame from counting as a click.
void ScreenFrame::mouseReleaseEvent(QMouseEvent* event)
{
    // A click on the background picture closes an open list.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        services_.Navigator.PanelClick(*this);
    QWidget::mouseReleaseEvent(event);
}

} // namespace kdm
