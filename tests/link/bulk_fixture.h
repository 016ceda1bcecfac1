#pragma once

// A whole link session over the in-process device, with the whole-image
// transfers, a display that records what it was asked to show, and a
// watchdog that ends the link (and fails the test) instead of a hang.

#include "app/link_session.h"
#include "link/bulk_sync.h"
#include "link/in_process_device.h"
#include "link/link_fixture.h"
#include "link/link_watchdog.h"
#include "link/read_commands.h"
#include "link/read_protocol.h"
#include "support/fake_message_box.h"

namespace kdm::test {

struct RecordingDisplay : TransferDisplay {
    QStringList Events; // "show", "hide", "editor off", "editor on" and the scene texts
    std::vector<int> Progress;

    void ShowProgress() override { Events << QStringLiteral("show"); }
    void SetSceneText(const QString& text) override { Events << text; }
    void SetProgressValue(int percent) override { Progress.push_back(percent); }
    void HideProgress() override { Events << QStringLiteral("hide"); }
    void SetEditorEnabled(bool enabled) override { Events << (enabled ? QStringLiteral("editor on") : QStringLiteral("editor off")); }

    // The events without the scene texts.
    QStringList Frame() const
    {
        QStringList frame = Events;
        frame.removeIf([](const QString& e) { return e.startsWith(QLatin1String("SCENE")); });
        return frame;
    }
};

class BulkRig {
public:
    explicit BulkRig(const char* firmware = "1.30", int watchdogMs = 60000) : port(firmware)
    {
        session.Replies.StartupPending = False;
        session.Link.SetPortPath(QStringLiteral("in-process"));
        session.Link.InitLink();
        watchdog.Arm(session.Link, watchdogMs);
    }

    ParameterImage& Image() { return session.Store.Image; }
    LinkState& State() { return session.Link.State(); }

    // On line as after a connection: the device's version read, nothing else.
    void Connect()
    {
        Image().SystemStatus.OnLineFlag = True;
        ASSERT_TRUE(PlaceReadCommand(session.Link, ReadKind::Version, 0));
        session.Link.SendCommand();
        ASSERT_EQ(session.Link.WaitForReply(), ExchangeOutcome::Answered);
        port.Frames.clear();
    }

    // One read of the idle poll, whatever it reads, answered; the frame it sent.
    QByteArray Poll()
    {
        EXPECT_TRUE(session.Link.WaitForFreeLink());
        const qsizetype sent = port.Frames.size();
        session.Link.StatusPoll();
        EXPECT_EQ(session.Link.WaitForReply(), ExchangeOutcome::Answered);
        return port.Frames.size() > sent ? port.Frames.back() : QByteArray();
    }

    InProcessDevice port;
    FakeMessageBox box;
    RecordingEvents events;
    LinkSession session{port, box, events};
    RecordingDisplay display;
    BulkSync sync{session.Parts(), display};
    LinkWatchdog watchdog;
};

} // namespace kdm::test
