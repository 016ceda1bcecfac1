#pragma once

// How the file dialog shows the texts of a previewed file.

#include "platform/code_page.h"
#include "model/primitives.h"

#include <QString>

#include <cstdint>
#include <span>

namespace kdm {

// The characters of a fixed-length text; bytes never set show as blanks.
QString DisplayText(std::span<const std::uint8_t> bytes, CodePage page);

// The information text as four lines of 38, 38, 38 and 14 characters, each
// followed by a line break.
QString InformationPreview(const InfoText128& text, CodePage page);

} // namespace kdm
