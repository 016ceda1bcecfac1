// The device simulator's scene recall, by the recall command or on its panel
// (a control request): the recalled scene's stored blocks become the current
// settings, as far as the scene's recall filter allows.

#include "devicesim/command_catalogue.h"
#include "devicesim/control_channel.h"
#include "devicesim/device.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace kdm::devicesim {
namespace {

constexpr char Scene = '4';

QByteArray readData(Device& device, const QByteArray& frame)
{
    const Answer a = device.answer(frame);
    EXPECT_TRUE(a.accepted()) << frame.constData();
    return a.data();
}

// The blocks a scene memory holds: those of every write with a memory selector.
QByteArrayList sceneStems()
{
    QByteArrayList stems;
    for (const CommandSpec& c : commandCatalogue())
        if (!c.isRead() && c.keepsBlock && c.selector == SelectorKind::Memory)
            stems.append(c.stem());
    return stems;
}

// "IM1 39": byte 39 of the current settings' IM1 block.
using Positions = std::set<std::string>;

Positions positions(const char* stems, int first, int last)
{
    Positions out;
    for (const QByteArray& stem : QByteArray(stems).split(' '))
        for (int i = first; i <= last; ++i)
            out.insert(stem.toStdString() + ' ' + std::to_string(i));
    return out;
}

Positions operator+(Positions a, const Positions& b)
{
    a.insert(b.begin(), b.end());
    return a;
}

const char* const Microphones = "IM1 IM2 IM3 IM4 IM5 IM6";
const char* const Groups = "GFA GFB GF1 GF2 GF3 GF4 GF5 GF6";

struct RecallCase {
    const char* name;
    QByteArray filter; // the two filter bytes of the scene store
    bool everything;   // every byte of every block of the scene
    Positions loaded;  // otherwise these bytes only
};

void PrintTo(const RecallCase& c, std::ostream* os) { *os << c.name; }

class DeviceSimulatorSceneRecall : public ::testing::TestWithParam<RecallCase> {
protected:
    // Scene 4 differs from the current settings in every byte, stored with the row's filter.
    void StoreSceneFour(Device& device)
    {
        for (const QByteArray& stem : sceneStems()) {
            QByteArray stored = device.store().block(stem, '0');
            for (char& byte : stored)
                byte = char(byte ^ 0x10);
            ASSERT_TRUE(device.store().setBlock(stem, Scene, stored)) << stem.constData();
        }
        ASSERT_EQ(device.answer("CSTR4SCENE 4 " + GetParam().filter).bytes, "A\r");
    }
};

TEST_P(DeviceSimulatorSceneRecall, LoadsTheFilteredGroupsIntoTheCurrentSettings)
{
    Device device;
    StoreSceneFour(device);
    const auto before = device.store().blocks();

    ASSERT_EQ(device.answer("CRCL4").bytes, "A\r");

    Positions changed;
    for (const auto& [key, data] : device.store().blocks()) {
        if (key.second != '0' || key.first == "AST")
            continue;
        const QByteArray& old = before.at(key);
        ASSERT_EQ(data.size(), old.size());
        for (int i = 0; i < data.size(); ++i) {
            if (data[i] == old[i])
                continue;
            changed.insert(key.first.toStdString() + ' ' + std::to_string(i));
            EXPECT_EQ(data[i], device.store().block(key.first, Scene)[i]) << key.first.constData() << ' ' << i;
        }
    }
    Positions expected = GetParam().loaded;
    if (GetParam().everything)
        for (const QByteArray& stem : sceneStems())
            expected = expected + positions(stem.constData(), 0, int(before.at({stem, '0'}).size()) - 1);
    EXPECT_EQ(changed, expected);
    EXPECT_EQ(readData(device, "RAST")[71], Scene);
}

// The control request recalls as the device's panel does: what the recall
// command leaves, the status reporting the scene.
TEST_P(DeviceSimulatorSceneRecall, ThePanelsRecallLeavesWhatTheCommandLeaves)
{
    Device byCommand;
    Device byPanel;
    StoreSceneFour(byCommand);
    StoreSceneFour(byPanel);
    FaultPlan faults({});
    ASSERT_EQ(byCommand.answer("CRCL4").bytes, "A\r");
    EXPECT_EQ(runControlLine(byPanel, faults, "recall 4").text, "ok\n");
    EXPECT_EQ(byPanel.store().blocks(), byCommand.store().blocks());
    EXPECT_EQ(readData(byPanel, "RAST")[71], Scene);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, DeviceSimulatorSceneRecall,
    ::testing::Values(
        RecallCase{"AllFunctions", "__", true, {}},
        RecallCase{"NoGroup", "@@", false, {}},
        RecallCase{"NoGroupMarkedEmpty", "`@", false, {}},
        RecallCase{"InputFaders", "D@", false,
                   positions(Microphones, 39, 39) + positions("IL3", 17, 17) + positions("IL4", 62, 62)},
        RecallCase{"OutputFaders", "@D", false,
                   positions("OL1 OL2", 45, 45) + positions("OL3 OL4 OL5 OL6 OL7 OL8", 24, 24)},
        RecallCase{"InputFunctionsAndGroupFaders", "AP", false,
                   positions(Microphones, 0, 38) + positions("IL3", 0, 16) + positions("IL4", 0, 61)
                       + positions(Groups, 0, 11)},
        RecallCase{"OutputFunctions", "@A", false,
                   positions("OL1 OL2", 0, 44) + positions("OL3 OL4 OL5 OL6 OL7 OL8", 0, 23)
                       + positions("OR1 OR2", 0, 8) + positions("OSP", 0, 20)},
        RecallCase{"RoutingAndAvSelector", "X@", false,
                   positions("RL1 RL2 RL3 RL4 RL5 RL6 RL7 RL8 RR1 RR2", 0, 18) + positions("MTS", 6, 6)},
        RecallCase{"EveryMuting", "BJ", false, positions("MTS", 0, 5)},
        RecallCase{"OutputMutings", "@B", false, positions("MTS", 2, 3)}),
    [](const ::testing::TestParamInfo<RecallCase>& info) { return std::string(info.param.name); });

TEST(DeviceSimulatorSceneRecallRequest, NamesAScene)
{
    Device device;
    FaultPlan faults({});
    const auto before = device.store().blocks();
    for (const char* line : {"recall", "recall 0", "recall 21", "recall D", "recall 4 5", "recall -3", "recall 4 before",
                             "recall 4 beside CIM1", "recall 0 after CIM1"})
        EXPECT_TRUE(runControlLine(device, faults, line).text.startsWith("error:")) << line;
    EXPECT_EQ(device.store().blocks(), before);
    EXPECT_EQ(runControlLine(device, faults, "recall 20").text, "ok\n");
    EXPECT_EQ(readData(device, "RAST")[71], 'D');
}

// The panel's recall asked for at a command: the device recalls the scene
// as it takes the next command that begins so, just before carrying it out
// or just after; a command refused or unanswered is not taken, and others
// pass. The fader byte of MIC 1 shows which came last.
struct RecallAtCase {
    const char* name;
    std::vector<QByteArray> requests;
    // The frames sent, each with whether the scene has been recalled once it is answered.
    std::vector<std::pair<QByteArray, bool>> frames;
    char fader; // MIC 1's fader in the current settings at the end
};

void PrintTo(const RecallAtCase& c, std::ostream* os) { *os << c.name; }

constexpr char SentFader = 'F';
constexpr char SceneFader = '9';

class DeviceSimulatorRecallAt : public ::testing::TestWithParam<RecallAtCase> {};

TEST_P(DeviceSimulatorRecallAt, RecallsAsTheDeviceTakesTheCommand)
{
    Device device;
    QByteArray stored = readData(device, "RIM10");
    stored[39] = SceneFader;
    ASSERT_EQ(device.answer("CIM14" + stored).bytes, "A\r");
    ASSERT_EQ(device.answer("CSTR4SCENE 4 __").bytes, "A\r");
    QByteArray sent = readData(device, "RIM10");
    sent[39] = SentFader;
    sent[9] = char(sent[9] & ~0x08); // the mute bit, which the write never carries

    FaultPlan faults({});
    for (const QByteArray& request : GetParam().requests)
        ASSERT_EQ(runControlLine(device, faults, request).text, "ok\n") << request.constData();
    for (const auto& [frame, recalled] : GetParam().frames) {
        faults.respond(device, frame == "CIM10" ? frame + sent : frame);
        EXPECT_EQ(readData(device, "RAST")[71] == Scene, recalled) << frame.constData();
    }
    EXPECT_EQ(readData(device, "RIM10")[39], GetParam().fader);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, DeviceSimulatorRecallAt,
    ::testing::Values(
        RecallAtCase{"BeforeTheCommand", {"recall 4 before CIM1"}, {{"RAST", false}, {"CIM10", true}}, SentFader},
        RecallAtCase{"AfterTheCommand", {"recall 4 after CIM1"}, {{"CIM10", true}}, SceneFader},
        RecallAtCase{"NotAtARefusedCommand", {"refuse 1", "recall 4 before CIM1"},
                     {{"CIM10", false}, {"CIM10", true}}, SentFader},
        RecallAtCase{"NotAtAnUnansweredCommand", {"ignore 1", "recall 4 after CIM1"},
                     {{"CIM10", false}, {"CIM10", true}}, SceneFader},
        RecallAtCase{"OnceOnly", {"recall 4 after CIM1"}, {{"CIM10", true}, {"CIM10", true}}, SentFader}),
    [](const ::testing::TestParamInfo<RecallAtCase>& info) { return std::string(info.param.name); });

// As the editor stores a scene and recalls it later: the status and the reads
// report the scene's mutes and settings, not those of before the recall.
TEST(DeviceSimulatorSceneRecallReports, StatusAndReadsShowTheRecalledScene)
{
    Device device;
    const QByteArray channel = readData(device, "RIM10");
    QByteArray stored = channel;
    stored[39] = 'F'; // the fader
    ASSERT_EQ(device.answer("CIM14" + stored).bytes, "A\r");
    ASSERT_EQ(device.answer("CMTS4A@@@@@0").bytes, "A\r"); // MIC 1 muted
    ASSERT_EQ(device.answer("CSTR4SCENE 4 __").bytes, "A\r");
    ASSERT_EQ(readData(device, "RAST")[64], '@');

    ASSERT_EQ(device.answer("CRCL4").bytes, "A\r");
    const QByteArray status = readData(device, "RAST");
    EXPECT_EQ(status[64], 'A');
    EXPECT_EQ(status[71], '4');
    EXPECT_EQ(readData(device, "RMTS0"), "A@@@@@0");
    const QByteArray recalled = readData(device, "RIM10");
    EXPECT_EQ(recalled[39], 'F');
    EXPECT_EQ(recalled[9] & 0x08, 0x08); // the channel reports its mute
    EXPECT_EQ(recalled, readData(device, "RIM14"));
}

} // namespace
} // namespace kdm::devicesim
