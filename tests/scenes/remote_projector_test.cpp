// The REMOTE screen opens on the projector model the device holds, whatever
// its code, the first and the last of the list included: the model is
// selected in PROJECTOR PROTOCOL and I/F TYPE shows its interface. The whole
// program, started against a simulator that holds the model.

#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
#include "scenes/remote_screen.h"
#include "scenes/ui/frm_remote.h"
#include "support/program_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <gtest/gtest.h>

namespace kdm {
namespace {

using enum ControlArray;

struct StoredModel {
    const char* Name;
    Integer Code;
    QString Model;
    QString Interface;
};

const QString Rs232c = QStringLiteral("RS-232C");
const QString ControlS = QStringLiteral("CONTROL S");

const StoredModel Models[] = {
    {"FirstRjpM12", 0, QStringLiteral("RJP-M12/10"), Rs232c},
    {"RjpN24", 8, QStringLiteral("RJP-N24/N22"), Rs232c},
    {"RjpN18", 1, QStringLiteral("RJP-N18/17/13"), Rs232c},
    {"RjpN06", 7, QStringLiteral("RJP-N06"), Rs232c},
    {"Rdm62T4", 9, QStringLiteral("RDM-62T4"), Rs232c},
    {"Rdm37K3", 2, QStringLiteral("RDM-37K3/37K2"), Rs232c},
    {"RjpN08", 3, QStringLiteral("RJP-N08"), ControlS},
    {"RjpN04", 4, QStringLiteral("RJP-N04/G04"), ControlS},
    {"RjpH03", 5, QStringLiteral("RJP-H03/H02"), ControlS},
    {"Olvan", 6, QStringLiteral("OLVAN QJ-TR27/20"), Rs232c},
    {"LastUserDefine", UserDefineProtocol, QStringLiteral("USER DEFINE"), Rs232c},
};

void PrintTo(const StoredModel& model, std::ostream* os) { *os << model.Name; }

// Where the device's set-up block holds the projector code, as '0' + code.
constexpr int ProjectorCodeByte = 22;

class RemoteProjectorTest : public test::ProgramFixture, public ::testing::WithParamInterface<StoredModel> {
protected:
    void SetUp() override
    {
        QByteArray setup = simulator.block(QStringLiteral("SIO"), '-');
        ASSERT_GT(setup.size(), ProjectorCodeByte);
        setup[ProjectorCodeByte] = static_cast<char>('0' + GetParam().Code);
        ASSERT_TRUE(simulator.setBlock(QStringLiteral("SIO"), '-', setup));
        ProgramFixture::SetUp();
    }
};

TEST_P(RemoteProjectorTest, TheDevicesModelIsSelectedWithItsInterface)
{
    const StoredModel& model = GetParam();
    ASSERT_EQ(Image().RemoteSetup.Projector.Code, model.Code);
    ASSERT_TRUE(ShowScreen(ScreenRemote));
    auto* remote = Shown<frmRemote>();
    ASSERT_NE(remote, nullptr);
    EXPECT_EQ(remote->Combo(ProjectorCombo)->currentText(), model.Model);
    auto* interfaceType = remote->findChild<QLabel*>(ControlObjectName({Label1, 0}));
    ASSERT_NE(interfaceType, nullptr);
    EXPECT_EQ(interfaceType->text(), model.Interface);
    EXPECT_EQ(Image().RemoteSetup.Projector.Code, model.Code);
}

INSTANTIATE_TEST_SUITE_P(EveryModelCode, RemoteProjectorTest, ::testing::ValuesIn(Models),
                         [](const ::testing::TestParamInfo<StoredModel>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
