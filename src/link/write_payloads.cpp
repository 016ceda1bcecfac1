/*
 * Lays out command bytes at fixed positions and turns small numbers into characters. DigitWithin
 * bends a value into its range. A selector or family index outside its range gives an empty result
 * instead, since a clamped one would address another memory or channel.
 */
#include "link/write_payloads.h"

#include "model/value_codes.h"

#include <algorithm>

namespace kdm::payload {

Frame::Frame(QByteArrayView code, int length)
    : bytes_(length, '\0')
{
    std::copy_n(code.data(), std::min<qsizetype>(4, code.size()), bytes_.begin());
}

void Frame::Set(int position, std::uint8_t byte)
{
    bytes_[position] = static_cast<char>(byte);
}

void Frame::SetText(int position, std::span<const std::uint8_t> text)
{
    // A carriage return ends a frame on the wire: one inside a text (from a
    // file) would cut the command in two, so it travels as a blank.
    constexpr std::uint8_t CarriageReturn = 13;
    for (const std::uint8_t byte : text)
        Set(position++, byte == CarriageReturn ? std::uint8_t(' ') : byte);
}

void Frame::SetBands(int position, std::span<const EqBand> bands)
{
    // The codec gets the whole frame, so position counts from the first code letter, as in Set.
    auto* data = reinterpret_cast<std::uint8_t*>(bytes_.data());
    EqBandCodec::Encode(bands, std::span<std::uint8_t>(data, static_cast<std::size_t>(bytes_.size())),
                        static_cast<std::size_t>(position));
}

std::uint8_t DigitWithin(int n, int lowest, int highest)
{
    return DigitToChar(std::clamp(n, lowest, highest));
}

std::optional<std::uint8_t> MemorySelector(int selector)
{
    if (selector < 0 || selector > LastMemorySelector)
        return std::nullopt;
    // Scene memory 20 goes out as 48 + 20 = 68, the character 'D'.
    return DigitToChar(selector);
}

std::optional<std::uint8_t> SceneSelector(int scene)
{
    if (scene < 1 || scene > SceneCount)
        return std::nullopt;
    return DigitToChar(scene);
}

QByteArray FamilyCode(QByteArrayView family, int index)
{
    // With 32 letters, index 7 ends at 32 and passes; index 8 would end at 36.
    if (index < 0 || (index + 1) * 4 > family.size())
        return {};
    return family.sliced(index * 4, 4).toByteArray();
}

} // namespace kdm::payload
