// A read of the whole device cut short before it reaches the machine set-up
// (the cable pulled once the control ports are read, or the set-up's read left
// unanswered): the machine set-up, the projector model included, stays as the
// program knew it, shown on REMOTE and kept by a save, and so does the
// information text a pulled cable leaves unread.

#include "app/parameter_file.h"
#include "app/run_flags.h"
#include "app/startup.h"
#include "scenes/remote_screen.h"
#include "scenes/ui/frm_remote.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"
#include "support/sample_image.h"

#include <QComboBox>
#include <QMessageBox>

#include <memory>

namespace kdm {
namespace {

constexpr char JobFile[] = "job.q4t";
constexpr char SavedFile[] = "kept.q4t";
constexpr Integer HeldModel = 2; // a model over RS-232C, as the device's set-up holds it
const QString HeldModelName = QStringLiteral("RDM-37K3/37K2");
constexpr Integer HeldMachineType = 1; // LINE 2A's
const InfoText128 HeldInfo = test::Text<128>("ROOM 2");
const QString CannotConnect = QStringLiteral("Unable to connect to KDM-Q410T.");
const QString OneUnanswered = QStringLiteral("KDM-Q410T did not answer 1 command of the transfer.");

// The read that begins the connection: at start-up, the start-up file's
// settings held; by the connect dialog's Download, the model a job sent at
// start-up held by the device and the editor alike.
enum class Way { StartUp, Download };
enum class Cut { CablePulled, SetUpUnanswered };

struct CutCase {
    const char* Name;
    Way Read;
    Cut How;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.Name; }

class ReadCutBeforeSetUpTest : public test::ProgramFixture, public ::testing::WithParamInterface<CutCase> {
protected:
    void SetUp() override
    {
        // The file dialog starts in the home folder while the set has no file.
        qputenv("HOME", dir.path().toLocal8Bit());
        ProgramFixture::SetUp();
        ParameterImage held = Image();
        held.RemoteSetup.Projector.Code = HeldModel;
        held.RemoteSetup.Projector.Option = True;
        held.RemoteSetup.Machine.Port[1].Type = HeldMachineType;
        held.SceneHeader.InfoText = HeldInfo;
        const QString settings = GetParam().Read == Way::StartUp ? QLatin1String(StartupFileName) : QLatin1String(JobFile);
        ASSERT_FALSE(SaveParameterFile(held, dir.filePath(settings)));
    }

    // The program started again against a device of the test's own, which
    // cuts the first read of its set-up as the case says; boxes answers what
    // start-up shows.
    void StartAgain(const QStringList& arguments, int boxes, bool onLine)
    {
        Session().Link.EndLink();
        QStringList options = DefaultOptions();
        if (GetParam().How == Cut::CablePulled)
            options << QStringLiteral("--close-from") << QStringLiteral("RPIO") << QStringLiteral("--close-after")
                    << QStringLiteral("1");
        else
            options << QStringLiteral("--silent") << QStringLiteral("3") << QStringLiteral("--silent-on")
                    << QStringLiteral("RSIO");
        device = std::make_unique<test::DeviceSimulator>(options);
        ASSERT_TRUE(device->isRunning());
        for (int i = 0; i < boxes; ++i)
            answers.Then(QMessageBox::Ok);
        if (onLine)
            StartProgram(*device, arguments);
        else
            StartOffLine(arguments, device->portPath());
        ASSERT_TRUE(Settled()) << Seen();
    }

    bool Settled()
    {
        return WaitFor([&] { return answers.Pending() == 0 && !Session().Link.State().Reply().Active; }, Patience);
    }
    std::string Seen() const { return answers.Seen().join(u'|').toStdString(); }

    test::ModalAnswers answers;
    std::unique_ptr<test::DeviceSimulator> device;
};

TEST_P(ReadCutBeforeSetUpTest, WhatItDidNotReachStaysAsTheProgramKnewIt)
{
    const CutCase& c = GetParam();
    const QString told = c.How == Cut::CablePulled ? CannotConnect : OneUnanswered;
    if (c.Read == Way::StartUp) {
        ASSERT_NO_FATAL_FAILURE(StartAgain({}, 1, c.How != Cut::CablePulled));
    } else {
        // The job sent at start-up: its model needs no read of the device's.
        ASSERT_NO_FATAL_FAILURE(StartAgain({dir.filePath(QLatin1String(JobFile))}, 1, true));
        ASSERT_EQ(Image().RemoteSetup.Projector.Code, HeldModel);
        answers.Then(QMessageBox::Ok); // Disconnect's question
        RunMenu("OffLine");
        ASSERT_FALSE(Session().OnLine());
        answers.Then(test::ConnectWith(DownloadButton));
        answers.Then(QMessageBox::Ok); // what is said of the device
        RunMenu("OnLine");
        ASSERT_TRUE(Settled()) << Seen();
    }
    ASSERT_FALSE(answers.Seen().isEmpty());
    EXPECT_TRUE(answers.Seen().back().startsWith(told)) << Seen();
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();

    EXPECT_EQ(Image().RemoteSetup.Projector.Code, HeldModel);
    EXPECT_TRUE(isTrue(Image().RemoteSetup.Projector.Option));
    EXPECT_EQ(Image().RemoteSetup.Machine.Port[1].Type, HeldMachineType);
    // An unanswered set-up read leaves the reads after it to go on: the
    // information text is then the device's.
    const bool infoRead = c.How == Cut::SetUpUnanswered;
    if (!infoRead)
        EXPECT_EQ(Image().SceneHeader.InfoText, HeldInfo);
    ASSERT_TRUE(ShowScreen(ScreenRemote));
    const QComboBox* model = Shown<frmRemote>()->Combo(ProjectorCombo);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->currentText(), HeldModelName);

    answers.Then(test::SaveUnder(QLatin1String(SavedFile)));
    RunMenu("SaveAs");
    ASSERT_TRUE(Settled()) << Seen();
    const ParameterImage saved = test::FileAsShown(dir.filePath(QLatin1String(SavedFile)), Image());
    EXPECT_EQ(saved.RemoteSetup.Projector.Code, HeldModel);
    EXPECT_EQ(saved.RemoteSetup.Machine.Port[1].Type, HeldMachineType);
    EXPECT_EQ(saved.SceneHeader.InfoText, Image().SceneHeader.InfoText);
}

INSTANTIATE_TEST_SUITE_P(Reads, ReadCutBeforeSetUpTest,
                         ::testing::Values(CutCase{"StartUpCablePulled", Way::StartUp, Cut::CablePulled},
                                           CutCase{"StartUpSetUpUnanswered", Way::StartUp, Cut::SetUpUnanswered},
                                           CutCase{"DownloadCablePulled", Way::Download, Cut::CablePulled},
                                           CutCase{"DownloadSetUpUnanswered", Way::Download, Cut::SetUpUnanswered}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
