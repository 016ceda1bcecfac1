// Drawing a screen again from the settings, as going off line and a
// Download do, changes nothing: afterwards Exit and Open have nothing to ask.

#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

namespace kdm {
namespace {

// Both paths start by going off line; Download then connects again, so its rows cover the
// disconnect as well.
enum class Path { Disconnect, Download };

// Name ends up in the test's name, so it must be unique among the rows and hold only letters,
// digits or underscores.
struct RedrawRow {
    const char* Name;
    Integer Screen;
    Path Run;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its raw
// bytes.
void PrintTo(const RedrawRow& row, std::ostream* os) { *os << row.Name; }

class RedrawTest : public test::ProgramFixture, public ::testing::WithParamInterface<RedrawRow> {};

TEST_P(RedrawTest, DrawingTheSettingsAgainIsNoChange)
{
    const RedrawRow& row = GetParam();
    ASSERT_TRUE(ShowScreen(row.Screen));
    // A mark set this early would make the later checks blame the redraw, so the test stops here.
    ASSERT_FALSE(Session().Match.Changed()) << "changed by showing the screen";

    test::ModalAnswers answers;
    // Queued before the command runs, because the question comes up while RunMenu is still at
    // work.
    answers.Then(QMessageBox::Ok); // "Are you sure you want to disconnect?"
    RunMenu("OffLine");
    ASSERT_FALSE(Session().OnLine());
    if (row.Run == Path::Download) {
        answers.Then(test::ConnectWith(DownloadButton));
        RunMenu("OnLine");
        ASSERT_TRUE(Session().OnLine());
    }
    // An answer still pending means that an expected dialog never opened.
    EXPECT_EQ(answers.Pending(), 0U) << answers.Seen().join(u'|').toStdString();
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    // Checked before the explicit redraw below, so that a failure tells which of the two set the
    // mark.
    EXPECT_FALSE(Session().Match.Changed()) << "changed by the command's redraw";

    // Runs off line after Disconnect and on line after Download.
    Frame().FormatDisplay();
    EXPECT_FALSE(Session().Match.Changed()) << "changed by drawing the screen again";
}

// Nine screens, each once per path: a further screen needs two rows.
const RedrawRow Rows[] = {
    {"BlockDisconnect", ScreenBlock, Path::Disconnect},
    {"InputDisconnect", ScreenInput, Path::Disconnect},
    {"InputEqDisconnect", ScreenInputEq, Path::Disconnect},
    {"RoutingDisconnect", ScreenRouting, Path::Disconnect},
    {"OutputDisconnect", ScreenOutput, Path::Disconnect},
    {"OutputEqDisconnect", ScreenOutputEq, Path::Disconnect},
    {"RemoteDisconnect", ScreenRemote, Path::Disconnect},
    {"GroupFaderDisconnect", ScreenGroupFader, Path::Disconnect},
    {"SceneDisconnect", ScreenScene, Path::Disconnect},
    {"BlockDownload", ScreenBlock, Path::Download},
    {"InputDownload", ScreenInput, Path::Download},
    {"InputEqDownload", ScreenInputEq, Path::Download},
    {"RoutingDownload", ScreenRouting, Path::Download},
    {"OutputDownload", ScreenOutput, Path::Download},
    {"OutputEqDownload", ScreenOutputEq, Path::Download},
    {"RemoteDownload", ScreenRemote, Path::Download},
    {"GroupFaderDownload", ScreenGroupFader, Path::Download},
    {"SceneDownload", ScreenScene, Path::Download},
};

INSTANTIATE_TEST_SUITE_P(EveryScreen, RedrawTest, ::testing::ValuesIn(Rows),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
