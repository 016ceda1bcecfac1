// What a device's reply brings, the program's own files take back: every reply
// kind, its bytes at the lowest and at the highest its check admits (within
// its kind's own rules), decoded into the factory settings and kept as the
// current settings and as a scene, is saved and opened again, and comes back
// byte for byte.

#include "app/parameter_file.h"
#include "link/read_commands.h"
#include "link/reply_decoder.h"
#include "model/default_image.h"
#include "model/reply_check.h"
#include "model/scene_sections.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace kdm {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Chooses which row of bounds in the check table a reply is built from.
enum class Edge { Lowest, Highest };

// One reply kind with the sub-numbers FirstSub to LastSub, both included, that share one check
// record. A kind whose sub-numbers have different records appears as several cases.
struct ReplyKindCase {
    const char* Name;
    int Kind;
    int FirstSub;
    int LastSub;
    std::optional<CheckRecordNumber> Record; // none: no check guards the reply
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// raw bytes.
void PrintTo(const ReplyKindCase& c, std::ostream* os) { *os << c.Name; }

// The highest sub-parameter of each control-input and control-output function.
constexpr std::array<std::uint8_t, 10> InputSubLast{'0', '6', 'G', 'G', 'G', 'G', 'C', '9', '9', '0'};
// The position in either table is the function's number: output function '2' has its highest
// sub-parameter, 'A', at index 2. A function added in the middle would shift all that follow.
constexpr std::array<std::uint8_t, 6> OutputSubLast{'0', '6', 'A', 'A', 'C', '1'};

// The highest bytes the check admits, lowered where the kind's own rule
// refuses them: every port function with its highest parameter, and machine
// connections of 4 in their low three bits.
void KeepToTheRules(int kind, Bytes& data)
{
    // Two bytes for a port, function first and parameter second: 12 inputs fill bytes 0 to 23 and
    // 10 outputs bytes 24 to 43. The functions are dealt out in turn and start over when they run
    // out, so input ports 10 and 11 get '0' and '1' again, and output ports 6 to 9 get '0' to '3'.
    if (kind == ReadKind::RemotePorts) {
        for (std::size_t p = 0; p < 12; ++p) {
            data[2 * p] = static_cast<std::uint8_t>('0' + p % InputSubLast.size());
            data[2 * p + 1] = InputSubLast[p % InputSubLast.size()];
        }
        for (std::size_t p = 0; p < 10; ++p) {
            data[24 + 2 * p] = static_cast<std::uint8_t>('0' + p % OutputSubLast.size());
            data[25 + 2 * p] = OutputSubLast[p % OutputSubLast.size()];
        }
    }
    // Changes the second byte of seven pairs, at offsets 1, 3 and so on to 13. 0xFC is 11111 100
    // in binary: the upper five bits stay at their highest while the low three hold 4. The other
    // bytes keep the table's maximum.
    if (kind == ReadKind::MachinePorts) {
        for (std::size_t m = 0; m < 7; ++m)
            data[2 * m + 1] = 0xFC;
    }
}

Bytes ReplyAt(const ReplyKindCase& c, Edge edge)
{
    // With no record there are no bounds to copy, so the full range of a byte, 0 and 255, serves
    // as the edges of a four-byte reply.
    if (!c.Record)
        return Bytes(4, edge == Edge::Lowest ? 0 : 255);
    const ReplyCheckRecord& record = ReplyCheckTable[*c.Record];
    const auto& bounds = edge == Edge::Lowest ? record.Min : record.Max;
    // Only the first Length bounds belong to the reply, so a row must hold at least that many
    // entries.
    Bytes data(bounds.begin(), bounds.begin() + record.Length);
    if (edge == Edge::Highest)
        KeepToTheRules(c.Kind, data);
    return data;
}

class ReplyFileRoundTrip : public ::testing::TestWithParam<ReplyKindCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The tables are filled before any reply is stored or file opened, as both steps are
        // handed this same set.
        SetProjectorTable(tables.ProjectorTable);
        InitMachineTypeTable(tables.MachineTypeTable);
    }

    // The file the image saves to, opened again: the bytes it then saves.
    QByteArray SavedAndOpened(ParameterImage& image)
    {
        // One test comes here four times with the same path; opening with WriteOnly truncates the
        // file, so no bytes of a longer earlier one remain.
        const QString path = dir.filePath(QStringLiteral("device.q4t"));
        const QByteArray saved = SerializeParameterFile(image);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(saved), saved.size());
        // Closing flushes the buffered bytes, which the loader needs on disk when it opens the
        // path itself.
        file.close();
        // A new store, so that whatever is compared below can have come only from the file.
        ImageStore opened;
        const auto error = LoadParameterFile(opened, CodeTables{tables, "1.30"}, false, path);
        EXPECT_FALSE(error) << error->text().toStdString();
        // Compared in memory as well as by bytes: a value the file does not carry would leave both
        // savings equal and show up only here.
        EXPECT_EQ(opened.Image.SceneMemory, image.SceneMemory);
        EXPECT_EQ(opened.Image.RemoteSetup, image.RemoteSetup);
        EXPECT_EQ(opened.Image.SceneHeader, image.SceneHeader);
        return SerializeParameterFile(opened.Image);
    }

    QTemporaryDir dir;
    EquipmentTables tables;
};

