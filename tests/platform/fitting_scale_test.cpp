/*
 * Checks how the main window's scale is chosen for a screen, how that scale is then set through a
 * toolkit, and what is said when it cannot be. The first table feeds sizes and desktop scales to
 * FittingScale. The second drives SetScreenScale and FitScreenScale against FakeScreen, which
 * turns a factor into a scale by the row's own rule, at once or late. The last table compares the
 * text of the warning for a build without the fit.
 */
#include "platform/fitting_scale.h"
#include "support/warnings_said.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace kdm {
namespace {

// The main window at scale 1, and a window manager's title bar and borders.
const QSize Window(742, 561);
const QSize Frame(10, 40);

struct ScaleCase {
    const char* Name;
    QSize Available;
    double Desktop;
    double Expected;
};

// GoogleTest finds this overload by the argument's type and prints the row's name in its messages
// instead of the raw bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.Name; }

// The frame is taken off unscaled before dividing. On 1366x768 that leaves 1356x728: at 1.25 the
// window needs 927.5x701.25 and fits, while at 1.5 it needs a height of 841.5, so 728 / 561, about
// 1.298, is expected. On 1280x1024 the width gives 1270 / 742, about 1.71, less than the height's
// 984 / 561, about 1.75, so the width decides. On 800x600 the height would give 560 / 561, just
// under 1, and the result is held at 1.0; a desktop scale of 0.8 is already lower and stays.
const ScaleCase Cases[] = {
    {"FitsAtTheDesktopsScale", {1366, 768}, 1.25, 1.25},
    {"TooHighTakesTheScaleThatFillsTheHeight", {1366, 768}, 1.5, (768.0 - 40) / 561},
    {"TooWideTakesTheScaleThatFillsTheWidth", {1280, 1024}, 2.0, (1280.0 - 10) / 742},
    {"NeverBelowTheScreensOwnPixels", {800, 600}, 1.5, 1.0},
    {"ABelowOneDesktopScaleStays", {800, 600}, 0.8, 0.8},
    {"UnscaledOnALargeScreen", {1920, 1080}, 1.0, 1.0},
};

class FittingScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(FittingScaleTest, IsTheDesktopsScaleWhereTheWindowFitsElseTheLargestThatFits)
{
    const ScaleCase& c = GetParam();
    EXPECT_DOUBLE_EQ(FittingScale(Window, Frame, c.Available, c.Desktop), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Screens, FittingScaleTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.Name); });

// A toolkit's screen, whose scale is the desktop's settings combined with the
// program's factor in one of the ways a toolkit may combine them, at once or
// only later, as a toolkit that applies it on its next pass would.
class FakeScreen : public ScreenScaleControl {
public:
    using Combine = std::function<double(double factor)>;
    FakeScreen(double desktopScale, Combine combine, double knownMultiplier, bool late)
        : scale_(desktopScale), combine_(std::move(combine)), known_(knownMultiplier), late_(late)
    {
    }
    double Scale() const override { return scale_; }
    double KnownMultiplier() const override { return known_; }
    // A late screen goes on reporting the old scale after this call, and a second factor given
    // before ApplyPending replaces the first.
    void SetFactor(double factor) override
    {
        pending_ = factor;
        if (!late_)
            ApplyPending();
    }
    void ApplyPending()
    {
        // The combining rule gets the factor alone, not the present scale, so factors given one
        // after another do not pile up.
        if (pending_)
            scale_ = combine_(*pending_);
        // Emptied once applied, so a further ApplyPending changes nothing; the test can call it on
        // screens that are not late.
        pending_.reset();
    }

private:
    double scale_;
    Combine combine_;
    double known_;
    bool late_;
    std::optional<double> pending_;
};

struct ToolkitCase {
    const char* Name;
    FakeScreen::Combine Combine; // the desktop's scale is 1.5
    double KnownMultiplier;      // what the program is told multiplies its factor
    bool Late;
    bool Takes;
    double Expected;
};

void PrintTo(const ToolkitCase& c, std::ostream* os) { *os << c.Name; }

// Qt 6.4: the factor replaces the one from Xft.dpi (1.25); QT_SCALE_FACTOR (1.2) multiplies it.
double QtLike(double f) { return 1.2 * f; }

