#pragma once

#include "model/parameter_image.h"

#include <QByteArray>

namespace kdm::test {

// An image in which most fields hold distinct, non-default values, so that a
// field read from or written to the wrong place shows up in a comparison;
// every value lies within its range, so that a file of it loads.
ParameterImage SampleImage();

// The records the link sends, filled from seeded random bytes below
// byteValues: few values leave many fields equal between two seeds, 256 gives
// every integer, float (NaN and infinities included) and text byte.
ParameterImage NoiseImage(unsigned seed, unsigned byteValues);

// A shadow holding everything the image holds, as after a connection.
DeviceShadowRecords ConnectedShadow(const ParameterImage& image);

template <std::size_t N>
FixedText<N> Text(const char* s)
{
    FixedText<N> text{};
    text.fill(' ');
    for (std::size_t i = 0; i < N && s[i]; ++i)
        text[i] = static_cast<std::uint8_t>(s[i]);
    return text;
}

} // namespace kdm::test
