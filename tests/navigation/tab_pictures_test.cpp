#include "navigation/ui/tab_pictures.h"

#include <QImage>
#include <gtest/gtest.h>

namespace kdm {
namespace {

// A tab's picture is drawn in the screen's own pixels, so that its label is
// as sharp at a desktop's scale as at 1, and stands in the tab's designed size.
class TabPictureTest : public ::testing::TestWithParam<qreal> {};

TEST_P(TabPictureTest, IsDrawnInTheScreensOwnPixelsAtItsDesignedSize)
{
    const qreal ratio = GetParam();
    const QPixmap picture = TabPicture(QStringLiteral("b_block_on.bmp"), ratio);
    EXPECT_EQ(picture.deviceIndependentSize().toSize(), QSize(TabPictureWidth, TabPictureHeight));
    EXPECT_EQ(picture.size(), QSize(qRound(TabPictureWidth * ratio), qRound(TabPictureHeight * ratio)));
    // The white label stands in the middle of the red face.
    const QImage image = picture.toImage();
    int white = 0;
    for (int x = 0; x < image.width(); ++x)
        white += image.pixel(x, image.height() / 2) == qRgb(255, 255, 255);
    EXPECT_GT(white, 0);
    EXPECT_EQ(image.pixel(2, 2), qRgb(200, 30, 40));
}

INSTANTIATE_TEST_SUITE_P(Scales, TabPictureTest, ::testing::Values(1.0, 1.25, 1.5, 2.0),
                         [](const ::testing::TestParamInfo<qreal>& info) {
                             return "Scale" + std::to_string(qRound(info.param * 100));
                         });

TEST(TabPictures, ANameOfNoTabHasNoPicture)
{
    EXPECT_TRUE(TabPicture(QStringLiteral("b_mixer_on.bmp"), 1.0).isNull());
}

} // namespace
} // namespace kdm
