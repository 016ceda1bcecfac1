// What the user gives while the program waits for the device acts on what it
// was given on, or on nothing. On INPUT, MIC 1 MUTING is clicked while the
// device refuses its mute command for a while; a tab click then waits for the
// link before its screen comes up, and the clicks and keys given on INPUT
// meanwhile must not be carried out on the screen that came to their place.
// The input goes to the window at a position, as a display server gives it,
// so that Qt finds its target when it delivers it.

#include "navigation/screen_table.h"
#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
#include "support/program_fixture.h"
#include "support/queued_input.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace kdm {
namespace {

using enum ControlArray;

class InputDuringWaitTest : public test::ProgramFixture {
protected:
    // The mute command refused once, its refusal late: the link stays busy
    // with it while the user goes on.
    InputDuringWaitTest()
        : ProgramFixture(true, {QStringLiteral("--refuse"), QStringLiteral("1"), QStringLiteral("--refuse-on"),
                                QStringLiteral("CMUT"), QStringLiteral("--refusal-delay"), QStringLiteral("1500")})
    {
    }

    template <typename Widget = QAbstractButton>
    Widget* Control(ControlRef control) const
    {
        return Frame().findChild<Widget*>(ControlObjectName(control));
    }
    QWidget* TabTo(Integer screen) const { return Frame().TabWidget(OwnTab(screen).value_or(-1)); }

    // Once the screen has come up and the device has taken the mute, and
    // anything the held input carried out would have reached the device.
    void LetTheWaitEnd(Integer screen)
    {
        ASSERT_TRUE(WaitFor([&] { return Frame().Id() == screen && Frame().isVisible(); }, Patience));
        ASSERT_TRUE(WaitFor([] { return !test::InputQueued(); }, Patience));
        LetTheLinkCatchUp();
    }

    // The writes the device received since from, by their four-letter codes.
    QList<QByteArray> WriteCodesSince(qsizetype from) const
    {
        QList<QByteArray> codes;
        for (const QByteArray& frame : WritesReceivedSince(from))
            codes << frame.left(4);
        return codes;
    }
};

// MIC 5's sensitivity step button on INPUT stands where ROUTING has the
// cross-point of OUT 2 and MIC 6.
TEST_F(InputDuringWaitTest, AClickGivenOnInputDuringTheWaitPressesNothingOnTheScreenThatCame)
{
    ASSERT_TRUE(ShowScreen(ScreenInput));
    QAbstractButton* micOne = Control({Command8, MIC1});
    QAbstractButton* micFiveStep = Control({Command3, MIC5});
    QWidget* routingTab = TabTo(ScreenRouting);
    ASSERT_TRUE(micOne && micFiveStep && routingTab);
    QWidget* window = micFiveStep->window();
    const QPoint spot = micFiveStep->mapTo(window, micFiveStep->rect().center());
    const Integer sensitivity = Image().InputBlock.Channel[MIC5].Sensitivity;
    const RoutingMatrixRows routing = Image().RoutingMatrix;
    const qsizetype from = ReceivedFrames().size();

    test::QueueClick(*micOne);
    test::QueueClick(*routingTab);
    test::QueueClick(*micFiveStep);
    ASSERT_NO_FATAL_FAILURE(LetTheWaitEnd(ScreenRouting));
    ASSERT_TRUE(qobject_cast<QAbstractButton*>(window->childAt(spot))) << "no ROUTING control stands at that spot";

    EXPECT_EQ(WriteCodesSince(from), (QList<QByteArray>{"CMUT", "CMUT"})) << "the refused mute, then the mute taken";
    EXPECT_TRUE(isTrue(Image().InputBlock.Channel[MIC1].Switch[SwMuting]));
    EXPECT_EQ(Image().InputBlock.Channel[MIC5].Sensitivity, sensitivity);
    EXPECT_TRUE(Image().RoutingMatrix == routing) << "the click pressed the cross-point that came to its place";
    EXPECT_TRUE(BlocksDifferingFromTheDevice().isEmpty()) << BlocksDifferingFromTheDevice().join(u'\n').toStdString();
}

// Keys typed into MIC 3's gain limit meanwhile: the box is gone once BLOCK
// stands, and no box of BLOCK takes them.
TEST_F(InputDuringWaitTest, KeysTypedOnInputDuringTheWaitGoIntoNoBoxOfTheScreenThatCame)
{
    ASSERT_TRUE(ShowScreen(ScreenInput));
    QAbstractButton* micOne = Control({Command8, MIC1});
    auto* gainLimit = Control<QLineEdit>({Text3, MIC3});
    QWidget* block = TabTo(ScreenBlock);
    ASSERT_TRUE(micOne && gainLimit && block);
    const qsizetype from = ReceivedFrames().size();

    test::QueueClick(*micOne);
    test::QueueClick(*gainLimit);
    test::QueueClick(*block);
    for (const char key : {'1', '2'})
        test::QueueKeyClick(*gainLimit, static_cast<Qt::Key>(key), QString(QChar::fromLatin1(key)));
    test::QueueKeyClick(*gainLimit, Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(LetTheWaitEnd(ScreenBlock));

    EXPECT_EQ(WriteCodesSince(from), (QList<QByteArray>{"CMUT", "CMUT"})) << "the refused mute, then the mute taken";
    for (const QLineEdit* box : Frame().findChildren<QLineEdit*>())
        EXPECT_FALSE(box->text().contains(QStringLiteral("12"))) << box->objectName().toStdString();
    EXPECT_TRUE(BlocksDifferingFromTheDevice().isEmpty()) << BlocksDifferingFromTheDevice().join(u'\n').toStdString();
}

} // namespace
} // namespace kdm
