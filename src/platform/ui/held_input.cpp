#include "platform/ui/held_input.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QWidget>
#include <QWindow>

namespace kdm {

namespace {

QWidget* WidgetOf(const QWindow* window)
{
    const QWidgetList tops = QApplication::topLevelWidgets();
    const auto it = std::ranges::find_if(tops, [window](const QWidget* top) { return top->windowHandle() == window; });
    return it == tops.end() ? nullptr : *it;
}

// The control a click or a wheel turn at the event's place in window reaches now.
QWidget* WidgetAt(const QWindow* window, const QEvent* event)
{
    QWidget* top = WidgetOf(window);
    if (!top)
        return nullptr;
    QWidget* child = top->childAt(static_cast<const QSinglePointEvent*>(event)->position().toPoint());
    return child ? child : top;
}

// The control a key given in window reaches now.
QWidget* FocusIn(const QWindow* window)
{
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : WidgetOf(window);
}

QWidget* FocusProxyEnd(QWidget* widget)
{
    while (widget->focusProxy())
        widget = widget->focusProxy();
    return widget;
}

// Where a click on clicked puts the focus now held at focus: as Qt gives it
// on a press, to the nearest enabled widget from the one clicked outwards
// that takes focus by a click, unless a widget on the way has it already.
QWidget* FocusAfterClick(QWidget* clicked, QWidget* focus)
{
    for (QWidget* widget = clicked; widget; widget = widget->parentWidget()) {
        QWidget* taker = FocusProxyEnd(widget);
        const auto takes = [](const QWidget* w) { return (w->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus; };
        if (widget->isEnabled() && takes(widget) && takes(taker))
            return taker;
        if (widget->isWindow() || taker == focus)
            break;
    }
    return focus;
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

bool PressOf(const QEvent* event)
{
    return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
}

bool TabKey(const QEvent* event)
{
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return event->type() == QEvent::KeyPress && (key == Qt::Key_Tab || key == Qt::Key_Backtab);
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

} // namespace

HeldInput::HeldInput()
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
    return wait.Holding && wait.Modal == QApplication::activeModalWidget()
        && wait.Popup == QApplication::activePopupWidget();
}

bool HeldInput::eventFilter(QObject* watched, QEvent* event)
{
    if (event == delivering_)
        return false;
    Aim towards = Aim::AtPointer;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel: towards = Aim::AtPointer; break;
    case QEvent::MouseButtonRelease: towards = Aim::FollowingPress; break;
    case QEvent::MouseMove:
        towards = static_cast<const QMouseEvent*>(event)->buttons() ? Aim::FollowingPress : Aim::Hover;
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: towards = Aim::AtFocus; break;
    case QEvent::Shortcut: towards = Aim::Shortcut; break;
    default: return false;
    }
    // The window system hands input to windows; from there Qt passes it on.
    if (towards != Aim::Shortcut && !watched->isWindowType())
        return false;
    if (!Holding())
        return false;
    Hold(towards, watched, event);
    return true;
}

void HeldInput::Hold(Aim towards, QObject* receiver, QEvent* event)
{
    if (held_.empty())
        focusMovedByHeld_ = false;
    // Of a run of moves, the last place is the one that counts.
    if (event->type() == QEvent::MouseMove && !held_.empty() && held_.back().Receiver == receiver
        && held_.back().Event->type() == QEvent::MouseMove && held_.back().Towards == towards)
        held_.pop_back();
    QObject* target = TargetOf(towards, receiver, event);
    held_.push_back({towards, receiver, target, std::unique_ptr<QEvent>(event->clone())});
    ScheduleDelivery();
}

QObject* HeldInput::TargetOf(Aim towards, QObject* receiver, const QEvent* event)
{
    const auto* window = qobject_cast<const QWindow*>(receiver);
    switch (towards) {
    case Aim::AtPointer: {
        QWidget* clicked = WidgetAt(window, event);
        if (clicked && PressOf(event)) {
            focusAfterHeld_ = FocusAfterClick(clicked, focusMovedByHeld_ ? focusAfterHeld_.data() : FocusIn(window));
            focusMovedByHeld_ = true;
        }
        return clicked;
    }
    case Aim::AtFocus: {
        QWidget* focus = focusMovedByHeld_ ? focusAfterHeld_.data() : FocusIn(window);
        // Where a held Tab moves the focus is the focus chain's to say: the
        // keys after it reach nothing.
        if (TabKey(event)) {
            focusAfterHeld_ = nullptr;
            focusMovedByHeld_ = true;
        }
        return focus;
    }
    case Aim::Shortcut: return receiver;
    case Aim::FollowingPress:
    case Aim::Hover: break;
    }
    return nullptr;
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
    DeliverFirst();
    if (!held_.empty())
        ScheduleDelivery();
}

void HeldInput::DeliverHeld()
{
    while (!held_.empty())
        DeliverFirst();
}

void HeldInput::DeliverFirst()
{
    const Held held = std::move(held_.front());
    held_.pop_front();
    if (!StillMeant(held))
        return;
    const QScopedValueRollback<const QEvent*> delivering(delivering_, held.Event.get());
    QCoreApplication::sendEvent(held.Receiver, held.Event.get());
}

bool HeldInput::StillMeant(const Held& held)
{
    const auto* window = qobject_cast<const QWindow*>(held.Receiver.data());
    const QEvent* event = held.Event.get();
    switch (held.Towards) {
    case Aim::AtPointer: {
        auto* target = qobject_cast<QWidget*>(held.Target.data());
        const bool meant = window && target && WidgetAt(window, event) == target && Usable(target);
        if (PressOf(event))
            pressDropped_ = !meant;
        return meant;
    }
    case Aim::FollowingPress: {
        const bool meant = window && !pressDropped_;
        if (event->type() == QEvent::MouseButtonRelease && !static_cast<const QMouseEvent*>(event)->buttons())
            pressDropped_ = false;
        return meant;
    }
    case Aim::Hover: return window != nullptr;
    case Aim::AtFocus: {
        auto* target = qobject_cast<QWidget*>(held.Target.data());
        return window && target && FocusIn(window) == target && Usable(target);
    }
    case Aim::Shortcut: return held.Receiver && ShortcutOwnerEnabled(held.Receiver);
    }
    return false;
}

} // namespace kdm
