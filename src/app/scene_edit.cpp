/*
 * Keeps the filter and name that STORE writes in step with the selected scene. SceneEditScene
 * remembers where they came from, so a redraw replaces them only when it differs from
 * CurrentScene.
 */
#include "app/scene_edit.h"

namespace kdm {

void TakeStoredSceneEdit(RunFlags& flags, const ParameterImage& image, Integer scene)
{
    if (scene < 1 || scene > SceneCount)
        return;
    const SceneRecord& stored = image.SceneHeader.SceneTable[static_cast<std::size_t>(scene - 1)];
    flags.RecallFilterState = stored.RecallFilter;
    flags.SceneNameEdit = stored.Name;
    flags.SceneEditScene = scene;
}

void FollowSelectedScene(RunFlags& flags, const ParameterImage& image)
{
    if (flags.SceneEditScene != image.SceneHeader.CurrentScene)
        TakeStoredSceneEdit(flags, image, image.SceneHeader.CurrentScene);
}

void DropSceneEdit(RunFlags& flags, ReplacedSettings part)
{
    // No scene is numbered 0, so the next FollowSelectedScene takes the stored ones again.
    if (part == ReplacedSettings::Everything)
        flags.SceneEditScene = 0;
}

} // namespace kdm
