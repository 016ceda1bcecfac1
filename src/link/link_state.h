#pragma once

// The link state: the send and reply records of CommStatus, the command
// buffers and the flags with which the link's handlers, the write judgment
// and the bulk transfers agree on what may happen next. One instance, owned by
// the link controller; everything that talks to the device reads and writes it.

#include "link/clicked_mutes.h"
#include "link/exchange.h"
#include "link/recall_read_back.h"
#include "model/primitives.h"

#include <array>
#include <cstdint>

namespace kdm {

struct CommRecord {
    // Send record: a command waits in SendBuffer. Reply record: its answer is awaited.
    Boolean Active = False;
    // Send record: 0 sent, -9 port error. Reply record: 0 awaited, -1 valid
    // reply stored, -2 refused, -3 given up after the retries, -9 port error.
    Integer Status = 0;
    // Send record: the command without its carriage return. Reply record: the
    // bytes expected after the 'A' until completion, then the data length.
    Integer Length = 0;
    Integer Kind = -1; // read kind 1..20, 0 for a write
    Integer Sub = 0;
    Integer Retries = 0; // reply record: time-outs of the current command so far

    bool operator==(const CommRecord&) const = default;
};

inline constexpr int SendRecord = 0;
inline constexpr int ReplyRecord = 1;

// Transmissions allowed per command, normally and while the device restarts after a reset.
inline constexpr Integer NormalMaxRetries = 3;
inline constexpr Integer ResetMaxRetries = 10;

inline constexpr int DirtyCategoryCount = 23;

// Where the answer to a read goes: into the editor and the shadow alike, as
// the device's settings the user is shown; into the shadow alone, for a
// read that only learns what the device holds; or, for a read back after a
// recall on the device, its record alone into the shadow and, unless an
// edit of it waits to be sent, the editor (TakeReadBack).
enum class ReplyInto { EditorAndShadow, ShadowOnly, ReadBack };
inline constexpr std::size_t FrameBufferSize = 256;

struct LinkState {
    std::array<CommRecord, 2> CommStatus{};
    std::array<std::uint8_t, FrameBufferSize> SendBuffer{};  // the command to transmit, without its carriage return
    std::array<std::uint8_t, FrameBufferSize> BuildBuffer{}; // where write commands are built
    std::array<std::uint8_t, FrameBufferSize + 1> RxBuf{};   // the data of the last completed reply

    Boolean AckSeen = False; // the answer has begun with 'A'
    Boolean NakSeen = False; // the last answer was 'N'
    Integer RxCount = 0;     // the input count read by the last receive step
    ReplyInto AnswerInto = ReplyInto::EditorAndShadow; // of the read placed last
    Boolean SendAbort = False; // set by the system notification: transmissions stop at their next byte

    Integer NakCount = 0;        // refusals since the last valid reply that ended a refusal series
    Boolean NakRecovery = False; // a refusal has occurred and no valid reply has followed yet
    Integer MaxRetries = NormalMaxRetries;
    Integer ProgressTicks = 0;

    Boolean WriteHold = False;    // a screen is filling its controls
    Boolean BulkBusy = False;     // a bulk transfer runs
    Integer BulkGiveUps = 0;      // commands a bulk transfer went on past, unanswered; its caller reports them
    Integer BulkUnsent = 0;       // commands a bulk transfer could not build from the image; reported as those
    Boolean LossTold = False;     // message 1 has told of this connection's loss; one loss is told once
    Boolean WriteAckWait = False; // the SCENE screen waits for a scene command's acknowledgement
    std::array<Boolean, DirtyCategoryCount> DirtyFlags{}; // edits waiting to be sent, by category
    // The mute category's edits: the MUTING buttons clicked whose mute has not gone.
    ClickedMutes MutesClicked;
    // The exchanges of marked categories whose commands the judgment put off.
    std::array<PutOffSlot, DirtyCategoryCount> PutOff{};
    // The exchange of the command placed or awaited: the outcome its sender
    // reads, where the reply record's Status tells only of the latest command.
    ExchangeSlot InFlight;
    // What was sent since the last status reply applied, and what is to be
    // read back after a recall on the device.
    RecallReadBack ReadBack;

    CommRecord& Send() { return CommStatus[SendRecord]; }
    CommRecord& Reply() { return CommStatus[ReplyRecord]; }
    const CommRecord& Send() const { return CommStatus[SendRecord]; }
    const CommRecord& Reply() const { return CommStatus[ReplyRecord]; }
};

// Forgets pending edits (a command put off will not go), whatever command
// was placed or awaited (its exchange is lost), what was sent or is to be
// read back around a recall and the scene the device reported, and that a
// loss was told: a new connection's loss is news.
void ResetLinkState(LinkState& state);

// The edit of category goes unsent: its mark is cleared (the mute category's
// with its clicked mutes), and a command put off for it will not go.
void ForgetEdit(LinkState& state, std::size_t category);
// The same for every edit: what they changed has been replaced.
void ForgetEdits(LinkState& state);

bool AnyEditPending(const LinkState& state);

// No command is placed and no answer awaited: the next command may be
// placed. The one rule of a free link, whoever asks: the status poll, the owed
// feedback-reducer stop, the wait for a free link and the wait for a command
// put off.
bool LinkFree(const LinkState& state);

} // namespace kdm
