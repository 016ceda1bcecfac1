/*
 * Checks how a serial port path is chosen. FindDevicePort is handed an override, a list of
 * candidates and the root of a sysfs tree, so the searches that pass all three run on made-up
 * data; FakeSysfs builds the tree where ids must come from files. The table of command line words
 * settles when the first port is forced, and PortPathToOpen then weighs that flag against the port
 * found. The last test goes through the process environment instead.
 */
#include "platform/port_discovery.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace kdm {
namespace {

// A sysfs tree in which ttyUSB0 hangs below a USB device with the given ids,
// as the kernel lays it out: the tty's device link names the USB interface.
class FakeSysfs {
public:
    // The ids lie one directory above the target of the device link, so a reader has to climb from
    // 1-1:1.0 to 1-1. The USB device path is fixed: a second call on the same tree would overwrite
    // the ids of the first.
    void AddUsbTty(const QString& tty, const QString& vendor, const QString& product)
    {
        // Creating the interface directory creates the device directory above it too, which the
        // two id files need.
        const QString device = dir_.filePath(QStringLiteral("devices/usb1/1-1"));
        const QString interface = device + QStringLiteral("/1-1:1.0");
        QDir().mkpath(interface);
        Write(device + QStringLiteral("/idVendor"), vendor);
        Write(device + QStringLiteral("/idProduct"), product);
        const QString ttyDir = dir_.filePath(QStringLiteral("class/tty/") + tty);
        QDir().mkpath(ttyDir);
        QFile::link(interface, ttyDir + QStringLiteral("/device"));
    }
    QString Root() const { return dir_.path(); }

private:
    // ASSERT_TRUE returns from the function it stands in, so this must be void; a failure ends
    // this helper, not the calling test. The text ends in a newline, as sysfs attributes do.
    static void Write(const QString& path, const QString& text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toLatin1() + "\n");
    }
    // Deletes the tree when destroyed, so Root() names an existing directory only while this
    // object lives.
    QTemporaryDir dir_;
};

SerialPortCandidate Port(const QString& name, std::optional<quint16> vendor = {}, std::optional<quint16> product = {})
{
    return {name, QStringLiteral("/dev/") + name, vendor, product};
}

TEST(PortDiscoveryTest, DevicePortIsFoundByItsUsbIds)
{
    const QList<SerialPortCandidate> ports{Port("ttyS0"), Port("ttyUSB0", 0x0403, 0x6001),
                                           Port("ttyUSB1", DeviceVendorId, DeviceProductId)};
    EXPECT_EQ(FindDevicePort({}, ports, QStringLiteral("/nonexistent")), "/dev/ttyUSB1");
}

TEST(PortDiscoveryTest, IdsMissingFromUdevAreReadFromSysfs)
{
    FakeSysfs sysfs;
    sysfs.AddUsbTty(QStringLiteral("ttyUSB3"), QStringLiteral("1f3b"), QStringLiteral("0266"));
    EXPECT_EQ(FindDevicePort({}, {Port("ttyS0"), Port("ttyUSB3")}, sysfs.Root()), "/dev/ttyUSB3");
}

TEST(PortDiscoveryTest, OtherConverterInSysfsIsNotTheDevice)
{
    FakeSysfs sysfs;
    // Only the vendor differs from the ids accepted in the test before, so a match on the product
    // alone would show here.
    sysfs.AddUsbTty(QStringLiteral("ttyUSB0"), QStringLiteral("0403"), QStringLiteral("0266"));
    EXPECT_TRUE(FindDevicePort({}, {Port("ttyUSB0")}, sysfs.Root()).isEmpty());
}

TEST(PortDiscoveryTest, OverrideComesFirstAndNothingFoundIsNoPort)
{
    const QList<SerialPortCandidate> ports{Port("ttyUSB1", DeviceVendorId, DeviceProductId)};
    EXPECT_EQ(FindDevicePort(QStringLiteral("/dev/pts/7"), ports, {}), "/dev/pts/7");
    EXPECT_TRUE(FindDevicePort({}, {Port("ttyS0")}, QStringLiteral("/nonexistent")).isEmpty());
}

struct FlagCase {
    const char* Name;
    QStringList Words;
    bool Forces;
};

class FirstPortFlag : public ::testing::TestWithParam<FlagCase> {};

TEST_P(FirstPortFlag, OnlyAFirstFlagWordOf1dForcesTheFirstPort)
{
    EXPECT_EQ(ForcesFirstSerialPort(GetParam().Words), GetParam().Forces);
}

// A word such as file.q4t is passed over, but the first flag word decides: in {"d", "1D"} that is
// d, so 1D no longer counts. Case does not matter, and the first field becomes part of the test's
// name, so it must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(CommandLines, FirstPortFlag,
                         ::testing::Values(FlagCase{"NoWords", {}, false}, FlagCase{"DebugOnly", {"D"}, false},
                                           FlagCase{"FirstPort", {"1D"}, true},
                                           FlagCase{"FirstPortThenFile", {"1d", "file.q4t"}, true},
                                           FlagCase{"FileThenFirstPort", {"file.q4t", "1d"}, true},
                                           FlagCase{"DebugBeforeFirstPort", {"d", "1D"}, false},
                                           FlagCase{"NotAFlagWord", {"1dx"}, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(PortDiscoveryTest, PortToOpen)
{
    const QString found = QStringLiteral("/dev/ttyUSB0");
    EXPECT_EQ(PortPathToOpen(found, false), "/dev/ttyUSB0");
    EXPECT_EQ(PortPathToOpen(found, true), "/dev/ttyS0");
    EXPECT_EQ(PortPathToOpen(QString(), true), "/dev/ttyS0");
    EXPECT_TRUE(PortPathToOpen(QString(), false).isEmpty());
}

TEST(PortDiscoveryTest, EnvironmentOverrideReachesTheRunningSystemsSearch)
{
    // The variable is process-wide: it is unset before the check so that later tests do not
    // inherit it.
    qputenv(PortOverrideVariable, "/dev/pts/42");
    const QString port = FindDevicePort();
    qunsetenv(PortOverrideVariable);
    EXPECT_EQ(port, "/dev/pts/42");
}

} // namespace
} // namespace kdm
