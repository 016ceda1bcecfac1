// The settings were saved, and the title names their file. New, Factory
// Preset and Download then read the device back, and the device leaves one of
// the reads unanswered: what the editor holds is a mix that no file holds and
// that is worth saving. While the message that tells of the unanswered
// command stands, the title already says "New File", and Exit would ask to
// save, as they do once the message is closed.

#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QMessageBox>

namespace kdm {
namespace {

enum class ReadBack { New, FactoryPreset, Download };

struct CutCase {
    const char* Name;
    ReadBack Command;
};

void PrintTo(const CutCase& row, std::ostream* os) { *os << row.Name; }

const CutCase Cases[] = {
    {"New", ReadBack::New},
    {"FactoryPreset", ReadBack::FactoryPreset},
    {"Download", ReadBack::Download},
};

constexpr char SavedName[] = "mix";
constexpr char SavedFile[] = "mix.q4t";
constexpr char Unanswered[] = "KDM-Q410T did not answer";

class TitleOverCutReadBackTest : public test::ProgramFixture, public ::testing::WithParamInterface<CutCase> {
protected:
    void SetUp() override
    {
        // The save dialog starts in the home folder while the settings have no file.
        qputenv("HOME", dir.path().toLocal8Bit());
        ProgramFixture::SetUp();
    }

    QString Title() const { return editor->MainWindow().windowTitle(); }

    // One read of the current settings (routing row 3) goes unanswered from
    // now on, with the device's own time-out: the silence is the simulator's,
    // not a busy machine's.
    void SilenceOneRead()
    {
        ASSERT_TRUE(simulator.silence("RRL3"));
        Session().Link.SetReplyTimeout(ReplyTimeoutMs);
        Session().Link.Timer1.setInterval(ReplyTimeoutMs);
    }
};

TEST_P(TitleOverCutReadBackTest, TheTitleSaysNewFileWhileTheUnansweredReadIsTold)
{
    const CutCase& row = GetParam();
    test::ModalAnswers answers;
    answers.Then(test::SaveUnder(QLatin1String(SavedName)));
    RunMenu("SaveAs");
    ASSERT_EQ(Title().toStdString(), SavedFile);
    ASSERT_FALSE(Session().Match.Changed());

    switch (row.Command) {
    case ReadBack::New:
    case ReadBack::FactoryPreset:
        answers.Then([&](QWidget& box) { // the command's question
            SilenceOneRead();
            qobject_cast<QMessageBox*>(&box)->button(QMessageBox::Ok)->click();
        });
        break;
    case ReadBack::Download:
        answers.Then(QMessageBox::Ok); // "Are you sure you want to disconnect?"
        RunMenu("OffLine");
        ASSERT_FALSE(Session().OnLine());
        ASSERT_NO_FATAL_FAILURE(SilenceOneRead());
        answers.Then(test::ConnectWith(DownloadButton));
        break;
    }
    QString titleWhileTold;
    bool changedWhileTold = false;
    answers.Then([&](QWidget& box) {
        titleWhileTold = Title();
        changedWhileTold = Session().Match.Changed();
        qobject_cast<QMessageBox*>(&box)->button(QMessageBox::Ok)->click();
    });
    RunMenu(row.Command == ReadBack::Download ? "OnLine" : row.Name);

    const std::string seen = answers.Seen().join(u'|').toStdString();
    EXPECT_EQ(answers.Pending(), 0U) << seen;
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    ASSERT_FALSE(answers.Seen().isEmpty());
    ASSERT_TRUE(answers.Seen().back().startsWith(QLatin1String(Unanswered))) << seen;
    EXPECT_EQ(titleWhileTold.toStdString(), "New File") << "while the message stands";
    EXPECT_TRUE(changedWhileTold) << "Exit would not ask to save while the message stands";
    EXPECT_EQ(Title().toStdString(), "New File") << "once the message is closed";
    EXPECT_TRUE(Session().Match.Changed()) << "once the message is closed";
}

INSTANTIATE_TEST_SUITE_P(CutReadBacks, TitleOverCutReadBackTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
