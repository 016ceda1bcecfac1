// A value box with a stepping control beside it (OUTPUT's delay arrows, the
// trim, gain-limit and attenuation "+" and "-", an equaliser band's arrows;
// the projector commands' WAIT arrows have a test of their own), typed into
// without Return and then stepped: the box shows the value the device was
// sent, and leaving the box afterwards sends nothing more. A button that
// takes the focus enters the typed text first, as leaving the box does, and
// steps from there; an arrow that leaves the focus in the box steps the
// value the text was typed over, and the text goes. So does a drag of an
// equaliser band on its graph, which takes no focus either.

#include "eq/ui/frm_eq_screen.h"
#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
#include "support/program_fixture.h"

#include <QLineEdit>
#include <QTest>

namespace kdm {
namespace {

using enum ControlArray;

struct StepRow {
    const char* Name;
    Integer Screen;
    ControlRef Box;
    const char* Stepper;   // the control clicked, by its name (an arrow of a stepper: "stepper/arrow")
    ControlRef Elsewhere;  // the box clicked to leave this one
    const char* Entered;   // entered with Return before the typing; empty for none
    const char* Typed;     // typed over the box's text, without Return
    const char* Shown;     // the box once the stepper is clicked
    Single Value;          // what the settings hold then
    Single (*Stored)(const ParameterImage&);
    const char* DeviceBlock; // the device's block of that value
    QPoint Drag{}; // where the graph named Stepper is dragged from the box's band, in place of a click
};

void PrintTo(const StepRow& row, std::ostream* os) { *os << row.Name; }

Single OutputThreeDelay(const ParameterImage& image) { return image.OutputBlock.Channel[2].Delay[0]; }
Single OutputEightTrim(const ParameterImage& image) { return static_cast<Single>(image.OutputBlock.Channel[7].Trim); }
Single SpeakerOneAtt(const ParameterImage& image) { return image.OutputBlock.Speaker[0].Att; }
Single MicThreeSensitivity(const ParameterImage& image)
{
    return static_cast<Single>(image.InputBlock.Channel[MIC3].Sensitivity);
}
Single MicOneGainLimit(const ParameterImage& image) { return static_cast<Single>(image.InputBlock.Channel[MIC1].Trim); }
Single MicOneFirstBandGain(const ParameterImage& image) { return image.InputBlock.Channel[MIC1].Peq[0].Gain; }

const StepRow Rows[] = {
    // The delay's arrows take no focus.
    {"OutputDelayUpArrow", ScreenOutput, {Text6, 2}, "UpDown1_2_up", {Text3, 0}, "", "99", "2.9ms", 2.9F,
     OutputThreeDelay, "OL3"},
    {"OutputDelayDownArrow", ScreenOutput, {Text6, 2}, "UpDown1_2_down", {Text3, 0}, "29", "99", "26.1ms", 26.1F,
     OutputThreeDelay, "OL3"},
    // The buttons take it: the typed value goes in, then the step.
    {"OutputTrimPlus", ScreenOutput, {Text3, 7}, "Command7_7", {Text3, 0}, "", "-7", "-6dB", -6.0F, OutputEightTrim,
     "OL8"},
    {"OutputTrimMinus", ScreenOutput, {Text3, 7}, "Command6_7", {Text3, 0}, "", "-7", "-8dB", -8.0F, OutputEightTrim,
     "OL8"},
    {"SpeakerAttMinus", ScreenOutput, {Text5, 0}, "Command8_0", {Text3, 0}, "", "12", "13dB", 13.0F, SpeakerOneAtt,
     "OSP"},
    {"SpeakerAttPlus", ScreenOutput, {Text5, 0}, "Command9_0", {Text3, 0}, "", "12", "11dB", 11.0F, SpeakerOneAtt,
     "OSP"},
    {"InputTrimMinus", ScreenInput, {Text2, MIC3}, "Command3_2", {Text3, 5}, "", "-55", "-54dBu", -54.0F,
     MicThreeSensitivity, "IM3"},
    {"InputTrimPlus", ScreenInput, {Text2, MIC3}, "Command4_2", {Text3, 5}, "", "-55", "-56dBu", -56.0F,
     MicThreeSensitivity, "IM3"},
    {"InputGainLimitMinus", ScreenInput, {Text3, MIC1}, "Command9_0", {Text3, 5}, "", "-7", "-8dB", -8.0F,
     MicOneGainLimit, "IM1"},
    {"InputGainLimitPlus", ScreenInput, {Text3, MIC1}, "Command10_0", {Text3, 5}, "", "-7", "-6dB", -6.0F,
     MicOneGainLimit, "IM1"},
    // The equaliser's arrows take no focus either; leaving its box drops what was typed.
    {"InputEqGainUpArrow", ScreenInputEq, {Text4, 0}, "UpDown3_0/Up", {Text2, 1}, "", "5", "0.5", 0.5F,
     MicOneFirstBandGain, "IM1"},
    // Ten pixels up: two decibels.
    {"InputEqGainDraggedUp", ScreenInputEq, {Text4, 0}, "Picture1", {Text2, 1}, "", "5", "2", 2.0F,
     MicOneFirstBandGain, "IM1", {0, -10}},
};

class SteppedBoxTest : public test::ProgramFixture, public ::testing::WithParamInterface<StepRow> {
protected:
    SteppedBoxTest() : ProgramFixture(true) {}

