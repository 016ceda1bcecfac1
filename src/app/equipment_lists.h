#pragma once

// Which projector models and machine types a list offers. On line only what
// the connected firmware supports is offered; off line everything is, so that
// a file can be prepared for any device.

#include "model/primitives.h"
#include "model/projector_tables.h"

#include <QByteArrayView>

#include <vector>

namespace kdm {

// Rows of the projector table to offer, in table order. "USER DEFINE" needs
// firmware 1.1 on line; "Unknown" only appears once it holds a code.
std::vector<int> OfferedProjectorRows(const ProjectorTableRows& table, QByteArrayView deviceVersion, bool onLine);

// Rows of the machine-type table to offer for a port whose stored type is
// `portType`. "Unknown" appears only for the port that holds its code.
std::vector<int> OfferedMachineTypeRows(const MachineTypeTableRows& table, QByteArrayView deviceVersion, bool onLine,
                                        Integer portType);

} // namespace kdm
