#pragma once

// Text typed into a box and not yet entered belongs to the value it was typed
// over. A window showing a view state keeps it through this: a redraw that
// leaves that value keeps the text in its box; one that changes it (the box's
// own arrow, a drag, the device, a command) or greys the box shows the new
// value, and the text goes. An editor screen is made afresh each time it is
// shown: what belongs to the values outlives it, so that the screen shown
// again is a redraw like any other.

#include "app/user_work.h"
#include "app/view_state.h"

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace kdm {

class PendingEntry;

// What a screen's boxes showed of the settings, and the text they held typed
// when the screen went, by control: for the screen made afresh in its place.
class TypedTextMemory {
public:
    // That part of the settings was replaced: the text left over it goes.
    void DropLeft(ReplacedSettings part);

private:
    friend class TypedTextKeeper;

    // What a box shows of the settings: its caption, without the blanks that
    // pad a name to its field, and whose value it is.
    struct ShownValue {
        QString Caption;
        int Subject = 0;

        bool operator==(const ShownValue&) const = default;
    };
    struct LeftText {
        QString Text;
        bool Refused = false;
    };

    // What each box showed of the settings when it last held no typed text.
    std::map<ControlRef, ShownValue> typedOver_;
    std::map<ControlRef, LeftText> left_;
    bool leftOverSceneSections_ = true;
};

// The memories of the editor screens, one for each, as long as the program runs.
class TypedTextMemories {
public:
    TypedTextMemory& Of(Integer screen) { return memories_[screen]; }
    void DropLeft(ReplacedSettings part);

private:
    std::map<Integer, TypedTextMemory> memories_;
};

class TypedTextKeeper {
public:
    // A window of its own, whose boxes go with it.
    TypedTextKeeper() : memory_(own_) {}
    // One screen of those made afresh over memory.
    explicit TypedTextKeeper(TypedTextMemory& memory) : memory_(memory) {}
    TypedTextKeeper(const TypedTextKeeper&) = delete;
    TypedTextKeeper& operator=(const TypedTextKeeper&) = delete;

    // The box shows the caption of control.
    void Follow(PendingEntry& box, ControlRef control);
    // show copies the view's changed controls onto the widgets; the text
    // typed over a value that stands is shown again after it, and a box whose
    // text goes shows the value. The first show of a screen made afresh
    // shows again the text left in its boxes' places, refused or not as it
    // was, where the value it was typed over stands.
    void Show(ViewState& view, const std::function<void()>& show);
    // The screen goes, another made in its place: the text its boxes hold
    // typed is left to the memory, and they are followed no more.
    // overSceneSections: the boxes show the current scene's sections.
    void LetGo(bool overSceneSections);

private:
    using ShownValue = TypedTextMemory::ShownValue;

    static ShownValue ValueShownBy(const ViewState& view, ControlRef control);
    // The typed text of the box still stands over what the settings give it:
    // the box is enabled and shows the value the text was typed over.
    bool TypedOverStands(const ViewState& view, ControlRef control) const;

    TypedTextMemory own_;
    TypedTextMemory& memory_;
    std::vector<std::pair<PendingEntry*, ControlRef>> followed_;
};

} // namespace kdm