// The scale wanted is 1.27. In the first row a factor of 1.27 / 1.2 gives it directly. In the
// second the same factor would give 1.5 * 1.27 / 1.2 = 1.5875, so only 1.27 / 1.5, about 0.847,
// will do, although the known multiplier says otherwise. The last row must still show 1.5 after
// the late pass, so a factor left pending there has to be 1.25, as 1.2 * 1.25 = 1.5.
const ToolkitCase Toolkits[] = {
    {"FactorReplacesTheDesktopsOwn", QtLike, 1.2, false, true, 1.27},
    {"FactorReplacesAndMoreMultipliesThanKnown", [](double f) { return 1.5 * f; }, 1.2, false, true, 1.27},
    {"FactorMultipliesTheDesktopsScale", [](double f) { return 1.5 * f; }, 1.0, false, true, 1.27},
    {"FactorIgnoredKeepsTheDesktopsScale", [](double) { return 1.5; }, 1.2, false, false, 1.5},
    {"FactorTakenLateLeavesTheDesktopsScale", QtLike, 1.2, true, false, 1.5},
};

class ScreenScaleSetting : public ::testing::TestWithParam<ToolkitCase> {};

TEST_P(ScreenScaleSetting, GivesTheScaleWantedOrElseTheDesktopsOwnNowAndLater)
{
    const ToolkitCase& c = GetParam();
    FakeScreen screen(1.5, c.Combine, c.KnownMultiplier, c.Late);
    EXPECT_EQ(SetScreenScale(screen, 1.27, 1.5), c.Takes);
    EXPECT_DOUBLE_EQ(screen.Scale(), c.Expected) << "now";
    // Brings out a factor left waiting: a late screen that reads 1.5 now would still change here
    // if the attempt at 1.27 had not been taken back.
    screen.ApplyPending();
    EXPECT_DOUBLE_EQ(screen.Scale(), c.Expected) << "once the toolkit applied what it was given";
}

TEST_P(ScreenScaleSetting, SaysOnStandardErrorExactlyWhenTheScaleIsNotTaken)
{
    const ToolkitCase& c = GetParam();
    FakeScreen screen(1.5, c.Combine, c.KnownMultiplier, c.Late);
    const test::WarningsSaid warnings;
    FitScreenScale(screen, 1.27, 1.5);
    const QStringList said = test::WarningsSaid::Said();
    if (c.Takes) {
        EXPECT_TRUE(said.isEmpty()) << said.join(u'|').toStdString();
    } else {
        // An assertion rather than an expectation, since said[0] below must not be read from an
        // empty list.
        ASSERT_EQ(said.size(), 1) << said.join(u'|').toStdString();
        EXPECT_EQ(said[0], QStringLiteral("This Qt does not take the scale 1.27 that fits the main window to the "
                                          "screen; the desktop's scale 1.5 stays."));
    }
}

INSTANTIATE_TEST_SUITE_P(Toolkits, ScreenScaleSetting, ::testing::ValuesIn(Toolkits),
                         [](const ::testing::TestParamInfo<ToolkitCase>& info) { return std::string(info.param.Name); });

// A build without the fit names its cause: a Qt it was not tested with, or
// on a tested Qt the build's own choice.
struct LeftOutCase {
    const char* Name;
    const char* QtVersion;
    QStringList Tested;
    const char* Expected;
};

void PrintTo(const LeftOutCase& c, std::ostream* os) { *os << c.Name; }

// The cause named depends on whether the running version is in the tested list. The second row
// puts it last, so looking at the first entry alone would give the wrong text.
const LeftOutCase LeftOutCases[] = {
    {"TestedQtBuiltWithoutTheFit", "6.4.2", {"6.4.2"},
     "The main window is not fitted to the screen at the scale 1.27: this build leaves out the fit "
     "(see the CMake option KDM_SCREEN_FIT). The desktop's scale 1.5 stays."},
    {"TestedQtAmongSeveral", "6.4.2", {"6.2.4", "6.4.2"},
     "The main window is not fitted to the screen at the scale 1.27: this build leaves out the fit "
     "(see the CMake option KDM_SCREEN_FIT). The desktop's scale 1.5 stays."},
    {"QtNotTested", "6.8.2", {"6.4.2"},
     "The main window is not fitted to the screen at the scale 1.27: this build leaves out the fit, "
     "which uses an interface Qt keeps private and is built only for the Qt versions it was tested "
     "with (this is Qt 6.8.2). The desktop's scale 1.5 stays."},
};

class FitLeftOut : public ::testing::TestWithParam<LeftOutCase> {};

TEST_P(FitLeftOut, WarningNamesWhyTheBuildHasNoFit)
{
    const LeftOutCase& c = GetParam();
    EXPECT_EQ(FitLeftOutWarning(1.27, 1.5, QString::fromLatin1(c.QtVersion), c.Tested).toStdString(), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Builds, FitLeftOut, ::testing::ValuesIn(LeftOutCases),
                         [](const ::testing::TestParamInfo<LeftOutCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
