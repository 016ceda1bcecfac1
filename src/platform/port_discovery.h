#pragma once

// Finding the serial port of the device's USB-serial converter: the port whose
// USB vendor and product id are the device's. Where udev did not record the ids
// they are read from sysfs. KDM_Q410T_PORT, naming a device path, comes first
// (the device simulator and the tests are reached that way). A port is named
// by its device path, as the system names it to the user.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kdm {

inline constexpr quint16 DeviceVendorId = 0x1F3B;
inline constexpr quint16 DeviceProductId = 0x0266;
inline constexpr char PortOverrideVariable[] = "KDM_Q410T_PORT";
// The first standard serial port, which the command-line flags "1d" and "1D" force.
inline constexpr char FirstSerialPortPath[] = "/dev/ttyS0";

// A serial port as the system lists it; the ids are missing where udev gave none.
struct SerialPortCandidate {
    QString Name;       // "ttyUSB0"
    QString DevicePath; // "/dev/ttyUSB0"
    std::optional<quint16> VendorId;
    std::optional<quint16> ProductId;
};

// The vendor and product id of the USB device above a tty, from sysfs.
struct UsbIds {
    quint16 VendorId = 0;
    quint16 ProductId = 0;
};
std::optional<UsbIds> UsbIdsFromSysfs(const QString& sysfsRoot, const QString& ttyName);

// The device path of the device's port; empty when none was found, and the
// link cannot connect. overridePath is the value of KDM_Q410T_PORT (empty when
// unset).
QString FindDevicePort(const QString& overridePath, const QList<SerialPortCandidate>& candidates,
                       const QString& sysfsRoot);

// The same on the running system: its environment, its serial ports and /sys.
QString FindDevicePort();

// True when the first flag word of the command line ("D", "d", "1d", "1D") is "1d" or "1D".
bool ForcesFirstSerialPort(const QStringList& commandArgs);

// The device path the link opens; empty when there is none to open.
QString PortPathToOpen(const QString& devicePort, bool forceFirstPort);

} // namespace kdm
