#pragma once

// A link controller on a fake port, with recording stand-ins for the windows,
// the menu command that goes off line and the protocol layer.

#include "link/fake_serial_port.h"
#include "link/link_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace kdm::test {

struct RecordingEvents : LinkEvents {
    std::vector<Integer> Messages;
    int MarkedOffLine = 0;
    int Redraws = 0;
    std::vector<Single> Progress;

    void ShowMessage(Integer index) override { Messages.push_back(index); }
    void MarkActiveEditorOffLine() override { ++MarkedOffLine; }
    void RedrawActiveEditor() override { ++Redraws; }
    void SetProgress(Single percent) override { Progress.push_back(percent); }
};

// Goes off line as the menu command does, as far as the link is concerned.
struct RecordingOffLine : OffLineSwitch {
    LinkController* Link = nullptr;
    ParameterImage* Image = nullptr;
    std::vector<Integer> Windows;
    std::vector<bool> PortOpenAtCall;
    bool KeepsConnection = false; // the user answers the question whether to disconnect with Cancel

    void GoOffLine(Integer editorWindow) override
    {
        Windows.push_back(editorWindow);
        PortOpenAtCall.push_back(isTrue(Image->SystemStatus.PortOpenFlag));
        if (isTrue(Image->SystemStatus.OnLineFlag) && !KeepsConnection)
            Link->DisconnectForOffLine();
    }
};

inline std::span<const std::uint8_t> Bytes(const QByteArray& text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.constData()), static_cast<std::size_t>(text.size())};
}

struct ScriptedProtocol : LinkProtocol {
    LinkController* Link = nullptr;
    std::vector<std::pair<Integer, Integer>> Stored;
    int Judgments = 0;
    // Runs once, after the next reply has been stored.
    std::function<void()> AfterStore;

    bool PlaceStatusRead() override { return Link->PlaceCommand(Bytes("RAST"), 1, 0, 75); }
    void StoreReply(Integer kind, Integer sub) override
    {
        Stored.emplace_back(kind, sub);
        if (auto then = std::exchange(AfterStore, {}))
            then();
    }
    void WriteJudgment() override { ++Judgments; }
};

// The lowest value of every byte of the status reply: a valid status.
inline const QByteArray StatusData = "000000000000000000000000@@@@@@@@@@@@@@@@000000000000000000000000@@@@@@00@0";

inline QByteArray Answer(const QByteArray& data) { return "A" + data + "\r"; }

class LinkTest : public ::testing::Test {
protected:
    LinkTest()
    {
        protocol.Link = &link;
        offLine.Link = &link;
        offLine.Image = &image;
        link.SetPortPath(QStringLiteral("/dev/ttyFAKE0"));
        link.InitLink();
        image.SystemStatus.OnLineFlag = True;
    }

    LinkState& state() { return link.State(); }
    CommRecord& reply() { return link.State().Reply(); }

    // Places and transmits the status read.
    void SendStatusRead()
    {
        protocol.PlaceStatusRead();
        link.SendCommand();
    }
    void PlaceWrite(const QByteArray& command = "CLCK0") { link.PlaceCommand(Bytes(command), 0, 0, 1); }
    void SendWrite(const QByteArray& command = "CLCK0")
    {
        PlaceWrite(command);
        link.SendCommand();
    }

    ParameterImage image;
    FakeSerialPort port;
    CommLog log;
    RecordingEvents events;
    RecordingOffLine offLine;
    ScriptedProtocol protocol;
    LinkController link{image, port, log, events, offLine, protocol};
};

} // namespace kdm::test
