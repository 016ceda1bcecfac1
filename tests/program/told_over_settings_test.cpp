// A message about the settings stands over a screen that shows them: at the
// end of a transfer that gave commands up or could not build one, and after a
// reset read back without its acknowledgement, the screen already shows what
// the transfer left, not what it showed before the command.

#include "app/parameter_file.h"
#include "model/scene_sections.h"
#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QLineEdit>
#include <QMessageBox>

#include <algorithm>

namespace kdm {
namespace {

using enum ControlArray;

enum class Meanwhile {
    WriteUnanswered,   // the device never answers one write of the transfer
    SetUpUnbuildable,  // the file's projector model is none the device takes, and the device's
                       // own set-up comes in a reply its rule refuses: the set-up cannot be built
    ReadUnanswered,    // the device never answers one read of the read-back
    ResetUnanswered,   // the device neither hears nor answers the reset, and its MIC 1 changed on its panel
};

struct ToldCase {
    const char* Name;
    const char* Menu;
    Meanwhile What;
    const char* Told;   // the start of the message
    const char* Shown;  // MIC 1's name while it stands
};

void PrintTo(const ToldCase& row, std::ostream* os) { *os << row.Name; }

constexpr char FileName[] = "opened.q4t";
constexpr char HeldName[] = "SPEECH";  // the device's before the command
constexpr char PanelName[] = "PANEL";  // set on the device's panel while the question stands
constexpr char FileMicOne[] = "OPENED";
constexpr char FactoryMicOne[] = "MIC 1";  // the factory file's, and the device's factory state
constexpr char Unanswered[] = "KDM-Q410T did not answer";
constexpr char SetUpUnsent[] = "KDM-Q410T Manager could not send 1 command of the transfer:";
constexpr char ResetUnacknowledged[] = "KDM-Q410T did not acknowledge the reset.";

const ToldCase Cases[] = {
    {"OpenWriteGivenUp", "Open", Meanwhile::WriteUnanswered, Unanswered, FileMicOne},
    {"OpenSetUpUnsent", "Open", Meanwhile::SetUpUnbuildable, SetUpUnsent, FileMicOne},
    {"FactoryPresetReadGivenUp", "FactoryPreset", Meanwhile::ReadUnanswered, Unanswered, FactoryMicOne},
    {"NewReadGivenUp", "New", Meanwhile::ReadUnanswered, Unanswered, FactoryMicOne},
    {"FactoryPresetResetUnacknowledged", "FactoryPreset", Meanwhile::ResetUnanswered, ResetUnacknowledged, PanelName},
    {"NewResetUnacknowledged", "New", Meanwhile::ResetUnanswered, ResetUnacknowledged, PanelName},
};

QByteArray Padded(const char* name) { return QByteArray(name).leftJustified(8, ' '); }

QStringList SimulatorOptions(Meanwhile what)
{
    QStringList options{QStringLiteral("--version"), QStringLiteral("1.30")};
    // Output 2 of the current settings, three transmissions: the program reads only before the Open.
    if (what == Meanwhile::WriteUnanswered)
        options << QStringLiteral("--silent") << QStringLiteral("3") << QStringLiteral("--silent-on")
                << QStringLiteral("COL20");
    return options;
}

class ToldOverSettingsTest : public test::ProgramFixture, public ::testing::WithParamInterface<ToldCase> {
protected:
    ToldOverSettingsTest() : ProgramFixture(SimulatorOptions(GetParam().What)) {}

    void SetUp() override
    {
        qputenv("HOME", dir.path().toLocal8Bit()); // where the file dialog starts
        ASSERT_TRUE(SetDeviceMicOneName(HeldName));
        if (GetParam().What == Meanwhile::SetUpUnbuildable)
            ASSERT_NO_FATAL_FAILURE(SpoilDeviceSetUp());
        ProgramFixture::SetUp();
    }

    // LINE3's CTRL S OUTPUT CH as 7, which no port has: every reply of the
    // device's set-up is dropped, and its projector model never learnt.
    void SpoilDeviceSetUp()
    {
        QByteArray setUp = simulator.block(QStringLiteral("SIO"), '-');
        ASSERT_EQ(setUp.size(), 24);
        setUp[1] = 'O';
        ASSERT_TRUE(simulator.setBlock(QStringLiteral("SIO"), '-', setUp));
    }

