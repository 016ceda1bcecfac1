// Text typed into a box stays the user's while the box shows the value it was
// typed over; a redraw that changes that value or greys the box shows the
// value, and the text is no longer there to be entered.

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
        box.ShowTyped(Typed);
        view.NoteText(Trim, Typed);
    }

    // As a screen's window shows its view: the text and the enabled flag of the changed controls.
    void Show()
    {
        keeper.Show(view, [this] {
            for (const ControlRef& control : view.TakeToShow()) {
                const ControlState& state = view.At(control);
                if (box.text() != state.Caption)
                    box.setText(state.Caption);
                box.setEnabled(state.Enabled);
            }
        });
    }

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

} // namespace
} // namespace kdm
