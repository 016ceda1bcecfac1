#pragma once

// A whole link session against the device simulator, with the windows the
// connection touches recorded: the messages in one ordered list (the link's
// own message 1 included), the whole-image transfers, the hooks.

#include "app/connection_sequence.h"
#include "app/link_session.h"
#include "app/messages.h"
#include "app/parameter_file.h"
#include "link/link_watchdog.h"
#include "platform/qt_serial_port.h"
#include "support/device_simulator.h"
#include "support/fake_message_box.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kdm::test {

// The entries of the message table the connection shows.
inline constexpr Integer MessageSuddenSound = 0;
inline constexpr Integer MessageLinkFailure = 1;
inline constexpr Integer MessageDisconnect = 2;
inline constexpr Integer MessageFaderReset = 15;
inline constexpr Integer MessageProtocol = 17;
inline constexpr Integer MessageMachineType = 20;

// ConnectResult before a click: a value no button leaves.
inline constexpr Integer EarlierConnectResult = 6;

// The numbers of the messages shown, read back from their prompts; -1 for a
// box that is not from the message table.
inline std::vector<Integer> MessageNumbers(const FakeMessageBox& box)
{
    std::vector<Integer> numbers;
    for (const auto& shown : box.History) {
        Integer number = -1;
        for (Integer i = 0; i < MessageCount && number < 0; ++i) {
            for (const bool onLine : {false, true}) {
                const auto message = BuildMessage(i, QString(), onLine);
                if (message && message->Prompt == shown.Prompt)
                    number = i;
            }
        }
        numbers.push_back(number);
    }
    return numbers;
}

// The link's windows, as far as the connection sees them: its message 1 goes
// to the same box as every other message.
struct BoxLinkEvents : LinkEvents {
    explicit BoxLinkEvents(MessageBox& box) : Box(box) {}
    MessageBox& Box;
    void ShowMessage(Integer index) override { kdm::ShowMessage(Box, index, QString(), false); }
    void MarkActiveEditorOffLine() override {}
    void RedrawActiveEditor() override {}
    void SetProgress(Single) override {}
};

// Records each transfer called and what stood when it was.
struct ConnectionTransfers : BulkTransfers {
    struct Call {
        std::string Name;
        Integer Op = 0;
        Integer Arg = 0;
        Integer MachineTypeLimit = 0; // as read by then
        std::size_t MessagesBefore = 0;
        bool OnLine = false;

        bool operator==(const Call&) const = default;
    };

    ConnectionTransfers(LinkSession& session, FakeMessageBox& box) : Session(session), Box(box) {}
    LinkSession& Session;
    FakeMessageBox& Box;
    std::vector<Call> Calls;

    void SyncDevice10(Integer op, Integer arg) override { Record("SyncDevice10", op, arg); }
    void SyncDevice11(Integer op, Integer arg) override { Record("SyncDevice11", op, arg); }
    void SyncDevice12(Integer op, Integer arg) override { Record("SyncDevice12", op, arg); }
    void TransmitAll(Integer mode) override { Record("TransmitAll", mode, 0); }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const Call& call : Calls)
            names.push_back(call.Name);
        return names;
    }

private:
    void Record(const char* name, Integer op, Integer arg)
    {
        Calls.push_back({name, op, arg, Session.Replies.MachineTypeLimit, Box.History.size(), Session.OnLine()});
    }
};

struct RecordingHooks {
    int BlockScreens = 0;
    std::vector<bool> LinkWindow;
    std::vector<bool> Pointer; // true: hourglass
    int Hides = 0;

    ConnectionHooks Hooks()
    {
        ConnectionHooks hooks;
        hooks.ShowLinkWindow = [this](bool visible) { LinkWindow.push_back(visible); };
        hooks.ShowBlockScreen = [this] { ++BlockScreens; };
        hooks.SetBusyPointer = [this](bool busy) { Pointer.push_back(busy); };
        return hooks;
    }
    std::function<void()> HideDialog()
    {
        return [this] { ++Hides; };
    }
};

class ConnectionTest : public ::testing::Test {
protected:
    ConnectionTest()
    {
        session.Transfers = &transfers;
    }

    // Starts the simulator with options and opens its port, as the link window's load does.
    void Start(const QStringList& options)
    {
        sim = std::make_unique<DeviceSimulator>(options);
        ASSERT_TRUE(sim->isRunning());
        AttachLink(session.Link, *sim);
        session.Link.InitLink();
        ASSERT_TRUE(isTrue(session.Store.Image.SystemStatus.PortOpenFlag));
        watchdog.Arm(session.Link, 20000);
    }

    // Names a parameter file on the command line, written from image.
    void UseCommandLineFile(ParameterImage image)
    {
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("command line.q4t"));
        ASSERT_FALSE(SaveParameterFile(image, path).has_value());
        session.Store.Image.SystemStatus.StartFileFlag = True;
        session.Flags.CommandLineFile = path;
    }

    std::vector<Integer> Messages() const { return MessageNumbers(box); }
    SystemStatus& Status() { return session.Store.Image.SystemStatus; }

    FakeMessageBox box;
    BoxLinkEvents events{box};
    QtSerialPort port;
    LinkSession session{port, box, events};
    ConnectionTransfers transfers{session, box};
    RecordingHooks hooks;
    std::unique_ptr<DeviceSimulator> sim;
    QTemporaryDir dir;
    LinkWatchdog watchdog;
};

} // namespace kdm::test
