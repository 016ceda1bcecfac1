// What the device reports at the edges of its replies' ranges, read at
// start-up, the editor shows as it is, sends back as it is, keeps in its own
// file and opens again: a gain limit of +15 dB, a LINE 3 input trim of +5 dBu,
// REF LEVELs of +5 dBu (OUTPUT 1) and +4 dBu (OUTPUT 3) that their lists do
// not offer, a cross-point at -25 dB, a machine type of no printable
// character, and front-panel keys that name no scene. What the user types or
// steps on INPUT stays within the screen's narrower ranges meanwhile.

#include "app/parameter_file.h"
#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
#include "scenes/remote_screen.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"
#include "support/text_entry.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

namespace kdm {
namespace {

using enum ControlArray;

constexpr char NoSelector = '-';

class DeviceValuesFileTest : public test::ProgramFixture {
protected:
    DeviceValuesFileTest() : ProgramFixture(true) {}

    void SetUp() override
    {
        // The file dialog starts in the home folder while the set has no file.
        qputenv("HOME", dir.path().toLocal8Bit());
        InstallProgramFiles();
        SetByte("IM1", '0', 38, 'I');     // MIC 1 gain limit +15 dB
        SetByte("IL3", '0', 8, '?');      // LINE 3 input trim +5 dBu
        SetByte("OL1", '0', 8, '?');      // OUTPUT 1 REF LEVEL +5 dBu
        SetByte("OL3", '0', 8, '>');      // OUTPUT 3 REF LEVEL +4 dBu
        SetByte("RL1", '0', 0, ';');      // OUTPUT 1 from MIC 1 at -25 dB,
        SetByte("RL1", '0', 16, '@' + 1); // switched on
        SetByte("SIO", NoSelector, 0, '\x7f'); // LINE3's machine type 79
        ASSERT_TRUE(simulator.setBlock(QStringLiteral("RSA"), NoSelector, QByteArray("\x03\x07\x00\x00", 4)));
        StartProgram(simulator, {});
    }

    void SetByte(const char* stem, char selector, int at, char byte)
    {
        QByteArray block = simulator.block(QLatin1String(stem), selector);
        ASSERT_GT(block.size(), at) << stem;
        block[at] = byte;
        ASSERT_TRUE(simulator.setBlock(QLatin1String(stem), selector, block)) << stem;
    }

