#include "platform/fitting_scale.h"

#include <gtest/gtest.h>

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

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.Name; }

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

} // namespace
} // namespace kdm
