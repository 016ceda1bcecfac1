#pragma once

// The whole protocol layer the link calls: the read side, and the write
// judgment talking to the link it is attached to.

#include "link/comm_log.h"
#include "link/feedback_stop.h"
#include "link/projector_format_reader.h"
#include "link/read_protocol.h"
#include "link/write_judgment.h"

#include <memory>

namespace kdm {

// The link as the write judgment and the projector check use it.
class ControllerWriteLink final : public WriteLink, public ProjectorFormatReader {
public:
    ControllerWriteLink(LinkController& link, const SystemStatus& status, CommLog& log);

    void SetStatusPoll(bool on) override;
    bool WaitForFreeLink() override;
    Exchange SendCommand() override;
    // Written with the link's events, in debug mode only.
    void Note(const QString& line) override;

    bool ReadMachineSetup() override;
    bool ReadProjectorFormat() override;

private:
    // Sends the read of kind once the link is free and waits for its answer,
    // stored where into says; true when it came and the port is still open.
    bool Read(int kind, ReplyInto into = ReplyInto::EditorAndShadow);

    LinkController& link_;
    const SystemStatus& status_;
    CommLog& log_;
};

class DeviceProtocol : public ReadProtocol {
public:
    // The link must be built over store.Image.
    DeviceProtocol(ImageStore& store, EquipmentTables& tables, ReplyState& state, EditContext& context);

    // The link controller is built with its protocol, so it is connected after.
    void Connect(LinkController& link, CommLog& log);

    // Nothing until connected: there is no link to send on.
    void WriteJudgment() override;
    // The link is idle when it would read the status: an owed stop goes then.
    bool PlaceStatusRead() override;
    // An answer read back after a recall may leave a name to send again: it goes at once.
    void StoreReply(Integer kind, Integer sub) override;

    // Both exist once connected.
    WriteJudge* Judge() { return judge_.get(); }
    ControllerWriteLink* Link() { return port_.get(); }

    OwedFeedbackStop FeedbackStop;

private:
    ImageStore& store_;
    EditContext& context_;
    LinkController* link_ = nullptr;
    std::unique_ptr<ControllerWriteLink> port_;
    std::unique_ptr<WriteJudge> judge_;
};

} // namespace kdm
