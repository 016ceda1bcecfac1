#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

namespace kdm::devicesim {

// What byte 4 of a command means when it is not plain data.
enum class SelectorKind {
    None,   // four-letter code alone, or data from byte 4 on
    Memory, // '0' current settings, '1'..'D' scene memory 1..20
    Scene,  // '1'..'D' scene 1..20 (recall, store, scene name)
};

// One command the device understands, as the wire gives it.
struct CommandSpec {
    QByteArray code;       // four letters; 'C' writes, 'R' reads
    int length = 0;        // code plus data, without the carriage return
    SelectorKind selector = SelectorKind::None;
    int replyLength = 0;   // data bytes of a read's reply; 0 for a write
    int minFirmware = 100; // lowest firmware (version x 100) that knows the command
    // False for the writes that act on the device's live state (recall, lock,
    // mutes, outputs, reset) instead of leaving a block to read back.
    bool keepsBlock = true;

    bool isRead() const { return code.startsWith('R'); }
    // The three letters a write and its matching read share ("IM1" for CIM1/RIM1).
    QByteArray stem() const { return code.mid(1); }
    // Data bytes after the code and, where there is one, the selector.
    int dataLength() const { return length - (selector == SelectorKind::None ? 4 : 5); }
};

inline constexpr char FirstSelector = '0';
inline constexpr char LastSelector = '0' + 20;

const std::vector<CommandSpec>& commandCatalogue();
// nullptr when the device knows no such code.
const CommandSpec* findCommand(QByteArrayView code);
// The write command whose data a block of this stem holds; nullptr when none does.
const CommandSpec* findWrite(QByteArrayView stem);

} // namespace kdm::devicesim
