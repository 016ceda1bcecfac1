/*
 * Checks what happens when an opened file asks for a projector protocol or machine types that the
 * connected device cannot take. Each table row gives firmware, settings and answers; the test puts
 * them into the session, runs CheckOpenedFile once and compares messages, link and flags. The file
 * itself is never undone, only the link may be dropped.
 */
#include "app/file_open_checks.h"

#include "app/file_dialog_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>

namespace kdm {
namespace {

constexpr const char* Unsupported = "Your projector protocol is not supported.";
constexpr const char* Disconnect = "Are you sure you want to disconnect?";
constexpr const char* MachineTypes = "Your machine types of machine control are not supported.";

// One device and file with the outcome expected of the check.
struct CheckCase {
    const char* Name;
    const char* Firmware;
    Integer Protocol;
    char DeviceHighest;                     // the highest protocol the device reports
    std::array<Integer, MachinePortCount> Types;
    std::deque<Integer> Answers;            // to the messages in turn; OK after them
    QStringList Messages;                   // first lines, in order
    bool OnLineAfter;
    // How often the device was asked for its projector format; in the table this is 0 for firmware
    // 1.00 and 1.02, and 1 from 1.10 on.
    int FormatReads;
    Boolean VersionRejected;
    Boolean ConfirmOffLine;
};

// GoogleTest finds this by its name and prints the case's title instead of its raw bytes.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.Name; }

// Low enough to pass in all rows that use it, so those rows test the projector protocol alone.
constexpr std::array<Integer, MachinePortCount> Supported{1, 2, 3, 4, 5, 6, 0};

// A refused protocol asks before disconnecting, and if the link is kept, the same two messages
// come once more. Refused machine types give one message per port and drop the link without
// asking: types 12 and 13 on 1.30 give two. On 1.20, type 9 is refused and 8 passes.
const CheckCase Cases[] = {
    {"all supported on 1.30", "1.30", 3, '5', Supported, {}, {}, true, 1, False, False},
    // Once off line the next check starts by clearing the rejection and finds nothing to do.
    {"user define on 1.00", "1.00", UserDefineProtocol, '9', Supported, {},
     {Unsupported, Disconnect}, false, 0, False, True},
    {"user define on 1.00, link kept", "1.00", UserDefineProtocol, '9', Supported, {MsgOk, MsgCancel, MsgOk, MsgCancel},
     {Unsupported, Disconnect, Unsupported, Disconnect}, true, 0, True, True},
    {"protocol 7 on 1.02", "1.02", 7, '9', Supported, {}, {Unsupported, Disconnect}, false, 0, True, True},
    {"protocol 6 on 1.02", "1.02", 6, '0', Supported, {}, {}, true, 0, False, False},
    {"above what the device reports", "1.30", 7, '5', Supported, {}, {Unsupported, Disconnect}, false, 1, True, True},
    {"user define on 1.10 always passes", "1.10", UserDefineProtocol, '1', Supported, {}, {}, true, 1, False, False},
    {"two ports above the device's limit", "1.30", 3, '9', {1, 12, 3, 4, 13, 6, 0}, {},
     {MachineTypes, MachineTypes}, false, 1, True, False},
    {"limit 8 before 1.3", "1.20", 3, '9', {9, 8, 0, 0, 0, 0, 0}, {}, {MachineTypes}, false, 1, True, False},
    {"type 8 before 1.3", "1.20", 3, '9', {8, 8, 0, 0, 0, 0, 0}, {}, {}, true, 1, False, False},
};

class OpenedFileCheck : public test::FileDialogFixture, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(OpenedFileCheck, RefusesWhatTheDeviceCannotTake)
{
    const CheckCase& c = GetParam();
    goOnLine(c.Firmware);
    image().RemoteSetup.Projector.Code = c.Protocol;
    for (int port = 0; port < MachinePortCount; ++port)
        image().RemoteSetup.Machine.Port[port].Type = c.Types[port];
    projector.HighestProtocol = c.DeviceHighest;
    // Replies are used up in order; the box answers OK after the last.
    box.Answers = c.Answers;

    CheckOpenedFile(session, projector);

    EXPECT_EQ(box.FirstLines(), c.Messages);
    EXPECT_EQ(session.OnLine(), c.OnLineAfter);
    EXPECT_EQ(projector.Reads, c.FormatReads);
    EXPECT_EQ(session.Flags.VersionRejected, c.VersionRejected);
    EXPECT_EQ(session.Flags.ConfirmOffLine, c.ConfirmOffLine);
    EXPECT_EQ(session.Flags.ProjectorRejected, False);
    // A refused file stays in the image; only the link is given up.
    EXPECT_EQ(image().RemoteSetup.Projector.Code, c.Protocol);
}

INSTANTIATE_TEST_SUITE_P(Devices, OpenedFileCheck, ::testing::ValuesIn(Cases));

// Uses the parameterized fixture as a plain one, which works as long as the body does not call
// GetParam.
TEST_F(OpenedFileCheck, NothingIsCheckedOffLine)
{
    // Both settings would be refused on line, so the silence comes from the missing link.
    image().RemoteSetup.Projector.Code = UserDefineProtocol;
    image().RemoteSetup.Machine.Port[0].Type = 99;
    CheckOpenedFile(session, projector);
    EXPECT_TRUE(box.History.empty());
    EXPECT_EQ(projector.Reads, 0);
}

} // namespace
} // namespace kdm