    QLineEdit* Box(ControlRef control) const { return Frame().findChild<QLineEdit*>(ControlObjectName(control)); }
};

TEST_P(SteppedBoxTest, TheBoxShowsWhatTheDeviceGotAndLeavingSendsNothingMore)
{
    const StepRow& row = GetParam();
    ASSERT_TRUE(ShowScreen(row.Screen));
    QLineEdit* box = Box(row.Box);
    QLineEdit* elsewhere = Box(row.Elsewhere);
    QWidget* stepper = &Frame();
    for (const QString& name : QString::fromLatin1(row.Stepper).split(u'/'))
        stepper = stepper ? stepper->findChild<QWidget*>(name) : nullptr;
    ASSERT_NE(box, nullptr);
    ASSERT_NE(elsewhere, nullptr);
    ASSERT_NE(stepper, nullptr);
    if (*row.Entered) {
        ASSERT_TRUE(test::TypeOverName(*box, QLatin1String(row.Entered)));
        QTest::keyClick(box, Qt::Key_Return);
        LetTheLinkCatchUp();
    }
    const QString typed = QLatin1String(row.Typed);
    ASSERT_TRUE(test::TypeOverName(*box, typed));
    ASSERT_EQ(box->text(), typed);

    if (row.Drag.isNull()) {
        QTest::mouseClick(stepper, Qt::LeftButton);
    } else {
        auto* screen = dynamic_cast<frmEqScreen*>(&Frame());
        ASSERT_NE(screen, nullptr);
        const EqModel& model = screen->Logic().Model();
        const QPoint from(model.BandX[row.Box.Index], model.BandY[row.Box.Index]);
        QTest::mousePress(stepper, Qt::LeftButton, {}, from);
        QTest::mouseMove(stepper, from + row.Drag);
        QTest::mouseRelease(stepper, Qt::LeftButton, {}, from + row.Drag);
    }
    EXPECT_EQ(box->text().toStdString(), row.Shown);
    EXPECT_FALSE(Frame().HasTypedText()) << "the typed text is still there to be entered";
    EXPECT_EQ(row.Stored(Image()), row.Value);
    LetTheLinkCatchUp();
    const QStringList differing = BlockDifferingFromTheDevice(QLatin1String(row.DeviceBlock));
    EXPECT_TRUE(differing.isEmpty()) << differing.join(u'\n').toStdString();

    const qsizetype stepped = ReceivedFrames().size();
    QTest::mouseClick(elsewhere, Qt::LeftButton);
    EXPECT_FALSE(box->hasFocus());
    LetTheLinkCatchUp();
    const QList<QByteArray> writes = WritesReceivedSince(stepped);
    EXPECT_TRUE(writes.isEmpty()) << "leaving sent " << writes.join(' ').toStdString();
    EXPECT_EQ(box->text().toStdString(), row.Shown);
    EXPECT_EQ(row.Stored(Image()), row.Value);
}

INSTANTIATE_TEST_SUITE_P(StepperByBox, SteppedBoxTest, ::testing::ValuesIn(Rows),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
