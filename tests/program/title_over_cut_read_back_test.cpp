// The settings were saved, and the title names their file. The start-up read,
// New, Factory Preset and Download then read the device back, and the read
// is cut: the device leaves one of the reads unanswered, or the cable is
// pulled part way. What the editor holds is a mix that no file holds and that
// is worth saving. While the message that tells of the cut stands (the
// unanswered command, or that the device cannot be reached), the title
// already says "New File", and Exit would ask to save, as they do once the
// message is closed. Before its first screen the program's window names no
// file at all: there only the changed mark has something to say.

#include "app/messages.h"
#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
#include "support/device_simulator.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QMessageBox>

#include <optional>

namespace kdm {
namespace {

enum class ReadBack { StartUp, New, FactoryPreset, Download };

enum class Cut {
    Unanswered, // one read of the current settings left unanswered
    Pulled,     // the cable pulled once the device has answered that read
};

struct CutCase {
    const char* Name;
    ReadBack Command;
    Cut How;
};

void PrintTo(const CutCase& row, std::ostream* os) { *os << row.Name; }

const CutCase Cases[] = {
    {"NewReadUnanswered", ReadBack::New, Cut::Unanswered},
    {"FactoryPresetReadUnanswered", ReadBack::FactoryPreset, Cut::Unanswered},
    {"DownloadReadUnanswered", ReadBack::Download, Cut::Unanswered},
    {"StartUpCablePulled", ReadBack::StartUp, Cut::Pulled},
    {"NewCablePulled", ReadBack::New, Cut::Pulled},
    {"FactoryPresetCablePulled", ReadBack::FactoryPreset, Cut::Pulled},
    {"DownloadCablePulled", ReadBack::Download, Cut::Pulled},
};

constexpr char SavedName[] = "mix";
constexpr char SavedFile[] = "mix.q4t";
constexpr char Unanswered[] = "KDM-Q410T did not answer";
constexpr char CannotConnect[] = "Unable to connect to KDM-Q410T.";
// Routing row 3 of the current settings, read halfway through a read-back.
constexpr char CutRead[] = "RRL3";

class TitleOverCutReadBackTest : public test::ProgramFixture, public ::testing::WithParamInterface<CutCase> {
protected:
    void SetUp() override
    {
        // The save dialog starts in the home folder while the settings have no file.
        qputenv("HOME", dir.path().toLocal8Bit());
        ProgramFixture::SetUp();
    }

    QString Title() const { return editor->MainWindow().windowTitle(); }

    // One read of the current settings goes unanswered from now on, with the
    // device's own time-out: the silence is the simulator's, not a busy machine's.
    void SilenceOneRead()
    {
        ASSERT_TRUE(simulator.silence(CutRead));
        Session().Link.SetReplyTimeout(ReplyTimeoutMs);
        Session().Link.Timer1.setInterval(ReplyTimeoutMs);
    }

    // A device whose cable is pulled once it has answered that read.
    void MakeDeviceCutOff()
    {
        cutOff.emplace(DefaultOptions()
                       + QStringList{QStringLiteral("--close-from"), QLatin1String(CutRead),
                                     QStringLiteral("--close-after"), QStringLiteral("1")});
        ASSERT_TRUE(cutOff->isRunning());
    }

    // Off line, then on line again to that device, by the connect dialog's
    // button: Download reads it, and is cut; Upload sends it everything.
    void ConnectToDeviceCutOff(Integer button)
    {
        answers.Then(QMessageBox::Ok); // "Are you sure you want to disconnect?"
        RunMenu("OffLine");
        ASSERT_FALSE(Session().OnLine());
        ASSERT_NO_FATAL_FAILURE(MakeDeviceCutOff());
        test::AttachLink(Session().Link, *cutOff);
        Session().Link.Timer1.setInterval(cutOff->LinkReplyTimeout()); // the link runs already
        answers.Then(test::ConnectWith(button));
        if (button == UploadButton) {
            answers.Then(QMessageBox::Ok); // "A sudden large sound may occur."
            RunMenu("OnLine");
            ASSERT_TRUE(Session().OnLine()) << answers.Seen().join(u'|').toStdString();
        }
    }

