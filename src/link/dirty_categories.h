#pragma once

// The dirty categories: what kind of edit waits to be sent. Each editing
// action marks its category; the write judgment serves the lowest first.

#include "link/link_state.h"

namespace kdm {

enum DirtyCategory : Integer {
    DirtyNames = 0,          // channel and speaker-output names
    DirtyInputStrip = 1,     // INPUT strips and the LINE 4 sub-source
    DirtyInputEq = 2,        // INPUT EQ
    DirtyAutoMixOn = 3,      // the automix ON button
    DirtyRouting = 4,        // ROUTING cross-points
    DirtyOutput = 5,         // OUTPUT screen
    DirtyOutputEq = 6,       // OUTPUT EQ
    DirtyRemote = 7,         // REMOTE screen
    DirtyFaderGroups = 8,    // GROUP FADER members and names
    DirtyInfo = 9,           // information text and power-on setting
    DirtyLock = 10,          // fader mode and panel lock
    DirtyFeedbackSetup = 11, // feedback-reducer set-up start and stop
    DirtySceneRecall = 12,
    DirtySceneStore = 13,
    DirtySceneClear = 14,
    DirtyMute = 15,          // MUTING buttons, the clicked ones alone
    DirtyRecallKeys = 16,    // scene-recall assignments
    DirtyReset = 17,         // device reset of the on-line factory preset
    DirtyUserFormat = 18,    // user-defined projector format
    DirtyUserCommands = 19,  // user-defined projector command texts
    DirtyUserTest = 20,      // user-defined command TEST
    DirtyAutoMixParams = 21, // AUTOMIX window parameters
    DirtyUnused = 22,        // never marked
};
static_assert(DirtyUnused + 1 == DirtyCategoryCount);

} // namespace kdm
