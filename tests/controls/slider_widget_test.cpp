/*
 * Checks the slider widget, which turns Qt mouse, key and focus events into level changes and
 * reports them through Change, MouseUp, MouseDown and KeyUp. Setting a level raises Change at
 * once, while a drag reports only on release, through MouseUp. Timer1 runs while a key or a press
 * beside the knob is held, and must be stopped again by the release. The last tests cover the knob
 * pictures, which come from a file if there is a readable one and are drawn otherwise.
 */
#include "controls/ui/ctl_slider.h"

#include "controls/control_events.h"
#include "support/queued_input.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace kdm {
namespace {

// A fader as the screens place it, loaded with the settings it is saved with.
class PlacedSlider : public ctl_slider {
public:
    // These settings leave the fader enabled, which the mouse and key tests depend on: a disabled
    // one ignores both.
    PlacedSlider() { ReadProperties(PlacedFaderSettings()); }
};

QPointF KnobMiddle(const ctl_slider& slider) { return slider.Image1->geometry().center(); }

void SendFocus(QWidget& widget, QEvent::Type type)
{
    // sendEvent delivers at once and doesn't take ownership, so the event can live on the stack.
    // No window has to be shown or active for this.
    QFocusEvent event(type, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(&widget, &event);
}

// Converted to an image because QPixmap has no comparison by content.
QImage KnobImage(const ctl_slider& slider) { return slider.Image1->pixmap().toImage(); }

TEST(SliderWidget, SettingAValueMovesTheKnobAndRaisesChange)
{
    PlacedSlider slider;
    QSignalSpy changes(&slider, &ctl_slider::Change);
    slider.SetValue(0);
    // The model's twips divided by 15: a Top of 480 gives row 32, and the lower end of 1470 gives
    // row 98.
    EXPECT_EQ(slider.Image1->geometry(), QRect(12, 32, 14, 23));
    slider.SetValue(-99);
    EXPECT_EQ(slider.Image1->y(), 98);
    slider.SetValue(10.5f); // off the scale: stored, the knob stays
    EXPECT_EQ(slider.Image1->y(), 98);
    EXPECT_EQ(slider.Value(), 10.5f);
    EXPECT_EQ(changes.count(), 3);
}

TEST(SliderWidget, TheMarkerMovesWithoutAnEvent)
{
    PlacedSlider slider;
    QSignalSpy changes(&slider, &ctl_slider::Change);
    EXPECT_EQ(slider.Marker1->geometry(), QRect(26, 41, 4, 7));
    slider.SetValueMarker(0);
    // The marker is 7 rows high and the knob 23, so their middle rows are 40 + 3 and 32 + 11, both
    // 43.
    EXPECT_EQ(slider.Marker1->y(), 40); // its middle row level with the knob's red line at 0 dB
    slider.SetValueMarker(-99);
    EXPECT_EQ(slider.Marker1->y(), 106);
    slider.Marker();
    EXPECT_FALSE(slider.Marker1->isHidden());
    EXPECT_EQ(changes.count(), 0);
}

TEST(SliderWidget, ADragReportsTheSnappedLevelOnceReleased)
{
    PlacedSlider slider;
    slider.SetValue(0);
    QSignalSpy changes(&slider, &ctl_slider::Change);
    QSignalSpy ups(&slider, &ctl_slider::MouseUp);
    QSignalSpy downs(&slider, &ctl_slider::MouseDown);
    const QPointF grab = KnobMiddle(slider);
    test::PressLeft(slider, grab);
    test::DragLeft(slider, grab + QPointF(0, 16)); // one -5 dB mark down
    EXPECT_EQ(slider.Value(), -5);
    EXPECT_EQ(slider.Image1->y(), 48);
    EXPECT_EQ(ups.count(), 0);
    test::ReleaseLeft(slider, grab + QPointF(0, 16));
    ASSERT_EQ(ups.count(), 1);
    EXPECT_EQ(ups[0][0].value<Integer>(), 1);
    // Y is reported in twips from the track's top, which lies 60 twips down. The pointer ends at
    // row 43 + 16 = 59, so 59 * 15 - 60 = 825.
    EXPECT_FLOAT_EQ(ups[0][3].value<Single>(), static_cast<float>((grab.y() + 16) * 15 - 60));
    EXPECT_EQ(downs.count(), 0);
    EXPECT_EQ(changes.count(), 0); // the host takes the level on MouseUp
    EXPECT_FALSE(slider.Timer1->isActive());
}

TEST(SliderWidget, APressBesideTheKnobRepeatsMouseUpAndItsReleaseIsMouseDown)
{
    PlacedSlider slider;
    slider.SetValue(0);
    QSignalSpy ups(&slider, &ctl_slider::MouseUp);
    QSignalSpy downs(&slider, &ctl_slider::MouseDown);
    // Within the knob's column but far below its last row, 54, so the press starts the timer
    // instead of a drag.
    const QPointF belowKnob(18, 100);
    test::PressLeft(slider, belowKnob, Qt::ShiftModifier);
    EXPECT_EQ(slider.Image1->y(), 32);
    EXPECT_TRUE(slider.Timer1->isActive());
    EXPECT_EQ(slider.Timer1->interval(), 300);
    // Runs the event loop until the timer raises MouseUp. More than one may arrive before the
    // release, so only the first is looked at.
    ASSERT_TRUE(ups.wait(5000));
    EXPECT_EQ(ups[0][0].value<Integer>(), 1);
    EXPECT_EQ(ups[0][1].value<Integer>(), 1); // shift
    EXPECT_FLOAT_EQ(ups[0][2].value<Single>(), (18 - 12) * 15);
    EXPECT_FLOAT_EQ(ups[0][3].value<Single>(), 100 * 15 - 60);
    test::ReleaseLeft(slider, belowKnob);
    // The names are the reverse of what one expects: holding repeats MouseUp, and letting go
    // raises MouseDown.
    EXPECT_EQ(downs.count(), 1);
    EXPECT_FALSE(slider.Timer1->isActive());
    EXPECT_EQ(slider.Value(), 0);
}

TEST(SliderWidget, ADisabledFaderTakesNoMouseOrKeys)
{
    PlacedSlider slider;
    slider.SetValue(0);
    slider.SetEnabled(false);
    QSignalSpy ups(&slider, &ctl_slider::MouseUp);
    QSignalSpy downs(&slider, &ctl_slider::MouseDown);
    QSignalSpy keyUps(&slider, &ctl_slider::KeyUp);
    const QPointF grab = KnobMiddle(slider);
    test::PressLeft(slider, grab);
    test::DragLeft(slider, grab + QPointF(0, 30));
    test::ReleaseLeft(slider, grab + QPointF(0, 30));
    QTest::keyClick(&slider, Qt::Key_Up);
    EXPECT_EQ(slider.Value(), 0);
    EXPECT_EQ(slider.Image1->y(), 32);
    EXPECT_FALSE(slider.Timer1->isActive());
    // One sum is enough, since counts can't be negative and a single event of any kind makes it
    // non-zero.
    EXPECT_EQ(ups.count() + downs.count() + keyUps.count(), 0);
}

// The slider model's tests have a KeyCase with other fields. The unnamed namespace keeps the two
// types apart when both files are linked into one program.
struct KeyCase {
    Single From;
    Qt::Key Key;
    Single To;
};

class SliderKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SliderKey, AnArrowKeyStepsOnceAndItsReleaseReportsKeyUp)
{
    PlacedSlider slider;
    slider.SetValue(GetParam().From);
    QSignalSpy changes(&slider, &ctl_slider::Change);
    QSignalSpy keyUps(&slider, &ctl_slider::KeyUp);
    QTest::keyPress(&slider, GetParam().Key);
    EXPECT_EQ(slider.Value(), GetParam().To);
    // At an end of the scale the key changes nothing and raises no Change, but the timer still
    // starts and the release still raises KeyUp.
    EXPECT_EQ(changes.count(), GetParam().From == GetParam().To ? 0 : 1);
    EXPECT_TRUE(slider.Timer1->isActive());
    QTest::keyRelease(&slider, GetParam().Key, Qt::ShiftModifier);
    ASSERT_EQ(keyUps.count(), 1);
    // The event carries the Windows virtual key codes, 38 for Up and 40 for Down, not Qt's own key
    // values.
    EXPECT_EQ(keyUps[0][0].value<Integer>(), GetParam().Key == Qt::Key_Up ? 38 : 40);
    EXPECT_EQ(keyUps[0][1].value<Integer>(), 1);
    EXPECT_FALSE(slider.Timer1->isActive());
}

INSTANTIATE_TEST_SUITE_P(Keys, SliderKey,
                         ::testing::Values(KeyCase{-99, Qt::Key_Up, -70}, KeyCase{0, Qt::Key_Up, 0.5f},
                                           KeyCase{-70, Qt::Key_Down, -99}, KeyCase{10, Qt::Key_Up, 10},
                                           KeyCase{-99, Qt::Key_Down, -99}));

// A tapped key's release waits in the queue while its press steps the knob
// (from -70 down it takes three pixels): the step ends first, then the release
// reports the level it reached, which is the one the host stores.
TEST(SliderWidget, AKeyReleasedDuringItsStepReportsKeyUpAfterTheStep)
{
    QWidget window;
    // Created on the heap because the window becomes its parent and deletes it.
    auto* slider = new PlacedSlider;
    slider->setParent(&window);
    slider->SetValue(-70);
    window.show();
    window.activateWindow();
    // Key input goes to the focused widget of the active window, so the window must be active
    // before the keys are queued.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 20000));
    slider->setFocus();
    QStringList reports;
    // Both handlers read the level at the moment of the signal, so the list shows the order of the
    // events and what a host would store at each.
    QObject::connect(slider, &ctl_slider::Change,
                     [&] { reports << QStringLiteral("Change %1").arg(slider->Value()); });
    QObject::connect(slider, &ctl_slider::KeyUp,
                     [&] { reports << QStringLiteral("KeyUp %1").arg(slider->Value()); });

    test::QueueKeyClick(*slider, Qt::Key_Down);
    // Returns as soon as both reports are in; the long limit matters only on failure.
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.size() >= 2; }, 20000));
    EXPECT_EQ(reports.join(u'|').toStdString(), "Change -99|KeyUp -99");
    EXPECT_FALSE(slider->Timer1->isActive());
}

