#pragma once

// The read side of the protocol layer that the link calls: read commands are
// placed for the link to transmit, and every reply that passed its check is
// stored by the decoder. The class that adds the write judgment completes it.

#include "link/link_controller.h"
#include "link/reply_decoder.h"

namespace kdm {

// Places the read command of kind and sub (selector for the kinds that carry
// one) for SendCommand, its answer to go where into says; false when the kind
// has no such command or another command is already placed.
bool PlaceReadCommand(LinkController& link, int kind, int sub, std::uint8_t selector = '0',
                      ReplyInto into = ReplyInto::EditorAndShadow);

class ReadProtocol : public LinkProtocol {
public:
    // The link must be built over store.Image.
    ReadProtocol(ImageStore& store, EquipmentTables& tables, ReplyState& state);

    // The link controller is built with its protocol, so it is attached after.
    void Attach(LinkController& link) { link_ = &link; }

    // The screen side of each stored reply and of the read-back after a
    // recall; see ReplyTargets.
    std::function<void(int kind)> RefreshFromStatus;
    std::function<void()> RedrawAfterReadBack;

    // A read back owed after a recall on the device goes before the status
    // is read again.
    bool PlaceStatusRead() override;
    void StoreReply(Integer kind, Integer sub) override;

private:
    ImageStore& store_;
    EquipmentTables& tables_;
    ReplyState& state_;
    LinkController* link_ = nullptr;
};

} // namespace kdm
