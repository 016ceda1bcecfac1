/*
 * Runs the program's start against a temporary folder and looks at the state it leaves.
 * PrepareStartup gets a link session, the folder, the command-line words and the port found for
 * the device, and fills the session's image, flags and port path. With no words or a single file
 * name the start-up file is loaded; with two words it is skipped. Where that file is skipped,
 * missing or damaged, the factory settings stand and the start goes on. The session works on a
 * fake serial port and a recording message box.
 */
#include "app/startup.h"

#include "app/parameter_file.h"
#include "link/fake_serial_port.h"
#include "link/link_fixture.h"
#include "model/default_image.h"
#include "support/fake_message_box.h"
#include "support/sample_image.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kdm {
namespace {

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The run-time fields get values that the start must not take over, each different from
        // what the tests expect afterwards; with equal values those tests would pass without
        // proving anything.
        ParameterImage saved = test::SampleImage();
        saved.SystemStatus.OnLineFlag = True;   // saved while on line
        saved.SystemStatus.PortOpenFlag = True;
        saved.SystemStatus.CurrentScreen = ScreenScene;
        saved.SystemStatus.CurrentFileName = "/old/place.q4t";
        saved.RemoteSetup.Projector.Code = 33; // unknown to the projector table
        QFile file(dir.filePath(QStringLiteral("Initial.i4t")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file object closes at the end of SetUp, so the bytes are on disk before a test calls
        // Start.
        file.write(SerializeParameterFile(saved));
        startupImage = saved; // as written: without the device's readings
    }

    // The folder is read only now, so a test can remove or spoil the start-up file beforehand. An
    // empty devicePort stands for no device found.
    StartupOutcome Start(const QStringList& arguments, const QString& devicePort = QStringLiteral("/dev/ttyUSB0"))
    {
        return PrepareStartup(session, dir.path(), arguments, devicePort, 1);
    }
    const ParameterImage& image() const { return session.Store.Image; }

    QTemporaryDir dir;
    ParameterImage startupImage;
    test::FakeSerialPort port;
    FakeMessageBox box;
    test::RecordingEvents events;
    // Declared last because members are built in order and destroyed in reverse: the port, box and
    // events it refers to must exist before it and outlive it.
    LinkSession session{port, box, events};
};

TEST_F(StartupTest, NoCommandLineLoadsTheStartupFileAndItsCurrentScene)
{
    const StartupOutcome outcome = Start({});
    EXPECT_FALSE(outcome.StartupFileError);
    EXPECT_TRUE(image().SceneMemory == startupImage.SceneMemory);
    // The current output settings come from scene 0. Channel 9 is used because the levels of
    // channels 0 to 7 are set to zero after loading and could not show this.
    EXPECT_EQ(image().OutputBlock.Channel[9].Fader, startupImage.SceneMemory[0].OutputBlock.Channel[9].Fader);
    EXPECT_EQ(image().InputBlock.Channel[MIC1].Name, startupImage.SceneMemory[0].InputBlock.Channel[MIC1].Name);
    EXPECT_FALSE(isTrue(image().SystemStatus.StartFileFlag));
    EXPECT_TRUE(image().SystemStatus.CurrentFileName.isEmpty());
    EXPECT_FALSE(session.Flags.DebugMode);
    // Filling the image from the start-up file must not count as an edit by the user.
    EXPECT_FALSE(session.Match.Changed());
    EXPECT_TRUE(isTrue(session.Replies.StartupPending));
    EXPECT_EQ(session.Link.PortPath(), QStringLiteral("/dev/ttyUSB0"));
}

TEST_F(StartupTest, RunTimeFieldsOfTheStartupFileAreNotTakenOver)
{
    Start({});
    EXPECT_FALSE(isTrue(image().SystemStatus.OnLineFlag));
    EXPECT_FALSE(isTrue(image().SystemStatus.PortOpenFlag));
    EXPECT_EQ(image().SystemStatus.CurrentScreen, ScreenBlock);
    EXPECT_EQ(image().SystemStatus.FaderMode, startupImage.SystemStatus.FaderMode); // the rest is
}

// Code 33 has no row in the projector table. It must stay in the settings as saved, while the
// session's row for unknown projectors keeps its -1.
TEST_F(StartupTest, StartupFileCodesLeaveNoTraceInTheTables)
{
    Start({});
    EXPECT_EQ(image().RemoteSetup.Projector.Code, 33);
    EXPECT_EQ(session.Tables.ProjectorTable[ProjectorUnknownRow].Code, -1);
}

TEST_F(StartupTest, LevelsOfTheFirstEightChannelsStartAtZero)
{
    Start({});
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(image().InputBlock.Channel[k].Fader, 0) << k;
        EXPECT_EQ(image().OutputBlock.Channel[k].Fader, 0) << k;
        EXPECT_EQ(image().GroupTable[k].Level, 0) << k;
        EXPECT_EQ(session.Replies.PresentLevelIn[k], 0) << k;
    }
    for (const RoutingRow& row : image().RoutingMatrix)
        EXPECT_TRUE(std::all_of(row.Att.begin(), row.Att.end(), [](Integer a) { return a == 0; }));
    // Channels beyond keep the start-up file's, and the shadow was aligned before the reset.
    EXPECT_EQ(image().OutputBlock.Channel[8].Fader, 20);
    // This shows the order of the steps: channel 0 is 0 in the image but still 20 in the shadow.
    // Had the levels been reset first, the shadow would hold 0 too.
    EXPECT_EQ(session.Store.DeviceShadow.OutputBlock.Channel[0].Fader, 20);
}

