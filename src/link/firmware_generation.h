#pragma once

// Which of the three whole-image routines serves a device: the firmware
// version it reported decides. Firmware 1.1 added the user-defined projector
// commands, 1.2 the automix parameters.

#include "link/bulk_transfers.h"
#include "link/sync_ops.h"

namespace kdm {

enum class FirmwareGeneration { Before11, From11, From12 };

// Removes the blanks around the version text and stores it back, left-aligned
// and blank-padded as a fixed-length text; returns its numeric value.
double TrimDeviceVersion(NameText& version);

// Compared by numeric value: 1.19 is served as 1.1, 1.3 and 2.0 as 1.2.
FirmwareGeneration GenerationOf(double version);

// Trims the device's version text and runs op 0 (write everything) or op 1
// (read everything) of its generation's routine for the current settings.
void SyncWholeImage(BulkTransfers& transfers, NameText& deviceVersion, Integer op);

} // namespace kdm
