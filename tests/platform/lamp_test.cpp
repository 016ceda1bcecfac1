#include "platform/ui/lamp.h"

#include "platform/ui/qt_colour.h"

#include <QImage>

#include <gtest/gtest.h>

namespace kdm {
namespace {

class LampShapes : public testing::TestWithParam<Lamp::Shape> {};

// The lamp keeps the pictures it was drawn as; each recolour, back to an
// earlier colour too, shows the colour asked for.
TEST_P(LampShapes, ShowsEachColourItIsGiven)
{
    Lamp lamp(GetParam());
    lamp.resize(13, 13);
    for (const RgbColour colour : {OnColour, LockOnColour, InactiveColour, OnColour, SelectedModeColour, LockOnColour}) {
        lamp.SetColour(colour);
        EXPECT_EQ(lamp.grab().toImage().pixelColor(6, 6), ToQColor(colour));
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, LampShapes, testing::Values(Lamp::Shape::Circle, Lamp::Shape::Rectangle),
                         [](const testing::TestParamInfo<Lamp::Shape>& info) {
                             return info.param == Lamp::Shape::Circle ? std::string("Circle") : std::string("Rectangle");
                         });

} // namespace
} // namespace kdm