TEST_F(StartupTest, OneFileWordLoadsTheStartupFileAndNamesTheFile)
{
    const QString named = dir.filePath(QStringLiteral("Initial.i4t"));
    Start({named});
    EXPECT_TRUE(image().SceneMemory == startupImage.SceneMemory);
    EXPECT_TRUE(isTrue(image().SystemStatus.StartFileFlag));
    // The connection loads it; until then the settings are the start-up file's, unnamed.
    EXPECT_EQ(session.Flags.CommandLineFile, named);
    EXPECT_FALSE(session.Match.HasFile());
}

// The first word switches on debug mode, in the session's flags and in its log; the second is the
// file. Its path does not exist, as only the name is kept at this stage.
TEST_F(StartupTest, TwoWordsSkipTheStartupFile)
{
    Start({QStringLiteral("D"), QStringLiteral("/no/such file.q4t")});
    // The factory settings stand until the named file or the device fills the image.
    EXPECT_TRUE(image().SceneMemory == DefaultImage().SceneMemory);
    EXPECT_TRUE(isTrue(image().SystemStatus.StartFileFlag));
    EXPECT_EQ(session.Flags.CommandLineFile, QStringLiteral("/no/such file.q4t"));
    EXPECT_FALSE(session.Match.HasFile());
    EXPECT_TRUE(session.Flags.DebugMode);
    EXPECT_TRUE(session.Log.DebugMode);
}

// Without its start-up file (missing, refused as damaged, or skipped for two
// words) the image holds the factory settings: every value one that a saved
// file gives back, nothing of an all-zero image that no file could.
struct NoStartupFileCase {
    const char* Name;
    // Called with the path of the good file that SetUp wrote, which it removes, overwrites or
    // leaves alone. Being a plain function pointer, it takes only lambdas without captures.
    void (*Spoil)(const QString& path);
    QStringList Arguments;
};

void PrintTo(const NoStartupFileCase& c, std::ostream* os) { *os << c.Name; }

// Uses WithParamInterface because StartupTest already derives from Test; TestWithParam would bring
// in a second Test base.
class StartupWithoutItsFileTest : public StartupTest, public ::testing::WithParamInterface<NoStartupFileCase> {};

