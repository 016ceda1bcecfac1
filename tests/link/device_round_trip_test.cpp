// Every read kind against the device simulator, for each firmware generation:
// what the write commands sent comes back through the reads, the reply check
// and the decoder exactly as the image held it.

#include "link/link_fixture.h"
#include "link/link_watchdog.h"
#include "link/read_commands.h"
#include "link/read_protocol.h"
#include "link/write_commands.h"
#include "model/value_tables.h"
#include "platform/qt_serial_port.h"
#include "support/device_simulator.h"
#include "support/sample_image.h"

#include <cmath>

namespace kdm::test {
namespace {

// Picked by row plus column modulo 7, so neighbouring cells differ and a reply decoded one row or
// column off cannot match.
constexpr std::array<Integer, 7> RoutingSteps{0, -3, -6, -9, -12, -15, -20};

// Takes table indices instead of values, which keeps the band on steps the device can hold. The
// indices are not checked, so callers must stay within the three tables.
EqBand Band(std::size_t f, std::size_t q, std::size_t g)
{
    return {FreqTable[f], QTable[q], GainTable[g]};
}

// The mixing state and set-up as the device holds it: every value a step of
// its table, every sensitivity within the range of its channel's use, and the
// fields the device reports but does not store (lamps, meters, mutes) left
// at rest.
ParameterImage DeviceImage()
{
    // Filled in layers: names and sensitivities for the inputs up to LINE4F, mixing values up to
    // LINE4A, and microphone settings up to MIC6. Values vary with the channel number so that
    // mixed-up channels show as a difference.
    ParameterImage image;
    InputBlock& in = image.InputBlock;
    for (std::size_t ch = 0; ch <= LINE4F; ++ch) {
        InputChannel& c = in.Channel[ch];
        c.Name = Text<8>("IN");
        c.Name[3] = static_cast<std::uint8_t>('A' + ch);
        // Microphones step by 3 from -60, so channel 2 gets -54; the line inputs use -10 plus the
        // channel number.
        c.Sensitivity = static_cast<Integer>(ch <= MIC6 ? -60 + 3 * static_cast<int>(ch) : -10 + static_cast<int>(ch));
    }
    for (std::size_t ch = 0; ch <= LINE4A; ++ch) {
        InputChannel& c = in.Channel[ch];
        c.Switch[SwPEQ] = toBoolean(ch % 2 == 0);
        c.Trim = static_cast<Integer>(static_cast<int>(ch) - 7);
        // The product is formed first and then wrapped, so the index stays inside the table
        // however many channels there are.
        c.Fader = FaderLevelTable[10 * ch % FaderLevelTable.size()];
        // Channel 2, for example, takes frequency step 12, Q step 5 and gain step 10.
        c.Peq[0] = Band(10 + ch, 3 + ch, 5 * ch);
        c.Peq[1] = Band(90, 26, 60);
    }
    for (std::size_t ch = 0; ch <= MIC6; ++ch) {
        InputChannel& c = in.Channel[ch];
        // The two filter switches exclude each other: channels 0 and 3 have the first, 1 and 4 the
        // second, and 2 has neither.
        c.Switch[SwLCF] = toBoolean(ch % 3 == 0);
        c.Switch[SwFR] = toBoolean(ch % 3 == 1);
        c.Comp = static_cast<Integer>(ch % 4);
        c.Peq[2] = Band(ch, 0, 0);
        // Notch frequencies lie ten table steps apart, with the channel added: notch 1 of channel
        // 2 uses step 32. Notches of one channel therefore never share a frequency index.
        for (std::size_t n = 0; n < c.Notch.size(); ++n)
            c.Notch[n] = {FreqTable[20 + 10 * n + ch], 10, GainTable[n]}; // notches always go with Q 10
    }
    // MIC 6 in line use: its sensitivity in the line range, as the status reply left it.
    in.Channel[MIC6].State[LineMode] = True;
    in.Channel[MIC6].Sensitivity = 2;

    image.AmxRecord = {-25, 2.0f, 1.0f, 'C', 127, True}; // CAMX carries only the switch

    for (std::size_t r = 0; r < RoutingRowCount; ++r) {
        for (std::size_t c = 0; c < RoutingColumnCount; ++c) {
            // Row 2, column 3 gives index 5, so -15, and is switched off because 5 is no multiple
            // of 3.
            image.RoutingMatrix[r].Att[c] = RoutingSteps[(r + c) % RoutingSteps.size()];
            image.RoutingMatrix[r].On[c] = toBoolean((r + c) % 3 == 0);
        }
    }

    OutputBlock& out = image.OutputBlock;
    out.DelayUnit = 1;
    out.SpeakerMode = 1;
    for (std::size_t ch = 0; ch < OutputChannelCount; ++ch) {
        OutputChannel& c = out.Channel[ch];
        c.Name = Text<8>("OUT");
        c.Name[4] = static_cast<std::uint8_t>('0' + ch);
        c.RefLevel = std::array<Integer, 4>{4, 0, -5, -10}[ch % 4];
        if (ch >= 8)
            continue; // the recording outputs keep only name and reference level
        c.Switch = {toBoolean(ch % 2), toBoolean(ch % 3 == 0), toBoolean(ch < 4), False};
        const std::size_t step = 6 * ch + 1;
        // The three fields describe one delay and must agree, so they come from the same step:
        // channel 2 has step 13, hence 37.7, 13 and the table's entry 13. The first is worked out
        // in double and rounded once, because the images are compared for equality.
        c.Delay = {static_cast<Single>(static_cast<double>(step) * 2.9), static_cast<Single>(step), DelayTable[step]};
        c.Trim = static_cast<Integer>(static_cast<int>(ch) * 3 - 10);
        // Runs down from index 70 for channel 0 to 21 for channel 7, against the rising trim, so
        // that the two cannot be confused.
        c.Fader = FaderLevelTable[70 - 7 * ch];
        // Channels 0 and 1 have eleven bands, the others up to 7 have four. The highest indices
        // are reached by band 10 of channel 1: frequency 81, Q 11, gain 51.
        for (std::size_t b = 0; b < (ch <= 1 ? 11u : 4u); ++b)
            c.Peq[b] = Band(8 * b + ch, b + ch, 5 * b + ch);
    }
    out.Speaker[0] = {Text<8>("SPK L"), {}, {}, 3, AttStepTable[8]};
    out.Speaker[1] = {Text<8>("SPK R"), {}, {}, 9, AttStepTable[41]};

    for (std::size_t g = 0; g < FaderGroupCount; ++g) {
        FaderGroup& group = image.GroupTable[g];
        group.Name = Text<8>("GROUP");
        group.Name[6] = static_cast<std::uint8_t>('1' + g);
        for (int k = 0; k < 8; ++k) {
            // Different patterns for the two member rows: group 0 has 0, 3 and 6 in the first and
            // 1 and 5 in the second, so swapped rows would show.
            group.Member(0, k) = toBoolean((k + static_cast<int>(g)) % 3 == 0);
            group.Member(1, k) = toBoolean((k + static_cast<int>(g)) % 4 == 1);
        }
    }

    RemoteSetup& remote = image.RemoteSetup;
    // Each port's sub within what its function allows.
    const std::array<Integer, 12> inSubs{0, 3, 23, 12, 5, 0, 19, 9, 4, 0, 0, 2};
    // The function repeats after ten ports, so ports 10 and 11 have functions 0 and 1 again and
    // their subs must suit those. The list of subs has twelve entries and has to grow with
    // ControlInputCount.
    for (std::size_t p = 0; p < ControlInputCount; ++p)
        remote.InPort[p] = {False, False, static_cast<Integer>(p % 10), inSubs[p]};
    const std::array<Integer, 10> outSubs{0, 6, 17, 2, 19, 1, 0, 5, 10, 3};
    for (std::size_t p = 0; p < ControlOutputCount; ++p)
        remote.OutPort[p] = {False, False, static_cast<Integer>(p % 6), outSubs[p]};
    // Types 9 to 11 are above what the connect dialog lets through to firmware 1.15. Here the
    // commands go straight to the link, so that check does not apply and the older versions
    // receive them too.
    const std::array<Integer, MachinePortCount> types{1, 2, 3, 9, 10, 11, 0};
    for (std::size_t m = 0; m < MachinePortCount; ++m)
        remote.Machine.Port[m] = {types[m], static_cast<Integer>(m % 2)};
    remote.Machine.CtrlSOut = {1, 0, 1, 1};
    // CONTROL S with its option: the byte that was once read back as RS-232C.
    remote.Projector = {3, 1, True, {2, 1, 0, 1, 0, 1}};

    SceneHeader& header = image.SceneHeader;
    header.InfoText = Text<128>("Council chamber, rack 2");
    header.PowerOnSetting = 2;
    header.SceneRecall = {'1', 'D', '7', ':'};
    for (std::size_t s = 0; s < SceneCount; ++s) {
        SceneRecord& scene = header.SceneTable[s];
        // Every fourth scene is empty, beginning with index 3, which is scene 4, so stored and
        // empty scenes alternate within the table.
        image.SceneEmpty[s] = toBoolean(s % 4 == 3);
        if (isTrue(image.SceneEmpty[s])) {
            scene.Name = Text<8>(""); // an empty scene reads back blank
            continue;
        }
        scene.Name = Text<8>("SCENE");
        scene.Name[6] = static_cast<std::uint8_t>('A' + s);
        if (s % 5 == 0) {
            scene.RecallFilter.fill(True); // all groups: every group comes back set
        } else {
            // Starts at 1 to leave the all-groups entry alone, since setting it would bring back
            // every group as set. For s = 1 the entries 2, 5 and so on are switched on.
            for (std::size_t k = 1; k < RecallFilterCount; ++k)
                scene.RecallFilter[k] = toBoolean((k + s) % 3 == 0);
        }
    }

    image.defPJ_Format = {Text<8>("MYPJ"), '1', '2', {'5', '9', '0', 'C'}};
    for (std::size_t k = 0; k < UserCommandCount; ++k) {
        image.UserCommands[k] = Text<48>("02 50 4F 4E 03");
        // Position 3 is the first digit of the second pair, so command 0 begins 02 A0 and command
        // 1 begins 02 B0, and a command stored under the wrong number is found.
        image.UserCommands[k][3] = static_cast<std::uint8_t>('A' + k);
    }
    image.AutoMixData = AutoMixDefaults;
    // One value off the defaults, so that a record that was merely reset to them does not pass as
    // read back.
    image.AutoMixData[0] = 'Z';
    return image;
}

// The device image with mutes on and a LINE 4 sub-source chosen.
ParameterImage MutedDeviceImage()
{
    ParameterImage image = DeviceImage();
    image.InputBlock.Channel[MIC2].Switch[SwMuting] = True;
    image.InputBlock.Channel[LINE4A].Switch[SwMuting] = True;
    image.OutputBlock.Channel[4].Switch[SwOutMuting] = True;
    image.OutputBlock.Channel[9].Switch[SwOutMuting] = True;
    image.OutputBlock.Speaker[1].Muting[0] = True;
    image.GroupTable[0].Muting[0] = True;
    image.GroupTable[6].Muting[0] = True;
    image.InputBlock.Line4Select = 4;
    return image;
}

// What the image held before the device was read: only what a status reply
// would have told about MIC 6's use.
ParameterImage Background()
{
    // Both the image before the reads and the expected one start from this, so a field that a case
    // does not carry over must come through its reads unchanged.
    ParameterImage image;
    image.InputBlock.Channel[MIC6].State[LineMode] = True;
    return image;
}

// For a scene store or recall the selector is the scene number from 1; the other writes here use
// 0, the current settings. The sub picks the channel, row, group or port where the command has
// several.
struct Write {
    Integer kind;
    Integer selector;
    Integer sub;
};

struct Read {
    int kind;
    int sub;
};

// Copies what the reads of a case bring into the image and the shadow.
using Carry = void (*)(const ParameterImage& sent, ParameterImage& image, DeviceShadowRecords& shadow);

// One exchange of settings: the writes that put them on the device, the reads that fetch them, and
// a carry that builds the expected result from what was sent. The carry decides which fields the
// replies must bring; whatever it leaves out must stay untouched.
struct RoundTripCase {
    const char* what;
    int minFirmware; // hundredths
    bool muted;      // written from MutedDeviceImage
    std::vector<Write> writes;
    std::vector<Read> reads;
    Carry carry;
};

// Builds a list by calling make with 0 up to count - 1. The item type is deduced from make's
// result, so the same helper serves writes, reads and scene stores; a count of 0 gives an empty
// list.
template <typename Make>
auto Subs(int count, Make make)
{
    std::vector<decltype(make(0))> items;
    for (int sub = 0; sub < count; ++sub)
        items.push_back(make(sub));
    return items;
}

std::vector<Write> WritesOf(Integer kind, int subs, Integer selector = 0)
{
    return Subs(subs, [&](int sub) { return Write{kind, selector, static_cast<Integer>(sub)}; });
}

std::vector<Read> ReadsOf(int kind, int subs)
{
    return Subs(subs, [&](int sub) { return Read{kind, sub}; });
}

std::vector<RoundTripCase> RoundTripCases()
{
    // Selectors run from 1 to SceneCount, because 0 would address the current settings.
    const auto sceneStores = Subs(SceneCount, [](int s) { return Write{WriteKind::SceneStore, static_cast<Integer>(s + 1), 0}; });
    // One filter read covers the whole table and also marks which scenes are stored; the names
    // then follow scene by scene.
    std::vector<Read> sceneReads{{ReadKind::SceneFilters, 0}};
    for (const Read& r : ReadsOf(ReadKind::SceneName, SceneCount))
        sceneReads.push_back(r);
    // The cases run in this order against one simulator that keeps what it was sent. A new case
    // belongs before the mutes, whose effect on the device would show up in later replies.
    return {
        {"input channels", 100, false, WritesOf(WriteKind::InputChannel, LINE4A + 1), ReadsOf(ReadKind::InputChannel, LINE4A + 1),
         [](const ParameterImage& sent, ParameterImage& image, DeviceShadowRecords& shadow) {
             image.InputBlock.Channel = sent.InputBlock.Channel;
             // Copied after the channels are in place, because the shadow must equal the finished
             // block.
             shadow.InputBlock = image.InputBlock;
         }},
        {"automix switch", 100, false, {{WriteKind::AutoMixSwitch, 0, 0}}, {{ReadKind::AutoMixSwitch, 0}},
         [](const ParameterImage& sent, ParameterImage& image, DeviceShadowRecords&) { image.AmxRecord = sent.AmxRecord; }},
        {"routing rows", 100, false, WritesOf(WriteKind::RoutingRow, RoutingRowCount), ReadsOf(ReadKind::RoutingRow, RoutingRowCount),
         [](const ParameterImage& sent, ParameterImage& image, DeviceShadowRecords& shadow) {
             image.RoutingMatrix = shadow.RoutingMatrix = sent.RoutingMatrix;
         }},
        {"output channels", 100, false, WritesOf(WriteKind::OutputChannel, OutputChannelCount), ReadsOf(ReadKind::OutputChannel, OutputChannelCount),
         [](const ParameterImage& sent, ParameterImage& image, DeviceShadowRecords& shadow) {
             // Only the channels are carried. DelayUnit, which DeviceImage sets, is in no carry at
             // all, so the reads have to leave it as Background has it.
             image.OutputBlock.Channel = sent.OutputBlock.Channel;
             shadow.OutputBlock = image.OutputBlock;
         }},
        {"speaker outputs", 100, false, {{WriteKind::Speakers, 0, 0}}, {{ReadKind::Speakers, 0}},
         [](const ParameterImage& sent, ParameterImage& image, DeviceShadowRecords& shadow) {
             image.OutputBlock.SpeakerMode = sent.OutputBlock.SpeakerMode;
             image.OutputBlock.Speaker = sent.OutputBlock.Speaker;
             shadow.OutputBlock = image.OutputBlock;
         }},
        {"control ports", 100, false, {{WriteKind::RemotePorts, 0, 0}}, {{ReadKind::RemotePorts, 0}},
         [](const ParameterImage& sent, ParameterImage& image, DeviceShadowRecords& shadow) {
             image.RemoteSetup.InPort = sent.RemoteSetup.InPort;
             image.RemoteSetup.OutPort = sent.RemoteSetup.OutPort;
             shadow.RemoteSetup = image.RemoteSetup;
         }},
        {"machine control and projector", 100, false, {{WriteKind::MachineProjector, 0, 0}}, {{ReadKind::MachinePorts, 0}},
         [](const ParameterImage& sent, ParameterImage& image, DeviceShadowRecords& shadow) {
             // A single reply brings both the machine ports and the projector set-up, just as a
             // single command wrote them.
             image.RemoteSetup.Machine = sent.RemoteSetup.Machine;
             image.RemoteSetup.Projector = sent.RemoteSetup.Projector;
             image.RemoteSetup.SioSpare = sent.RemoteSetup.SioSpare;
             shadow.RemoteSetup = image.RemoteSetup;
             shadow.ProjectorCodeKnown = true; // the device reported its own
         }},
        {"fader groups", 100, false, WritesOf(WriteKind::FaderGroup, FaderGroupCount), ReadsOf(ReadKind::FaderGroup, FaderGroupCount),
         [](const ParameterImage& sent, ParameterImage& image, DeviceShadowRecords& shadow) {
             image.GroupTable = shadow.GroupTable = sent.GroupTable;
         }},
        {"information text", 100, false, {{WriteKind::InfoText, 0, 0}}, {{ReadKind::InfoText, 0}},
         [](const ParameterImage& sent, ParameterImage& image, DeviceShadowRecords& shadow) {
             image.SceneHeader.InfoText = shadow.SceneHeader.InfoText = sent.SceneHeader.InfoText;
             // The power-on setting travels with the information text, so it is expected from the
             // same read.
             image.SceneHeader.PowerOnSetting = shadow.SceneHeader.PowerOnSetting = sent.SceneHeader.PowerOnSetting;
         }},
        {"scene table", 100, false, sceneStores, sceneReads,
         [](const ParameterImage& sent, ParameterImage& image, DeviceShadowRecords&) {
             image.SceneHeader.SceneTable = sent.SceneHeader.SceneTable;
             image.SceneEmpty = sent.SceneEmpty;
             // The filters are held twice in the image: in the scene table and in each scene's
             // memory. Memory 0 is not a scene, hence the s + 1. The shadow is expected to stay
             // empty for this case.
             for (std::size_t s = 0; s < SceneCount; ++s)
                 image.SceneMemory[s + 1].SceneRecord.RecallFilter = sent.SceneHeader.SceneTable[s].RecallFilter;
         }},
        {"scene-recall keys", 100, false, {{WriteKind::RecallAssign, 0, 0}}, {{ReadKind::SceneRecall, 0}},
         [](const ParameterImage& sent, ParameterImage& image, DeviceShadowRecords& shadow) {
             image.SceneHeader.SceneRecall = shadow.SceneHeader.SceneRecall = sent.SceneHeader.SceneRecall;
         }},
        {"user-defined projector format", 110, false, {{WriteKind::UserFormat, 0, 0}}, {{ReadKind::ProjectorFormat, 0}},
         [](const ParameterImage& sent, ParameterImage& image, DeviceShadowRecords& shadow) {
             image.defPJ_Format = shadow.defPJ_Format = sent.defPJ_Format;
         }},
        {"user-defined projector commands", 110, false, WritesOf(WriteKind::UserCommand, UserCommandCount), ReadsOf(ReadKind::UserCommand, UserCommandCount),
         [](const ParameterImage& sent, ParameterImage& image, DeviceShadowRecords& shadow) {
             image.UserCommands = shadow.UserCommands = sent.UserCommands;
         }},
        {"automix parameters", 120, false, {{WriteKind::AutoMixParams, 0, 0}}, {{ReadKind::AutoMixParams, 0}},
         [](const ParameterImage& sent, ParameterImage& image, DeviceShadowRecords& shadow) {
             image.AutoMixData = shadow.AutoMixData = sent.AutoMixData;
         }},
        // Last: the input channel replies report the device's mutes too.
        {"mutes and LINE 4 selection", 100, true, {{WriteKind::AllMutes, 0, 0}}, {{ReadKind::Mutes, 0}},
         [](const ParameterImage& sent, ParameterImage& image, DeviceShadowRecords&) {
             for (std::size_t ch = 0; ch <= LINE4A; ++ch)
                 image.InputBlock.Channel[ch].Switch[SwMuting] = sent.InputBlock.Channel[ch].Switch[SwMuting];
             for (std::size_t ch = 0; ch < OutputChannelCount; ++ch)
                 image.OutputBlock.Channel[ch].Switch[SwOutMuting] = sent.OutputBlock.Channel[ch].Switch[SwOutMuting];
             for (std::size_t s = 0; s < 2; ++s)
                 image.OutputBlock.Speaker[s].Muting = sent.OutputBlock.Speaker[s].Muting;
             for (std::size_t g = 0; g < FaderGroupCount; ++g)
                 image.GroupTable[g].Muting = sent.GroupTable[g].Muting;
             image.InputBlock.Line4Select = sent.InputBlock.Line4Select;
         }},
    };
}

struct Generation {
    const char* version;
    int hundredths;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Generation. Failures then name the version instead of dumping bytes.
void PrintTo(const Generation& g, std::ostream* os) { *os << g.version; }

struct Protocol : ReadProtocol {
    using ReadProtocol::ReadProtocol;
    // Empty on purpose in these tests, which judge a write by the outcome of the wait in Send.
    void WriteJudgment() override {}
};

// Each test has its own simulator, image and link. Send and Fetch carry out one exchange and stop
// at the first failure, but a fatal failure ends just the helper, so tests wrap the calls in
// ASSERT_NO_FATAL_FAILURE.
class DeviceRoundTrip : public ::testing::TestWithParam<Generation> {
protected:
    void SetUp() override
    {
        // The equipment tables are filled before the first exchange, because the protocol was
        // constructed on them.
        SetProjectorTable(tables.ProjectorTable);
        InitMachineTypeTable(tables.MachineTypeTable);
        sim = std::make_unique<DeviceSimulator>(QStringList{"--version", GetParam().version});
        ASSERT_TRUE(sim->isRunning());
        // Protocol and link need each other: the link is constructed with the protocol, so the
        // protocol can be given the link only now.
        protocol.Attach(link);
        offLine.Link = &link;
        offLine.Image = &store.Image;
        AttachLink(link, *sim);
        link.InitLink();
        ASSERT_TRUE(isTrue(store.Image.SystemStatus.PortOpenFlag));
        // Set by hand because no connection sequence runs here; the tests talk to the link
        // directly.
        store.Image.SystemStatus.OnLineFlag = True;
        watchdog.Arm(link, 60000);
    }

