#pragma once

// The ways a routine waits (for a reply, a timer, the device, a fader's
// step): they keep the program alive by handling pending events, the port's
// and the timers' included. These waits are the program's only re-entrancy:
// other handlers run inside them, but no user input's. A click, a key or a
// drag that arrives meanwhile is handled after the wait, in its order: a wait
// often runs inside the handler of an earlier input, and taking the later one
// there would reorder them (a button would get its release before its press).
// What it was given on is the widgets' to know: see InputDuringWaits.

#include <functional>

namespace kdm {

// Until done holds. Sleeps between events, so a wait costs no processor time;
// done must become true through something an event does, or the wait never
// ends.
void ProcessEventsUntil(const std::function<bool()>& done);

// Handles the events pending now, without waiting for more.
void ProcessPendingEvents();

// Where the user's input held has come to: what is held later lies beyond.
using HeldInputMark = unsigned long long;
HeldInputMark MarkHeldInput();

// Handles the events pending now, then drops the user's input held since
// mark that was given on controls greyed now, as greyed controls ignore it:
// called before controls greyed since mark are enabled again, it keeps them
// from taking the clicks and keys made on them meanwhile once they are. What
// was given elsewhere waits its turn.
void DropInputOnGreyed(HeldInputMark since);

// Until done holds, handling every event, the user's input included: for a
// wait on the user, whose answer to a modal window is what ends it. The
// window's modality keeps that input from every other window.
void ProcessInputUntil(const std::function<bool()>& done);

// Whether one of the above runs: a handler called now runs in the middle of
// the routine that waits.
bool InsideWait();

// What becomes of the user's input given during the waits. The widgets'
// layer keeps it with what it was given on, and carries it out after the
// waits; without a keeper, a wait leaves the input in the window system's
// queue, and it goes to whatever stands in its place once the wait is over.
class InputDuringWaits {
public:
    virtual ~InputDuringWaits() = default;
    // A wait begins; holding: the wait handles none of the user's input.
    virtual void WaitBegins(bool holding) = 0;
    virtual void WaitEnds() = 0;
    virtual HeldInputMark Mark() const = 0;
    // Drops what was held since mark on controls greyed now (DropInputOnGreyed).
    virtual void DropOnGreyed(HeldInputMark since) = 0;
    // What the user sees has changed (ViewChanged).
    virtual void ViewChanged() = 0;
};

// Null leaves the input in the window system's queue again.
void SetInputDuringWaits(InputDuringWaits* keeper);

// What the user sees has changed in a way no window or list shown or hidden
// tells (another editor screen in the main window): input given before is
// meant for what stood then, and is dropped.
void ViewChanged();

// Runs action from the event loop once every wait running now has ended: a
// request that must not be acted on in the middle of a routine is taken as if
// made just after it. At once (from the event loop) when no wait runs.
void AfterWaits(std::function<void()> action);

} // namespace kdm
