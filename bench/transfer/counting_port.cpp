/*
 * Relays the inner port's signals and counts on the way: a received byte before listeners hear of
 * it, a sent one only after the port accepts it.
 */
#include "counting_port.h"

namespace kdm::bench {

CountingPort::CountingPort(QObject* parent) : SerialControl(parent)
{
    connect(&port_, &SerialControl::byteReceived, this, [this] {
        ++counts_.Received;
        emit byteReceived();
    });
    connect(&port_, &SerialControl::lineEvent, this, &SerialControl::lineEvent);
}

bool CountingPort::WriteByte(std::uint8_t byte)
{
    if (!port_.WriteByte(byte))
        return false;
    ++counts_.Sent;
    if (byte == '\r')
        ++counts_.Commands;
    return true;
}

} // namespace kdm::bench
