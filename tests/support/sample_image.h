#pragma once

#include "model/parameter_image.h"

#include <QByteArray>

namespace kdm::test {

// An image in which most fields hold distinct, non-default values, so that a
// field read from or written to the wrong place shows up in a comparison.
ParameterImage SampleImage();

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
