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

    // screenId is the calling screen (New passes CurrentScreen); its editor
    // window is disabled while the device restarts and is read.
    //
    // Off line the file's parameters and scene memories replace the image's;
    // its run-time record goes to the file scratch, as when a file is opened,
    // so the running state (port, screen, fader mode) stays. A file that
    // cannot be loaded is reported and changes nothing.
    //
    // On line the device is reset, the reset sent again after each refusal,
    // and given two seconds behind the progress bar from the reset it took,
    // then ten transmissions to report its version, then read with its
    // generation's read-everything; the factory file is not read. A device
    // that did not take the reset keeps its settings, and so does the
    // editor; the user is told the preset was not done. One that took it, or
    // may have, holds none of the settings it held before: what a read cut
    // off does not reach stays as the image has it, marked as not the
    // device's and judged against by the next edits. One that does not
    // report its version is not read at all: the editor keeps the settings
    // it showed, so marked and judged, and the user is told what is known of
    // the reset. A reset read back without its acknowledgement is told too.
    //
    // shown: the settings the editor shows, when the image already holds
    // others not shown yet (New's new set); a device that is not read back
    // leaves the editor those, the running state apart.
    PresetOutcome LoadFactoryPreset(Integer screenId, const ParameterImage* shown = nullptr);

    // Set by the New command while it runs: it has asked its own question.
    Boolean NewFileBusy = False;

private:
    PresetOutcome LoadFactoryFile();
    PresetOutcome ResetDevice(Integer screenId, const ParameterImage* shown);
    // Handles events until the device has had its restart time since the
    // reset it last heard, or until the link is down.
    void WaitForRestart();
    // What the next edits are judged against, while nothing is known of the
    // device's settings: the settings shown.
    void JudgeEditsAgainstTheScreen();
    PresetOutcome KeepSettingsShown(const Exchange& reset, const ParameterImage* shown);

    LinkSession& session_;
    BulkTransfers& transfers_;
    TransferDisplay& display_;
    QString programDir_;
};

} // namespace kdm
