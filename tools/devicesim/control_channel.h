#pragma once

#include "devicesim/device.h"

#include <QByteArray>
#include <QByteArrayView>

namespace kdm::devicesim {

// The simulator's control channel (its standard input), one text line per request:
//   dump                  every block the device holds, one line "STEM SEL HEX"
//                         each (SEL '-' where the block has no selector; the
//                         AST line is the status reply as RAST returns it),
//                         then the line "end"
//   set STEM SEL HEX      replace one block; answers "ok" or "error: ..."
// Returns the response, each line ending in '\n'.
QByteArray runControlLine(Device& device, QByteArrayView line);

} // namespace kdm::devicesim
