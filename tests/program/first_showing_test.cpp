// Every window of the whole program shows its whole view state once it
// opens: each button and lamp in the colour, and each button enabled as, its
// view state says, also where that state never changed from the one the view
// declared (a widget starts in a look of its own).

#include "eq/ui/frm_input_eq.h"
#include "eq/ui/frm_output_eq.h"
#include "platform/ui/colour_button.h"
#include "platform/ui/lamp.h"
#include "scenes/ui/frm_remote.h"
#include "scenes/ui/frm_scene.h"
#include "screens/ui/frm_automix.h"
#include "screens/ui/frm_block.h"
#include "screens/ui/frm_group.h"
#include "screens/ui/frm_input.h"
#include "screens/ui/frm_output.h"
#include "screens/ui/frm_routing.h"
#include "support/program_fixture.h"

#include <QTest>
#include <QTimer>

namespace kdm {
namespace {

using enum ControlArray;

template <typename Window>
ViewState* ViewOf(QWidget* window)
{
    auto* shown = qobject_cast<Window*>(window);
    return shown ? &shown->Logic().View() : nullptr;
}

QString Colour(RgbColour colour)
{
    return QStringLiteral("(%1, %2, %3)").arg(colour.Red).arg(colour.Green).arg(colour.Blue);
}

struct Comparison {
    int Compared = 0;
    QStringList Unlike; // "Command3_4 colour (212, 208, 200), not (133, 133, 133)"
};

// Compares each button and lamp of the window with its control's state
// (lamps are the Shape controls; a picture may be drawn by a lamp too).
Comparison CompareWithView(const QWidget& window, const ViewState& view)
{
    Comparison result;
    for (const ControlRef& control : view.Controls()) {
        const ControlState& state = view.At(control);
        const QString name = ControlObjectName(control);
        RgbColour shown;
        if (const auto* button = window.findChild<ColourButton*>(name)) {
            shown = button->Colour();
            if (button->isEnabled() != state.Enabled)
                result.Unlike << name + (state.Enabled ? QStringLiteral(" disabled") : QStringLiteral(" enabled"));
        } else if (const auto* lamp = window.findChild<Lamp*>(name); lamp && name.startsWith(u"Shape")) {
            shown = lamp->Colour();
        } else {
            continue;
        }
        ++result.Compared;
        if (shown != state.Colour)
            result.Unlike << QStringLiteral("%1 colour %2, not %3").arg(name, Colour(shown), Colour(state.Colour));
    }
    return result;
}

struct ShowingCase {
    const char* Name;
    Integer Screen;
    ViewState* (*View)(QWidget* window);
};

void PrintTo(const ShowingCase& c, std::ostream* os)
{
    *os << c.Name;
}

const ShowingCase Screens[] = {
    {"Block", ScreenBlock, ViewOf<frmBlock>},
    {"Input", ScreenInput, ViewOf<frmInput>},
    {"InputEq", ScreenInputEq, ViewOf<frmInputEq>},
    {"Routing", ScreenRouting, ViewOf<frmRouting>},
    {"Output", ScreenOutput, ViewOf<frmOutput>},
    {"OutputEq", ScreenOutputEq, ViewOf<frmOutputEq>},
    {"Remote", ScreenRemote, ViewOf<frmRemote>},
    {"GroupFader", ScreenGroupFader, ViewOf<frmGroup>},
    {"Scene", ScreenScene, ViewOf<frmScene>},
};

class FirstShowingTest : public test::ProgramFixture, public ::testing::WithParamInterface<ShowingCase> {};

TEST_P(FirstShowingTest, EveryButtonAndLampShowsItsState)
{
    if (GetParam().Screen != ScreenBlock)
        ASSERT_TRUE(ShowScreen(ScreenBlock)); // leaves the screen, so that it opens anew
    ASSERT_TRUE(ShowScreen(GetParam().Screen));
    ViewState* view = GetParam().View(&Frame());
    ASSERT_NE(view, nullptr);
    const Comparison result = CompareWithView(Frame(), *view);
    EXPECT_GT(result.Compared, 0);
    EXPECT_TRUE(result.Unlike.isEmpty()) << result.Unlike.join(QStringLiteral("; ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Program, FirstShowingTest, ::testing::ValuesIn(Screens),
                         [](const ::testing::TestParamInfo<ShowingCase>& info) { return info.param.Name; });

class AutoMixFirstShowingTest : public test::ProgramFixture {};

TEST_F(AutoMixFirstShowingTest, EveryButtonAndLampShowsItsState)
{
    ASSERT_TRUE(ShowScreen(ScreenRouting));
    auto* routing = Shown<frmRouting>();
    ASSERT_NE(routing, nullptr);
    std::optional<Comparison> result;
    // The window is modal: it is looked at from inside its own event loop.
    QTimer::singleShot(0, routing, [&] {
        frmAutomix* window = routing->AutoMix();
        if (!window)
            return;
        result = CompareWithView(*window, window->Logic().View());
        window->accept();
    });
    QTest::mouseClick(routing->Control({SetupButton, 0}), Qt::LeftButton);
    ASSERT_TRUE(result.has_value());
    EXPECT_GT(result->Compared, 0);
    EXPECT_TRUE(result->Unlike.isEmpty()) << result->Unlike.join(QStringLiteral("; ")).toStdString();
}

} // namespace
} // namespace kdm
