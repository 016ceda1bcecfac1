#pragma once

#include <QByteArrayView>

namespace kdm {

// The numeric value of a version text with its blanks trimmed, read like a
// number at the start of the text ("1.30" -> 1.3, "1.2" -> 1.2); a text that
// does not start with a number counts as 0. Versions compare by this value.
double VersionValue(QByteArrayView text);

} // namespace kdm
