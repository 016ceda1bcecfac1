/*
 * Turns a write kind with its selector and sub into the bytes of one device command, or into its
 * four-letter code alone. Both SetWriteCommand overloads go through one switch that hands each
 * kind to its builder, and they differ only in the device projector code they pass on. An empty
 * array means that nothing was built; FindChangedParameter then notes the code from
 * WriteCommandCode and leaves the shadow as it is.
 */
#include "link/write_commands.h"

#include "link/device_projector_code.h"
#include "link/write_payloads.h"

namespace kdm {

namespace {

// The codes of the kinds with several subs, four letters per sub.
constexpr QByteArrayView InputCodes = "CIM1CIM2CIM3CIM4CIM5CIM6CIL3CIL4";
constexpr QByteArrayView RoutingCodes = "CRL1CRL2CRL3CRL4CRL5CRL6CRL7CRL8CRR1CRR2";
constexpr QByteArrayView OutputCodes = "COL1COL2COL3COL4COL5COL6COL7COL8COR1COR2";
constexpr QByteArrayView GroupCodes = "CGFACGFBCGF1CGF2CGF3CGF4CGF5CGF6";
constexpr QByteArrayView UserCommandCodes = "CUONCUSTCUV1CUV2CUS1CUS2CUR1CUR2CUC1CUC2CUL1CUL2";

// The codes of the single-command kinds 9 to 25, in kind order.
constexpr QByteArrayView SystemCodes = "CINFCRCLCSTRCFRSCLCKCRCSCPONCPOFCSELCMUTCMTSCRSACRSTCUDF";
constexpr QByteArrayView LastCodes = "CUTSCAMP";

} // namespace

// Looks at kind and sub but at no value, so it still names a command that SetWriteCommand could
// not build, as the log's NOT SENT lines need.
QByteArray WriteCommandCode(Integer kind, Integer sub)
{
    using payload::FamilyCode;
    switch (kind) {
    // Sub 9 is lowered to 7 and gives CIL4. A sub above LINE4F has to be refused first, or the
    // minimum would turn it into CIL4 too; a negative one passes the minimum and is refused by
    // FamilyCode.
    case WriteKind::InputChannel:
        // LINE 4A to 4F (7-12) are one command.
        return sub > LINE4F ? QByteArray() : FamilyCode(InputCodes, std::min<int>(sub, LINE4A));
    case WriteKind::AutoMixSwitch: return "CAMX";
    case WriteKind::RoutingRow: return FamilyCode(RoutingCodes, sub);
    case WriteKind::OutputChannel: return FamilyCode(OutputCodes, sub);
    case WriteKind::Speakers: return "COSP";
    case WriteKind::RemotePorts: return "CPIO";
    case WriteKind::MachineProjector: return "CSIO";
    case WriteKind::FaderGroup: return FamilyCode(GroupCodes, sub);
    case WriteKind::UserCommand: return FamilyCode(UserCommandCodes, sub);
    // The sub is a test character here, not an index, so the entry is fixed.
    case WriteKind::UserTest: return FamilyCode(LastCodes, 0);
    case WriteKind::AutoMixParams: return FamilyCode(LastCodes, 1);
    default:
        // The distance from InfoText is the index, so the text must keep the order of the kind
        // numbers: Mute gives 18 - 9 = 9, and the four letters from 36 are CMUT.
        if (kind >= WriteKind::InfoText && kind <= WriteKind::UserFormat)
            return FamilyCode(SystemCodes, kind - WriteKind::InfoText);
        return {};
    }
}

namespace {

QByteArray Build(const ParameterImage& image, std::optional<Integer> deviceProjectorCode, Integer kind, Integer selector,
                 Integer sub)
{
    using namespace payload;
    switch (kind) {
    case WriteKind::InputChannel: return BuildInputChannel(image, selector, sub);
    case WriteKind::AutoMixSwitch: return BuildAutoMixSwitch(image);
    case WriteKind::RoutingRow: return BuildRoutingRow(image, selector, sub);
    case WriteKind::OutputChannel: return BuildOutputChannel(image, selector, sub);
    case WriteKind::Speakers: return BuildSpeakers(image, selector);
    case WriteKind::RemotePorts: return BuildRemotePorts(image);
    case WriteKind::MachineProjector: return BuildMachineProjector(image, deviceProjectorCode);
    case WriteKind::FaderGroup: return BuildFaderGroup(image, selector, sub);
    case WriteKind::InfoText: return BuildInfoText(image);
    // For recall and store the selector is the scene number itself, so 0, the current settings
    // elsewhere, builds nothing.
    case WriteKind::SceneRecall: return BuildSceneRecall(selector);
    case WriteKind::SceneStore: return BuildSceneStore(image, selector);
    case WriteKind::FeedbackSetup: return BuildFeedbackSetup(image, sub);
    case WriteKind::Lock: return BuildLock(image);
    case WriteKind::ControlTest: return BuildControlTest(image, sub);
    case WriteKind::OutputOn: return BuildOutputSwitch(true, sub);
    case WriteKind::OutputOff: return BuildOutputSwitch(false, sub);
    case WriteKind::Line4Select: return BuildLine4Select(sub);
    case WriteKind::Mute: return BuildMute(image, sub);
    case WriteKind::AllMutes: return BuildAllMutes(image, selector);
    case WriteKind::RecallAssign: return BuildRecallAssign(image);
    case WriteKind::Reset: return BuildReset();
    case WriteKind::UserFormat: return BuildUserFormat(image);
    case WriteKind::UserCommand: return BuildUserCommand(image, sub);
    case WriteKind::UserTest: return BuildUserTest(sub);
    case WriteKind::AutoMixParams: return BuildAutoMixParams(image);
    default: return {};
    }
}

} // namespace

QByteArray SetWriteCommand(const ParameterImage& image, Integer kind, Integer selector, Integer sub)
{
    return Build(image, std::nullopt, kind, selector, sub);
}

QByteArray SetWriteCommand(const ParameterImage& image, const DeviceShadowRecords& device, Integer kind,
                           Integer selector, Integer sub)
{
    // The device's own code is looked up for every kind, but only the MachineProjector builder
    // receives it.
    return Build(image, DeviceProjectorCode(device), kind, selector, sub);
}

} // namespace kdm
