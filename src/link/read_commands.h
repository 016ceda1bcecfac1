#pragma once

// The read commands of the device: a four-letter code beginning with 'R',
// sometimes one selector byte, and the number of bytes the device sends back
// after its 'A'.

#include "model/primitives.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace kdm {

// The read kinds with which a command, its reply check and its decoding
// branch. Kind 0 is the acknowledgement of a write; 2 is not used.
namespace ReadKind {
inline constexpr int WriteAck = 0;
inline constexpr int Status = 1;
inline constexpr int InputChannel = 3;   // sub: input channel 0-7
inline constexpr int AutoMixSwitch = 4;
inline constexpr int RoutingRow = 5;     // sub: row 0-9
inline constexpr int OutputChannel = 6;  // sub: output channel 0-9
inline constexpr int Speakers = 7;
inline constexpr int RemotePorts = 8;
inline constexpr int MachinePorts = 9;
inline constexpr int FaderGroup = 10;    // sub: group 0-7
inline constexpr int InfoText = 11;
inline constexpr int SceneFilters = 12;
inline constexpr int SceneName = 13;     // sub: scene index 0-19
inline constexpr int SceneRecall = 14;
inline constexpr int Version = 15;
inline constexpr int Mutes = 16;
inline constexpr int ProjectorFormat = 17;
inline constexpr int UserCommand = 18;   // sub: user command 0-11
inline constexpr int AutoMixParams = 19;
inline constexpr int MachineTypeLimit = 20;
} // namespace ReadKind

struct ReadCommand {
    std::array<std::uint8_t, 5> Bytes{}; // unused positions stay 0
    Integer Length = 0;                  // 4, or 5 with a selector byte
    // Bytes the device sends after its 'A': the reply data and the carriage return.
    Integer ReplyCount = 0;

    std::span<const std::uint8_t> Frame() const { return {Bytes.data(), static_cast<std::size_t>(Length)}; }
    int ReplyDataLength() const { return ReplyCount - 1; }
};

// The command of a read kind and sub. selector is the memory selector ('0'
// the current settings, '0' + n scene memory n) for the kinds that carry one
// (3, 5, 6, 7, 10, 16); the other kinds ignore it. Nothing for a kind that is
// not read or a sub the kind has no code for.
std::optional<ReadCommand> SetReadCommand(int kind, int sub, std::uint8_t selector);

} // namespace kdm
