#pragma once

// The records of the image besides the mixing state: the editor's run-time
// state, the remote-control setup and the scene header.

#include "model/records.h"

#include <QByteArray>

namespace kdm {

enum ScreenId : Integer {
    ScreenBlock = 0, ScreenInput = 1, ScreenInputEq = 2, ScreenAutomix = 3, ScreenRouting = 4,
    ScreenOutput = 5, ScreenOutputEq = 6, ScreenRemote = 7, ScreenGroupFader = 8, ScreenScene = 9,
};

struct SystemStatus {
    Integer LanguageCode = 0;
    Boolean OnLineFlag = False;
    Boolean PortOpenFlag = False;
    Boolean StartFileFlag = False;
    QByteArray CurrentFileName; // code-page bytes of any length; empty for a new file
    Integer SceneNo = 0;
    Integer CurrentScreen = 0;
    Integer InputEqChannel = 0;
    Integer OutputEqChannel = 0;
    Integer InputEditorFocus = 0;
    Integer OutputEditorFocus = 0;
    Boolean PanelLockFlag = False;
    NameText PanelLockPassword{}; // carried along, never used
    Integer FaderMode = 0;
    Boolean StartOnLine = False;
    Integer FbrSetupMode = 0;
    Integer FbrProgress = 0;

    bool operator==(const SystemStatus&) const = default;
};

struct PortRecord {
    Boolean State = False; // control inputs: active
    Boolean OnOff = False; // control outputs: ON
    Integer Function = 0;
    Integer Sub = 0;

    bool operator==(const PortRecord&) const = default;
};

struct MachinePort {
    Integer Type = 0;
    Integer Connection = 0; // 0 WIRED, 1 IR

    bool operator==(const MachinePort&) const = default;
};

inline constexpr int MachinePortCount = 7;

struct MachineControl {
    std::array<MachinePort, MachinePortCount> Port{};
    Integer TestTarget = 0;
    Integer TestButton = 0; // -1 none, 0..6 the button held
    std::array<Integer, 4> CtrlSOut{};

    bool operator==(const MachineControl&) const = default;
};

// The projector model no code names: a file's unknown one.
inline constexpr Integer NoProjectorCode = -1;

struct ProjectorSetup {
    Integer Code = 0;      // 74 = USER DEFINE
    Integer Interface = 0; // 0 RS-232C, 1 CONTROL S (a reply may bring 2)
    Boolean Option = False;
    std::array<Integer, 6> InputSelect{};

    bool operator==(const ProjectorSetup&) const = default;
};

inline constexpr int ControlInputCount = 12;
inline constexpr int ControlOutputCount = 10;

struct RemoteSetup {
    std::array<PortRecord, ControlInputCount> InPort{};
    std::array<PortRecord, ControlOutputCount> OutPort{};
    MachineControl Machine{};
    ProjectorSetup Projector{};
    Integer SioSpare = 0;

    bool operator==(const RemoteSetup&) const = default;
};

inline constexpr int SceneCount = 20;

struct SceneHeader {
    InfoText128 InfoText{};
    Integer CurrentScene = 0; // 1..20, 0 none
    Integer PowerOnSetting = 0; // 0 LAST MEMORY, 1 DEFAULT, 2 SCENE No.1
    std::array<SceneRecord, SceneCount> SceneTable{};
    std::array<Integer, 4> SceneRecall{}; // character-coded

    bool operator==(const SceneHeader&) const = default;
};

// The user-defined projector protocol; every word is character-coded.
struct defPJ_Format {
    NameText Index{};
    Integer Bps = 0;
    Integer Parity = 0;
    std::array<Integer, 4> Time{};

    bool operator==(const defPJ_Format&) const = default;
};

inline constexpr int AutoMixWordCount = 14;
inline constexpr int UserCommandCount = 12;

using AutoMixWords = std::array<Integer, AutoMixWordCount>;
using UserCommandTexts = std::array<CommandText48, UserCommandCount>;

} // namespace kdm
