#pragma once

// What the device's replies set besides the image, the device shadow and the
// link state, and the busy flags of the long operations that hold the status
// reply back. One instance lives with the link for the whole run.

#include "model/system_records.h"

#include <array>

namespace kdm {

struct ReplyState {
    // Set while the on-line factory preset runs and while the copy-channel
    // dialog copies: the status reply would overwrite what they move.
    Boolean PresetBusy = False;
    Boolean CopyBusy = False;
    // Set from the moment a file or a scene is loaded on line, and while the
    // editor's set is sent as a whole, until the device holds it: a status
    // reply meanwhile would take the device's mutes, LINE 4 source and group
    // states over the ones the user chose.
    Boolean EditorSetUnsent = False;
    // True until the BLOCK screen has loaded for the first time; meanwhile a
    // line-mode change of MIC 5/6 does not move their sensitivity.
    Boolean StartupPending = True;

    // From the status reply. The latest scene number is SystemStatus::SceneNo;
    // the one before it stays here so that a change is applied once.
    Integer PrevSceneNo = 0;
    Integer AutoMixActivity = 0; // bits 0-5: the six microphone lamps
    std::array<Single, InputChannelCount> PresentLevelIn{};
    std::array<Single, OutputChannelCount> PresentLevelOut{};
    // MIC 5 / MIC 6 whose sensitivity the latest status reply moved into the
    // other range, for the screens to show at once.
    std::array<bool, 2> SensitivityShifted{};
    // The latest status reply found the front panel locked or unlocked on the
    // device otherwise than the editor had it, for the screens to show at once.
    bool PanelLockChanged = false;

    // From the version, projector-format and machine-type replies.
    NameText DeviceVersion = [] {
        NameText blank{};
        blank.fill(' ');
        return blank;
    }();
    Integer FaderResetPending = 0; // character code: '1' asks for the input faders at minimum
    Integer MaxProtocolCode = 0;   // character code of the highest projector protocol
    Integer MachineTypeLimit = 0;

    // From the scene-filter reply: the scene memory holds a stored scene.
    std::array<Boolean, SceneCount> SceneStored{};
};

} // namespace kdm
