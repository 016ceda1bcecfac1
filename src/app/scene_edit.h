#pragma once

// What STORE writes into the selected scene beside its settings: the recall
// filter and the name the SCENE screen shows at every redraw, RunFlags'
// RecallFilterState and SceneNameEdit. They are the selected scene's stored
// ones until the user toggles or commits others, and stay the user's through
// a switch to another screen and back while that scene stays selected, as a
// typed text does. Selecting a scene, a recall reported by the device and
// settings that replace the scene header take the stored ones again.

#include "app/run_flags.h"
#include "app/user_work.h"
#include "model/parameter_image.h"

namespace kdm {

// Scene 1..20 is selected: its stored filter and name become the ones STORE writes.
void TakeStoredSceneEdit(RunFlags& flags, const ParameterImage& image, Integer scene);
// Before a redraw: where they were taken for no scene, or for another than
// the one selected now, the selected one's stored ones.
void FollowSelectedScene(RunFlags& flags, const ParameterImage& image);
// Settings replaced: the filter and name were set over a scene header that
// is gone, unless only the current scene's sections went.
void DropSceneEdit(RunFlags& flags, ReplacedSettings part);

} // namespace kdm
