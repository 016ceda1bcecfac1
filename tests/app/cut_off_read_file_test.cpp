// The first whole read of a session, cut off part-way (the cable pulled, or
// a reply that fails its check), leaves an image that its own file
// takes back: what the read never reached keeps what the editor held, never
// the zeros of a device record that nothing has told the program yet.

#include "app/parameter_file.h"
#include "link/bulk_fixture.h"
#include "model/automix_tables.h"
#include "model/comm_tables.h"
#include "model/default_image.h"

#include <QFile>
#include <QTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kdm {
namespace {

struct CutCase {
    const char* Name;
    const char* GoneAt;     // the command the cable is pulled on; nullptr: none
    bool ReplyOutOfRange;   // MIC 4's reply carries a compressor beyond HARD
    bool ReachesTheProjectorFormat;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.Name; }

class CutOffReadFileTest : public ::testing::TestWithParam<CutCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // As at start-up: the start-up file's settings, the shadow's mixing records aligned with them.
        const SystemStatus running = rig.Image().SystemStatus;
        rig.Image() = DefaultImage();
        rig.Image().SystemStatus = running;
        // The editor's own, not the device's.
        rig.Image().defPJ_Format.Time[0] = '1';
        rig.Image().AutoMixData[CompThreshold] = 'A';
        InitCommTables(rig.session.Store);
        SetProjectorTable(rig.session.Tables.ProjectorTable);
        InitMachineTypeTable(rig.session.Tables.MachineTypeTable);
        ASSERT_NO_FATAL_FAILURE(rig.Connect());
    }

    test::BulkRig rig;
    QTemporaryDir dir;
};

TEST_P(CutOffReadFileTest, LeavesAnImageWhoseFileOpensAgain)
{
    const CutCase& c = GetParam();
    const ParameterImage before = rig.Image();
    if (c.GoneAt) {
        rig.port.Silent = [this, at = QByteArray(c.GoneAt)](const QByteArray& frame) {
            if (!frame.startsWith(at))
                return false;
            QTimer::singleShot(0, &rig.session.Link, [this] { rig.port.Vanish(); });
            return true;
        };
    }
    if (c.ReplyOutOfRange)
        rig.port.Device().store().setByte("IM4", '0', 37, '9');
    SyncWholeImage(rig.sync, rig.session.Replies.DeviceVersion, SyncOp::ReadEverything);
    ASSERT_FALSE(rig.session.OnLine()) << "the read was not cut off";

    ParameterImage image = rig.Image();
    if (c.ReachesTheProjectorFormat) {
        EXPECT_NE(image.defPJ_Format, before.defPJ_Format) << "the device's format was not read";
    } else {
        EXPECT_EQ(image.defPJ_Format, before.defPJ_Format);
        EXPECT_EQ(image.UserCommands, before.UserCommands);
    }
    EXPECT_EQ(image.AutoMixData, before.AutoMixData);

    const QString path = dir.filePath(QStringLiteral("after the cut.q4t"));
    ASSERT_FALSE(SaveParameterFile(image, path));
    ImageStore opened;
    const auto error = LoadParameterFile(opened, CodeTables{rig.session.Tables, "1.30"}, false, path);
    ASSERT_FALSE(error) << error->text().toStdString();
    EXPECT_EQ(SerializeParameterFile(opened.Image), SerializeParameterFile(image));
}

INSTANTIATE_TEST_SUITE_P(
    Reads, CutOffReadFileTest,
    ::testing::Values(CutCase{"GoneAtTheFourthMicrophone", "RIM4", false, false},
                      CutCase{"GoneAtTheControlPorts", "RPIO", false, false},
                      CutCase{"GoneAtTheAutomixParameters", "RAMP", false, true},
                      CutCase{"FourthMicrophoneOutOfRange", nullptr, true, false}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
