#pragma once

// The projector protocols and machine types the remote control offers. The
// last row of each table takes in a code that a file or the device brings and
// the table does not know, so that the code stays visible and selectable.

#include "model/primitives.h"

#include <QByteArray>
#include <QString>

namespace kdm {

struct ProjectorInfo {
    QString Name;
    Integer Interface = 0;   // 0 RS-232C, 1 CONTROL S
    Integer SignalLists = 0; // 1 the VIDEO lists, 0 the VIDEO S lists
    Integer Code = 0;
    QByteArray MinVersion;
};
inline constexpr int ProjectorRowCount = 12;
inline constexpr int ProjectorUnknownRow = 11;
inline constexpr Integer UserDefineProtocol = 74;
using ProjectorTableRows = std::array<ProjectorInfo, ProjectorRowCount>;

struct MachineTypeInfo {
    QString Name;
    Integer Code = 0;
    QByteArray MinVersion; // "9.99" in the last row marks it unused
};
inline constexpr int MachineTypeRowCount = 13;
inline constexpr int MachineTypeUnknownRow = 12;
using MachineTypeTableRows = std::array<MachineTypeInfo, MachineTypeRowCount>;

struct EquipmentTables {
    ProjectorTableRows ProjectorTable;
    MachineTypeTableRows MachineTypeTable;
};

void SetProjectorTable(ProjectorTableRows& table);

void InitMachineTypeTable(MachineTypeTableRows& table);

// isNumber > 0: code is the stored number; otherwise a digit character from a
// reply. Returns the code; an unknown one enters the last row together with
// the projector interface in force at this moment.
Integer GetProjectorCode(ProjectorTableRows& table, Integer isNumber, Integer code, Integer currentInterface);

// The same for a machine type; an unknown one enters the last row together
// with the device's firmware text.
Integer FindMachineType(MachineTypeTableRows& table, Integer isNumber, Integer code, const QByteArray& deviceVersion);

} // namespace kdm
