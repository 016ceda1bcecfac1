/*
 * Tests the two guards that decide whether a projector protocol may be used: one goes by the
 * device's firmware version, the other by the highest protocol code the device reports. Each test
 * prepares an image, a reply state and a recording message box, calls the guard and looks at the
 * traces it leaves: the result, the messages shown and the device version text, which a refusal
 * blanks. For the second guard a fake reader writes the reported code into the same reply state
 * that the guard is given.
 */
#include "app/projector_protocol.h"

#include "model/projector_tables.h"
#include "support/fake_message_box.h"
#include "support/sample_image.h"

#include <gtest/gtest.h>

#include <functional>

namespace kdm {
namespace {

using test::Text;

// Demands exactly one message, so a refusal shown twice fails as well. Only the start of the
// prompt is compared.
bool ShowedProtocolMessage(const FakeMessageBox& box)
{
    return box.History.size() == 1 && box.History[0].Prompt.startsWith("Your projector protocol is not supported.");
}

NameText Blank()
{
    NameText blank{};
    blank.fill(' ');
    return blank;
}

struct UserDefineVersionTest : ::testing::Test {
    ParameterImage image;
    ReplyState replies;
    FakeMessageBox box;

    void SetUp() override
    {
        image.SystemStatus.OnLineFlag = True;
        image.RemoteSetup.Projector.Code = UserDefineProtocol;
    }
};

// Every call here changes one condition of the refused case in the next test, which has version
// 1.05, first argument 0, the user-defined protocol and the on-line flag set.
TEST_F(UserDefineVersionTest, PassesWithoutMessageUnlessSendingUserDefineOnLine)
{
    replies.DeviceVersion = Text<8>("1.05");
    EXPECT_EQ(CheckUserDefineVersion(1, image, replies, box), 1);
    EXPECT_EQ(CheckUserDefineVersion(2, image, replies, box), 1);
    image.RemoteSetup.Projector.Code = 9;
    EXPECT_EQ(CheckUserDefineVersion(0, image, replies, box), 1);
    // Put back so that the next call passes because of the off-line flag alone and not because of
    // code 9.
    image.RemoteSetup.Projector.Code = UserDefineProtocol;
    image.SystemStatus.OnLineFlag = False;
    EXPECT_EQ(CheckUserDefineVersion(0, image, replies, box), 1);
    EXPECT_TRUE(box.History.empty());
    EXPECT_EQ(replies.DeviceVersion, Text<8>("1.05"));
}

TEST_F(UserDefineVersionTest, OldFirmwareIsRejectedAndTakenOffLine)
{
    replies.DeviceVersion = Text<8>("1.05");
    EXPECT_EQ(CheckUserDefineVersion(0, image, replies, box), 0);
    EXPECT_TRUE(ShowedProtocolMessage(box));
    EXPECT_FALSE(isTrue(image.SystemStatus.OnLineFlag));
    EXPECT_EQ(replies.DeviceVersion, Blank());
}

TEST_F(UserDefineVersionTest, Firmware11AndLaterPass)
{
    // The last version has a leading blank and a single decimal: it must be read as the number
    // 1.2, not compared as text of a fixed layout.
    for (const char* version : {"1.10", "1.30", " 1.2"}) {
        replies.DeviceVersion = Text<8>(version);
        EXPECT_EQ(CheckUserDefineVersion(0, image, replies, box), 1) << version;
    }
    EXPECT_TRUE(box.History.empty());
}

// Stands for the link: the "reply" tells the device's highest protocol code,
// as the reply decoder does.
class FakeFormatReader : public ProjectorFormatReader {
public:
    std::function<void()> Reply;
    int Reads = 0;

    // Without a reply the read fails.
    bool ReadProjectorFormat() override
    {
        // Counted before the reply is looked for, so failed reads count too; the link failure test
        // relies on that.
        ++Reads;
        if (!Reply)
            return false;
        Reply();
        return true;
    }
};

struct ProjectorSupportTest : ::testing::Test {
    ParameterImage image = test::SampleImage();
    ReplyState replies;
    FakeMessageBox box;
    FakeFormatReader link;

    // The device tells its highest code as a character while the setting is a number: '9' admits 9
    // and refuses 10. The version is written anew on each call because a refusal blanks it, and
    // the history is cleared so that it holds the latest call's messages only. The reply captures
    // the character by value, as it stays in the link after this method returns.
    ProjectorSupport CheckWithDeviceHighest(char highest, Integer code)
    {
        image.RemoteSetup.Projector.Code = code;
        link.Reply = [this, highest] { replies.MaxProtocolCode = highest; };
        replies.DeviceVersion = Text<8>("1.30");
        box.History.clear();
        return CheckProjectorSupport(image, replies, link, box);
    }
};

TEST_F(ProjectorSupportTest, CodesUpToTheDevicesHighestPass)
{
    EXPECT_EQ(CheckWithDeviceHighest('9', 9), ProjectorSupport::Supported);
    EXPECT_EQ(CheckWithDeviceHighest('9', UserDefineProtocol), ProjectorSupport::Supported);
    EXPECT_EQ(CheckWithDeviceHighest('9', -1), ProjectorSupport::Supported);
    EXPECT_TRUE(box.History.empty());
}

TEST_F(ProjectorSupportTest, CodeAboveTheDevicesHighestIsRejected)
{
    EXPECT_EQ(CheckWithDeviceHighest('9', 10), ProjectorSupport::NotSupported);
    EXPECT_TRUE(ShowedProtocolMessage(box));
    EXPECT_EQ(replies.DeviceVersion, Blank());
}

// The highest code left from an earlier device says nothing about this one:
// a read that fails is the link's failure, not a refusal of the protocol.
TEST_F(ProjectorSupportTest, FailedReadIsALinkFailureNotARefusal)
{
    replies.MaxProtocolCode = '9';
    replies.DeviceVersion = Text<8>("1.30");
    // Measured against the stale '9', code 7 would pass and code 10 would be refused; both must
    // end as a failed read instead.
    image.RemoteSetup.Projector.Code = 7;
    EXPECT_EQ(CheckProjectorSupport(image, replies, link, box), ProjectorSupport::ReadFailed);
    image.RemoteSetup.Projector.Code = 10;
    EXPECT_EQ(CheckProjectorSupport(image, replies, link, box), ProjectorSupport::ReadFailed);
    EXPECT_EQ(link.Reads, 2);
    EXPECT_TRUE(box.History.empty());
    EXPECT_EQ(replies.DeviceVersion, Text<8>("1.30"));
}

} // namespace
} // namespace kdm
