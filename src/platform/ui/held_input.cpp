#include "platform/ui/held_input.h"

#include "platform/ui/close_box_state.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QWidget>
#include <QWindow>

namespace kdm {

namespace {

QWidget* WidgetOf(const QObject* window)
{
    const QWidgetList tops = QApplication::topLevelWidgets();
    const auto it = std::ranges::find_if(tops, [window](const QWidget* top) { return top->windowHandle() == window; });
    return it == tops.end() ? nullptr : *it;
}

QPoint GlobalPlace(const QEvent* event)
{
    if (event->type() == QEvent::ContextMenu)
        return static_cast<const QContextMenuEvent*>(event)->globalPos();
    return static_cast<const QSinglePointEvent*>(event)->globalPosition().toPoint();
}

// The control the window system hands a click or a wheel turn at global now,
// whichever window stands there: an open pop-up takes the mouse wherever it
// is, as Qt gives it.
QWidget* ControlAt(QPoint global)
{
    if (QWidget* popup = QApplication::activePopupWidget()) {
        QWidget* child = popup->childAt(popup->mapFromGlobal(global));
        return child ? child : popup;
    }
    return QApplication::widgetAt(global);
}

// The control a key given in window reaches now.
QWidget* FocusIn(const QObject* window)
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : WidgetOf(window);
}

bool BehindModal(const QWidget* widget)
{
    const QWidget* modal = QApplication::activeModalWidget();
    return modal && widget->window() != modal;
}

bool Usable(const QWidget* widget)
{
    return widget && widget->isVisible() && widget->isEnabled() && !BehindModal(widget);
}

bool CloseBoxUsable(const QWidget* window)
{
    const auto* state = dynamic_cast<const CloseBoxState*>(window);
    return Usable(window) && !(state && state->CloseBoxGreyed());
}

bool PressOf(const QEvent* event)
{
    return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
}

// The release that lets go of the last button down.
bool EndsPress(const QEvent* event)
{
    return event->type() == QEvent::MouseButtonRelease && !static_cast<const QMouseEvent*>(event)->buttons();
}

bool ShortcutOwnerEnabled(QObject* owner)
{
    if (const auto* action = qobject_cast<QAction*>(owner))
        return action->isEnabled();
    if (const auto* shortcut = qobject_cast<QShortcut*>(owner))
        return shortcut->isEnabled();
    if (const auto* widget = qobject_cast<QWidget*>(owner))
        return Usable(widget);
    return true;
}

// A wheel turn handed over later is no longer the window system's own, and
// Qt gives the focus on the window system's alone: it is given here as Qt
// gives it, to the nearest enabled control from the one turned outwards that
// takes the focus by the wheel, unless one on the way has it already.
void GiveFocusAsTheWheelDoes(QWidget* turned)
{
    const auto takes = [](const QWidget* widget) { return (widget->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus; };
    for (QWidget* widget = turned; widget; widget = widget->parentWidget()) {
        QWidget* taker = widget;
        while (taker->focusProxy())
            taker = taker->focusProxy();
        if (widget->isEnabled() && takes(widget) && takes(taker)) {
            widget->setFocus(Qt::MouseFocusReason);
            return;
        }
        if (widget->isWindow() || taker->hasFocus())
            return;
    }
}

bool IsAWindow(const QObject* watched)
{
    const auto* widget = qobject_cast<const QWidget*>(watched);
    return widget && widget->isWindow();
}

// A window or a list shown or hidden (a dialog, a menu, a list dropped down
// or popped up in its window) changes what the user sees; a tooltip does not.
bool ChangesTheView(const QObject* watched)
{
    const auto* widget = qobject_cast<const QWidget*>(watched);
    return widget && (widget->isWindow() || qobject_cast<const QAbstractItemView*>(widget))
        && widget->windowType() != Qt::ToolTip;
}

} // namespace

HeldInput::HeldInput(Beeper& beeper) : beeper_(beeper)
{
    qApp->installEventFilter(this);
    SetInputDuringWaits(this);
}

HeldInput::~HeldInput()
{
    SetInputDuringWaits(nullptr);
}

void HeldInput::WaitBegins(bool holding)
{
    waits_.push_back({holding, QApplication::activeModalWidget(), QApplication::activePopupWidget()});
}

void HeldInput::WaitEnds()
{
    if (!waits_.empty())
        waits_.pop_back();
}

bool HeldInput::Holding() const
{
    // Between a wait and the delivery of what it held, later input queues behind.
    if (waits_.empty())
        return !held_.empty();
    const Wait& wait = waits_.back();
    const QWidget* modal = QApplication::activeModalWidget();
    const QWidget* popup = QApplication::activePopupWidget();
    return wait.Holding && (!modal || modal == wait.Modal) && (!popup || popup == wait.Popup);
}

bool HeldInput::IsInput(QObject* watched, QEvent* event, Aim& towards)
{
    // The window system hands input to windows; from there Qt passes it on.
    // A close request reaches the widget as the window system's own
    // (spontaneous), a close from code as the program's.
    const bool fromWindowSystem = watched->isWindowType();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel: towards = Aim::AtPointer; return fromWindowSystem;
    case QEvent::MouseButtonRelease: towards = Aim::FollowingPress; return fromWindowSystem;
    case QEvent::MouseMove:
        towards = static_cast<const QMouseEvent*>(event)->buttons() ? Aim::FollowingPress : Aim::Hover;
        return fromWindowSystem;
    case QEvent::Enter:
    case QEvent::Leave: towards = Aim::Hover; return fromWindowSystem && event->spontaneous();
    case QEvent::KeyPress:
    case QEvent::KeyRelease: towards = Aim::AtFocus; return fromWindowSystem;
    case QEvent::ContextMenu:
        towards = static_cast<const QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse ? Aim::AtPointer
                                                                                                      : Aim::AtFocus;
        return fromWindowSystem && event->spontaneous();
    case QEvent::Shortcut: towards = Aim::Shortcut; return true;
    case QEvent::Close: towards = Aim::CloseBox; return IsAWindow(watched) && event->spontaneous();
    default: return false;
    }
}

