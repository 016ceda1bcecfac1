// After a recall on the device, the link reads back each record of the
// current settings written since the last status reply it applied, in the
// slot of its status poll. Every such read must be one the device answers
// and the link takes, or the poll would read that record for ever and the
// status never again.

#include "link/bulk_fixture.h"
#include "link/write_commands.h"

#include <gtest/gtest.h>

namespace kdm {
namespace {

struct WrittenRecords {
    const char* Name;
    Integer Kind;
    Integer Selector;
    Integer HighestSub;
    bool ReadBack; // a recall touches these records
};

void PrintTo(const WrittenRecords& row, std::ostream* os) { *os << row.Name; }

const WrittenRecords Written[] = {
    {"InputChannels", WriteKind::InputChannel, 0, LINE4F, true},
    {"RoutingRows", WriteKind::RoutingRow, 0, RoutingRowCount - 1, true},
    {"OutputChannels", WriteKind::OutputChannel, 0, OutputChannelCount - 1, true},
    {"SpeakerOutputs", WriteKind::Speakers, 0, 0, true},
    {"FaderGroups", WriteKind::FaderGroup, 0, FaderGroupCount - 1, true},
    {"Mutes", WriteKind::Mute, 0, MuteNumberCount - 1, true},
    {"AllMutes", WriteKind::AllMutes, 0, 0, true},
    {"Line4Selection", WriteKind::Line4Select, 0, 6, true},
    {"InputChannelsOfAScene", WriteKind::InputChannel, 5, LINE4F, false},
    {"ControlPorts", WriteKind::RemotePorts, 0, 0, false},
    {"InformationText", WriteKind::InfoText, 0, 0, false},
};

class RecallReadBackTest : public ::testing::TestWithParam<WrittenRecords> {
protected:

    test::BulkRig rig;
};

TEST_P(RecallReadBackTest, EachRecordIsReadOnceAndThePollReadsTheStatusAgain)
{
    ASSERT_NO_FATAL_FAILURE(rig.Connect());
    RecallReadBack& readBack = rig.State().ReadBack;
    const WrittenRecords& row = GetParam();
    for (Integer sub = 0; sub <= row.HighestSub; ++sub) {
        readBack.Sent({row.Kind, row.Selector, sub});
        readBack.RecallApplied();
        if (row.ReadBack) {
            const QByteArray read = rig.Poll();
            EXPECT_TRUE(read.startsWith('R') && read != "RAST") << "sub " << sub << ": " << read.toStdString();
        }
        EXPECT_EQ(readBack.NextRead(), nullptr) << "sub " << sub;
        EXPECT_EQ(rig.Poll(), "RAST") << "sub " << sub;
    }
}

INSTANTIATE_TEST_SUITE_P(Written, RecallReadBackTest, ::testing::ValuesIn(Written),
                         [](const ::testing::TestParamInfo<WrittenRecords>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
