#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace kdm::devicesim {

// The lowest and highest value the program accepts for every data byte of a
// read reply. The simulator needs them to start from a state the program
// accepts and to break exactly one byte on request.
struct ReplyRange {
    QByteArray min;
    QByteArray max;

    int length() const { return int(min.size()); }
    bool admits(QByteArrayView data) const;
};

// nullptr for the read codes whose replies are not range-checked (RRSA).
const ReplyRange* replyRangeFor(QByteArrayView readCode);

} // namespace kdm::devicesim
