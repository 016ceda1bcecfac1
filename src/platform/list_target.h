#pragma once

// A list of texts that logic fills: a drop-down, a list box or a test double.

#include <QString>

namespace kdm {

class ListTarget {
public:
    virtual ~ListTarget() = default;

    virtual void Clear() = 0;
    // Position 0 inserts ahead of every entry, Count() appends.
    virtual void Insert(int position, const QString& text) = 0;
    virtual int Count() const = 0;
};

} // namespace kdm
