#pragma once

// What the device holds, told by the test itself: the blocks the device
// simulator keeps (keyed as DeviceSimulator::state() keys them, "IM1 0" the
// data of the last CIM1 to the current settings) read into values through
// the device's own codes and the tests' own steps (support/device_steps.h),
// and set beside the values the editor holds, field by field. No command the
// program builds and none of its tables or codes take part, so a command
// that was never built shows as the values it would have carried, and a
// wrong step in the program as the value it misread or missent.

#include "link/reply_state.h"
#include "model/parameter_image.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace kdm::test {

// A level between whole dB that a test put on the device at a cross-point,
// which the editor holds as the whole dB a half step away from 0 dB (-4.5 dB
// as -5). Only where a test names one is the device to keep it; everywhere
// else the device is to hold the whole dB the editor holds, as the file or
// the user chose it.
struct HalfStep {
    QString Row;     // the routing block, keyed as DeviceSimulator::state() keys it: "RL1 0", "RR2 5"
    int Column = 0;  // the cross-point's column as RoutingRow counts them
    float Level = 0; // in dB
};
using HalfSteps = QList<HalfStep>;

// One line per field in which the device holds another value than the
// image, "SIO - LINE3 machine type: editor 5, device 0", over every block a
// whole write leaves on a device of that firmware (hundredths): the current
// settings but their mutes, the LINE 4 selection and the lock, every
// scene's header, and the blocks of each scene the image holds stored; a
// cross-point may hold the half step named in halfSteps while the editor
// holds its whole dB. Empty when the two agree.
QStringList ValuesDifferingFromTheDevice(const ParameterImage& image, const QMap<QString, QByteArray>& held,
                                         int hundredths, const HalfSteps& halfSteps = {});

// The same for what the device reports of its current settings but takes
// from no write: where its faders stand (the inputs' and outputs' present
// levels, the groups' levels), its mutes and LINE 4 source, from its status
// ("AST -", as the status read returns it), and its automix switch record
// ("AMX -").
QStringList ReportedValuesDifferingFromTheDevice(const ParameterImage& image, const ReplyState& replies,
                                                 const QMap<QString, QByteArray>& held);

} // namespace kdm::test
