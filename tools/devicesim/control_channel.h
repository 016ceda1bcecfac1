#pragma once

#include "devicesim/device.h"
#include "devicesim/fault_plan.h"

#include <QByteArray>
#include <QByteArrayView>

namespace kdm::devicesim {

// The simulator's control channel (its standard input), one text line per request:
//   dump                  every block the device holds, one line "STEM SEL HEX"
//                         each (SEL '-' where the block has no selector; the
//                         AST line is the status reply as RAST returns it),
//                         then the line "end"
//   set STEM SEL HEX      replace one block; answers "ok" or "error: ..."
//   pull                  answers "ok", then the cable is pulled: the pty
//                         closes at once and the simulator exits
//   silence CODE          every later command with the four-letter CODE gets
//                         no answer; answers "ok"
//   refuse N              the next N commands get 'N' CR; answers "ok"
//   ignore N              the next N commands get no answer; answers "ok"
//                         (each counts its commands after those of the
//                         requests before it)
//   recall N              scene N (1 to 20) is recalled as on the device's
//                         panel: as by the recall command, the status's
//                         scene number set last; answers "ok"
//   recall N before TEXT  the same once the device takes the next command
//   recall N after TEXT   that begins with TEXT (one refused or unanswered
//                         is not taken): just before it carries the command
//                         out, or just after; answers "ok"
struct ControlResponse {
    QByteArray text;        // each line ending in '\n'
    bool pullCable = false; // close the pty and exit once the text is out
};
ControlResponse runControlLine(Device& device, FaultPlan& faults, QByteArrayView line);

} // namespace kdm::devicesim
