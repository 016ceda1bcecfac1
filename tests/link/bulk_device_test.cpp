// The whole-image transfers end to end: the real link, a pseudo-terminal and
// the device simulator, for each firmware generation. What the device holds
// and what the image holds are compared block by block, as the device keeps
// them.

#include "app/factory_preset.h"
#include "app/startup.h"
#include "link/bulk_fixture.h"
#include "link/device_blocks.h"
#include "link/link_watchdog.h"
#include "link/sync_ops.h"
#include "platform/qt_serial_port.h"
#include "support/device_simulator.h"
#include "support/device_values.h"
#include "support/sample_image.h"

#include <QTimer>

#include <gmock/gmock.h>

namespace kdm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

struct Firmware {
    const char* version;
    int hundredths;
};

void PrintTo(const Firmware& f, std::ostream* os) { *os << f.version; }

// Sample parameters with all twenty scenes stored, named and filtered.
ParameterImage FullImage(const char* nameStem)
{
    ParameterImage image = SampleImage();
    image.SceneEmpty.fill(False);
    for (std::size_t s = 0; s < SceneCount; ++s) {
        SceneRecord& scene = image.SceneHeader.SceneTable[s];
        scene.Name = Text<8>(nameStem);
        scene.Name[6] = static_cast<std::uint8_t>('A' + s);
        scene.RecallFilter = {};
        scene.RecallFilter[1 + s % 10] = True;
        scene.RecallFilter[1 + (s + 3) % 10] = True;
        image.SceneMemory[s + 1].InputBlock.Channel[MIC1].Fader = static_cast<Single>(-static_cast<int>(s));
        image.SceneMemory[s + 1].GroupTable[2].Name = scene.Name;
    }
    return image;
}

class BulkDevice : public ::testing::TestWithParam<Firmware> {
protected:
    // The simulator of the generation, with extra fault options; on line with
    // its version read, as after a connection.
    void Start(const QStringList& faults = {})
    {
        sim = std::make_unique<DeviceSimulator>(QStringList{"--version", GetParam().version} + faults);
        ASSERT_TRUE(sim->isRunning());
        session.Replies.StartupPending = False;
        AttachLink(session.Link, *sim);
        // Every answer has a busy machine's patience, also beside a silenced
        // command: no case here is about the time-out's length.
        session.Link.SetReplyTimeout(BusyMachineReplyTimeoutMs);
        session.Link.InitLink();
        ASSERT_TRUE(isTrue(Image().SystemStatus.PortOpenFlag));
        watchdog.Arm(session.Link, 120000);
        ASSERT_TRUE(PlaceReadCommand(session.Link, ReadKind::Version, 0));
        session.Link.SendCommand();
        ASSERT_EQ(session.Link.WaitForReply(), ExchangeOutcome::Answered);
        ASSERT_TRUE(session.OnLine());
    }

    ParameterImage& Image() { return session.Store.Image; }
    void Load(const ParameterImage& image)
    {
        const SystemStatus running = Image().SystemStatus;
        Image() = image;
        Image().SystemStatus = running;
    }
    // The device holds image, as if it had been sent to it earlier.
    void Preset(const ParameterImage& image)
    {
        const DeviceBlocks blocks = BlocksOfImage(image, GetParam().hundredths);
        for (auto it = blocks.begin(); it != blocks.end(); ++it) {
            const QStringList key = it.key().split(' ');
            ASSERT_TRUE(sim->setBlock(key[0], key[1].at(0).toLatin1(), it.value())) << it.key().toStdString();
        }
    }
    void Download() { SyncWholeImage(sync, session.Replies.DeviceVersion, SyncOp::ReadEverything); }
    QStringList DeviceDiffersFromImage(const HalfSteps& halfSteps = {})
    {
        return ValuesDifferingFromTheDevice(Image(), sim->state(), GetParam().hundredths, halfSteps);
    }

