#pragma once

// Everything the run shares, apart from windows: the parameter image and its
// copies, the tables, the link with its protocol, the run-time flags. One
// instance lives from start-up to the end of the program; tests build their
// own over a fake message box and the device simulator.

#include "app/change_marking.h"
#include "app/on_line_switch.h"
#include "app/run_flags.h"
#include "app/user_work.h"
#include "link/bulk_transfers.h"
#include "link/comm_log.h"
#include "link/device_protocol.h"
#include "link/link_parts.h"
#include "link/link_controller.h"
#include "link/reply_state.h"
#include "model/projector_tables.h"

namespace kdm {

class LinkSession {
public:
    LinkSession(SerialControl& port, MessageBox& box, LinkEvents& events);

    // The version text as a number, as the firmware gates compare it.
    double FirmwareVersion() const;
    bool OnLine() const { return isTrue(Store.Image.SystemStatus.OnLineFlag); }
    // Marks an edit of the dirty category and runs the write judgment. The
    // exchange of the category's command, for an edit that must know whether
    // the device took it: NotSent when the judgment sent none (off line, say).
    Exchange CommitEdit(Integer category);
    // A MUTING button clicked: its mute is marked and the judgment run.
    void CommitMute(MuteKind kind, int index);
    // Sends the dirty category's part of the image as it is, as a transfer
    // does: nothing the user changed, so the changed mark stays as it was.
    // The exchange as CommitEdit's; put off while the device refuses.
    Exchange SendUnchanged(Integer category);
    // The editor has undone what the category's command carries: a command
    // not sent yet (put off, or kept marked) never goes.
    void Withdraw(Integer category);
    // A name edited into every scene block goes into the device's stored scenes too.
    void WriteToStoredScenes(const WriteTarget& record);
    // The pieces the whole-image transfers work with.
    LinkParts Parts();

    MessageBox& Box;
    // The window side: the link's, and the redraw of the screen shown.
    LinkEvents& Events;
    ImageStore Store;
    EquipmentTables Tables;
    ReplyState Replies;
    EditContext Edit;
    RunFlags Flags;
    CommLog Log;
    DeviceProtocol Protocol;
    OnLineSwitch OnLineControl;
    LinkController Link;
    // What the settings match: their file, and whether the user changed them.
    SettingsMatch Match;
    ChangeMarking Marking;
    // What each command does with the user's work: typed text and changed settings.
    UserWork Work{[this] { Link.WaitForReply(); }};
    // The whole-image transfers; set by whoever provides them.
    BulkTransfers* Transfers = nullptr;
};

} // namespace kdm
