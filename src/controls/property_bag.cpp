/*
 * Keeps keyed values in a list searched from the front, so that Keys can give them in the order
 * written.
 */
#include "controls/property_bag.h"

#include <algorithm>

namespace kdm {

void PropertyBag::WriteProperty(const QString& key, const QVariant& value, const QVariant& defaultValue)
{
    const auto held = std::find_if(entries_.begin(), entries_.end(), [&](const auto& entry) { return entry.first == key; });
    if (value == defaultValue) {
        // Erasing drops an earlier value that ReadProperty would otherwise still return. The key
        // also loses its place: a later value that differs from the default goes to the end.
        if (held != entries_.end())
            entries_.erase(held);
        return;
    }
    if (held != entries_.end())
        held->second = value;
    else
        entries_.emplace_back(key, value);
}

QVariant PropertyBag::ReadProperty(const QString& key, const QVariant& defaultValue) const
{
    const auto held = std::find_if(entries_.begin(), entries_.end(), [&](const auto& entry) { return entry.first == key; });
    return held != entries_.end() ? held->second : defaultValue;
}

QStringList PropertyBag::Keys() const
{
    QStringList keys;
    for (const auto& entry : entries_)
        keys.append(entry.first);
    return keys;
}

} // namespace kdm
