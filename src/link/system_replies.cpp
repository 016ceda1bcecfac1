/*
 * Unpacks the set-up replies into the image and, for settings that the editor compares with the
 * device, into the shadow as well, so that a value just read does not look like an unsent edit.
 * Every decoder checks the exact length before its first write, so no reply is stored in part. The
 * decoders stand alone but for one order: DecodeSceneName looks at the empty marks that
 * DecodeSceneFilters stores, so the filters have to be read before the names.
 */
#include "link/system_replies.h"

#include "model/machine_setup_codes.h"

#include <QByteArray>

namespace kdm {
namespace {

// The five low bits, one for each recall group of a byte. Bit 5 is left out because in the first
// byte it is the empty mark.
constexpr std::uint8_t AllGroupsBits = 0x1F;
constexpr int SceneEmptyBit = 5;

} // namespace

bool DecodeRemotePorts(ReplyBytes data, ParameterImage& image, DeviceShadowRecords& shadow)
{
    if (data.size() != 44)
        return false;
    RemoteSetup& remote = image.RemoteSetup;
    // Each port has two digits, Function and then Sub. The output pairs start at byte 24, so the
    // inputs must fill exactly bytes 0-23, twelve pairs.
    for (std::size_t p = 0; p < ControlInputCount; ++p) {
        remote.InPort[p].Function = ReadDigit(data, 2 * p);
        remote.InPort[p].Sub = ReadDigit(data, 2 * p + 1);
    }
    for (std::size_t p = 0; p < ControlOutputCount; ++p) {
        remote.OutPort[p].Function = ReadDigit(data, 24 + 2 * p);
        remote.OutPort[p].Sub = ReadDigit(data, 25 + 2 * p);
    }
    // The record is copied whole, so its machine and projector parts in the shadow also take what
    // the image holds now.
    shadow.RemoteSetup = remote;
    return true;
}

bool DecodeMachinePorts(ReplyBytes data, RemoteSetup& remote, EquipmentTables& tables, const NameText& deviceVersion)
{
    if (data.size() != 24)
        return false;
    // The length is passed because the version is a fixed-size array that need not end in a zero.
    const QByteArray version(reinterpret_cast<const char*>(deviceVersion.data()), static_cast<qsizetype>(deviceVersion.size()));
    for (std::size_t m = 0; m < MachinePortCount; ++m) {
        MachinePort& port = remote.Machine.Port[m];
        // An unknown code is written into the last row of the table, which is why the tables come
        // in as changeable.
        port.Type = FindMachineType(tables.MachineTypeTable, 0, data[2 * m], version);
        port.Connection = CharToControlSChannel(data[2 * m + 1]);
    }
    for (std::size_t i = 0; i < remote.Machine.CtrlSOut.size(); ++i)
        remote.Machine.CtrlSOut[i] = isTrue(ReadFlag(data, 14, static_cast<int>(i))) ? 1 : 0;

    // Decoded by bits, as the set-up command builds the byte: matching the
    // whole byte would read an interface with the option as RS-232C.
    ProjectorSetup& projector = remote.Projector;
    projector.Interface = CharToInterface(data[15]);
    projector.Option = ReadFlag(data, 15, 1);
    // A type of no list entry keeps the choice.
    for (std::size_t k = 0; k < projector.InputSelect.size(); ++k) {
        if (const std::optional<Integer> signal = CharToSignal(data[16 + k]))
            projector.InputSelect[k] = *signal;
    }
    // The lookup depends on the interface, so projector.Interface must already hold this reply's
    // value.
    projector.Code = GetProjectorCode(tables.ProjectorTable, 0, data[22], projector.Interface);
    remote.SioSpare = ReadDigit(data, 23);
    return true;
}

bool DecodeInfoText(ReplyBytes data, ParameterImage& image, DeviceShadowRecords& shadow)
{
    if (data.size() != 129)
        return false;
    SceneHeader& header = image.SceneHeader;
    header.PowerOnSetting = ReadDigit(data, 0);
    ReadText(data, 1, header.InfoText);
    // Only the two fields this reply carries are copied. Copying the whole header would make
    // unsent scene names count as sent.
    shadow.SceneHeader.PowerOnSetting = header.PowerOnSetting;
    shadow.SceneHeader.InfoText = header.InfoText;
    return true;
}

bool DecodeSceneFilters(ReplyBytes data, ParameterImage& image, ReplyState& state)
{
    if (data.size() != 2 * SceneCount)
        return false;
    for (std::size_t s = 0; s < SceneCount; ++s) {
        const std::uint8_t b0 = data[2 * s];
        const std::uint8_t b1 = data[2 * s + 1];
        std::array<Boolean, RecallFilterCount> filter{};
        // Entry 0 stands for all groups together and is set only here. With b0 0x5F and b1 0x5F
        // every entry is True; with 0x43 and 0x40 only entries 1 and 2 are, from bits 0 and 1 of
        // b0.
        if ((b0 & AllGroupsBits) == AllGroupsBits && (b1 & AllGroupsBits) == AllGroupsBits) {
            filter.fill(True);
        } else {
            for (int k = 0; k < 5; ++k) {
                filter[static_cast<std::size_t>(1 + k)] = FlagInSet(b0, k);
                filter[static_cast<std::size_t>(6 + k)] = FlagInSet(b1, k);
            }
        }
        const Boolean empty = FlagInSet(b0, SceneEmptyBit);
        image.SceneEmpty[s] = empty;
        state.SceneStored[s] = toBoolean(!isTrue(empty));
        // Comes after the bits are decoded because it overrides them: an empty scene has no
        // filter, whatever its group bits say.
        if (isTrue(empty))
            filter.fill(False);
        image.SceneHeader.SceneTable[s].RecallFilter = filter;
        // SceneMemory numbers the scenes from 1, the other tables from 0, so scene index 0 is
        // memory 1.
        image.SceneMemory[s + 1].SceneRecord.RecallFilter = filter;
    }
    return true;
}

bool DecodeSceneName(int sub, ReplyBytes data, ParameterImage& image)
{
    // The range is tested before the cast below, which would turn a negative sub into a huge
    // index.
    if (sub < 0 || sub >= SceneCount || data.size() != 8)
        return false;
    const auto s = static_cast<std::size_t>(sub);
    NameText& name = image.SceneHeader.SceneTable[s].Name;
    // Blanks the name whatever text came, going by the mark from the last filter reply.
    if (isTrue(image.SceneEmpty[s]))
        name.fill(' ');
    else
        ReadText(data, 0, name);
    return true;
}

bool DecodeSceneRecall(ReplyBytes data, ParameterImage& image, DeviceShadowRecords& shadow)
{
    if (data.size() != 4)
        return false;
    // Any byte is kept as it came: one that names no scene is shown as no
    // choice, saved, and sent back unchanged.
    for (std::size_t k = 0; k < 4; ++k) {
        image.SceneHeader.SceneRecall[k] = data[k];
        shadow.SceneHeader.SceneRecall[k] = data[k];
    }
    return true;
}

bool DecodeVersion(ReplyBytes data, ReplyState& state)
{
    if (data.size() != 8)
        return false;
    // Seven characters of version text; the eighth keeps what it held.
    std::copy_n(data.begin(), 7, state.DeviceVersion.begin());
    // Kept as the raw character: TransmitAll compares it with '1' and sets it to '0' once the
    // settings have gone out.
    state.FaderResetPending = data[7];
    return true;
}

bool DecodeProjectorFormat(ReplyBytes data, defPJ_Format& format, ReplyState& state)
{
    if (data.size() != 15)
        return false;
    ReadText(data, 0, format.Index);
    // Speed, parity and waits are stored as the characters that came, unchecked; BuildUserFormat
    // clamps them to their ranges when they are sent. Byte 14 is no part of the format and goes to
    // the reply state.
    format.Bps = data[8];
    format.Parity = data[9];
    for (std::size_t k = 0; k < format.Time.size(); ++k)
        format.Time[k] = data[10 + k];
    state.MaxProtocolCode = data[14];
    return true;
}

bool DecodeUserCommand(int sub, ReplyBytes data, ParameterImage& image, DeviceShadowRecords& shadow)
{
    if (sub < 0 || sub >= UserCommandCount || data.size() != 48)
        return false;
    ReadText(data, 0, image.UserCommands[static_cast<std::size_t>(sub)]);
    shadow.UserCommands = image.UserCommands;
    return true;
}

bool DecodeAutoMixParams(ReplyBytes data, ParameterImage& image, DeviceShadowRecords& shadow)
{
    if (data.size() != AutoMixWordCount)
        return false;
    // One character a word, stored as it came; BuildAutoMixParams applies the ranges on the way
    // out.
    for (std::size_t k = 0; k < AutoMixWordCount; ++k)
        image.AutoMixData[k] = data[k];
    shadow.AutoMixData = image.AutoMixData;
    return true;
}

bool DecodeMachineTypeLimit(ReplyBytes data, ReplyState& state)
{
    if (data.size() != 1)
        return false;
    state.MachineTypeLimit = ReadDigit(data, 0);
    return true;
}

} // namespace kdm