TEST(SliderWidget, OtherKeysDoNothing)
{
    PlacedSlider slider;
    QSignalSpy keyUps(&slider, &ctl_slider::KeyUp);
    QSignalSpy changes(&slider, &ctl_slider::Change);
    QTest::keyClick(&slider, Qt::Key_Left);
    QTest::keyClick(&slider, Qt::Key_A);
    EXPECT_EQ(keyUps.count() + changes.count(), 0);
    EXPECT_FALSE(slider.Timer1->isActive());
}

TEST(SliderWidget, TheKnobPictureFollowsTheFocus)
{
    PlacedSlider slider;
    const QString folder = QCoreApplication::applicationDirPath();
    SendFocus(slider, QEvent::FocusIn);
    // The expected picture is loaded from the same folder the widget uses, so the test holds with
    // or without picture files beside the program.
    EXPECT_EQ(KnobImage(slider), LoadKnobPicture(folder, KnobLook::GotFocus).toImage());
    // Calling this by hand must keep the look that fits the present focus, both here and after the
    // focus is lost.
    slider.FaderModeBitmap();
    EXPECT_EQ(KnobImage(slider), LoadKnobPicture(folder, KnobLook::GotFocus).toImage());
    SendFocus(slider, QEvent::FocusOut);
    EXPECT_EQ(KnobImage(slider), LoadKnobPicture(folder, KnobLook::Active).toImage());
    slider.FaderModeBitmap();
    EXPECT_EQ(KnobImage(slider), LoadKnobPicture(folder, KnobLook::Active).toImage());
}