    bool SetDeviceMicOneName(const char* name)
    {
        QByteArray mic1 = simulator.block(QStringLiteral("IM1"));
        if (mic1.size() < 8)
            return false;
        mic1.replace(0, 8, Padded(name));
        return simulator.setBlock(QStringLiteral("IM1"), '0', mic1);
    }

    // The current settings with MIC 1 renamed, as a file; for an unbuildable
    // set-up, with a projector model no code names.
    void SaveFileWithMicOneRenamed()
    {
        ParameterImage file = Image();
        std::ranges::copy(Padded(FileMicOne), file.InputBlock.Channel[MIC1].Name.begin());
        if (GetParam().What == Meanwhile::SetUpUnbuildable)
            file.RemoteSetup.Projector.Code = NoProjectorCode;
        for (int section = SectionInputFunction; section <= SectionAutoMix; ++section)
            StoreSceneSection(file, section, 0);
        ASSERT_FALSE(SaveParameterFile(file, dir.filePath(QLatin1String(FileName))));
    }

    // What the device does while the command's question stands.
    void AtTheQuestion(Meanwhile what)
    {
        switch (what) {
        case Meanwhile::ReadUnanswered:
            ASSERT_TRUE(simulator.silence("RRL3")); // routing row 3
            // The device's own time-out: the silence is the simulator's, not a busy machine's.
            Session().Link.SetReplyTimeout(ReplyTimeoutMs);
            Session().Link.Timer1.setInterval(ReplyTimeoutMs);
            break;
        case Meanwhile::ResetUnanswered:
            ASSERT_TRUE(simulator.silence("CRST"));
            ASSERT_TRUE(SetDeviceMicOneName(PanelName));
            break;
        case Meanwhile::WriteUnanswered:
        case Meanwhile::SetUpUnbuildable:
            break;
        }
    }

    QLineEdit* MicOneBox() const { return Frame().findChild<QLineEdit*>(ControlObjectName({Text1, 0})); }
};

TEST_P(ToldOverSettingsTest, TheScreenShowsTheSettingsTheMessageTellsOf)
{
    const ToldCase& row = GetParam();
    ASSERT_TRUE(ShowScreen(ScreenBlock));
    ASSERT_NE(MicOneBox(), nullptr);
    ASSERT_EQ(MicOneBox()->text().trimmed(), QLatin1String(HeldName));
    if (QByteArrayView(row.Menu) == "Open")
        ASSERT_NO_FATAL_FAILURE(SaveFileWithMicOneRenamed());

    test::ModalAnswers answers;
    if (QByteArrayView(row.Menu) == "Open") {
        answers.Then(test::ChooseFile(QLatin1String(FileName)));
        answers.Then(QMessageBox::Ok); // open it, with the sound warning
    } else {
        answers.Then([&](QWidget& box) { // New's or Factory Preset's question
            AtTheQuestion(row.What);
            qobject_cast<QMessageBox*>(&box)->button(QMessageBox::Ok)->click();
        });
    }
    QString shownWhileTold;
    answers.Then([&](QWidget& box) {
        shownWhileTold = MicOneBox() ? MicOneBox()->text().trimmed() : QStringLiteral("(no box)");
        qobject_cast<QMessageBox*>(&box)->button(QMessageBox::Ok)->click();
    });
    RunMenu(row.Menu);

    const std::string seen = answers.Seen().join(u'|').toStdString();
    EXPECT_EQ(answers.Pending(), 0U) << seen;
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    ASSERT_FALSE(answers.Seen().isEmpty());
    EXPECT_TRUE(answers.Seen().back().startsWith(QLatin1String(row.Told))) << seen;
    EXPECT_EQ(shownWhileTold.toStdString(), row.Shown) << "the screen behind the message";
    EXPECT_EQ(MicOneBox()->text().trimmed().toStdString(), row.Shown) << "the screen after the command";
}

INSTANTIATE_TEST_SUITE_P(EachMessage, ToldOverSettingsTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
