#pragma once

#include "devicesim/device.h"
#include "devicesim/fault_plan.h"

#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

namespace kdm::devicesim {

// A block of the device's factory state given on the command line.
struct FactoryBlock {
    QByteArray stem;
    char selector = '0';
    QByteArray data;
};

struct Options {
    Firmware firmware;
    bool faderResetPending = false;
    bool pace = false; // 9600 baud 8O1 timing for commands and replies
    int latencyMs = 0; // a converter's latency timer: bytes handed over in batches; 0 byte by byte
    int feedbackReplies = 4; // status replies a feedback-reducer set-up takes
    int restartMs = 0; // after a reset, hears nothing this long, then acknowledges it; 0 at once
    int refusalDelayMs = 0; // a refusal leaves this long after its command
    std::vector<FactoryBlock> factoryBlocks; // in place of the default factory state's
    FaultOptions faults;
    QString logFile;   // empty: no log
};

// The text that --help prints.
QString helpText();

// The options of a command line (arguments without the program name), or the
// message that explains why they are not usable.
std::variant<Options, QString> parseOptions(const QStringList& arguments);

} // namespace kdm::devicesim
