#pragma once

// The user's input given while the program waits (for the device, a timer)
// is held, and carried out once the routine that waited has returned, in its
// order, on what it was given on: the control under the pointer, or holding
// the keyboard focus, when it was given. It is carried out only while that
// control is still there, shown, enabled and not behind a modal window;
// otherwise it is dropped. Left in the window system's queue, held input
// would be delivered to whatever stands in its place once the wait is over:
// a click on INPUT would press the ROUTING control that a held tab click
// brought to that spot, and keys would go to the box that has the focus then.

#include "platform/event_wait.h"

#include <QObject>
#include <QPointer>

#include <deque>
#include <memory>
#include <vector>

class QWidget;

namespace kdm {

class HeldInput final : public QObject, public InputDuringWaits {
public:
    // Keeps the input of the waits from now on, until destroyed.
    HeldInput();
    ~HeldInput() override;
    HeldInput(const HeldInput&) = delete;
    HeldInput& operator=(const HeldInput&) = delete;

    // Whether held input waits to be carried out.
    bool Pending() const { return !held_.empty(); }

    void WaitBegins(bool holding) override;
    void WaitEnds() override;
    void DeliverHeld() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // How an input finds what it acts on when it is carried out.
    enum class Aim {
        AtPointer,      // a press or a wheel turn: the control under the pointer
        FollowingPress, // a drag or a release: the press it belongs to
        Hover,          // a move with no button down: acts on nothing
        AtFocus,        // a key: the control holding the focus
        Shortcut,       // a shortcut: the action or widget it triggered
    };
    struct Held {
        Aim Towards;
        QPointer<QObject> Receiver;
        QPointer<QObject> Target;
        std::unique_ptr<QEvent> Event;
    };
    struct Wait {
        bool Holding;
        // A modal window or pop-up opened inside a wait runs its own loop,
        // which takes input as usual.
        QPointer<QWidget> Modal;
        QPointer<QWidget> Popup;
    };

    bool Holding() const;
    void Hold(Aim towards, QObject* receiver, QEvent* event);
    QObject* TargetOf(Aim towards, QObject* receiver, const QEvent* event);
    void ScheduleDelivery();
    void DeliverNext();
    // Carries out the first input held, or drops it.
    void DeliverFirst();
    bool StillMeant(const Held& held);

    std::vector<Wait> waits_;
    std::deque<Held> held_;
    bool deliveryScheduled_ = false;
    const QEvent* delivering_ = nullptr;
    // A press dropped takes its drag and release along.
    bool pressDropped_ = false;
    // Where the held clicks before it would have put the focus, for a held key.
    QPointer<QWidget> focusAfterHeld_;
    bool focusMovedByHeld_ = false;
};

} // namespace kdm
