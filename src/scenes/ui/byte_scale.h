#pragma once

// The scale under a command entry of the user-defined command editor: a tick
// after every byte the projector receives (each pair of hexadecimal digits),
// the 10th and the 20th longer and numbered, each standing under the gap that
// ends its byte in the entry.

#include <QWidget>

class QLineEdit;

namespace kdm {

class ByteScale : public QWidget {
    Q_OBJECT
public:
    static constexpr int Bytes = 24; // a 48-digit command

    // The entry must outlive the scale.
    ByteScale(const QLineEdit& entry, QWidget* parent);

    // Where the tick after byte n (0 before the first) stands, in the scale's
    // own pixels.
    int TickX(int byte) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QLineEdit& entry_;
};

} // namespace kdm
