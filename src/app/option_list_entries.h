#pragma once

// The fixed option lists: every list whose entries do not depend on the
// device. Screens store a choice as its position, so order is part of the data.

#include <QString>
#include <QStringList>

#include <optional>

namespace kdm {

// The entries of the fixed list named `key` (compared exactly, case and
// blanks included), or nothing when no fixed list has that name.
std::optional<QStringList> FixedOptionEntries(const QString& key);

} // namespace kdm
