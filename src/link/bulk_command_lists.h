#pragma once

// The command lists of the whole-image transfers: which write or read kinds,
// with which subs, in wire order.

#include "link/bulk_link.h"
#include "link/firmware_generation.h"

#include <vector>

namespace kdm {

// The current settings of the write-everything: 44 commands before firmware
// 1.1, 57 with the user-defined projector set, 58 with the automix
// parameters. The all-mutes command goes to a scene memory only: with the
// selector 0 (the current settings) each mute goes on its own, last.
std::vector<CommandRow> WriteEverythingRows(FirmwareGeneration generation, Integer selector);

// The current settings of the read-everything, the names of all twenty
// scenes included.
std::vector<CommandRow> ReadEverythingRows(FirmwareGeneration generation);

// The scene-block set: inputs, automix switch, routing, outputs, speakers,
// fader groups and all mutes.
std::span<const CommandRow> SceneBlockSetRows();

// One scene memory written (ending with its scene-store command) and read.
std::span<const CommandRow> SceneWriteRows();
std::span<const CommandRow> SceneReadRows();

// The user-defined projector format and its twelve commands.
std::span<const CommandRow> UserDefineSetRows();

// Commands a list sends in all.
int CommandCount(std::span<const CommandRow> rows);

} // namespace kdm