    template <class Widget>
    Widget* Control(ControlRef control) const
    {
        return Frame().findChild<Widget*>(ControlObjectName(control));
    }
};

TEST_F(DeviceValuesFileTest, EachScreenShowsWhatTheDeviceHolds)
{
    const InputBlock& inputs = Image().InputBlock;
    EXPECT_EQ(inputs.Channel[MIC1].Trim, 15);
    EXPECT_EQ(inputs.Channel[LINE3].Sensitivity, 5);
    EXPECT_EQ(Image().OutputBlock.Channel[0].RefLevel, 5);
    EXPECT_EQ(Image().OutputBlock.Channel[2].RefLevel, 4);
    EXPECT_EQ(Image().RoutingMatrix[0].Att[0], -25);
    EXPECT_EQ(Image().RemoteSetup.Machine.Port[0].Type, 79);
    EXPECT_EQ(Image().SceneHeader.SceneRecall, (std::array<Integer, 4>{3, 7, 0, 0}));
    {
        SCOPED_TRACE("INPUT");
        ASSERT_TRUE(ShowScreen(ScreenInput));
        ASSERT_NE(Control<QLineEdit>({Text3, MIC1}), nullptr);
        EXPECT_EQ(Control<QLineEdit>({Text3, MIC1})->text(), QStringLiteral("15dB"));
        EXPECT_EQ(Control<QLineEdit>({Text2, LINE3})->text(), QStringLiteral("5dBu"));
    }
    {
        SCOPED_TRACE("OUTPUT");
        ASSERT_TRUE(ShowScreen(ScreenOutput));
        for (const int output : {0, 2}) {
            auto* refLevel = Control<QComboBox>({Combo1, output});
            ASSERT_NE(refLevel, nullptr);
            EXPECT_EQ(refLevel->currentIndex(), -1) << "OUTPUT " << output + 1;
            EXPECT_EQ(refLevel->currentText(), QString()) << "OUTPUT " << output + 1;
        }
        EXPECT_EQ(Image().OutputBlock.Channel[0].RefLevel, 5) << "the redraw changed the level";
    }
    {
        SCOPED_TRACE("ROUTING");
        ASSERT_TRUE(ShowScreen(ScreenRouting));
        ASSERT_NE(Control<QAbstractButton>({Command3, 0}), nullptr);
        EXPECT_EQ(Control<QAbstractButton>({Command3, 0})->text(), QStringLiteral("-25dB"));
    }
    {
        SCOPED_TRACE("REMOTE");
        ASSERT_TRUE(ShowScreen(ScreenRemote));
        auto* type = Control<QComboBox>({Combo1, MachineTypeComboBase});
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->currentText(), QStringLiteral("Unknown"));
    }
    {
        SCOPED_TRACE("SCENE");
        ASSERT_TRUE(ShowScreen(ScreenScene));
        for (int key = 0; key < 4; ++key) {
            auto* recall = Control<QComboBox>({Combo2, key});
            ASSERT_NE(recall, nullptr);
            EXPECT_EQ(recall->currentText(), QString()) << "key " << key;
        }
    }
    EXPECT_EQ(Image().OutputBlock.Channel[2].RefLevel, 4);
    EXPECT_EQ(Image().SceneHeader.SceneRecall, (std::array<Integer, 4>{3, 7, 0, 0}));
    EXPECT_TRUE(BlocksDifferingFromTheDevice().isEmpty()) << BlocksDifferingFromTheDevice().join(u' ').toStdString();
}

// "+" keeps the device's +15 dB; "-" brings it to +10 dB, the nearest the screen sets.
TEST_F(DeviceValuesFileTest, TheGainLimitStepsFromWhatTheDeviceHoldsIntoTheScreensRange)
{
    ASSERT_TRUE(ShowScreen(ScreenInput));
    auto* plus = Frame().findChild<QAbstractButton*>(QStringLiteral("Command10_0"));
    auto* minus = Frame().findChild<QAbstractButton*>(QStringLiteral("Command9_0"));
    ASSERT_NE(plus, nullptr);
    ASSERT_NE(minus, nullptr);
    QTest::mouseClick(plus, Qt::LeftButton);
    LetTheLinkCatchUp();
    EXPECT_EQ(Control<QLineEdit>({Text3, MIC1})->text(), QStringLiteral("15dB"));
    EXPECT_EQ(simulator.block(QStringLiteral("IM1")).at(38), 'I') << "the device was sent another gain limit";
    QTest::mouseClick(minus, Qt::LeftButton);
    LetTheLinkCatchUp();
    EXPECT_EQ(Control<QLineEdit>({Text3, MIC1})->text(), QStringLiteral("10dB"));
    EXPECT_EQ(simulator.block(QStringLiteral("IM1")).at(38), 'D') << "the device was sent another gain limit";
}

// What the user types or steps on INPUT stays within the screen's ranges: a
// gain limit from -10 to +10 dB, LINE 3's trim from -10 to 0 dBu. MIC 1's
// +15 dB that the device reported stays shown, held and on the device through
// these edits, its own strip's included.
struct EntryCase {
    const char* Name;
    ControlRef Box;        // typed into, then Enter; an empty text only enters it
    const char* Typed;
    const char* Button;    // clicked afterwards, when named
    const char* Shown;     // what the box shows then
    const char* Stem;      // where the device holds the value
    int At;
    char DeviceByte;
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.Name; }

const EntryCase EntryCases[] = {
    {"GainLimitTypedTwenty", {Text3, MIC2}, "20", nullptr, "10dB", "IM2", 38, 'D'},
    {"GainLimitPlusAtTen", {Text3, MIC2}, "10", "Command10_1", "10dB", "IM2", 38, 'D'},
    {"Line3TrimTypedPlusThree", {Text2, LINE3}, "+3", nullptr, "0dBu", "IL3", 8, ':'},
    {"Mic1GainLimitEnteredAsItReads", {Text3, MIC1}, "", nullptr, "15dB", "IM1", 38, 'I'},
    {"Mic1PeqSwitched", {Text3, MIC1}, "", "Command7_0", "15dB", "IM1", 38, 'I'},
};

class DeviceValuesEntryTest : public DeviceValuesFileTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(DeviceValuesEntryTest, TheUserSetsWithinTheScreensRangeAndTheDevicesValueStays)
{
    const EntryCase& c = GetParam();
    ASSERT_TRUE(ShowScreen(ScreenInput));
    auto* box = Control<QLineEdit>(c.Box);
    ASSERT_NE(box, nullptr);
    if (*c.Typed != '\0') {
        test::SelectWholeText(*box);
        test::TypeCharacters(*box, QLatin1String(c.Typed));
    } else {
        QTest::mouseClick(box, Qt::LeftButton);
    }
    QTest::keyClick(box, Qt::Key_Return);
    if (c.Button) {
        auto* button = Frame().findChild<QAbstractButton*>(QLatin1String(c.Button));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    LetTheLinkCatchUp();
    EXPECT_EQ(box->text().toStdString(), c.Shown);
    EXPECT_EQ(simulator.block(QLatin1String(c.Stem)).at(c.At), c.DeviceByte) << "the device holds another value";

    EXPECT_EQ(Control<QLineEdit>({Text3, MIC1})->text(), QStringLiteral("15dB"));
    EXPECT_EQ(Image().InputBlock.Channel[MIC1].Trim, 15);
    EXPECT_EQ(simulator.block(QStringLiteral("IM1")).at(38), 'I') << "the device's gain limit was changed";
    EXPECT_TRUE(BlocksDifferingFromTheDevice().isEmpty()) << BlocksDifferingFromTheDevice().join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Input, DeviceValuesEntryTest, ::testing::ValuesIn(EntryCases),
                         [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.Name); });

// Off line, where Open sends the file to no device (whose own checks of a
// file's machine types are not the point here).
TEST_F(DeviceValuesFileTest, ItsSettingsSavedOpenAgainAsTheyWere)
{
    test::ModalAnswers answers;
    answers.Then(QMessageBox::Ok); // Disconnect's question
    RunMenu("OffLine");
    ASSERT_FALSE(Session().OnLine());
    const ParameterImage read = Image();
    answers.Then(test::SaveUnder(QStringLiteral("device.q4t")));
    RunMenu("SaveAs");
    ASSERT_EQ(answers.Pending(), 0U) << answers.Seen().join(u'|').toStdString();
    ASSERT_TRUE(QFile::exists(dir.filePath(QStringLiteral("device.q4t"))));

    answers.Then(test::ChooseFile(QStringLiteral("device.q4t")));
    answers.Then(QMessageBox::Ok); // open it over the current set
    RunMenu("Open");
    EXPECT_EQ(answers.Pending(), 0U) << answers.Seen().join(u'|').toStdString();
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    EXPECT_EQ(Image().InputBlock.Channel[MIC1].Trim, 15);
    EXPECT_EQ(Image().InputBlock.Channel[LINE3].Sensitivity, 5);
    EXPECT_EQ(Image().OutputBlock.Channel[0].RefLevel, 5);
    EXPECT_EQ(Image().OutputBlock.Channel[2].RefLevel, 4);
    EXPECT_EQ(Image().RoutingMatrix, read.RoutingMatrix);
    EXPECT_EQ(Image().RemoteSetup.Machine, read.RemoteSetup.Machine);
    EXPECT_EQ(Image().SceneHeader.SceneRecall, read.SceneHeader.SceneRecall);
    EXPECT_EQ(editor->MainWindow().windowTitle(), QStringLiteral("device.q4t"));
}

} // namespace
} // namespace kdm
