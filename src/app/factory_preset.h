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
    Unchanged,  // the question was cancelled, or the factory file could not be loaded
    Replaced,   // the settings are the factory file's or, on line, the device's read back (or, for a
                // device kept on line that took its reset but did not report its version, the factory file's)
    Unread,     // on line, the device acknowledged its reset but did not report its version: nothing was read,
                // and the link went off line or the factory file could not be loaded
    Unanswered, // on line, the device answered neither its reset nor the version read: nothing was read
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
    // cannot be loaded is reported and changes nothing. On line the
    // device is reset, given two seconds behind the progress bar and ten
    // transmissions to report its version, then read with its generation's
    // read-everything, whether or not it acknowledged the reset; a reset it
    // did not acknowledge is told once the settings shown are the device's.
    // When it does not report its version, the link has gone off line (or the
    // user kept the connection) and nothing is read. Off line the image is
    // left as it was. A kept connection to a device that answered nothing is
    // told the factory preset was not done, the image left as it was; one to a
    // device that took its reset is told it was not read, and shown the
    // factory file, which is what that device holds.
    PresetOutcome LoadFactoryPreset(Integer screenId);

    // Set by the New command while it runs: it has asked its own question.
    Boolean NewFileBusy = False;

private:
    PresetOutcome LoadFactoryFile();
    PresetOutcome ResetDevice(Integer screenId);
    PresetOutcome ShowUnreadReset();
    // Handles events until the progress tick has filled the bar.
    void WaitForRestart();

    LinkSession& session_;
    BulkTransfers& transfers_;
    TransferDisplay& display_;
    QString programDir_;
};

} // namespace kdm
