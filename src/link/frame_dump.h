#pragma once

// Writes a frame to the communication log in debug mode: 16 bytes a line, as
// hexadecimal and as text.

#include "link/comm_log.h"

#include <cstdint>
#include <span>

namespace kdm {

enum FrameDirection : int { SentFrame = 0, ReceivedFrame = 1 };

// One line's two texts: every byte as two capital hexadecimal digits, right
// aligned (a blank before a single digit), and every byte below 32 as ".".
QString FrameHexText(std::span<const std::uint8_t> bytes);
QString FrameCharText(std::span<const std::uint8_t> bytes);

// bytes: the command without its carriage return (sent), or the reply's data
// without the 'A' and the carriage return (received). Nothing outside debug mode.
void DebugDumpFrame(CommLog& log, FrameDirection direction, std::span<const std::uint8_t> bytes);

} // namespace kdm
