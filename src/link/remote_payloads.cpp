// Kinds 6, 7, 14, 15 and 16: the control ports, machine control and
// projector set-up, the CONTROL TEST buttons and the control outputs.

#include "link/write_commands.h"
#include "link/write_payloads.h"
#include "model/machine_setup_codes.h"
#include "model/reply_check.h"
#include "model/value_codes.h"
#include "model/value_ranges.h"

#include <algorithm>
#include <string_view>

namespace kdm {

std::optional<Integer> ProjectorCodeSent(Integer held, std::optional<Integer> device)
{
    // The unknown model has no code on the wire, and a code beyond those the
    // device reports is none it knows: it would take the byte for another
    // protocol. Every other code goes as it is held, known to the tables or not.
    const ValueRange& taken = Ranges().ProjectorCode;
    if (taken.Holds(held))
        return held;
    if (device && taken.Holds(*device))
        return device;
    return std::nullopt;
}

std::uint8_t ControlTestCode(Integer button)
{
    static constexpr std::string_view Codes = "08735142"; // released, then buttons 0 to 6
    const ValueRange& buttons = Ranges().ControlTestButton;
    if (!buttons.Holds(button))
        return 0;
    const auto at = static_cast<std::size_t>(button - buttons.Lowest);
    return at < Codes.size() ? static_cast<std::uint8_t>(Codes[at]) : 0;
}

namespace payload {

namespace {

// A port's function and sub-parameter, each kept to what the device admits:
// the limits give the highest sub-parameter character per function, and a
// function whose limit is 0 (the last entry) admits none and is no function.
template <std::size_t N>
void SetPort(Frame& f, int at, const PortRecord& port, const std::array<std::uint8_t, N>& limits)
{
    const int function = std::clamp<int>(port.Function, 0, static_cast<int>(N) - 2);
    f.Set(at, DigitToChar(function));
    f.Set(at + 1, DigitWithin(port.Sub, 0, limits[static_cast<std::size_t>(function)] - '0'));
}

std::uint8_t SignalCode(Integer entry, bool sourceDToF)
{
    return SignalToChar(Ranges().ProjectorSignal.Clamp(entry), sourceDToF);
}

} // namespace

QByteArray BuildRemotePorts(const ParameterImage& image)
{
    const RemoteSetup& remote = image.RemoteSetup;
    Frame f("CPIO", 48);
    for (int i = 0; i < ControlInputCount; ++i)
        SetPort(f, 4 + 2 * i, remote.InPort[i], InPortSubMax);
    for (int i = 0; i < ControlOutputCount; ++i)
        SetPort(f, 28 + 2 * i, remote.OutPort[i], OutPortSubMax);
    return f.Bytes();
}

QByteArray BuildMachineProjector(const ParameterImage& image, std::optional<Integer> deviceProjectorCode)
{
    const RemoteSetup& remote = image.RemoteSetup;
    const ProjectorSetup& projector = remote.Projector;
    const std::optional<Integer> code = ProjectorCodeSent(projector.Code, deviceProjectorCode);
    if (!code)
        return {};
    Frame f("CSIO", 28);
    for (int m = 0; m < MachinePortCount; ++m) {
        const MachinePort& port = remote.Machine.Port[m];
        f.Set(4 + 2 * m, DigitToChar(port.Type));
        f.Set(5 + 2 * m, ControlSChannelToChar(Ranges().MachineConnection.Clamp(port.Connection)));
    }
    std::array<Boolean, 4> used{};
    for (std::size_t j = 0; j < used.size(); ++j)
        used[j] = toBoolean(remote.Machine.CtrlSOut[j] == 1);
    f.Set(18, FlagSetToChar(used));
    f.Set(19, InterfaceToChar(projector.Interface, projector.Option));
    for (int k = 0; k < 3; ++k) {
        f.Set(20 + k, SignalCode(projector.InputSelect[k], false));
        f.Set(23 + k, SignalCode(projector.InputSelect[3 + k], true));
    }
    f.Set(26, DigitToChar(*code));
    f.Set(27, '0');
    return f.Bytes();
}

QByteArray BuildControlTest(const ParameterImage& image, int sub)
{
    const std::uint8_t button = ControlTestCode(image.RemoteSetup.Machine.TestButton);
    if (!Ranges().ControlTestTarget.Holds(sub) || button == 0)
        return {};
    Frame f("CRCS", 6);
    f.Set(4, DigitToChar(sub + 1));
    f.Set(5, button);
    return f.Bytes();
}

QByteArray BuildOutputSwitch(bool on, int sub)
{
    if (sub < 0 || sub >= ControlOutputCount)
        return {};
    Frame f(on ? "CPON" : "CPOF", 5);
    f.Set(4, DigitToChar(sub + 1));
    return f.Bytes();
}

} // namespace payload
} // namespace kdm
