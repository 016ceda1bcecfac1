#pragma once

// The settings a display control is saved with on its screen: each key once,
// in the order written, with the value in its own type. A value equal to its
// default is not stored, so reading the key gives that default back.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

namespace kdm {

class PropertyBag {
public:
    // Stores the value under the key, in the key's place when it was written
    // before; a value equal to the default leaves the key holding nothing.
    void WriteProperty(const QString& key, const QVariant& value, const QVariant& defaultValue);
    // What the key holds, or the default when it holds nothing.
    QVariant ReadProperty(const QString& key, const QVariant& defaultValue) const;

    template <class T>
    void Write(const QString& key, const T& value, const T& defaultValue)
    {
        WriteProperty(key, QVariant::fromValue(value), QVariant::fromValue(defaultValue));
    }
    // What the key holds, taken as T; the default when it holds nothing that
    // can be taken so.
    template <class T>
    T Read(const QString& key, const T& defaultValue) const
    {
        const QVariant value = ReadProperty(key, QVariant::fromValue(defaultValue));
        return value.canConvert<T>() ? value.value<T>() : defaultValue;
    }

    // The keys that hold a value, in the order written.
    QStringList Keys() const;

private:
    std::vector<std::pair<QString, QVariant>> entries_;
};

} // namespace kdm