    // What the command asks first: the cut prepared as it stands.
    void AnswerTheQuestion(Cut how)
    {
        answers.Then([this, how](QWidget& box) {
            if (how == Cut::Unanswered)
                SilenceOneRead();
            qobject_cast<QMessageBox*>(&box)->button(QMessageBox::Ok)->click();
        });
    }

    test::ModalAnswers answers;
    std::optional<test::DeviceSimulator> cutOff;
};

TEST_P(TitleOverCutReadBackTest, TheTitleSaysNewFileWhileTheCutIsTold)
{
    const CutCase& row = GetParam();
    if (row.Command != ReadBack::StartUp) {
        answers.Then(test::SaveUnder(QLatin1String(SavedName)));
        RunMenu("SaveAs");
        ASSERT_EQ(Title().toStdString(), SavedFile);
        ASSERT_FALSE(Session().Match.Changed());
    }

    switch (row.Command) {
    case ReadBack::StartUp:
        ASSERT_NO_FATAL_FAILURE(MakeDeviceCutOff());
        break;
    case ReadBack::New:
    case ReadBack::FactoryPreset:
        if (row.How == Cut::Pulled) {
            ASSERT_NO_FATAL_FAILURE(ConnectToDeviceCutOff(UploadButton));
            ASSERT_EQ(Title().toStdString(), SavedFile);
            ASSERT_FALSE(Session().Match.Changed());
        }
        AnswerTheQuestion(row.How);
        break;
    case ReadBack::Download:
        if (row.How == Cut::Pulled) {
            ASSERT_NO_FATAL_FAILURE(ConnectToDeviceCutOff(DownloadButton));
        } else {
            answers.Then(QMessageBox::Ok); // "Are you sure you want to disconnect?"
            RunMenu("OffLine");
            ASSERT_FALSE(Session().OnLine());
            ASSERT_NO_FATAL_FAILURE(SilenceOneRead());
            answers.Then(test::ConnectWith(DownloadButton));
        }
        break;
    }
    QString titleWhileTold;
    bool changedWhileTold = false;
    answers.Then([&](QWidget& box) {
        titleWhileTold = Title();
        changedWhileTold = Session().Match.Changed();
        qobject_cast<QMessageBox*>(&box)->button(QMessageBox::Ok)->click();
    });
    switch (row.Command) {
    case ReadBack::StartUp: StartLosing(*cutOff, {}); break;
    case ReadBack::New: RunMenu("New"); break;
    case ReadBack::FactoryPreset: RunMenu("FactoryPreset"); break;
    case ReadBack::Download: RunMenu("OnLine"); break;
    }

    const std::string seen = answers.Seen().join(u'|').toStdString();
    EXPECT_EQ(answers.Pending(), 0U) << seen;
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    ASSERT_FALSE(answers.Seen().isEmpty());
    const char* told = row.How == Cut::Unanswered ? Unanswered : CannotConnect;
    ASSERT_TRUE(answers.Seen().back().startsWith(QLatin1String(told))) << seen;
    EXPECT_EQ(answers.Seen().filter(QLatin1String(told)).size(), 1) << seen;
    EXPECT_EQ(Session().OnLine(), row.How == Cut::Unanswered);
    // Before its first screen the window has the program's name.
    const QString unnamed = row.Command == ReadBack::StartUp ? MessageTitle.toString() : QStringLiteral("New File");
    EXPECT_EQ(titleWhileTold.toStdString(), unnamed.toStdString()) << "while the message stands";
    EXPECT_TRUE(changedWhileTold) << "Exit would not ask to save while the message stands";
    EXPECT_EQ(Title().toStdString(), "New File") << "once the message is closed";
    EXPECT_TRUE(Session().Match.Changed()) << "once the message is closed";
}

INSTANTIATE_TEST_SUITE_P(CutReadBacks, TitleOverCutReadBackTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
