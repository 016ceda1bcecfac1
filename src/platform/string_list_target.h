#pragma once

#include "platform/list_target.h"

#include <QStringList>

#include <algorithm>
#include <string>
#include <vector>

namespace kdm {

// A list held as plain texts, for logic that only needs an entry's text;
// positions out of range clamp as the widgets do.
class StringListTarget final : public ListTarget {
public:
    QStringList Entries;

    void Clear() override { Entries.clear(); }
    void Insert(int position, const QString& text) override
    {
        Entries.insert(std::clamp<qsizetype>(position, 0, Entries.size()), text);
    }
    int Count() const override { return static_cast<int>(Entries.size()); }

    // For readable assertion messages.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const QString& entry : Entries)
            texts.push_back(entry.toStdString());
        return texts;
    }
};

} // namespace kdm