    std::unique_ptr<DeviceSimulator> sim;
    QtSerialPort port;
    FakeMessageBox box;
    RecordingEvents events;
    LinkSession session{port, box, events};
    RecordingDisplay display;
    BulkSync sync{session.Parts(), display};
    LinkWatchdog watchdog;
};

TEST_P(BulkDevice, DownloadBringsTheDeviceIntoTheImage)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const ParameterImage device = FullImage("ON DEV");
    ASSERT_NO_FATAL_FAILURE(Preset(device));
    Download();

    EXPECT_THAT(DeviceDiffersFromImage(), IsEmpty());
    for (std::size_t s = 0; s < SceneCount; ++s) {
        EXPECT_EQ(Image().SceneHeader.SceneTable[s].Name, device.SceneHeader.SceneTable[s].Name);
        EXPECT_EQ(Image().SceneHeader.SceneTable[s].RecallFilter, device.SceneHeader.SceneTable[s].RecallFilter);
        EXPECT_EQ(Image().SceneMemory[s + 1].InputBlock.Channel[MIC1].Fader, -static_cast<int>(s));
    }
    EXPECT_THAT(Image().SceneEmpty, ::testing::Each(False));
    EXPECT_TRUE(session.OnLine());
}

// Levels between whole dB, in the current settings and in a scene memory,
// read and written back whole: the device holds them as it did.
TEST_P(BulkDevice, HalfStepsReadComeBackAsTheyWereInEveryMemory)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Preset(FullImage("ON DEV")));
    QByteArray current = sim->block("RL1", '0');
    current[0] = 'P'; // MIC 1 at -4.5 dB
    ASSERT_TRUE(sim->setBlock("RL1", '0', current));
    QByteArray scene = sim->block("RR2", '5');
    scene[15] = 'X'; // the six-channel SW at -0.5 dB in scene 5
    ASSERT_TRUE(sim->setBlock("RR2", '5', scene));
    // The SW column of the row is its 13th: the six channels go L R LS RS C SW.
    const HalfSteps halfSteps{{"RL1 0", 0, -4.5f}, {"RR2 5", 13, -0.5f}};
    Download();
    EXPECT_THAT(DeviceDiffersFromImage(halfSteps), IsEmpty());

    // Meanwhile the device holds whole levels there: the upload puts the half steps back.
    ASSERT_TRUE(sim->setBlock("RL1", '0', QByteArray(current).replace(0, 1, "Y")));
    ASSERT_TRUE(sim->setBlock("RR2", '5', QByteArray(scene).replace(15, 1, "Y")));
    sync.TransmitAll(TransmitMode::Everything);
    EXPECT_EQ(sim->block("RL1", '0').at(0), 'P');
    EXPECT_EQ(sim->block("RR2", '5').at(15), 'X');
    EXPECT_THAT(DeviceDiffersFromImage(halfSteps), IsEmpty());
}

TEST_P(BulkDevice, UploadLeavesTheDeviceHoldingTheImage)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    Download();
    Load(FullImage("EDITED"));
    Image().SceneHeader.InfoText = Text<128>("Changed before the upload");
    Image().InputBlock.Channel[MIC4].Switch[SwMuting] = True;
    sync.TransmitAll(TransmitMode::Everything);

    EXPECT_THAT(DeviceDiffersFromImage(), IsEmpty());
    // The input strips' mutes are sent last, one by one, as the image holds them.
    const QByteArray mutes = sim->block("MTS");
    EXPECT_EQ(mutes.at(0) & 0x08, 0x08) << "MIC 4 muted";
    EXPECT_EQ(mutes.at(0) & 0x07, 0) << "MIC 1 to 3 not muted";
    EXPECT_EQ(Image().SystemStatus.FaderMode, 0);
    EXPECT_TRUE(session.OnLine());
}

