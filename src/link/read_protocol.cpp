/*
 * Places read commands on the link and passes valid replies to the decoder. Until a link is
 * attached, PlaceStatusRead returns false and StoreReply does nothing. Reads owed after a recall
 * take the place of the status poll.
 */
#include "link/read_protocol.h"

#include "link/read_commands.h"

namespace kdm {

bool PlaceReadCommand(LinkController& link, int kind, int sub, std::uint8_t selector, ReplyInto into)
{
    const std::optional<ReadCommand> command = SetReadCommand(kind, sub, selector);
    if (!command)
        return false;
    return link.PlaceCommand(command->Frame(), static_cast<Integer>(kind), static_cast<Integer>(sub), command->ReplyCount,
                             into);
}

ReadProtocol::ReadProtocol(ImageStore& store, EquipmentTables& tables, ReplyState& state)
    : store_(store), tables_(tables), state_(state)
{
}

bool ReadProtocol::PlaceStatusRead()
{
    if (!link_)
        return false;
    // Selector '0' reads the current settings, which the recall has changed.
    if (const RecordRead* owed = link_->State().ReadBack.NextRead())
        return PlaceReadCommand(*link_, owed->Kind, owed->Sub, '0', ReplyInto::ReadBack);
    return PlaceReadCommand(*link_, ReadKind::Status, 0);
}

void ReadProtocol::StoreReply(Integer kind, Integer sub)
{
    if (!link_)
        return;
    LinkState& link = link_->State();
    ReplyTargets targets{store_, tables_, state_, link, RefreshFromStatus, RedrawAfterReadBack};
    // The qualifier is needed: unqualified, the name would find this member function instead of
    // the decoder's.
    kdm::StoreReply(kind, sub, ReceivedReply(link), targets);
}

} // namespace kdm