    bool Supports(int minFirmware) const { return GetParam().hundredths >= minFirmware; }

    void Send(const QByteArray& command)
    {
        // Catches a kind, selector and sub for which no command was built, before the link is
        // involved.
        ASSERT_FALSE(command.isEmpty());
        ASSERT_TRUE(link.PlaceCommand(Bytes(command), ReadKind::WriteAck, 0, 1));
        link.SendCommand();
        // The first four bytes, such as CIM1, name the command in the failure text without its
        // data.
        ASSERT_EQ(link.WaitForReply(), ExchangeOutcome::Answered) << command.left(4).constData();
    }
    void Fetch(int kind, int sub)
    {
        ASSERT_TRUE(PlaceReadCommand(link, kind, sub)) << "kind " << kind << " sub " << sub;
        link.SendCommand();
        ASSERT_EQ(link.WaitForReply(), ExchangeOutcome::Answered) << "kind " << kind << " sub " << sub;
    }
    // Back to what the image held before the device was read; the link's own
    // fields of the system record stay.
    void ForgetTheDevice()
    {
        // Saved because the next assignment replaces the whole image, and with it the port and
        // on-line flags the open link depends on. The image is assigned in place, so pointers to
        // it stay valid.
        const SystemStatus system = store.Image.SystemStatus;
        store.Image = Background();
        store.Image.SystemStatus = system;
        store.DeviceShadow = {};
        state = {};
        // Has to follow the reset above, which would otherwise overwrite it.
        state.StartupPending = False;
    }

