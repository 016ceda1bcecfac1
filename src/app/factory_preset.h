#pragma once

// The factory preset: off line the factory-preset file beside the program
// replaces the parameters; on line the device resets itself, restarts, and is
// read back whole.

#include "app/link_session.h"
#include "link/bulk_transfers.h"
#include "link/transfer_display.h"

#include <QString>

namespace kdm {

// What a factory preset came to.
enum class PresetOutcome {
    Unchanged, // the question was cancelled, the factory file could not be loaded, or the device did not
               // take its reset: the settings shown stay, and so do their file and mark
    Replaced,  // the factory file's settings off line; on line what the device reported after its reset,
               // all of it, or what a read-back cut off reached
    Unread,    // on line, the device took its reset, or may have, and was not read: the settings shown
               // stay, marked as not the device's
};

class FactoryPreset {
public:
    // programDir holds "factory.i4t".
    FactoryPreset(LinkSession& session, BulkTransfers& transfers, TransferDisplay& display, QString programDir);

    // screenId is the calling screen (New passes CurrentScreen), whose editor
    // window is disabled while the device restarts and is read. On line the
    // image keeps the settings shown until the device, back from its reset,
    // reports its version; newSet (New's) replaces them then, so that what a
    // read cut off does not reach has New's values.
    PresetOutcome LoadFactoryPreset(Integer screenId, const ParameterImage* newSet = nullptr);

    // Set by the New command while it runs: it has asked its own question.
    Boolean NewFileBusy = False;

private:
    PresetOutcome LoadFactoryFile();
    PresetOutcome ResetDevice(Integer screenId, const ParameterImage* newSet);
    // Handles events until the device has had its restart time since the
    // reset it last heard, or until the link is down.
    void WaitForRestart();
    // While nothing is known of the device's settings the shadow is the
    // image: the next edits send their whole commands as it holds them, and
    // a read cut off leaves its values where it did not reach.
    void JudgeEditsAgainstTheImage();
    PresetOutcome KeepSettingsShown(const Exchange& reset);

    LinkSession& session_;
    BulkTransfers& transfers_;
    TransferDisplay& display_;
    QString programDir_;
};

} // namespace kdm
