/*
 * Scales a shape and a picture from 15 twips per pixel to other ratios. ScaleControls changes the
 * list in place and LoadChildElements returns one. Both scale positions and the size of shapes by
 * the new ratio over 15, but they size pictures differently.
 */
#include "controls/control_scaling.h"

#include <gtest/gtest.h>

#include <vector>

namespace kdm {
namespace {

// A meter segment and a knob picture, in twips at 15 twips per pixel.
std::vector<ChildElement> Design()
{
    // Picture flag, then left, top, width and height; the tests rely on the shape being first.
    return {{false, 240, 45, 60, 30}, {true, 210, 210, 75, 75}};
}

TEST(ScaleControls, DesignRatioLeavesEveryElementAsDesigned)
{
    std::vector<ChildElement> elements = Design();
    ScaleControls(elements, 15, 15);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        EXPECT_EQ(elements[i].Left, Design()[i].Left);
        EXPECT_EQ(elements[i].Top, Design()[i].Top);
        EXPECT_EQ(elements[i].Width, Design()[i].Width);
        EXPECT_EQ(elements[i].Height, Design()[i].Height);
    }
}

TEST(ScaleControls, TwelveTwipsPerPixelKeepsThePixelsOfShapesAndMovesPictures)
{
    std::vector<ChildElement> elements = Design();
    ScaleControls(elements, 12, 12);
    EXPECT_FLOAT_EQ(elements[0].Left, 192);
    EXPECT_FLOAT_EQ(elements[0].Top, 36);
    EXPECT_FLOAT_EQ(elements[0].Width, 48);
    EXPECT_FLOAT_EQ(elements[0].Height, 24);
    EXPECT_FLOAT_EQ(elements[1].Left, 168);
    EXPECT_FLOAT_EQ(elements[1].Top, 168);
    // A picture keeps its 75 twips here; only its place scales, from 210 to 168.
    EXPECT_FLOAT_EQ(elements[1].Width, 75);
    EXPECT_FLOAT_EQ(elements[1].Height, 75);
}

TEST(ScaleControls, AxesScaleApart)
{
    std::vector<ChildElement> elements = Design();
    // Across, the factor is 12 / 15 = 0.8; down, it is 18 / 15 = 1.2, so the top goes from 45 to
    // 54.
    ScaleControls(elements, 12, 18);
    EXPECT_FLOAT_EQ(elements[0].Left, 192);
    EXPECT_FLOAT_EQ(elements[0].Top, 54);
    EXPECT_FLOAT_EQ(elements[0].Width, 48);
    EXPECT_FLOAT_EQ(elements[0].Height, 36);
}

TEST(LoadChildElements, PicturesTakeTheirPixelSizeInTheScreensTwips)
{
    const std::vector<ChildElement> loaded = LoadChildElements(Design(), 12, 12);
    // 75 twips at the design ratio are 5 pixels, and 5 * 12 = 60; ScaleControls would leave 75.
    EXPECT_FLOAT_EQ(loaded[1].Width, 5 * 12);
    EXPECT_FLOAT_EQ(loaded[1].Height, 5 * 12);
    EXPECT_FLOAT_EQ(loaded[1].Top, 168);
    EXPECT_FLOAT_EQ(loaded[0].Height, 24);

    const std::vector<ChildElement> design = LoadChildElements(Design(), 15, 15);
    EXPECT_EQ(design[1].Width, 75);
    EXPECT_EQ(design[0].Top, 45);
}

} // namespace
} // namespace kdm
