#pragma once

// Text typed into a box and not yet entered belongs to the value it was typed
// over. A window showing a view state keeps it through this: a redraw that
// leaves that value keeps the text in its box; one that changes it (the box's
// own arrow, a drag, the device, a command) or greys the box shows the new
// value, and the text goes.

#include "app/view_state.h"

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace kdm {

class PendingEntry;

class TypedTextKeeper {
public:
    // The box shows the caption of control.
    void Follow(PendingEntry& box, ControlRef control);
    // show copies the view's changed controls onto the widgets; the text
    // typed over a value that stands is shown again after it, and a box whose
    // text goes shows the value.
    void Show(ViewState& view, const std::function<void()>& show);

private:
    // What a box shows of the settings: its caption, without the blanks that
    // pad a name to its field, and whose value it is.
    struct ShownValue {
        QString Caption;
        int Subject = 0;

        bool operator==(const ShownValue&) const = default;
    };

    static ShownValue ValueShownBy(const ViewState& view, ControlRef control);
    // The typed text of the box still stands over what the settings give it:
    // the box is enabled and shows the value the text was typed over.
    bool TypedOverStands(const ViewState& view, ControlRef control) const;

    // The boxes followed, and what each showed of the settings when it last
    // held no typed text.
    std::vector<std::pair<PendingEntry*, ControlRef>> followed_;
    std::map<ControlRef, ShownValue> typedOver_;
};

} // namespace kdm
