#pragma once

// The records of one mixing state (a scene block) as the device, the screens
// and the parameter files know them. Plain values only; copied whole.

#include "model/primitives.h"

namespace kdm {

struct EqBand {
    Single Freq = 0;
    Single Q = 0;
    Single Gain = 0;

    bool operator==(const EqBand&) const = default;
};

// Input channel indexes within InputBlock::Channel.
enum InputIndex : int {
    MIC1 = 0, MIC2 = 1, MIC3 = 2, MIC4 = 3, MIC5 = 4, MIC6 = 5,
    LINE3 = 6, LINE4A = 7, LINE4F = 12, InputSpare = 13,
};
inline constexpr int InputChannelCount = 14;

// Elements of InputChannel::State.
enum InputState : int { InStateLampRed = 0, InStateLampGreen = 1, LineMode = 2, LevelAboveTrim = 3, ChannelOff = 4 };
// Elements of InputChannel::Switch.
enum InputSwitch : int { SwLCF = 0, SwFR = 1, SwPEQ = 2, SwMuting = 3 };

struct InputChannel {
    NameText Name{};
    std::array<Boolean, 5> State{};
    std::array<Boolean, 5> Switch{};
    Integer Sensitivity = 0;
    Integer Comp = 0;
    Integer Trim = 0;
    Single Fader = 0;
    std::array<Single, 6> Meter{};
    std::array<EqBand, 3> Peq{};
    std::array<EqBand, 5> Notch{};

    bool operator==(const InputChannel&) const = default;
};

struct InputBlock {
    Integer Line4Select = 0;
    std::array<InputChannel, InputChannelCount> Channel{};

    bool operator==(const InputBlock&) const = default;
};

struct AmxRecord {
    Single Level = 0;
    Single Value1 = 0;
    Single Value2 = 0;
    Integer Code1 = 0;
    Integer Code2 = 0;
    Boolean AutoMixOn = False;

    bool operator==(const AmxRecord&) const = default;
};

inline constexpr int RoutingRowCount = 10;
inline constexpr int RoutingColumnCount = 16;

struct RoutingRow {
    std::array<Boolean, RoutingColumnCount> On{};
    std::array<Integer, RoutingColumnCount> Att{};
    // The device's own level code of a cross-point it reported between whole
    // dB (a half step), which Att holds rounded: the point goes back to the
    // device as this code until its level is changed. 0 where the device's
    // level is the whole dB Att holds. No file keeps it.
    std::array<std::uint8_t, RoutingColumnCount> DeviceCode{};

    bool operator==(const RoutingRow&) const = default;
};
using RoutingMatrixRows = std::array<RoutingRow, RoutingRowCount>;

// Elements of OutputChannel::State and ::Switch.
enum OutputState : int { OutLevelAboveTrim = 0, OutChannelOff = 1 };
enum OutputSwitch : int { SwHCF = 0, SwOutPEQ = 1, SwDelay = 2, SwOutMuting = 3 };

struct OutputChannel {
    NameText Name{};
    std::array<Boolean, 2> State{};
    std::array<Boolean, 4> Switch{};
    std::array<Single, 3> Delay{};   // the same delay in ms, metres and feet
    Integer RefLevel = 0;
    Integer Trim = 0;
    Single Fader = 0;
    Single Meter = 0;
    std::array<EqBand, 11> Peq{};

    bool operator==(const OutputChannel&) const = default;
};

struct SpeakerOut {
    NameText Name{};
    std::array<Boolean, 1> State{};
    std::array<Boolean, 1> Muting{};
    Integer Selector = 0;
    Single Att = 0;

    bool operator==(const SpeakerOut&) const = default;
};

inline constexpr int OutputChannelCount = 10;

struct OutputBlock {
    Boolean State = False;
    Integer DelayUnit = 0;   // 0 ms, 1 metres, 2 feet
    Integer SpeakerMode = 0; // 0 Lo Imp., 1 70V LINE
    std::array<OutputChannel, OutputChannelCount> Channel{};
    std::array<SpeakerOut, 2> Speaker{};

    bool operator==(const OutputBlock&) const = default;
};

inline constexpr int FaderGroupCount = 8;

struct FaderGroup {
    NameText Name{};
    std::array<Boolean, 1> Muting{};
    Single Level = 0;
    // Member(i, k): i = 0 input strip k, i = 1 output k. Stored with the first
    // index varying fastest, which is also the order in files.
    std::array<Boolean, 16> MemberStore{};

    Boolean& Member(int i, int k) { return MemberStore[static_cast<std::size_t>(k * 2 + i)]; }
    Boolean Member(int i, int k) const { return MemberStore[static_cast<std::size_t>(k * 2 + i)]; }

    bool operator==(const FaderGroup&) const = default;
};
using GroupTableRows = std::array<FaderGroup, FaderGroupCount>;

inline constexpr int RecallFilterCount = 11;

struct SceneRecord {
    NameText Name{};
    std::array<Boolean, 1> Spare{};
    std::array<Boolean, RecallFilterCount> RecallFilter{};

    bool operator==(const SceneRecord&) const = default;
};

struct SceneBlock {
    kdm::InputBlock InputBlock{};
    kdm::AmxRecord AmxRecord{};
    RoutingMatrixRows RoutingMatrix{};
    kdm::OutputBlock OutputBlock{};
    GroupTableRows GroupTable{};
    kdm::SceneRecord SceneRecord{};

    bool operator==(const SceneBlock&) const = default;
};

inline constexpr int SceneBlockCount = 21; // 0 current state, 1..20 scene memories
using SceneMemoryBlocks = std::array<SceneBlock, SceneBlockCount>;

} // namespace kdm
