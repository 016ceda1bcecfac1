// Text typed into a box stays the user's while the box shows the value it was
// typed over; a redraw that changes that value or greys the box shows the
// value, and the text is no longer there to be entered. A screen made afresh
// in place of one that went is such a redraw: its box shows the text left in
// its place again, refused or not as it was, unless the settings it was typed
// over were replaced meanwhile.

#include "navigation/ui/typed_text_keeper.h"

#include "platform/ui/line_edit_entry.h"

#include <gtest/gtest.h>

#include <functional>

namespace kdm {
namespace {

constexpr ControlRef Trim{ControlArray::Text2, 0};
const QString Value = QStringLiteral("-50dBu");
const QString Typed = QStringLiteral("-55");

class Box final : public LineEditEntry {
public:
    using LineEditEntry::LineEditEntry;
    void TakeTyped() override {}
};

// Refuses whatever is entered, as a value box's checks refuse a text that is no number.
class RefusingBox final : public LineEditEntry {
public:
    using LineEditEntry::LineEditEntry;
    void TakeTyped() override { setModified(true); }
};

// As a screen's window shows its view: the text and the enabled flag of the changed controls.
void ShowView(TypedTextKeeper& keeper, ViewState& view, QLineEdit& box)
{
    keeper.Show(view, [&] {
        for (const ControlRef& control : view.TakeToShow()) {
            const ControlState& state = view.At(control);
            if (box.text() != state.Caption)
                box.setText(state.Caption);
            box.setEnabled(state.Enabled);
        }
    });
}

struct RedrawCase {
    const char* Name;
    std::function<void(ViewState&)> Redraw;
    bool Kept;
    const char* Shown;
};

void PrintTo(const RedrawCase& c, std::ostream* os) { *os << c.Name; }

class TypedTextKeeperTest : public ::testing::TestWithParam<RedrawCase> {
protected:
    TypedTextKeeperTest()
    {
        view.Declare(Trim, {.Caption = Value});
        keeper.Follow(box, Trim);
        Show();
        // Typed, as a window that follows the box's text notes it.
        box.ShowTyped(Typed, false);
        view.NoteText(Trim, Typed);
    }

    void Show() { ShowView(keeper, view, box); }

    ViewState view;
    Box box;
    TypedTextKeeper keeper;
};

const RedrawCase Cases[] = {
    {"AnotherControlOfTheStrip", [](ViewState& view) { view.SetColour(Trim, InactiveColour); }, true, "-55"},
    {"TheSameValueDrawnAgain", [](ViewState& view) { view.SetCaption(Trim, Value); }, true, "-55"},
    {"TheBoxGreyed", [](ViewState& view) { view.SetEnabled(Trim, false); }, false, "-50dBu"},
    {"TheBoxGreyedWithItsValueDrawnAgain",
     [](ViewState& view) {
         view.SetCaption(Trim, Value);
         view.SetEnabled(Trim, false);
     },
     false, "-50dBu"},
    {"AnotherValue", [](ViewState& view) { view.SetCaption(Trim, QStringLiteral("-45dBu")); }, false, "-45dBu"},
};

TEST_P(TypedTextKeeperTest, TheBoxShowsTheTypedTextOnlyWhileItsValueStandsAndItCanBeEdited)
{
    GetParam().Redraw(view);
    Show();
    EXPECT_EQ(box.text().toStdString(), GetParam().Shown);
    EXPECT_EQ(box.Pending(), GetParam().Kept);
    // A later redraw that changes nothing shows the same.
    Show();
    EXPECT_EQ(box.text().toStdString(), GetParam().Shown);
    EXPECT_EQ(box.Pending(), GetParam().Kept);
}

INSTANTIATE_TEST_SUITE_P(Redraws, TypedTextKeeperTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

struct AfreshCase {
    const char* Name;
    bool Refused;                 // the text was entered and refused before the screen went
    bool OverSceneSections;       // the screen's boxes show the current scene's sections
    QString Value;                // what the screen made afresh draws in the box
    bool Enabled;
    ReplacedSettings Replaced;    // meanwhile
    bool Kept;
};

void PrintTo(const AfreshCase& c, std::ostream* os) { *os << c.Name; }

class ScreenMadeAfreshTest : public ::testing::TestWithParam<AfreshCase> {
protected:
    // The screen that goes: its box shows the value, then the text typed over it.
    ScreenMadeAfreshTest()
    {
        TypedTextKeeper keeper(memory);
        RefusingBox box;
        ViewState view;
        view.Declare(Trim, {.Caption = Value});
        keeper.Follow(box, Trim);
        ShowView(keeper, view, box);
        box.ShowTyped(Typed, false);
        view.NoteText(Trim, Typed);
        if (GetParam().Refused)
            box.EnterPending();
        keeper.LetGo(GetParam().OverSceneSections);
    }

    TypedTextMemory memory;
};

const AfreshCase AfreshCases[] = {
    {"RefusedOverTheSameValue", true, true, Value, true, ReplacedSettings::Nothing, true},
    {"TypedOverTheSameValue", false, true, Value, true, ReplacedSettings::Nothing, true},
    {"RefusedOverAnotherValue", true, true, QStringLiteral("-45dBu"), true, ReplacedSettings::Nothing, false},
    {"RefusedInTheBoxGreyed", true, true, Value, false, ReplacedSettings::Nothing, false},
    {"RefusedOverSettingsReplaced", true, true, Value, true, ReplacedSettings::Everything, false},
    {"RefusedOverTheSceneSectionsReplaced", true, true, Value, true, ReplacedSettings::SceneSections, false},
    {"RefusedOverTheSceneHeaderWhenTheSectionsAreReplaced", true, false, Value, true,
     ReplacedSettings::SceneSections, true},
};

TEST_P(ScreenMadeAfreshTest, ItsBoxShowsTheTextLeftOnlyWhileItsValueStands)
{
    const AfreshCase& row = GetParam();
    memory.DropLeft(row.Replaced);
    TypedTextKeeper keeper(memory);
    RefusingBox box;
    ViewState view;
    view.Declare(Trim, {.Caption = row.Value, .Enabled = row.Enabled});
    keeper.Follow(box, Trim);
    ShowView(keeper, view, box);

    EXPECT_EQ(box.text().toStdString(), (row.Kept ? Typed : row.Value).toStdString());
    EXPECT_EQ(box.Pending(), row.Kept);
    // Told once, a refused text is not entered again.
    EXPECT_EQ(box.ToEnter(), row.Kept && !row.Refused);
    // It goes as a text typed on this screen goes.
    view.SetCaption(Trim, QStringLiteral("-40dBu"));
    ShowView(keeper, view, box);
    EXPECT_EQ(box.text().toStdString(), "-40dBu");
    EXPECT_FALSE(box.Pending());
}

INSTANTIATE_TEST_SUITE_P(Redraws, ScreenMadeAfreshTest, ::testing::ValuesIn(AfreshCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