TEST(SliderWidget, ADisabledFaderKeepsItsKnobPictureWhenFocused)
{
    PlacedSlider slider;
    slider.SetEnabled(false);
    const QImage before = KnobImage(slider);
    SendFocus(slider, QEvent::FocusIn);
    EXPECT_EQ(KnobImage(slider), before);
}

TEST(KnobPictures, AFileBesideTheProgramReplacesTheDrawnKnobAtTheKnobsSize)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The folder is still empty, so the drawn knob is the fallback.
    EXPECT_EQ(LoadKnobPicture(folder.path(), KnobLook::GotFocus).toImage(),
              DrawnKnobPicture(KnobLook::GotFocus).toImage());

    // Deliberately not the knob's size, to show that the loaded picture is scaled to it.
    QImage blue(7, 9, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(folder.filePath(QStringLiteral("GotFocus.bmp"))));
    const QImage loaded = LoadKnobPicture(folder.path(), KnobLook::GotFocus).toImage();
    EXPECT_EQ(loaded.size(), QSize(KnobWidthPx, KnobHeightPx));
    // This pixel is in the row that is red on a drawn knob, so blue proves that the file was used.
    EXPECT_EQ(loaded.pixelColor(7, 11), QColor(Qt::blue));
    // Each look has its own file, so a GotFocus picture must not affect Active.
    EXPECT_NE(LoadKnobPicture(folder.path(), KnobLook::Active).toImage(), loaded);
}

TEST(KnobPictures, AnUnreadableFileGivesTheDrawnKnob)
{
    QTemporaryDir folder;
    QFile broken(folder.filePath(QStringLiteral("Active.bmp")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // Begins with the two letters of a bitmap's signature but has no valid header after them, so
    // the file is found and then fails to load.
    broken.write("BM not a picture");
    // Closing writes the buffered bytes to disk before the loader opens the file.
    broken.close();
    EXPECT_EQ(LoadKnobPicture(folder.path(), KnobLook::Active).toImage(), DrawnKnobPicture(KnobLook::Active).toImage());
}

TEST(KnobPictures, TheDrawnKnobHasARedMiddleRowAndTellsTheFocusApart)
{
    const QImage active = DrawnKnobPicture(KnobLook::Active).toImage();
    EXPECT_EQ(active.size(), QSize(14, 23));
    // Row 11 is the middle of 23, with 11 rows on either side; it is the line that shows the level
    // on the scale.
    EXPECT_EQ(active.pixelColor(7, 11), QColor(Qt::red));
    EXPECT_NE(active, DrawnKnobPicture(KnobLook::GotFocus).toImage());
}

} // namespace
} // namespace kdm
