#pragma once

// What the write judgment compares and refreshes: per dirty category the
// first field where the image differs from DeviceShadow and the command that
// carries it, and per command the fields of the shadow that the device holds
// once it has taken the command.

#include "link/clicked_mutes.h"
#include "link/dirty_categories.h"
#include "link/write_target.h"
#include "model/parameter_image.h"

#include <optional>

namespace kdm {

// What an edit leaves for the judgment besides the image.
struct EditContext {
    Integer UserTestCode = '0';  // the user-defined command the TEST button plays
    Boolean ReceiveHold = False; // a change the device reported is being applied
};

// Whether the category sends only what differs from the shadow; the others
// send their command whenever they are marked.
bool CategoryCompares(Integer category);

// The command of the category: for a comparing category the one that carries
// the first difference, in the category's order of comparison; nothing when
// the image equals the shadow there, for category 22 and for any number
// outside 0-22. A comparing category looks only at the fields its commands
// carry, so that sending the command always settles the difference found.
// The mute category compares only the clicked mutes, in the order of the
// clicks.
std::optional<WriteTarget> CategoryCommand(Integer category, const ParameterImage& image,
                                           const DeviceShadowRecords& shadow, const EditContext& context,
                                           const ClickedMutes& clicked = {});

// The machine and projector set-up's command would change what the device
// holds (a projector code it cannot take goes as its own).
bool MachineSetupDiffers(const RemoteSetup& image, const RemoteSetup& shadow);
// The set-up's command can be built: the editor's projector code, or else the
// device's own, is one the device takes.
bool MachineSetupCarried(const RemoteSetup& image, const DeviceShadowRecords& shadow);

// Makes the shadow hold what the command carried, and nothing else: a
// difference elsewhere in the same block stays visible to the next
// comparison. The reported parts of the records (meters, lamps, the group
// levels) are never touched.
void CopySentFields(const WriteTarget& target, const ParameterImage& image, DeviceShadowRecords& shadow);

// The fields a command of the current settings' mixing records carries (an
// input or output channel, a routing row, the speaker outputs, a fader group,
// a mute, the mutes with the LINE 4 selection, or that selection alone), from
// one set of records into another; a read of that record answers the same
// fields. Any other command copies nothing and gives false.
bool CopyRecordFields(const WriteTarget& record, const ParameterImage& from, DeviceShadowRecords& to);
bool CopyRecordFields(const WriteTarget& record, const ParameterImage& from, ParameterImage& to);

} // namespace kdm
