#pragma once

// How the system comes on line: the start-up connection (StartLink) and the
// connect dialog's buttons. Both ask the device for its firmware version,
// check that the editor's settings are ones that firmware can take, and then
// send the editor's parameters or read the device's, each with the transfer
// of the device's firmware generation.

#include "app/link_session.h"
#include "app/user_work.h"

#include <functional>

namespace kdm {

// What the connection needs of the windows; a hook left empty does nothing.
struct ConnectionHooks {
    // The link window stays visible in debug mode and hidden otherwise.
    std::function<void(bool visible)> ShowLinkWindow;
    // The first editor screen, shown once the start-up connection is over.
    std::function<void()> ShowBlockScreen;
    // The hourglass while a connection runs; false sets the default pointer.
    std::function<void(bool busy)> SetBusyPointer;
    // The start-up file, which a command line of several words skips, loaded
    // when the file named there cannot be.
    std::function<void()> LoadSkippedStartupFile;
    // The screen whose boxes may hold text typed and not yet entered; what the
    // buttons do with it, and with changed settings, is the commands' table's
    // to say.
    std::function<TypedTextHolder*()> TypedText;
};

// How a click leaves the connect dialog.
enum class ConnectDialogEnd {
    Unload,     // the dialog is done with
    StayHidden, // the connection failed before anything was decided; ConnectResult unchanged
};

// The start-up connection, once the link window has opened the port: reads
// the firmware version, then sends the command-line file to the device (after
// checking it against the firmware) or reads the whole device, and shows the
// BLOCK screen. With no answer it shows message 1 and works off line, with
// the command-line file loaded. A command-line file that cannot be loaded is
// neither sent nor current: on line the device is read, off line the editor
// keeps the start-up file's settings. session.Transfers must be set.
void StartLink(LinkSession& session, const ConnectionHooks& hooks);

// A click on the connect dialog's button `index` (UploadButton,
// DownloadButton, CancelButton). hideDialog is called once the user's choice
// is taken and the connection begins. session.Transfers must be set.
ConnectDialogEnd ConnectDialogClick(LinkSession& session, const ConnectionHooks& hooks, Integer index,
                                    const std::function<void()>& hideDialog);

} // namespace kdm
