#pragma once

// The run-time flags the start-up, the connection and the menu commands share.

#include "model/primitives.h"
#include "platform/port_discovery.h"

#include <QString>

namespace kdm {

inline constexpr char AppVersion[] = "1.30";

// The connect dialog's buttons, which are also the ConnectResult it leaves.
inline constexpr Integer UploadButton = 0;
inline constexpr Integer DownloadButton = 1;
inline constexpr Integer CancelButton = 2;

struct RunFlags {
    bool DebugMode = false;     // a flag word was given: the communication log is kept and shown
    bool ForceFirstPort = false; // "1d"/"1D"
    CommPortLocation Port;       // the device's port as discovered

    QString CurrentFileTitle; // file-name part of CurrentFileName when the file exists

    // GoOffLine asks before it disconnects while ConfirmOffLine is set,
    // unless both rejections are set.
    Boolean ConfirmOffLine = False;
    Boolean VersionRejected = False;
    Boolean ProjectorRejected = False;

    Integer OpenMode = 0;   // 0 Open, 1 Open Scene, 2 Save As, 3 Save
    Integer OpenResult = 0;    // file dialog (and New): what became of the command
    Integer ConnectResult = 0; // connect dialog: the button that closed it
};

} // namespace kdm
