#pragma once

// The user's input given while the program waits (for the device, a timer)
// is held, and carried out once the routine that waited has returned, in its
// order, each only while what the user saw when giving it still stands: no
// window, list, menu or pop-up opened or closed since, no other editor screen
// shown (ViewChanged), and the control the window system would hand it to now
// the one it was given on, shown, enabled and not behind a modal window. Keys
// go where the focus was when they were given, moved since only by the held
// input carried out before them. From the first input whose view has gone,
// what is held from that view is dropped, with one beep for the run of it.
// The close box and the context-menu key wait in the same queue: nothing
// overtakes what was given before it.
// Left in the window system's queue, held input would be delivered to
// whatever stands in its place once the wait is over: a click on INPUT would
// press the ROUTING control that a held tab click brought to that spot, and a
// click below a list box would pick the entry its held click dropped down.

#include "platform/beeper.h"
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
    // Keeps the input of the waits from now on, until destroyed; beeper tells
    // the user of input dropped.
    explicit HeldInput(Beeper& beeper);
    ~HeldInput() override;
    HeldInput(const HeldInput&) = delete;
    HeldInput& operator=(const HeldInput&) = delete;

    // Whether held input waits to be carried out.
    bool Pending() const { return !held_.empty(); }

    void WaitBegins(bool holding) override;
    void WaitEnds() override;
    HeldInputMark Mark() const override { return next_; }
    void DropOnGreyed(HeldInputMark since) override;
    void ViewChanged() override { ++view_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // How an input finds what it acts on when it is carried out.
    enum class Aim {
        AtPointer,      // a press, a wheel turn: the control the window system hands it to
        FollowingPress, // a drag or a release: the press it belongs to
        Hover,          // a move with no button down, an entry, a leave: acts on nothing
        AtFocus,        // a key, the context-menu key: the control holding the focus
        Shortcut,       // a shortcut: the action or widget it triggered
        CloseBox,       // a close request: the window whose close box it is
    };
    struct Held {
        Aim Towards;
        HeldInputMark Number;
        unsigned long long View;
        QPointer<QObject> Receiver;
        QPointer<QObject> Target;
        std::unique_ptr<QEvent> Event;
        // Given on a control greyed meanwhile, or on a greyed close box.
        bool Greyed = false;
    };
    struct Wait {
        bool Holding;
        // A modal window or pop-up opened inside a wait runs its own loop,
        // which takes input as usual.
        QPointer<QWidget> Modal;
        QPointer<QWidget> Popup;
    };

    bool Holding() const;
    // Whether the event is the window system's input, and how it is aimed.
    static bool IsInput(QObject* watched, QEvent* event, Aim& towards);
    // Whether input not held goes on to Qt: a drag or a release goes with its
    // press, which may have been held and dropped.
    bool PassesDirectly(QEvent* event);
    void Hold(Aim towards, QObject* receiver, QEvent* event);
    QObject* TargetOf(Aim towards, QObject* receiver, const QEvent* event) const;
    static bool OnAControl(Aim towards);
    bool TakenNow(const Held& held) const;
    void ScheduleDelivery();
    void DeliverNext();
    // Carries out the first input held, or drops it.
    void DeliverFirst();
    bool StillMeant(const Held& held);
    void Dropped(const Held& held);

    Beeper& beeper_;
    std::vector<Wait> waits_;
    std::deque<Held> held_;
    HeldInputMark next_ = 0;
    // Counts the changes of what the user sees.
    unsigned long long view_ = 0;
    bool deliveryScheduled_ = false;
    const QEvent* delivering_ = nullptr;
    // The press of the buttons now down was dropped: its drag and release go too.
    bool pressDropped_ = false;
    // Where held keys go: the focus when the first was held, then wherever
    // the held input carried out has put it. None once a click that may
    // have moved it was dropped.
    QPointer<QWidget> focus_;
    // A run of dropped input has been told with a beep.
    bool dropsTold_ = false;
};

} // namespace kdm
