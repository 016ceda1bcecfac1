#pragma once

// The run-time flags the start-up, the connection and the menu commands share.

#include "model/primitives.h"
#include "model/records.h"

#include <QString>

#include <array>

namespace kdm {

inline constexpr char AppVersion[] = "1.30";

// The connect dialog's buttons, which are also the ConnectResult it leaves.
inline constexpr Integer UploadButton = 0;
inline constexpr Integer DownloadButton = 1;
inline constexpr Integer CancelButton = 2;

// What outlives the projector-command editor for the rest of the run. The
// input group of the lower command pair goes with the set, in the image.
struct UserDefineState {
    QString UserDefinePath;  // the .pj4 file last opened or saved
    QString UserDefineTitle; // its file name, shown in the title
};

struct RunFlags {
    bool DebugMode = false;     // a flag word was given: the communication log is kept and shown
    bool ForceFirstPort = false; // "1d"/"1D"

    // The parameter file the command line names, which the start-up connection loads.
    QString CommandLineFile;
    // The input channel last chosen for INPUT EQ; the feedback-reducer set-up
    // moves InputEqChannel and restores it from here.
    Integer EqScreenInput = 0;
    // The microphone channels ticked for the last feedback-reducer set-up.
    std::array<Boolean, 6> FbrChannelSelected{};

    // The scene last taken over from the device.
    Integer LastRecalledScene = 0;
    // The recall filter and the name that STORE writes into the selected
    // scene, as the SCENE screen shows them, and the scene whose stored ones
    // they started from: 0 before any, and once the scene header was
    // replaced (scene_edit.h).
    std::array<Boolean, RecallFilterCount> RecallFilterState{};
    NameText SceneNameEdit{};
    Integer SceneEditScene = 0;

    // GoOffLine asks before it disconnects while ConfirmOffLine is set,
    // unless both rejections are set.
    Boolean ConfirmOffLine = False;
    Boolean VersionRejected = False;
    Boolean ProjectorRejected = False;

    Integer OpenMode = 0;   // 0 Open, 1 Open Scene, 2 Save As, 3 Save
    Integer OpenResult = 0;    // file dialog (and New): what became of the command
    Integer ConnectResult = 0; // connect dialog: the button that closed it
    // The last connect dialog's Upload or Download ended before it sent or
    // read anything (the port, a read or a check failed): ConnectResult is
    // then an earlier dialog's.
    bool ConnectEndedEarly = false;

    UserDefineState UserDefine;
};

} // namespace kdm