TEST_P(BulkDevice, FactoryPresetResetsTheDeviceAndReadsItBack)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const QByteArray factory = sim->block("IM1");
    ASSERT_NO_FATAL_FAILURE(Preset(FullImage("ON DEV")));
    FactoryPreset preset(session, sync, display, QStringLiteral(KDM_BIN_DIR));
    preset.LoadFactoryPreset(ScreenBlock);

    EXPECT_EQ(sim->block("IM1"), factory);
    EXPECT_THAT(DeviceDiffersFromImage(), IsEmpty());
    EXPECT_THAT(Image().SceneEmpty, ::testing::Each(True));
    EXPECT_TRUE(session.OnLine());
    EXPECT_TRUE(session.Link.StatusPollRunning());
}

// Commands answered before the upload's first scene memory: the version at
// connection, eight mutes, the fader mode and twenty scene headers.
constexpr int AnsweredBeforeFirstScene = 1 + 8 + 1 + SceneCount;

// The reply time-out of the command that begins with `unanswered` ticks as
// soon as it is awaited: the device stays silent on it, so no answer can race
// the tick, and no other command's answer need come within the device's half
// second. Counts the ticks.
class TimeOutAtOnce {
public:
    TimeOutAtOnce(LinkController& link, QByteArray unanswered)
    {
        QObject::connect(&timer_, &QTimer::timeout, &link, [this, &link, unanswered = std::move(unanswered)] {
            const LinkState& state = link.State();
            const QByteArrayView sent(reinterpret_cast<const char*>(state.SendBuffer.data()), unanswered.size());
            if (isTrue(state.Reply().Active) && sent == unanswered) {
                ++ticks_;
                link.ReplyTimeout();
            }
        });
        timer_.start(5);
    }
    int Ticks() const { return ticks_; }

private:
    QTimer timer_;
    int ticks_ = 0;
};

TEST_P(BulkDevice, UnansweredCommandIsGivenUpAndTheUploadGoesOn)
{
    // CIM6 of scene 1 goes unanswered three times in all.
    ASSERT_NO_FATAL_FAILURE(Start({"--silent", "3", "--silent-on", "CIM61"}));
    Load(FullImage("EDITED"));
    const TimeOutAtOnce timeOut(session.Link, "CIM61");
    sync.TransmitAll(TransmitMode::Everything);

    EXPECT_EQ(timeOut.Ticks(), NormalMaxRetries) << "sent three times in all, then given up";
    EXPECT_EQ(session.Link.State().BulkGiveUps, 1) << "an answered command was given up too";
    const QStringList differing = DeviceDiffersFromImage();
    ASSERT_THAT(differing, SizeIs(1));
    EXPECT_TRUE(differing[0].startsWith("IM6 1")) << differing[0].toStdString();
    EXPECT_TRUE(session.OnLine());
    EXPECT_TRUE(isTrue(Image().SystemStatus.PortOpenFlag));
    EXPECT_TRUE(events.Messages.empty());
}

TEST_P(BulkDevice, VanishingPortEndsTheUploadOffLine)
{
    ASSERT_NO_FATAL_FAILURE(Start({"--close-after", QString::number(AnsweredBeforeFirstScene + 30)}));
    Load(FullImage("EDITED"));
    sync.TransmitAll(TransmitMode::Everything);

    EXPECT_FALSE(session.OnLine());
    EXPECT_FALSE(isTrue(Image().SystemStatus.PortOpenFlag));
    EXPECT_FALSE(isTrue(session.Link.State().BulkBusy));
    EXPECT_THAT(events.Messages, ElementsAre(LinkFailureMessage));
    EXPECT_EQ(display.Frame().back(), "editor on");
    EXPECT_TRUE(sim->waitForExit());
}

INSTANTIATE_TEST_SUITE_P(Generations, BulkDevice,
                         ::testing::Values(Firmware{"1.02", 102}, Firmware{"1.15", 115}, Firmware{"1.20", 120},
                                           Firmware{"1.30", 130}),
                         [](const ::testing::TestParamInfo<Firmware>& info) {
                             return "v" + std::to_string(info.param.hundredths);
                         });

} // namespace
} // namespace kdm::test
