#pragma once

// SetComboList fills a drop-down or list box with one of the keyed option
// lists, the program's vocabulary of choices.

#include "model/primitives.h"
#include "model/projector_tables.h"
#include "model/system_records.h"
#include "platform/list_target.h"

#include <QByteArray>
#include <QString>

namespace kdm {

// What the device-dependent lists ("PROJECTOR", "MACHINE TYPE") read; the
// fixed lists need none of it.
struct OptionListContext {
    const EquipmentTables* Tables = nullptr;
    QByteArray DeviceVersion;                // the firmware text the device reported
    bool OnLine = false;
    const MachineControl* Machine = nullptr; // "MACHINE TYPE": the ports' stored types
    int MachinePort = -1;                    // "MACHINE TYPE": 0 LINE3, 1..6 LINE4A..LINE4F
};

inline constexpr Integer ListFilled = 1;
inline constexpr Integer ListNotFilled = -1;

// Replaces the entries of `list` with the list named `key` (compared exactly,
// case and blanks included) so that position n holds entry n, and returns
// ListFilled. "ROUTING" inserts its entries ahead of the present ones instead
// of replacing them. ListNotFilled, with `list` untouched, for a key that names
// no list or a device-dependent list whose context is missing.
Integer SetComboList(const QString& key, ListTarget& list, const OptionListContext& context = {});

} // namespace kdm