// Runs four rounds for a reply kind, both edges with both modes of the two channels. Each round
// builds its store anew, so nothing decoded in one can hide a loss in the next.
TEST_P(ReplyFileRoundTrip, EachEdgeTheCheckAdmitsIsSavedAndOpenedAgain)
{
    const ReplyKindCase& c = GetParam();
    for (const Edge edge : {Edge::Lowest, Edge::Highest}) {
        for (const bool lineUse : {false, true}) {
            SCOPED_TRACE(edge == Edge::Lowest ? "lowest" : "highest");
            SCOPED_TRACE(lineUse ? "MIC 5 and 6 in line use" : "MIC 5 and 6 as microphones");
            ImageStore store;
            store.Image = DefaultImage();
            InitShadowFromImage(store.Image, store.DeviceShadow);
            for (const int ch : {MIC5, MIC6})
                store.Image.InputBlock.Channel[static_cast<std::size_t>(ch)].State[LineMode] = toBoolean(lineUse);
            ReplyState state;
            // Eight characters padded with blanks, the same 1.30 that the loader is given when the
            // file is opened.
            state.DeviceVersion = {'1', '.', '3', '0', ' ', ' ', ' ', ' '};
            LinkState link;
            ReplyTargets to{store, tables, state, link, {}, {}};

            const Bytes reply = ReplyAt(c, edge);
            for (int sub = c.FirstSub; sub <= c.LastSub; ++sub) {
                // Asserted rather than expected: after a refused or unstored reply, the file
                // comparison would say nothing about this kind.
                ASSERT_EQ(CheckReply(c.Kind, sub, reply), ReplyVerdict::Valid) << "sub " << sub;
                ASSERT_TRUE(StoreReply(c.Kind, sub, reply, to)) << "sub " << sub;
            }
            // Kept as Save keeps the current settings, and as a scene read keeps a scene.
            ParameterImage image = store.Image;
            // Slot 0 takes the sections as the current settings and slot 1 as a scene, so the
            // decoded values reach the file in both places.
            for (int section = SectionInputFunction; section <= SectionAutoMix; ++section) {
                StoreSceneSection(image, section, 0);
                StoreSceneSection(image, section, 1);
            }
            // Taken first because SavedAndOpened gets the image by a reference through which it
            // could be changed.
            const QByteArray saved = SerializeParameterFile(image);
            EXPECT_EQ(SavedAndOpened(image), saved);
        }
    }
}

// Kinds are split where the record changes: output channels 0 and 1, 2 to 7, and 8 and 9 are three
// cases. The names become part of the test names, so they must be unique and hold no blanks or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    EveryReplyKind, ReplyFileRoundTrip,
    ::testing::Values(ReplyKindCase{"Status", ReadKind::Status, 0, 0, RecStatus},
                      ReplyKindCase{"MicInputs", ReadKind::InputChannel, MIC1, MIC6, RecInputMic},
                      ReplyKindCase{"Line3", ReadKind::InputChannel, LINE3, LINE3, RecInputLine3},
                      ReplyKindCase{"Line4", ReadKind::InputChannel, LINE4A, LINE4A, RecInputLine4},
                      ReplyKindCase{"AutomixSwitch", ReadKind::AutoMixSwitch, 0, 0, RecAutoMixSwitch},
                      ReplyKindCase{"RoutingRows", ReadKind::RoutingRow, 0, 9, RecRoutingRow},
                      ReplyKindCase{"Outputs1And2", ReadKind::OutputChannel, 0, 1, RecOutputWide},
                      ReplyKindCase{"Outputs3To8", ReadKind::OutputChannel, 2, 7, RecOutputNarrow},
                      ReplyKindCase{"Recouts", ReadKind::OutputChannel, 8, 9, RecOutputRef},
                      ReplyKindCase{"SpeakerOutputs", ReadKind::Speakers, 0, 0, RecSpeaker},
                      ReplyKindCase{"ControlPorts", ReadKind::RemotePorts, 0, 0, RecRemotePorts},
                      ReplyKindCase{"MachineAndProjector", ReadKind::MachinePorts, 0, 0, RecMachinePorts},
                      ReplyKindCase{"FaderGroups", ReadKind::FaderGroup, 0, 7, RecFaderGroup},
                      ReplyKindCase{"InfoText", ReadKind::InfoText, 0, 0, RecInfoText},
                      ReplyKindCase{"SceneFilters", ReadKind::SceneFilters, 0, 0, RecSceneTitles},
                      ReplyKindCase{"SceneNames", ReadKind::SceneName, 0, SceneCount - 1, RecSceneInfo},
                      ReplyKindCase{"SceneRecallKeys", ReadKind::SceneRecall, 0, 0, std::nullopt},
                      ReplyKindCase{"Mutes", ReadKind::Mutes, 0, 0, RecMutes},
                      ReplyKindCase{"ProjectorFormat", ReadKind::ProjectorFormat, 0, 0, RecProjectorFormat},
                      ReplyKindCase{"ProjectorCommands", ReadKind::UserCommand, 0, 11, RecUserCommand},
                      ReplyKindCase{"AutomixParameters", ReadKind::AutoMixParams, 0, 0, RecAutoMixParams}),
    [](const ::testing::TestParamInfo<ReplyKindCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
