#pragma once

// Copies of numbered sections of a mixing state between the working records,
// the scene blocks and the file scratch block. They only copy: marking,
// sending and redrawing are the callers' business.

#include "model/parameter_image.h"

namespace kdm {

// Sections 1..10 are the groups of a scene's recall filter; 11, the automix
// block, is only ever stored.
enum SceneSection : int {
    SectionInputFunction = 1, SectionInputMuting = 2, SectionInputFader = 3, SectionAvSelector = 4,
    SectionRouting = 5, SectionOutputFunction = 6, SectionOutputMuting = 7, SectionOutputFader = 8,
    SectionGroupMuting = 9, SectionGroupFader = 10, SectionAutoMix = 11,
};

// Section 1..11 of the working records into SceneMemory[scene]. Any other
// section copies nothing; a scene outside 0..20 throws std::out_of_range
// before anything is copied.
void StoreSceneSection(ParameterImage& image, int section, int scene);

// Section 1..10 of SceneMemory[scene] into the working records, names
// included; the flags the device's status reply sets keep their working
// values. Section and scene numbers are treated as for StoreSceneSection.
void RecallSceneSection(ParameterImage& image, int section, int scene);

// The whole of scene block 0 into the working records, every field included,
// except its scene record.
void RecallCurrentScene(ParameterImage& image);

// Section 1..10 of the scratch scene block into the working records; the
// working names stay. Any other section copies nothing.
void LoadFileSection(ParameterImage& image, const FileScratchRecords& scratch, int section);

} // namespace kdm
