#pragma once

// The write commands of the device: a four-letter code beginning with 'C' and
// a block of data bytes, built from the parameter image. The frame layer adds
// the carriage return; every write is answered by 'A' alone.

#include "model/parameter_image.h"

#include <QByteArray>

#include <optional>

namespace kdm {

// The write kinds with which SetWriteCommand builds a command.
namespace WriteKind {
inline constexpr Integer InputChannel = 1;     // sub: input channel 0-12 (7-12 all build CIL4)
inline constexpr Integer AutoMixSwitch = 2;    // CAMX
inline constexpr Integer RoutingRow = 3;       // sub: row 0-9
inline constexpr Integer OutputChannel = 4;    // sub: output channel 0-9
inline constexpr Integer Speakers = 5;         // COSP
inline constexpr Integer RemotePorts = 6;      // CPIO
inline constexpr Integer MachineProjector = 7; // CSIO
inline constexpr Integer FaderGroup = 8;       // sub: group 0-7
inline constexpr Integer InfoText = 9;         // CINF
inline constexpr Integer SceneRecall = 10;     // CRCL, selector: scene 1-20
inline constexpr Integer SceneStore = 11;      // CSTR, selector: scene 1-20
inline constexpr Integer FeedbackSetup = 12;   // CFRS, sub: 1 start, 0 stop
inline constexpr Integer Lock = 13;            // CLCK
inline constexpr Integer ControlTest = 14;     // CRCS, sub: the machine port tested
inline constexpr Integer OutputOn = 15;        // CPON, sub: control output 0-9
inline constexpr Integer OutputOff = 16;       // CPOF, sub: control output 0-9
inline constexpr Integer Line4Select = 17;     // CSEL, sub: 0 none, 1-6 sub-source A-F
inline constexpr Integer Mute = 18;            // CMUT, sub: mute number 0-27
inline constexpr Integer AllMutes = 19;        // CMTS
inline constexpr Integer RecallAssign = 20;    // CRSA
inline constexpr Integer Reset = 21;           // CRST
inline constexpr Integer UserFormat = 22;      // CUDF
inline constexpr Integer UserCommand = 23;     // sub: user command 0-11
inline constexpr Integer UserTest = 24;        // CUTS, sub: the test character ('0'-'6')
inline constexpr Integer AutoMixParams = 25;   // CAMP
inline constexpr Integer First = InputChannel;
inline constexpr Integer Last = AutoMixParams;
} // namespace WriteKind

// Mute numbers of the mute command, by kind of mute.
inline constexpr int MuteOfInputStrip = 0;   // + strip 0-7
inline constexpr int MuteOfOutput = 8;       // + OUTPUT 1-8 (0-7)
inline constexpr int MuteOfGroup = 16;       // + group 0-7
inline constexpr int MuteOfRecOut = 24;      // + RECOUT 1-2 (0-1)
inline constexpr int MuteOfSpeaker = 26;     // + speaker output 0-1
inline constexpr int MuteNumberCount = 28;

// The bytes of one write command without its carriage return; empty when
// nothing is built: a kind outside 1-25, a sub or selector the kind has no
// command for, or an addressed action that has no device code (a scene 0, a
// feedback-reducer channel beyond MIC 6, an unknown projector protocol, a test
// code outside '0'-'6', a control-test button outside 0-6). selector is the
// memory ('0' + selector, 0 the current settings, 1-20 a scene memory) for
// the kinds that carry one, and the scene number for CRCL and CSTR.
//
// Values are never sent as bytes the device has no meaning for: each is first
// kept within the range the device itself reports for that byte, so a value
// the device sent comes back unchanged; a routing cross-point goes as the
// device's own code kept beside it (a half step), otherwise as its level's.
// Nothing is known here of the device's own values: a machine and projector
// set-up whose projector code the device cannot take builds nothing.
QByteArray SetWriteCommand(const ParameterImage& image, Integer kind, Integer selector, Integer sub);

// The same for the device whose values device holds (the device shadow): a
// field whose held value no command carries goes with the device's own, so
// that it never stops the command's other fields. Only the projector code is
// such a field.
QByteArray SetWriteCommand(const ParameterImage& image, const DeviceShadowRecords& device, Integer kind,
                           Integer selector, Integer sub);

// The projector code a machine and projector set-up command carries: the
// held one when the device takes it (the codes it reports); otherwise the
// device's own, which the command leaves as it was; nothing when neither is
// one the device takes (an unknown model, and a device whose own is not known).
std::optional<Integer> ProjectorCodeSent(Integer held, std::optional<Integer> device);

// The four-letter code of a kind and sub, for the log; empty for a kind
// outside 1-25 or a sub the kind has no code for.
QByteArray WriteCommandCode(Integer kind, Integer sub);

// The character of a CONTROL TEST button (-1 none, 0-6); 0 for any other.
std::uint8_t ControlTestCode(Integer button);

} // namespace kdm
