#pragma once

// The op numbers of the whole-image routines and the modes of TransmitAll.
// Ops 0 and 1 mean the same in all three routines; the others do not.

#include "model/primitives.h"

namespace kdm::SyncOp {

inline constexpr Integer WriteEverything = 0; // every routine
inline constexpr Integer ReadEverything = 1;  // every routine
// SyncDevice10 only, with every firmware:
inline constexpr Integer SceneBlockSet = 2; // to the memory the selector names (the SCENE screen's STORE)
inline constexpr Integer ShownChannels = 4; // the channels of the window shown and 16 mutes (the copy dialog)
inline constexpr Integer OpenedScene = 5;   // the scene-block set to the current settings (TransmitAll mode 1)
inline constexpr Integer InputStrips = 6;   // the eight input strips (the fader-mode buttons)
inline constexpr Integer InputMutes = 7;    // the mutes of the eight input strips (TransmitAll)
// SyncDevice11 only, with every firmware from 1.1:
inline constexpr Integer UserDefineSet = 2; // the user-defined projector format and commands

} // namespace kdm::SyncOp

namespace kdm::TransmitMode {

inline constexpr Integer Everything = 0; // after Open, Upload, a file named at start-up
inline constexpr Integer OpenedScene = 1; // after Open Scene

} // namespace kdm::TransmitMode
