/*
 * Scales a sample window to other twips-per-pixel ratios and checks the twips that come out.
 * EditorWindow builds a fresh form at 15 twips per pixel for each test, since the functions change
 * the form in place. Other ratios scale by the new value over 15, with exceptions for some
 * controls in AdjustFormToScreen.
 */
#include "app/window_scaling.h"

#include <gtest/gtest.h>

namespace kdm {
namespace {

// After the name and the picture flag come left, top, width, height and font size. The tests pick
// controls by position, so the order of the list must stay.
FormGeometry EditorWindow()
{
    FormGeometry form;
    form.Width = 750 * 15;
    form.Height = 572 * 15;
    form.Controls = {
        {QStringLiteral("Command1"), false, 1500, 300, 900, 450, 8},
        {QStringLiteral("List10"), false, 150, 600, 1500, 1000, 8},
        {QStringLiteral("Picture"), true, 3000, 3000, 600, 600, 0},
        {QStringLiteral("Image1"), true, 0, 150, 300, 300, 0},
    };
    return form;
}

TEST(WindowScaling, NothingChangesAtTheDesignRatio)
{
    FormGeometry form = EditorWindow();
    const FormGeometry before = form;
    AdjustFormToScreen(form, 750, 572, 15, 15);
    EXPECT_EQ(form.Width, before.Width);
    for (std::size_t i = 0; i < form.Controls.size(); ++i) {
        EXPECT_EQ(form.Controls[i].Top, before.Controls[i].Top);
        EXPECT_EQ(form.Controls[i].Height, before.Controls[i].Height);
    }
}

TEST(WindowScaling, TwelveTwipsPerPixelKeepsTheDesignedPixels)
{
    FormGeometry form = EditorWindow();
    AdjustFormToScreen(form, 750, 572, 12, 12);
    EXPECT_FLOAT_EQ(form.Width, 750 * 12);
    EXPECT_FLOAT_EQ(form.Height, 572 * 12);
    const ControlGeometry& button = form.Controls[0];
    EXPECT_FLOAT_EQ(button.Left, 1200);
    EXPECT_FLOAT_EQ(button.Width, 720);
    // 8 * 12 / 15: the font shrinks with the control.
    EXPECT_FLOAT_EQ(button.FontSize, 6.4f);
    EXPECT_FLOAT_EQ(form.Controls[1].Height, 1000 * 1.6f); // the pop-up list doubles
    EXPECT_FLOAT_EQ(form.Controls[2].Width, 600);            // pictures keep their twips
    EXPECT_FLOAT_EQ(form.Controls[2].Left, 2400);
    EXPECT_FLOAT_EQ(form.Controls[3].Top, 150 * 0.8f + 12);  // one pixel lower
}

TEST(WindowScaling, MainWindowHasNoPopUpOrPictureRule)
{
    FormGeometry form = EditorWindow();
    AdjustMainWindowToScreen(form, 12, 12);
    // The main window takes a fixed 745 by 578 pixels, whatever size the form holds.
    EXPECT_FLOAT_EQ(form.Width, 745 * 12);
    EXPECT_FLOAT_EQ(form.Height, 578 * 12);
    EXPECT_FLOAT_EQ(form.Controls[1].Height, 800);
    EXPECT_FLOAT_EQ(form.Controls[3].Top, 120);

    FormGeometry unchanged = EditorWindow();
    AdjustMainWindowToScreen(unchanged, 15, 15);
    // At 15 by 15 the form is left alone: 11250 twips, not 745 * 15 = 11175.
    EXPECT_FLOAT_EQ(unchanged.Width, 750 * 15);
}

} // namespace
} // namespace kdm
