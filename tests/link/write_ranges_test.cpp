// Whatever a file or the device left in the image, every write command goes
// out with bytes the device itself uses: the data of each command passes the
// reply check of the matching read, which holds the device's own ranges.

#include "link/write_commands.h"
#include "model/reply_check.h"
#include "support/sample_image.h"

#include <gtest/gtest.h>

#include <QByteArray>

namespace kdm {
namespace {

struct MatchingRead {
    Integer writeKind;
    Integer sub;
    int readKind;
    int dataStart; // position of the read's first data byte in the command
};

class WriteRanges : public ::testing::TestWithParam<MatchingRead> {};

TEST_P(WriteRanges, HostileImageStillGivesBytesTheDeviceUses)
{
    const MatchingRead m = GetParam();
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // Every byte value: integers anywhere in their range, floats including
        // NaN and infinities, texts of any byte.
        const ParameterImage image = test::NoiseImage(seed, 256);
        const QByteArray cmd = SetWriteCommand(image, m.writeKind, 0, m.sub);
        if (m.writeKind == WriteKind::MachineProjector && cmd.isEmpty())
            continue; // a projector code without a device character is not sent at all
        ASSERT_FALSE(cmd.isEmpty()) << "seed " << seed;
        QByteArray data = cmd.mid(m.dataStart);
        if (m.readKind == 17)
            data += 'z'; // the format reply adds the highest protocol code
        const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(data.constData()),
                                     static_cast<std::size_t>(data.size()));
        EXPECT_EQ(CheckReply(m.readKind, m.sub, bytes), ReplyVerdict::Valid)
            << cmd.left(4).constData() << " seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKindWithARead, WriteRanges, ::testing::Values(
    MatchingRead{1, 0, 3, 5}, MatchingRead{1, 4, 3, 5}, MatchingRead{1, 5, 3, 5}, MatchingRead{1, 6, 3, 5},
    MatchingRead{1, 7, 3, 5}, MatchingRead{2, 0, 4, 4}, MatchingRead{3, 0, 5, 5}, MatchingRead{3, 9, 5, 5},
    MatchingRead{4, 0, 6, 5}, MatchingRead{4, 5, 6, 5}, MatchingRead{4, 8, 6, 5}, MatchingRead{5, 0, 7, 5},
    MatchingRead{6, 0, 8, 4}, MatchingRead{7, 0, 9, 4}, MatchingRead{8, 0, 10, 5}, MatchingRead{8, 7, 10, 5},
    MatchingRead{9, 0, 11, 4}, MatchingRead{19, 0, 16, 5}, MatchingRead{22, 0, 17, 4},
    MatchingRead{23, 11, 18, 4}, MatchingRead{25, 0, 19, 4}));

} // namespace
} // namespace kdm
