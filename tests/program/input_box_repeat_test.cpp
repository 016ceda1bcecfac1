// INPUT's value boxes commit every edit, not only the first: three values
// typed one after another into the same box, each with Enter and without
// leaving the screen, each reach the device in a command of their own.

#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
#include "support/program_fixture.h"

#include <QLineEdit>
#include <QTest>

namespace kdm {
namespace {

using enum ControlArray;

struct RepeatedBox {
    const char* Name;
    ControlRef Box;
    const char* Block;   // the simulator's block of the strip
    const char* Command; // the write the device receives
    Integer (*Stored)(const ParameterImage&);
    std::array<Integer, 3> Values; // typed in turn
    QString Unit;
};

const RepeatedBox Boxes[] = {
    {"TrimOfMicThree", {Text2, 2}, "IM3", "CIM3",
     [](const ParameterImage& image) { return image.InputBlock.Channel[2].Sensitivity; }, {-55, -58, -46},
     QStringLiteral("dBu")},
    {"GainLimitOfMicFour", {Text3, 3}, "IM4", "CIM4",
     [](const ParameterImage& image) { return image.InputBlock.Channel[3].Trim; }, {5, -7, 9}, QStringLiteral("dB")},
};

void PrintTo(const RepeatedBox& row, std::ostream* os) { *os << row.Name; }

class InputBoxRepeatTest : public test::ProgramFixture, public ::testing::WithParamInterface<RepeatedBox> {
protected:
    InputBoxRepeatTest() : ProgramFixture(true) {}
};

TEST_P(InputBoxRepeatTest, EachOfThreeEditsReachesTheDevice)
{
    const RepeatedBox& row = GetParam();
    ASSERT_TRUE(ShowScreen(ScreenInput));
    auto* box = Frame().findChild<QLineEdit*>(ControlObjectName(row.Box));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isEnabled());
    ASSERT_NE(row.Stored(Image()), row.Values[0]);

    for (const Integer value : row.Values) {
        SCOPED_TRACE(value);
        const QByteArray held = simulator.block(QString::fromLatin1(row.Block), '0');
        const qsizetype before = ReceivedFrames().size();
        ASSERT_TRUE(test::TypeOverName(*box, QString::number(value)));
        QTest::keyClick(box, Qt::Key_Return);

        EXPECT_EQ(box->text(), QString::number(value) + row.Unit);
        EXPECT_EQ(row.Stored(Image()), value);
        EXPECT_TRUE(WaitFor([&] { return simulator.block(QString::fromLatin1(row.Block), '0') != held; }, Patience));
        WaitFor([] { return false; }, 500); // a second command would show by now
        const QList<QByteArray> writes = WritesReceivedSince(before);
        ASSERT_EQ(writes.size(), 1) << writes.join(' ').toStdString();
        EXPECT_TRUE(writes[0].startsWith(row.Command)) << writes[0].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(TrimAndGainLimit, InputBoxRepeatTest, ::testing::ValuesIn(Boxes),
                         [](const ::testing::TestParamInfo<RepeatedBox>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
