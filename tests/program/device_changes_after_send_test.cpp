// The editor's set sent to the device as a whole, at start-up with a file, by
// the connect dialog's Upload, or by Open or Open Scene on line: while it is
// sent the device's status is held back, and once it is sent a mute made on
// the device shows on the screen again, as before.

#include "app/parameter_file.h"
#include "model/scene_sections.h"
#include "navigation/ui/screen_frame.h"
#include "platform/ui/colour_button.h"
#include "program/editor_application.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QTest>

namespace kdm {
namespace {

using enum ControlArray;

constexpr char FileName[] = "sent.q4t";
constexpr char MicOneMuteBit = 0x01; // of the first byte of the device's mutes

class DeviceChangesAfterSendTest;

struct SendWay {
    const char* Name;
    void (DeviceChangesAfterSendTest::*Send)();
};

void PrintTo(const SendWay& way, std::ostream* out) { *out << way.Name; }

class DeviceChangesAfterSendTest : public test::ProgramFixture, public ::testing::WithParamInterface<SendWay> {
public:
    // The program started again, with the file on its command line.
    void StartWithFile()
    {
        SaveFile();
        Session().Link.EndLink();
        answers.Then(QMessageBox::Ok); // the warning of a sudden sound
        StartProgram(simulator, {FilePath()});
    }

    void Upload()
    {
        answers.Then(QMessageBox::Ok);
        RunMenu("OffLine");
        ASSERT_FALSE(Session().OnLine());
        answers.Then(test::ConnectWith(UploadButton));
        answers.Then(QMessageBox::Ok); // the warning of a sudden sound
        RunMenu("OnLine");
    }

    void OpenOnLine() { OpenFromMenu("Open"); }
    void OpenSceneOnLine() { OpenFromMenu("OpenScene"); }

protected:
    void SetUp() override
    {
        // The file dialog starts in the home folder while the set has no file.
        qputenv("HOME", dir.path().toLocal8Bit());
        ProgramFixture::SetUp();
    }

    QString FilePath() const { return dir.filePath(QLatin1String(FileName)); }
    // The set as it stands, MIC 1 not muted, also in its scene 1, which
    // recalls the input mutes.
    void SaveFile()
    {
        ParameterImage file = Image();
        ASSERT_FALSE(isTrue(file.InputBlock.Channel[MIC1].Switch[SwMuting]));
        for (int section = SectionInputFunction; section <= SectionAutoMix; ++section)
            StoreSceneSection(file, section, 1);
        file.SceneEmpty[0] = False;
        file.SceneHeader.SceneTable[0].RecallFilter[SectionInputMuting] = True;
        ASSERT_FALSE(SaveParameterFile(file, FilePath()));
    }
    // The file chosen in the File menu's dialog; Open Scene takes scene 1 with it.
    void OpenFromMenu(const char* item)
    {
        SaveFile();
        answers.Then(test::ChooseFile(QLatin1String(FileName)));
        answers.Then(QMessageBox::Ok); // open it over the current set
        RunMenu(item);
    }
    ColourButton* MicOneMuting() const { return Frame().findChild<ColourButton*>(ControlObjectName({Command12, MIC1})); }
    void MuteMicOneOnTheDevice()
    {
        QByteArray mutes = simulator.block(QStringLiteral("MTS"));
        ASSERT_FALSE(mutes.isEmpty());
        ASSERT_EQ(mutes[0] & MicOneMuteBit, 0);
        mutes[0] = static_cast<char>(mutes[0] | MicOneMuteBit);
        ASSERT_TRUE(simulator.setBlock(QStringLiteral("MTS"), '0', mutes));
    }

    test::ModalAnswers answers;
};

const SendWay Ways[] = {
    {"StartedWithAFile", &DeviceChangesAfterSendTest::StartWithFile},
    {"Upload", &DeviceChangesAfterSendTest::Upload},
    {"OpenOnLine", &DeviceChangesAfterSendTest::OpenOnLine},
    {"OpenSceneOnLine", &DeviceChangesAfterSendTest::OpenSceneOnLine},
};

TEST_P(DeviceChangesAfterSendTest, AMuteMadeOnTheDeviceTurnsItsMutingButtonRed)
{
    (this->*GetParam().Send)();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(answers.Pending(), 0U);
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    ASSERT_TRUE(Session().OnLine());
    ASSERT_TRUE(ShowScreen(ScreenBlock));
    ASSERT_NE(MicOneMuting(), nullptr);
    ASSERT_NE(MicOneMuting()->Colour(), LockOnColour);

    MuteMicOneOnTheDevice();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(WaitFor([&] { return MicOneMuting()->Colour() == LockOnColour; }, Patience))
        << "the MUTING button of MIC 1 stays as it was";
    EXPECT_TRUE(isTrue(Image().InputBlock.Channel[MIC1].Switch[SwMuting]));
}

INSTANTIATE_TEST_SUITE_P(EveryWayOfSending, DeviceChangesAfterSendTest, ::testing::ValuesIn(Ways),
                         [](const ::testing::TestParamInfo<SendWay>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
