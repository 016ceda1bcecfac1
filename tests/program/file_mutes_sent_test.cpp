// A file's mutes sent to the device as a whole, at start-up with the file, by
// File > Open on line or by the connect dialog's Upload: the device holds
// every mute of the file, outputs, RECOUTs, fader groups and speaker outputs
// as well as the input strips, so that its status replies leave them on the
// screens and in the settings. The frames sent are those of the whole
// transfer, which ends with every mute.

#include "app/parameter_file.h"
#include "link/mute_numbers.h"
#include "model/scene_sections.h"
#include "navigation/ui/screen_frame.h"
#include "platform/ui/colour_button.h"
#include "program/editor_application.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QTest>

#include <set>

namespace kdm {
namespace {

using enum ControlArray;

constexpr char FileName[] = "muted-outputs.q4t";

// MIC 2, OUTPUT 3, REMOTE 1, RECOUT 2 and speaker output 1.
const std::set<int> MutedInFile{1, 10, 18, 25, 26};
constexpr int Output3 = 2;
constexpr int Recout2 = 9;
constexpr int Remote1 = 2;
constexpr int SpeakerOutput1 = 0;

// The current settings of a write of everything to a device of firmware 1.30.
const QList<QByteArray> CurrentSettingsCodes =
    QByteArray("CIM1 CIM2 CIM3 CIM4 CIM5 CIM6 CIL3 CIL4 CAMX "
               "CRL1 CRL2 CRL3 CRL4 CRL5 CRL6 CRL7 CRL8 CRR1 CRR2 "
               "COL1 COL2 COL3 COL4 COL5 COL6 COL7 COL8 COR1 COR2 COSP CPIO CSIO "
               "CGFA CGFB CGF1 CGF2 CGF3 CGF4 CGF5 CGF6 CINF CLCK CSEL CRSA CUDF "
               "CUON CUST CUV1 CUV2 CUS1 CUS2 CUR1 CUR2 CUC1 CUC2 CUL1 CUL2 CAMP")
        .split(' ');

// The byte and bit of mute number n in the device's block of mutes.
std::pair<int, int> DeviceMuteBit(int n)
{
    if (n < 6)
        return {0, n}; // MIC 1 to MIC 6
    if (n < 8)
        return {1, n - 6}; // LINE 3, LINE 4
    if (n < 14)
        return {2, n - 8}; // OUTPUT 1 to 6
    if (n < 16)
        return {3, n - 14}; // OUTPUT 7, 8
    if (n < 18)
        return {4, n - 16}; // MASTER A, B
    if (n < 24)
        return {5, n - 18}; // REMOTE 1 to 6
    return {3, n - 22};     // RECOUT 1, 2, speaker outputs 1, 2
}

QByteArray MuteFrame(int n, bool muted)
{
    return QByteArray("CMUT") + char('0' + n) + (muted ? 'A' : '@');
}

QList<QByteArray> CodesOf(const QList<QByteArray>& frames)
{
    QList<QByteArray> codes;
    for (const QByteArray& frame : frames)
        codes.append(frame.left(4));
    return codes;
}

class FileMutesSentTest;

struct SendWay {
    const char* Name;
    void (FileMutesSentTest::*Send)();
};

void PrintTo(const SendWay& way, std::ostream* out) { *out << way.Name; }

class FileMutesSentTest : public test::ProgramFixture, public ::testing::WithParamInterface<SendWay> {
public:
    FileMutesSentTest() : ProgramFixture(true) {}

    void StartWithFile()
    {
        Session().Link.EndLink();
        framesBefore = ReceivedFrames().size();
        answers.Then(QMessageBox::Ok); // the warning of a sudden sound
        StartProgram(simulator, {FilePath()});
    }

    void OpenOnLine()
    {
        framesBefore = ReceivedFrames().size();
        answers.Then(test::ChooseFile(QLatin1String(FileName)));
        answers.Then(QMessageBox::Ok); // open it over the current set
        RunMenu("Open");
    }

    void Upload()
    {
        answers.Then(QMessageBox::Ok); // disconnect
        RunMenu("OffLine");
        ASSERT_FALSE(Session().OnLine());
        answers.Then(test::ChooseFile(QLatin1String(FileName)));
        answers.Then(QMessageBox::Ok); // open it over the current set
        RunMenu("Open");
        ASSERT_TRUE(isTrue(*MuteField(Image(), MuteOfOutput + Output3))) << "the file is open";
        framesBefore = ReceivedFrames().size();
        answers.Then(test::ConnectWith(UploadButton));
        answers.Then(QMessageBox::Ok); // the warning of a sudden sound
        RunMenu("OnLine");
    }

protected:
    void SetUp() override
    {
        // The file dialog starts in the home folder while the set has no file.
        qputenv("HOME", dir.path().toLocal8Bit());
        ProgramFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        SaveFile();
    }

