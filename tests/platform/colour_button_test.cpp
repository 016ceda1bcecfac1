/*
 * Paints a ColourButton into an image and compares whole images or single pixels. The
 * parameterised test paints a button, changes it, and compares it with a newly built one in the
 * same state, so anything stale from the first painting shows as a difference. The other tests
 * check that a caption alters the picture and that pressing swaps the edge's colours.
 */
#include "platform/ui/colour_button.h"

#include "platform/ui/qt_colour.h"

#include <QFont>
#include <QImage>

#include <functional>

#include <gtest/gtest.h>

namespace kdm {
namespace {

// A size in pixels, unlike one in points, does not vary with the screen's resolution.
QFont SmallFont(int pixels)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    return font;
}

// The fixed size makes images of different buttons comparable, and the pixel positions tested
// below count on it: the last pixel is (39, 13).
QImage Painted(ColourButton& button)
{
    button.resize(40, 14);
    return button.grab().toImage();
}

// A button painted once, then changed, must look like a button built in its
// final state: its caption is laid out once and kept, never shown stale.
struct ChangeCase {
    const char* Name;
    std::function<void(ColourButton&)> Change;
};

class ColourButtonChange : public testing::TestWithParam<ChangeCase> {};

TEST_P(ColourButtonChange, PaintsLikeAButtonBuiltThatWay)
{
    ColourButton changed(QStringLiteral("0dB"));
    changed.setFont(SmallFont(7));
    changed.SetColour(OnColour);
    // The image is thrown away. This painting only gives the button the chance to keep its
    // caption's layout; without it the change would come before anything could be stale.
    Painted(changed);
    GetParam().Change(changed);

    // The expected state is read back from the changed button, so a case states only its change. A
    // case that alters some other property must have it copied here too, or the images may differ
    // for that reason alone.
    ColourButton fresh(changed.text());
    fresh.setFont(changed.font());
    fresh.SetColour(changed.Colour());
    fresh.setEnabled(changed.isEnabled());
    EXPECT_EQ(Painted(changed), Painted(fresh));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ColourButtonChange,
    testing::Values(ChangeCase{"Caption", [](ColourButton& b) { b.setText(QStringLiteral("-12dB")); }},
                    ChangeCase{"CaptionCleared", [](ColourButton& b) { b.setText(QString()); }},
                    ChangeCase{"Font", [](ColourButton& b) { b.setFont(SmallFont(9)); }},
                    ChangeCase{"Colour", [](ColourButton& b) { b.SetColour(ButtonFaceColour); }},
                    ChangeCase{"Disabled", [](ColourButton& b) { b.setEnabled(false); }},
                    ChangeCase{"BackToAColourShownBefore",
                               [](ColourButton& b) {
                                   b.SetColour(ButtonFaceColour);
                                   // Painting between the steps matters: without it only the last
                                   // colour would ever be drawn.
                                   Painted(b);
                                   b.SetColour(LockOnColour);
                                   Painted(b);
                                   b.SetColour(OnColour);
                               }},
                    ChangeCase{"CaptionChangedBackAndForth",
                               [](ColourButton& b) {
                                   b.setText(QStringLiteral("-3dB"));
                                   Painted(b);
                                   b.setText(QStringLiteral("0dB"));
                               }}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.Name); });

TEST(ColourButton, CaptionShowsOnTheFace)
{
    ColourButton captioned(QStringLiteral("0dB"));
    ColourButton blank;
    captioned.setFont(SmallFont(7));
    blank.setFont(SmallFont(7));
    EXPECT_NE(Painted(captioned), Painted(blank));
}

TEST(ColourButton, PressedCaptionMovesWithTheEdge)
{
    ColourButton button(QStringLiteral("ON"));
    const QImage raised = Painted(button);
    button.setDown(true);
    const QImage sunk = Painted(button);
    EXPECT_NE(raised, sunk);
    // The edge's corners swap colours while pressed; the edge stands one
    // pixel in from the right and the bottom, the face showing beyond it.
    EXPECT_EQ(raised.pixelColor(0, 0), QColor(255, 255, 255));
    EXPECT_EQ(sunk.pixelColor(0, 0), QColor(64, 64, 64));
    // With a 40 by 14 button the edge's far corner is at (38, 12), which leaves column 39 and row
    // 13 to the face.
    EXPECT_EQ(raised.pixelColor(38, 12), QColor(64, 64, 64));
    EXPECT_EQ(sunk.pixelColor(38, 12), QColor(255, 255, 255));
    EXPECT_EQ(raised.pixelColor(39, 13), ToQColor(ButtonFaceColour));
    EXPECT_EQ(raised.pixelColor(39, 5), ToQColor(ButtonFaceColour));
}

} // namespace
} // namespace kdm
