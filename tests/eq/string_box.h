#pragma once

// A text box held as a string, remembering the last selection made.

#include "platform/text_box.h"

#include <optional>
#include <utility>

namespace kdm {

struct StringBox final : TextBox {
    StringBox() = default;
    explicit StringBox(QString text) : Value(std::move(text)) {}

    QString Value;
    std::optional<std::pair<int, int>> Selection;

    QString Text() const override { return Value; }
    void SetText(const QString& text) override { Value = text; }
    void Select(int start, int length) override { Selection = std::pair{start, length}; }
};

} // namespace kdm
