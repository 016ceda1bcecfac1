// OUTPUT's number boxes take what was typed when the user leaves them, by a
// click on another control or by Tab, not only on Enter: the box shows the
// value as stored, and the device receives the edit once.

#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
#include "support/program_fixture.h"

#include <QLineEdit>
#include <QTest>

namespace kdm {
namespace {

using enum ControlArray;

// Runs one test body over a table of OUTPUT boxes, crossed with the two ways of leaving a box.
// Each row says what to type, what the box must then show, and which stored value and device
// command must result. The body checks the starting state, types, moves the focus away, then
// compares the screen, the image and the frames the simulator received.
struct LeftBox {
    const char* Name;
    ControlRef Box;
    ControlRef Elsewhere; // another box, clicked to leave this one
    QString Typed;
    QString Shown;
    const char* Command; // the write the device receives
    Single (*Stored)(const ParameterImage&);
    Single Expected;
};

// The rows cover input that is changed on commit and input that is kept: 12.5 is stored as 12, 29
// as 27, 999 as 150.8, while -7 stays -7. The trim is cast so that every row's reader returns a
// Single.
const LeftBox Boxes[] = {
    {"SpeakerOneAtt", {Text5, 0}, {Text6, 0}, QStringLiteral("12.5"), QStringLiteral("12dB"), "COSP",
     [](const ParameterImage& image) { return image.OutputBlock.Speaker[0].Att; }, 12.0F},
    {"SpeakerTwoAtt", {Text5, 1}, {Text3, 4}, QStringLiteral("29"), QStringLiteral("27dB"), "COSP",
     [](const ParameterImage& image) { return image.OutputBlock.Speaker[1].Att; }, 27.0F},
    {"DelayOfOutputThree", {Text6, 2}, {Text3, 2}, QStringLiteral("999"), QStringLiteral("150.8ms"), "COL3",
     [](const ParameterImage& image) { return image.OutputBlock.Channel[2].Delay[0]; }, 150.8F},
    {"TrimOfOutputEight", {Text3, 7}, {Text5, 0}, QStringLiteral("-7"), QStringLiteral("-7dB"), "COL8",
     [](const ParameterImage& image) { return static_cast<Single>(image.OutputBlock.Channel[7].Trim); }, -7.0F},
};

enum class Leaving { Click, Tab };

// GoogleTest finds these by argument-dependent lookup, so they must stay in the namespace of their
// types.
void PrintTo(const LeftBox& row, std::ostream* os) { *os << row.Name; }
void PrintTo(Leaving leaving, std::ostream* os) { *os << (leaving == Leaving::Click ? "click" : "Tab"); }

class OutputBoxLeaveTest : public test::ProgramFixture,
                           public ::testing::WithParamInterface<std::tuple<LeftBox, Leaving>> {
protected:
    OutputBoxLeaveTest() : ProgramFixture(true) {}

    QLineEdit* Box(ControlRef control) const { return Frame().findChild<QLineEdit*>(ControlObjectName(control)); }
};

TEST_P(OutputBoxLeaveTest, LeavingTheBoxCommitsItOnce)
{
    const auto& [row, leaving] = GetParam();
    ASSERT_TRUE(ShowScreen(ScreenOutput));
    QLineEdit* box = Box(row.Box);
    QLineEdit* elsewhere = Box(row.Elsewhere);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(elsewhere, nullptr);
    ASSERT_TRUE(box->isEnabled());
    // If the image already held the expected value, the comparison after leaving would pass
    // without any commit.
    ASSERT_NE(row.Stored(Image()), row.Expected);
    const qsizetype before = ReceivedFrames().size();

    ASSERT_TRUE(test::TypeOverName(*box, row.Typed));
    // The raw text still stands here, so a changed text later comes from leaving the box, not from
    // typing.
    ASSERT_EQ(box->text(), row.Typed);
    if (leaving == Leaving::Click)
        QTest::mouseClick(elsewhere, Qt::LeftButton);
    else
        QTest::keyClick(box, Qt::Key_Tab);

    EXPECT_FALSE(box->hasFocus());
    EXPECT_EQ(box->text(), row.Shown);
    EXPECT_EQ(row.Stored(Image()), row.Expected);
    EXPECT_TRUE(WaitFor([&] { return !WritesReceivedSince(before).isEmpty(); }, Patience)) << "nothing sent";
    WaitFor([] { return false; }, 500); // a second command would show by now
    const QList<QByteArray> writes = WritesReceivedSince(before);
    // Stops the test on a wrong count, because the next line indexes the first write.
    ASSERT_EQ(writes.size(), 1) << writes.join(' ').toStdString();
    EXPECT_TRUE(writes[0].startsWith(row.Command)) << writes[0].toStdString();
}

// Four boxes by two ways give eight tests, named like SpeakerOneAttByClick.
INSTANTIATE_TEST_SUITE_P(
    SpeakerAndStripBoxes, OutputBoxLeaveTest,
    ::testing::Combine(::testing::ValuesIn(Boxes), ::testing::Values(Leaving::Click, Leaving::Tab)),
    [](const ::testing::TestParamInfo<std::tuple<LeftBox, Leaving>>& info) {
        return std::string(std::get<0>(info.param).Name)
               + (std::get<1>(info.param) == Leaving::Click ? "ByClick" : "ByTab");
    });

} // namespace
} // namespace kdm