    QString FilePath() const { return dir.filePath(QLatin1String(FileName)); }
    // The set as it stands with the mutes of MutedInFile on and every other off.
    void SaveFile()
    {
        ParameterImage file = Image();
        for (int n = 0; n < MuteNumberCount; ++n)
            *MuteField(file, n) = toBoolean(MutedInFile.contains(n));
        for (int section = SectionInputFunction; section <= SectionAutoMix; ++section)
            StoreSceneSection(file, section, 0);
        for (const Boolean empty : file.SceneEmpty)
            ASSERT_TRUE(isTrue(empty)) << "no scene is stored, so none is sent";
        ASSERT_FALSE(SaveParameterFile(file, FilePath()));
    }

    ColourButton* Button(ControlArray array, int index) const
    {
        return Frame().findChild<ColourButton*>(ControlObjectName({array, index}));
    }
    bool ShowsMuted(ControlArray array, int index) const
    {
        const ColourButton* button = Button(array, index);
        return button && button->Colour() == LockOnColour; // mutes share the lock's colour
    }

    void ExpectTheFilesMutes(const char* where)
    {
        const QByteArray device = simulator.block(QStringLiteral("MTS"));
        ASSERT_GE(device.size(), 6);
        for (int n = 0; n < MuteNumberCount; ++n) {
            const bool muted = MutedInFile.contains(n);
            EXPECT_EQ(isTrue(*MuteField(Image(), n)), muted) << "mute number " << n << " in the settings, " << where;
            const auto [byte, bit] = DeviceMuteBit(n);
            EXPECT_EQ((device[byte] >> bit & 1) != 0, muted) << "mute number " << n << " on the device, " << where;
        }
    }

    test::ModalAnswers answers;
    qsizetype framesBefore = 0;
};

const SendWay Ways[] = {
    {"StartedWithTheFile", &FileMutesSentTest::StartWithFile},
    {"OpenOnLine", &FileMutesSentTest::OpenOnLine},
    {"Upload", &FileMutesSentTest::Upload},
};

TEST_P(FileMutesSentTest, TheDeviceAndTheScreensKeepEveryMuteOfTheFile)
{
    (this->*GetParam().Send)();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(answers.Pending(), 0U);
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    ASSERT_TRUE(Session().OnLine());

    // The whole transfer: the input strips muted, the fader mode 1, the scene
    // headers, the current settings and every mute, which no other write of
    // it carries, the input strips' held muted; then the fader mode 0 and the
    // input mutes as the file has them.
    const QList<QByteArray> writes = WritesReceivedSince(framesBefore);
    constexpr int InputStrips = 8;
    QList<QByteArray> codes(InputStrips, "CMUT");
    codes << "CLCK" << QList<QByteArray>(SceneCount, "CSTR") << CurrentSettingsCodes
          << QList<QByteArray>(MuteNumberCount, "CMUT") << "CLCK" << QList<QByteArray>(InputStrips, "CMUT");
    EXPECT_EQ(CodesOf(writes), codes) << writes.join(' ').toStdString();
    QList<QByteArray> transferred;
    for (int n = 0; n < MuteNumberCount; ++n)
        transferred << MuteFrame(n, n < InputStrips || MutedInFile.contains(n));
    QList<QByteArray> restored;
    for (int n = 0; n < InputStrips; ++n)
        restored << MuteFrame(n, MutedInFile.contains(n));
    ASSERT_GE(writes.size(), MuteNumberCount + 1 + InputStrips);
    EXPECT_EQ(writes.mid(writes.size() - InputStrips - 1 - MuteNumberCount, MuteNumberCount), transferred);
    EXPECT_EQ(writes.last(InputStrips), restored);

    // Status replies come on each screen that takes the device's mutes over.
    ASSERT_TRUE(ShowScreen(ScreenBlock));
    LetTheLinkCatchUp();
    ExpectTheFilesMutes("BLOCK shown");
    EXPECT_TRUE(ShowsMuted(Command10, Output3));
    EXPECT_TRUE(ShowsMuted(Command10, Recout2));

    ASSERT_TRUE(ShowScreen(ScreenOutput));
    LetTheLinkCatchUp();
    ExpectTheFilesMutes("OUTPUT shown");
    EXPECT_TRUE(ShowsMuted(Command5, Output3));
    EXPECT_TRUE(ShowsMuted(Command5, Recout2));
    EXPECT_TRUE(ShowsMuted(Command10, SpeakerOutput1));

    ASSERT_TRUE(ShowScreen(ScreenGroupFader));
    LetTheLinkCatchUp();
    ExpectTheFilesMutes("GROUP FADER shown");
    EXPECT_TRUE(ShowsMuted(Command5, Remote1));
}

INSTANTIATE_TEST_SUITE_P(EveryWayOfSending, FileMutesSentTest, ::testing::ValuesIn(Ways),
                         [](const ::testing::TestParamInfo<SendWay>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
