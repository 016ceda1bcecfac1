/*
 * Converts set-up values to and from their bytes, by masks for the flag-set bytes and by type
 * digits for the signals. Decoding a signal drops the source group, so SignalToChar has to be told
 * it again.
 */
#include "model/machine_setup_codes.h"

#include "model/value_codes.h"

namespace kdm {

namespace {

constexpr std::uint8_t ControlSChannelBits = 0x07;
constexpr std::uint8_t InterfaceOneBit = 0x01;
constexpr std::uint8_t OptionBit = 0x02;
constexpr std::uint8_t InterfaceTwoBit = 0x08;
constexpr Integer LanSignal = 2;
constexpr int LanType = 4;
constexpr int FirstTypeOfDToF = 2; // RGB

} // namespace

Integer CharToControlSChannel(std::uint8_t c) { return static_cast<Integer>(c & ControlSChannelBits); }

std::uint8_t ControlSChannelToChar(Integer channel)
{
    return static_cast<std::uint8_t>(FlagSetBase | (channel & ControlSChannelBits));
}

Integer CharToInterface(std::uint8_t c)
{
    // Bit 3 is tested first, since interface 2 sets bit 0 as well and would otherwise read as 1.
    if (c & InterfaceTwoBit)
        return 2;
    return (c & InterfaceOneBit) ? 1 : 0;
}

std::uint8_t InterfaceToChar(Integer interface, Boolean option)
{
    std::uint8_t c = FlagSetBase;
    if (interface == 1)
        c |= InterfaceOneBit;
    else if (interface == 2)
        c |= InterfaceOneBit | InterfaceTwoBit;
    if (isTrue(option))
        c |= OptionBit;
    return c;
}

std::optional<Integer> CharToSignal(std::uint8_t c)
{
    switch (c) {
    case '0': case '2': return 0;
    case '1': case '3': return 1;
    case '4': return LanSignal;
    default: return std::nullopt;
    }
}

std::uint8_t SignalToChar(Integer entry, bool sourceDToF)
{
    // Entry 1 goes out as 3 for D to F and as 1 for A to C; entry 2 goes out as 4 for both.
    if (sourceDToF)
        return DigitToChar(FirstTypeOfDToF + entry);
    return DigitToChar(entry == LanSignal ? LanType : entry);
}

} // namespace kdm