TEST_P(StartupWithoutItsFileTest, HoldsTheFactorySettingsWhichASavedFileGivesBack)
{
    GetParam().Spoil(dir.filePath(QStringLiteral("Initial.i4t")));
    Start(GetParam().Arguments);
    const ParameterImage factory = DefaultImage();
    EXPECT_TRUE(image().SceneMemory == factory.SceneMemory);
    EXPECT_EQ(image().RemoteSetup, factory.RemoteSetup);
    EXPECT_EQ(image().SceneHeader, factory.SceneHeader);
    EXPECT_EQ(image().defPJ_Format, factory.defPJ_Format);
    EXPECT_EQ(image().AutoMixData, factory.AutoMixData);

    // A copy, since image() gives only const access and the same settings are needed again for the
    // comparison at the end.
    ParameterImage saved = image();
    const QString path = dir.filePath(QStringLiteral("saved.q4t"));
    // Saving returns the error, as loading does, so a false result means success.
    ASSERT_FALSE(SaveParameterFile(saved, path));
    ImageStore opened;
    EquipmentTables tables;
    const auto error = LoadParameterFile(opened, CodeTables{tables, "1.30"}, false, path);
    ASSERT_FALSE(error) << error->text().toStdString();
    EXPECT_EQ(SerializeParameterFile(opened.Image), SerializeParameterFile(saved));
}

INSTANTIATE_TEST_SUITE_P(
    Starts, StartupWithoutItsFileTest,
    ::testing::Values(NoStartupFileCase{"Missing", [](const QString& path) { QFile::remove(path); }, {}},
                      NoStartupFileCase{"Damaged",
                                        [](const QString& path) {
                                            ParameterImage damaged = test::SampleImage();
                                            // This one value makes the loader refuse the whole
                                            // file: the test then finds factory settings
                                            // throughout and nothing of the sample image around
                                            // it.
                                            damaged.SceneMemory[0].InputBlock.Channel[MIC1].Sensitivity = 200;
                                            QFile file(path);
                                            // ASSERT_TRUE needs a function that returns nothing,
                                            // which this lambda is. On failure it leaves the
                                            // lambda only, and the test body goes on.
                                            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                                            file.write(ParameterFileBytes(damaged));
                                        },
                                        {}},
                      NoStartupFileCase{"SkippedForTwoWords", [](const QString&) {},
                                        {QStringLiteral("D"), QStringLiteral("/no/such file.q4t")}}),
    [](const ::testing::TestParamInfo<NoStartupFileCase>& info) { return std::string(info.param.Name); });

// The word overrides the port that was found: Start passes /dev/ttyUSB0 by default, yet the link
// gets /dev/ttyS0.
TEST_F(StartupTest, PortOverrideFlagOpensTheFirstSerialPort)
{
    Start({QStringLiteral("1D")});
    EXPECT_EQ(session.Link.PortPath(), QStringLiteral("/dev/ttyS0"));
    EXPECT_TRUE(session.Flags.DebugMode);
}

// Passes an empty port as well, so the missing file and the missing device meet in one start. The
// file error comes back in the outcome for the caller to show, and the start still finishes.
TEST_F(StartupTest, MissingStartupFileIsReportedAndStartupGoesOn)
{
    QFile::remove(dir.filePath(QStringLiteral("Initial.i4t")));
    const StartupOutcome outcome = Start({}, {});
    ASSERT_TRUE(outcome.StartupFileError);
    EXPECT_EQ(outcome.StartupFileError->Number, FileErrorNumber::FileNotFound);
    EXPECT_TRUE(session.Link.PortPath().isEmpty()); // nothing found: cannot connect
}

// For language 81 only the size is pinned, so this test does not notice a change of its font
// family.
TEST(StartupFont, FollowsTheLanguage)
{
    EXPECT_EQ(AppFontFor(1).Family, QStringLiteral("Arial"));
    EXPECT_EQ(AppFontFor(1).PointSize, 8);
    EXPECT_EQ(AppFontFor(81).PointSize, 9);
}

} // namespace
} // namespace kdm
