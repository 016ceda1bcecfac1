#pragma once

// What the link owes the screen after a scene recalled on the device. The
// device takes a recall and the program's commands in an order the program
// learns nothing of until a status reply reports the recall: a command sent
// since the last status reply the program applied may have reached the
// device before the recall, which undid it, or after, which the device
// keeps. So the records such commands wrote are read back once the recall
// has been copied into the editor, before the status is read again, and the
// editor, the shadow and the screen take what the device answers.

#include "link/write_target.h"

#include <optional>
#include <vector>

namespace kdm {

// A record of the device's current settings that a write command wrote (an
// input or output channel, a routing row, the speaker outputs, a fader
// group, the mutes with the LINE 4 selection), and the read that answers it.
struct RecordRead {
    WriteTarget Record;
    int Kind = 0; // the read kind
    int Sub = 0;
    // Its names went into the device's stored scenes too: they are the
    // user's in the current settings as well, whatever the order.
    bool NamesStored = false;

    bool operator==(const RecordRead&) const = default;
};

// The record command writes in the current settings, and its read; nothing
// for a command of a scene memory or of any other record, which no recall
// touches.
std::optional<RecordRead> RecordWritten(const WriteTarget& command);

class RecallReadBack {
public:
    // A write command reached the device's current settings, or may have.
    void Sent(const WriteTarget& command);
    // The names of record went into the device's stored scenes.
    void NamesStored(const WriteTarget& record);
    // The status reply being applied reports a scene recalled on the device,
    // and its copy has gone into the editor: what was sent since the last
    // status reply applied is to be read back.
    void RecallApplied();
    // A status reply has been applied (with its recall, or none): what was
    // sent before it reached the device before any later recall.
    void StatusApplied();
    // A status reply has been applied since Forget. The first one reports
    // the scene the device stood at before the editor's settings went to it,
    // which is no recall.
    bool SceneNumberKnown() const { return sceneKnown_; }

    // The read due next; null when none is.
    const RecordRead* NextRead() const { return due_.empty() ? nullptr : &due_.front(); }
    // The read of kind and sub that is due; null when none is.
    const RecordRead* DueRead(int kind, int sub) const;
    // The answer to that read has been taken: it is due no more. True when
    // it was the last.
    bool Answered(int kind, int sub);

    // A new connection, or the editor's settings sent as a whole: nothing
    // sent before counts and nothing is due, and the scene number reported
    // next is the device's own.
    void Forget();

private:
    std::vector<RecordRead> sent_;
    std::vector<RecordRead> due_;
    bool sceneKnown_ = false;
};

} // namespace kdm
