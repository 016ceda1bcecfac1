#pragma once

// The write judgment: after every edit, on line, it waits until the link is
// free and sends what the edit changed, one write command at a time, built
// from the first difference between the image and DeviceShadow in the lowest
// pending dirty category. Off line nothing is sent and the marks stay.

#include "link/change_finder.h"
#include "link/link_state.h"
#include "model/parameter_image.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <deque>
#include <functional>
#include <optional>

namespace kdm {

// What the judgment needs of the device link.
class WriteLink {
public:
    virtual ~WriteLink() = default;

    // Switches the idle status poll on or off.
    virtual void SetStatusPoll(bool on) = 0;
    // One command at a time: handles pending events while a reply is awaited,
    // until none is. False when the link went down meanwhile (the port closed,
    // the system off line, the program ending): nothing can be sent then.
    virtual bool WaitForFreeLink() = 0;
    // Transmits the command placed in SendBuffer; its exchange.
    virtual Exchange SendCommand() = 0;
    // A line for the communication log.
    virtual void Note(const QString& line) = 0;
    // Reads the device's machine and projector set-up into the shadow alone
    // and waits for the answer; true when it came.
    virtual bool ReadMachineSetup() = 0;
};

// Places a built write command in SendBuffer with the send record made
// active, and begins its exchange (the one put off for it, when there is
// one); its answer is 'A' and the carriage return.
void PlaceWriteCommand(LinkState& link, const QByteArray& command, const Exchange& putOff = {});

// Consumes the lowest pending mark and places the command for its first
// difference; true when one was placed. The shadow then holds what the
// command carried, and the link notes its record as sent, to be read back
// should a recall on the device be applied next; when the category still
// differs elsewhere its mark is set again, so that the next round sends that
// difference too (the mute category's next clicked mute: a clicked mute the
// shadow holds as the image does, sent or clicked back, is forgotten). A difference whose
// command cannot be built (a value without a device code) is noted and left
// in place: the shadow keeps what the device holds, and a later command that
// can carry it sends it; the comparison puts it behind the differences that
// can go, so it never blocks them. A command
// put off for the category goes on as the placed one's exchange; a mark that
// places nothing ends it NotSent.
bool FindChangedParameter(ImageStore& store, LinkState& link, const EditContext& context,
                          const std::function<void(const QString&)>& note = {});

class WriteJudge {
public:
    WriteJudge(ImageStore& store, LinkState& link, WriteLink& port, EditContext& context);

    // Called after MarkDirty by every editing action. One judgment runs at a
    // time: called while one runs (from something its waits let happen: the
    // end of a refusal series, a timer, an edit), it does nothing, and the
    // running one sends what was marked meanwhile. While ReceiveHold is set
    // it only consumes the lowest mark. Otherwise, on line and outside a
    // refusal series, it sends every pending difference, lowest category
    // first, waiting for the link before each command; it returns when
    // nothing is pending, or at once with the marks kept when the system is
    // off line, a refusal series runs or the link goes down during a wait.
    // During a refusal series the marked commands are put off: they go when
    // the device answers again.
    void WriteJudgment();

    // The exchange of the last command the judgment sent or put off for
    // category since ForgetSent; NotSent when it did neither. An edit that
    // must know whether the device took its command forgets, commits, then
    // reads it here.
    Exchange SentFor(Integer category) const;
    void ForgetSent(Integer category);
    // The editor has undone what category's command carries: a command not
    // sent yet never goes (its mark is cleared, one put off ends NotSent).
    void Withdraw(Integer category);

    // For a name edited into every scene block: on line, the write command of
    // its record under the memory digit of each scene the device has stored,
    // each built from that scene's block as a whole write of the scene builds
    // it, so that the device's scene memories stay equal to the blocks. Empty
    // scenes hold nothing and get nothing; off line nothing is sent, since a
    // connect writes every block. One command at a time, as the judgment
    // sends, and no judgment meanwhile: edits marked during its waits are
    // judged after it. Asked for while a judgment or another such write
    // runs, it sends nothing inside that one's wait: the running one writes
    // it once its own command has gone.
    void WriteToStoredScenes(const WriteTarget& record);

    // A connection begins: what was learnt of the device in the one before
    // (its own projector code) and what the user was told of it hold no more.
    void NewConnection();

    // The user is told that an edit of the machine and projector set-up
    // cannot go: the device took no projector code it would take, and its
    // own could not be read.
    std::function<void()> TellSetupNotSent;

private:
    // The machine and projector set-up's command is due now (the lowest mark
    // is REMOTE's, and its other commands have gone) and the projector code
    // it needs is the device's own, not known: it is read, once for each
    // set-up the user made; when it cannot be had the user is told, once
    // too, and the command stays unsent. False when the link went down
    // meanwhile.
    bool LearnProjectorCodeWhenDue();
    // The one loop that sends, one command at a time: the stored-scene
    // writes asked for, in order, then the marked edits, lowest category
    // first. Whatever is asked for inside its waits waits for it.
    void SendWhatIsDue();
    // Sends the next of them; false when nothing more can go now.
    bool SendNext();
    // False when the link went down or the system off line.
    bool WriteEachStoredScene(const WriteTarget& record);

    ImageStore& store_;
    LinkState& link_;
    WriteLink& port_;
    EditContext& context_;
    std::array<Exchange, DirtyCategoryCount> sent_;
    bool running_ = false; // a judgment, or the stored scenes' writes, under way
    std::deque<WriteTarget> storedScenesDue_;
    // The set-up the user was told could not go, while it has not changed.
    std::optional<RemoteSetup> setupNotSent_;
};

} // namespace kdm