bool HeldInput::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && ChangesTheView(watched))
        ViewChanged();
    Aim towards = Aim::Hover;
    if (event == delivering_ || !IsInput(watched, event, towards))
        return false;
    if (!Holding())
        return !PassesDirectly(event);
    // Taken for later: the window must not close meanwhile.
    if (event->type() == QEvent::Close)
        event->ignore();
    Hold(towards, watched, event);
    return true;
}

bool HeldInput::PassesDirectly(QEvent* event)
{
    if (PressOf(event)) {
        pressDropped_ = false;
        return true;
    }
    const bool following = event->type() == QEvent::MouseButtonRelease
        || (event->type() == QEvent::MouseMove && static_cast<const QMouseEvent*>(event)->buttons());
    if (!following || !pressDropped_)
        return true;
    // The release of a dropped press ends it, wherever it comes.
    if (EndsPress(event))
        pressDropped_ = false;
    return false;
}

void HeldInput::Hold(Aim towards, QObject* receiver, QEvent* event)
{
    if (held_.empty()) {
        focus_ = FocusIn(receiver);
        dropsTold_ = false;
    }
    // Of a run of moves, the last place is the one that counts.
    if (event->type() == QEvent::MouseMove && !held_.empty() && held_.back().Receiver == receiver
        && held_.back().Event->type() == QEvent::MouseMove && held_.back().Towards == towards)
        held_.pop_back();
    Held held{towards, next_++, view_, receiver, TargetOf(towards, receiver, event),
              std::unique_ptr<QEvent>(event->clone())};
    held.Greyed = OnAControl(towards) && !TakenNow(held);
    held_.push_back(std::move(held));
    ScheduleDelivery();
}

QObject* HeldInput::TargetOf(Aim towards, QObject* receiver, const QEvent* event) const
{
    switch (towards) {
    case Aim::AtPointer: return ControlAt(GlobalPlace(event));
    case Aim::Shortcut:
    case Aim::CloseBox: return receiver;
    case Aim::AtFocus:
    case Aim::FollowingPress:
    case Aim::Hover: break;
    }
    return nullptr;
}