    std::unique_ptr<DeviceSimulator> sim;
    ImageStore store;
    EquipmentTables tables;
    ReplyState state;
    QtSerialPort port;
    CommLog log;
    RecordingEvents events;
    RecordingOffLine offLine;
    Protocol protocol{store, tables, state};
    // Must be declared after store, port, log, events, offLine and protocol: members are
    // constructed in order of declaration and destroyed in reverse, so the link goes before the
    // objects it was given.
    LinkController link{store.Image, port, log, events, offLine, protocol};
    LinkWatchdog watchdog;
};

TEST_P(DeviceRoundTrip, EveryReadKindBringsBackWhatWasWritten)
{
    const ParameterImage plain = DeviceImage();
    const ParameterImage muted = MutedDeviceImage();
    for (const RoundTripCase& c : RoundTripCases()) {
        // Firmware 1.00 skips the two user-defined projector cases and the automix parameters,
        // 1.10 just the latter; 1.20 and 1.30 run the full list.
        if (!Supports(c.minFirmware))
            continue;
        // The cases share one test body, so this is what tells in a failure which of them was
        // running.
        SCOPED_TRACE(c.what);
        const ParameterImage& sent = c.muted ? muted : plain;
        for (const Write& w : c.writes)
            ASSERT_NO_FATAL_FAILURE(Send(SetWriteCommand(sent, w.kind, w.selector, w.sub)));
        // Drops what the previous case read back, so the comparison shows the effect of this
        // case's replies alone.
        ForgetTheDevice();
        for (const Read& r : c.reads)
            ASSERT_NO_FATAL_FAILURE(Fetch(r.kind, r.sub));

        ParameterImage expected = Background();
        // Taken from the actual image, which removes the system record from the comparison: the
        // link changes it by itself during the exchanges.
        expected.SystemStatus = store.Image.SystemStatus;
        DeviceShadowRecords expectedShadow;
        c.carry(sent, expected, expectedShadow);
        EXPECT_TRUE(store.Image == expected) << "the image differs from what was written";
        EXPECT_TRUE(store.DeviceShadow == expectedShadow) << "the shadow differs from what the device holds";
    }
}

TEST_P(DeviceRoundTrip, SceneFiltersMarkStoredScenes)
{
    const ParameterImage sent = DeviceImage();
    for (Integer s = 1; s <= SceneCount; ++s)
        ASSERT_NO_FATAL_FAILURE(Send(SetWriteCommand(sent, WriteKind::SceneStore, s, 0)));
    ForgetTheDevice();
    ASSERT_NO_FATAL_FAILURE(Fetch(ReadKind::SceneFilters, 0));
    // Index s stands for scene s + 1, so scene 4, which DeviceImage leaves empty, must come back
    // as not stored.
    for (std::size_t s = 0; s < SceneCount; ++s)
        EXPECT_EQ(state.SceneStored[s], toBoolean(!isTrue(sent.SceneEmpty[s]))) << "scene " << s + 1;
}

TEST_P(DeviceRoundTrip, DeviceReportsItsVersionAndLimits)
{
    // A marker in the last byte: the version reply must fill the text before it and leave this
    // byte as it was.
    state.DeviceVersion[7] = 'x';
    ASSERT_NO_FATAL_FAILURE(Fetch(ReadKind::Version, 0));
    NameText version = Text<8>(GetParam().version);
    version[7] = 'x';
    EXPECT_EQ(state.DeviceVersion, version);
    EXPECT_EQ(state.FaderResetPending, '0');
    if (Supports(110)) {
        ASSERT_NO_FATAL_FAILURE(Fetch(ReadKind::ProjectorFormat, 0));
        // The projector format reply also reports the highest protocol code, as a character and
        // not a number: '6' for 1.10 and '9' from 1.20 on.
        EXPECT_EQ(state.MaxProtocolCode, Supports(120) ? '9' : '6');
    }
    if (Supports(130)) {
        ASSERT_NO_FATAL_FAILURE(Fetch(ReadKind::MachineTypeLimit, 0));
        EXPECT_EQ(state.MachineTypeLimit, 11);
    }
}

TEST_P(DeviceRoundTrip, StatusReportsWhatTheDeviceWasToldToDo)
{
    ParameterImage sent = DeviceImage();
    // The flags are set in the image first, because the commands below are built from it.
    sent.SystemStatus.FaderMode = 1;
    sent.SystemStatus.PanelLockFlag = True;
    sent.GroupTable[3].Muting[0] = True;
    sent.InputBlock.Channel[MIC3].Switch[SwMuting] = True;
    ASSERT_NO_FATAL_FAILURE(Send(SetWriteCommand(sent, WriteKind::Lock, 0, 0)));
    // The sub counts one higher than the image: 3 sent here is read back below as Line4Select 2.
    ASSERT_NO_FATAL_FAILURE(Send(SetWriteCommand(sent, WriteKind::Line4Select, 0, 3)));
    ASSERT_NO_FATAL_FAILURE(Send(SetWriteCommand(sent, WriteKind::SceneRecall, 7, 0)));
    ASSERT_NO_FATAL_FAILURE(Send(SetWriteCommand(sent, WriteKind::OutputOn, 0, 4)));
    // Mute subs from 16 on address the fader groups, so 16 + 3 is GroupTable[3]; the next command
    // uses a plain channel number for an input.
    ASSERT_NO_FATAL_FAILURE(Send(SetWriteCommand(sent, WriteKind::Mute, 0, 16 + 3)));
    ASSERT_NO_FATAL_FAILURE(Send(SetWriteCommand(sent, WriteKind::Mute, 0, MIC3)));
    ForgetTheDevice();
    ASSERT_NO_FATAL_FAILURE(Fetch(ReadKind::Status, 0));

    const ParameterImage& got = store.Image;
    EXPECT_EQ(got.SystemStatus.FaderMode, 1);
    EXPECT_EQ(got.SystemStatus.PanelLockFlag, True);
    EXPECT_EQ(got.InputBlock.Line4Select, 2);
    EXPECT_EQ(got.SystemStatus.SceneNo, 7);
    EXPECT_EQ(got.RemoteSetup.OutPort[4].OnOff, True);
    // The neighbouring port was not switched, so an answer decoded one place off is caught.
    EXPECT_EQ(got.RemoteSetup.OutPort[3].OnOff, False);
    EXPECT_EQ(got.GroupTable[3].Muting[0], True);
    EXPECT_EQ(store.DeviceShadow.InputBlock.Channel[MIC3].Switch[SwMuting], True);
    EXPECT_EQ(got.InputBlock.Channel[MIC3].Switch[SwMuting], False); // taken over by the screen refresh
}

INSTANTIATE_TEST_SUITE_P(Firmware, DeviceRoundTrip,
                         ::testing::Values(Generation{"1.00", 100}, Generation{"1.10", 110},
                                           Generation{"1.20", 120}, Generation{"1.30", 130}),
                         [](const ::testing::TestParamInfo<Generation>& info) {
                             // Test names may not contain a dot, so the number in hundredths is
                             // used: 1.30 becomes v130.
                             return "v" + std::to_string(info.param.hundredths);
                         });

} // namespace
} // namespace kdm::test
