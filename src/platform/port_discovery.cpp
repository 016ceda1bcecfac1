/*
 * Picks the path of the serial port to open. An override path wins; otherwise the system's ports
 * are tried in order and the first with the device's USB ids is taken. Ids come from the port
 * listing or, failing that, from a walk up the sysfs tree. A command-line flag can replace the
 * result with the first standard port.
 */
#include "platform/port_discovery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSerialPortInfo>

namespace kdm {

namespace {

bool IsFlagWord(const QString& word)
{
    return word == u"D" || word == u"d" || word == u"1d" || word == u"1D";
}

std::optional<quint16> ReadHexId(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool ok = false;
    const uint value = QString::fromLatin1(file.readAll()).trimmed().toUInt(&ok, 16);
    // USB ids are 16 bits wide; an empty file or text that is not hexadecimal fails the conversion
    // and counts as no id.
    if (!ok || value > 0xFFFF)
        return std::nullopt;
    return static_cast<quint16>(value);
}

bool IsDevicePort(const SerialPortCandidate& port, const QString& sysfsRoot)
{
    // Two listed ids settle the matter, match or not; sysfs is read only when either is missing.
    if (port.VendorId && port.ProductId)
        return *port.VendorId == DeviceVendorId && *port.ProductId == DeviceProductId;
    const auto ids = UsbIdsFromSysfs(sysfsRoot, port.Name);
    return ids && ids->VendorId == DeviceVendorId && ids->ProductId == DeviceProductId;
}

} // namespace

std::optional<UsbIds> UsbIdsFromSysfs(const QString& sysfsRoot, const QString& ttyName)
{
    // The tty's device link points at the USB interface; the ids sit on the
    // USB device a level or two above it.
    const QString start = QFileInfo(sysfsRoot + QStringLiteral("/class/tty/") + ttyName + QStringLiteral("/device")).canonicalFilePath();
    const QString root = QFileInfo(sysfsRoot).canonicalFilePath();
    // canonicalFilePath resolves the links and returns an empty string for a path that does not
    // exist, such as a tty without a device link.
    if (start.isEmpty() || root.isEmpty())
        return std::nullopt;
    QDir dir(start);
    // Looks at six directories at most, the start included, and stops at the sysfs root.
    for (int level = 0; level < 6 && dir.absolutePath().startsWith(root) && dir.absolutePath() != root; ++level) {
        const auto vendor = ReadHexId(dir.filePath(QStringLiteral("idVendor")));
        const auto product = ReadHexId(dir.filePath(QStringLiteral("idProduct")));
        if (vendor && product)
            return UsbIds{*vendor, *product};
        if (!dir.cdUp())
            break;
    }
    return std::nullopt;
}

QString FindDevicePort(const QString& overridePath, const QList<SerialPortCandidate>& candidates,
                       const QString& sysfsRoot)
{
    // The override is returned as given, without checking it against the candidates.
    if (!overridePath.isEmpty())
        return overridePath;
    for (const auto& port : candidates) {
        if (IsDevicePort(port, sysfsRoot))
            return port.DevicePath;
    }
    return {};
}

QString FindDevicePort()
{
    QList<SerialPortCandidate> candidates;
    for (const auto& info : QSerialPortInfo::availablePorts()) {
        SerialPortCandidate port{info.portName(), info.systemLocation(), std::nullopt, std::nullopt};
        if (info.hasVendorIdentifier() && info.hasProductIdentifier()) {
            port.VendorId = info.vendorIdentifier();
            port.ProductId = info.productIdentifier();
        }
        candidates.append(port);
    }
    return FindDevicePort(qEnvironmentVariable(PortOverrideVariable), candidates, QStringLiteral("/sys"));
}

bool ForcesFirstSerialPort(const QStringList& commandArgs)
{
    // Only the first 31 words are searched, and the first flag word decides: "D" ahead of "1d"
    // gives false.
    for (const auto& word : commandArgs.mid(0, 31)) {
        if (IsFlagWord(word))
            return word == u"1d" || word == u"1D";
    }
    return false;
}

QString PortPathToOpen(const QString& devicePort, bool forceFirstPort)
{
    return forceFirstPort ? QString::fromLatin1(FirstSerialPortPath) : devicePort;
}

} // namespace kdm