// Whether the control the input was given on would take it now, as it stands.
bool HeldInput::TakenNow(const Held& held) const
{
    auto* target = qobject_cast<QWidget*>(held.Target.data());
    switch (held.Towards) {
    case Aim::AtPointer:
        return held.Receiver && target && ControlAt(GlobalPlace(held.Event.get())) == target && Usable(target);
    case Aim::AtFocus: return held.Receiver && focus_ && FocusIn(held.Receiver) == focus_ && Usable(focus_);
    case Aim::Shortcut: return held.Target && ShortcutOwnerEnabled(held.Target);
    case Aim::CloseBox: return CloseBoxUsable(target);
    case Aim::FollowingPress:
    case Aim::Hover: break;
    }
    return held.Receiver != nullptr;
}

// A key goes where the focus is, which a greyed control never holds; a drag,
// a release or a move goes with what went before it.
bool HeldInput::OnAControl(Aim towards)
{
    return towards == Aim::AtPointer || towards == Aim::Shortcut || towards == Aim::CloseBox;
}

void HeldInput::DropOnGreyed(HeldInputMark since)
{
    for (Held& held : held_)
        if (held.Number >= since && OnAControl(held.Towards) && !TakenNow(held))
            held.Greyed = true;
}

void HeldInput::ScheduleDelivery()
{
    if (deliveryScheduled_)
        return;
    deliveryScheduled_ = true;
    AfterWaits([self = QPointer<HeldInput>(this)] {
        if (self)
            self->DeliverNext();
    });
}

// One input at a time, each from the event loop, as the window system's own
// input comes: what a handler starts (a wait, a dialog) runs before the next.
void HeldInput::DeliverNext()
{
    deliveryScheduled_ = false;
    // Posted for after the waits, but a routine may have begun another since.
    if (InsideWait()) {
        ScheduleDelivery();
        return;
    }
    if (held_.empty())
        return;
    // What the routine left for the event loop goes first, as it does before
    // the window system's input: a box selects its text once it has the focus.
    QCoreApplication::sendPostedEvents();
    if (held_.empty())
        return;
    DeliverFirst();
    if (!held_.empty())
        ScheduleDelivery();
}

void HeldInput::DeliverFirst()
{
    const Held held = std::move(held_.front());
    held_.pop_front();
    // A move, an entry or a leave acts on nothing: where its window has gone
    // it goes with it, and no one is told.
    if (held.Towards == Aim::Hover) {
        const QScopedValueRollback<const QEvent*> delivering(delivering_, held.Event.get());
        if (held.Receiver)
            QCoreApplication::sendEvent(held.Receiver, held.Event.get());
        return;
    }
    if (!StillMeant(held)) {
        Dropped(held);
        return;
    }
    dropsTold_ = false;
    if (held.Towards == Aim::CloseBox) {
        if (auto* window = qobject_cast<QWidget*>(held.Target.data()))
            window->close();
    } else {
        if (held.Event->type() == QEvent::Wheel)
            GiveFocusAsTheWheelDoes(qobject_cast<QWidget*>(held.Target.data()));
        const QScopedValueRollback<const QEvent*> delivering(delivering_, held.Event.get());
        QCoreApplication::sendEvent(held.Receiver, held.Event.get());
    }
    // Keys held after it go where it left the focus.
    focus_ = FocusIn(held.Receiver);
}

bool HeldInput::StillMeant(const Held& held)
{
    const QEvent* event = held.Event.get();
    switch (held.Towards) {
    case Aim::FollowingPress: {
        const bool meant = held.Receiver && !pressDropped_;
        if (EndsPress(event))
            pressDropped_ = false;
        return meant;
    }
    default: break;
    }
    const bool meant = !held.Greyed && held.View == view_ && TakenNow(held);
    if (PressOf(event))
        pressDropped_ = !meant;
    return meant;
}

void HeldInput::Dropped(const Held& held)
{
    // A click dropped may have been meant to move the focus: the keys after it reach nothing.
    if (PressOf(held.Event.get()))
        focus_ = nullptr;
    // A drag or a release goes with its press, which has been told.
    if (held.Towards == Aim::FollowingPress || dropsTold_)
        return;
    dropsTold_ = true;
    beeper_.Beep();
}

} // namespace kdm
