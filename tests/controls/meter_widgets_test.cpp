/*
 * Checks the meter widgets on top of the segment logic: values go in through the setters, and the
 * result is read from a rendered image as well as from the colour getters. Mouse events sent
 * straight to a widget cover the Click signal, which only the meters with eight segments have. The
 * last test shows that the standard properties are stored without touching the picture.
 */
#include "controls/ui/ctl_meters.h"

#include "controls/control_events.h"

#include <QImage>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace kdm {
namespace {

const QColor Green(0, 255, 0);
const QColor Red(255, 0, 0);
const QColor Grey(128, 128, 128);

// The colour the meter paints in the middle of element i of its segments.
QColor PaintedSegment(MeterControl& meter, int shapeIndex)
{
    // Renders the whole widget on each call, without it having to be shown. The image is indexed
    // with widget coordinates, which match its pixels at a device pixel ratio of 1.
    const QImage image = meter.grab().toImage();
    return image.pixelColor(meter.ShapeRect(shapeIndex).center());
}

TEST(MeterWidgets, SettingAValueLightsTheSegmentsOnScreen)
{
    ctl_meter1 meter;
    meter.SetValue(6);
    const QImage image = meter.grab().toImage();
    for (int i = 1; i <= 8; ++i) {
        // With value 6 the five green segments and the first red one are lit, and 7 and 8 stay
        // grey.
        const QColor expected = i <= 5 ? Green : i == 6 ? Red : Grey;
        EXPECT_EQ(image.pixelColor(meter.ShapeRect(i).center()), expected) << i;
        EXPECT_EQ(ToQColor(meter.ShapeColour(i)), expected) << i;
    }
    EXPECT_EQ(meter.Value(), 6);
}

TEST(MeterWidgets, ANewMeterShowsEverySegmentGrey)
{
    ctl_meter7 meter;
    // Steps of 5 keep the number of renderings low and still end exactly on the last segment, 1 +
    // 19 * 5 = 96, while falling on different heights in the columns of 16.
    for (int i = 1; i <= 96; i += 5)
        EXPECT_EQ(PaintedSegment(meter, i), Grey) << i;
    EXPECT_EQ(meter.size(), QSize(73, 93));
}

TEST(MeterWidgets, EachValuePropertyDrivesItsOwnColumn)
{
    ctl_meter6 stereo;
    stereo.SetValue2(16);
    // 16 and 17 are neighbours in the numbering but belong to different columns: the top of column
    // 1 and the bottom of column 2.
    EXPECT_EQ(PaintedSegment(stereo, 16), Grey);
    EXPECT_EQ(PaintedSegment(stereo, 17), Green);
    EXPECT_EQ(PaintedSegment(stereo, 32), Red);
    EXPECT_EQ(stereo.Value1(), 0);
    EXPECT_EQ(stereo.Value2(), 16);

    ctl_meter3 six;
    six.SetValue6(8);
    six.SetValue1(1);
    EXPECT_EQ(PaintedSegment(six, 1), Green);
    EXPECT_EQ(PaintedSegment(six, 2), Grey);
    // Column 6 covers 41 to 48, as five columns of 8 come before it. Element 40, the top of column
    // 5, must stay grey.
    EXPECT_EQ(PaintedSegment(six, 41), Green);
    EXPECT_EQ(PaintedSegment(six, 48), Red);
    EXPECT_EQ(PaintedSegment(six, 40), Grey);
    EXPECT_EQ(six.Value6(), 8);
    // The segments stand where the design puts them: column 6, segment 8.
    EXPECT_EQ(six.ShapeRect(48), QRect(66, 3, 4, 2));
}

TEST(MeterWidgets, TheEightSegmentMetersReportAClickAnywhereEvenWhenDisabled)
{
    ctl_meter3 meter;
    QSignalSpy clicks(&meter, &ctl_meter3::Click);
    // One click lands on a segment and the other near the corner, so both the shapes and the bare
    // panel must report.
    test::ClickLeft(meter, meter.ShapeRect(12).center());
    test::ClickLeft(meter, QPointF(2, 2));
    EXPECT_EQ(clicks.count(), 2);

    ctl_meter1 disabled;
    disabled.SetEnabled(false);
    QSignalSpy disabledClicks(&disabled, &ctl_meter1::Click);
    test::ClickLeft(disabled, QPointF(5, 5));
    EXPECT_EQ(disabledClicks.count(), 1);
}

TEST(MeterWidgets, AReleaseOutsideOrOfAnotherButtonIsNoClick)
{
    ctl_meter2 meter;
    QSignalSpy clicks(&meter, &ctl_meter2::Click);
    test::PressLeft(meter, QPointF(5, 5));
    test::ReleaseLeft(meter, QPointF(100, 5));
    test::SendMouse(meter, QEvent::MouseButtonPress, QPointF(5, 5), Qt::RightButton, Qt::RightButton);
    // The state passed with a release no longer holds the released button, as in a real Qt event.
    test::SendMouse(meter, QEvent::MouseButtonRelease, QPointF(5, 5), Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(clicks.count(), 0);
}

TEST(MeterWidgets, ADoubleClickIsOneClick)
{
    ctl_meter1 meter;
    QSignalSpy clicks(&meter, &ctl_meter1::Click);
    test::ClickLeft(meter, QPointF(5, 5));
    // Qt delivers the second press of a double click as its own event type, followed by an
    // ordinary release. That release must not count as a second click.
    test::SendMouse(meter, QEvent::MouseButtonDblClick, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton);
    test::ReleaseLeft(meter, QPointF(5, 5));
    EXPECT_EQ(clicks.count(), 1);
}

TEST(MeterWidgets, TheSixteenSegmentMetersHaveNoClick)
{
    for (const QMetaObject* meter : {&ctl_meter5::staticMetaObject, &ctl_meter6::staticMetaObject,
                                     &ctl_meter7::staticMetaObject})
        EXPECT_EQ(meter->indexOfSignal("Click()"), -1) << meter->className();
    // Proves that the signature is spelled as Qt stores it; with a wrong spelling the -1 results
    // above would say nothing.
    EXPECT_GE(ctl_meter1::staticMetaObject.indexOfSignal("Click()"), 0);
}

TEST(MeterWidgets, StandardPropertiesAreStoredAndChangeNothingOnScreen)
{
    ctl_meter5 meter;
    // 13 lights twelve green and one red segment and leaves three grey, so a change to any of the
    // colours would show in the comparison.
    meter.SetValue(13);
    const QImage before = meter.grab().toImage();
    meter.SetBackColor(0xFF);
    meter.SetForeColor(0x00FF00);
    meter.SetBorderStyle(1);
    meter.SetBackStyle(1);
    meter.Refresh();
    EXPECT_EQ(meter.BackColor(), 0xFF);
    EXPECT_EQ(meter.BorderStyle(), 1);
    EXPECT_EQ(meter.grab().toImage(), before);
    EXPECT_FALSE(meter.Enabled()); // a new instance
}

} // namespace
} // namespace kdm
