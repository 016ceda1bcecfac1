#pragma once

// A line edit as a text box for the entry checks.

#include "platform/text_box.h"

class QLineEdit;

namespace kdm {

class LineEditBox final : public TextBox {
public:
    explicit LineEditBox(QLineEdit& edit);

    QString Text() const override;
    void SetText(const QString& text) override;
    void Select(int start, int length) override;
    void KeepTyped() override;

private:
    QLineEdit& edit_;
};

} // namespace kdm
