// New and Factory Preset on line reset the device and read it back, however
// the device deals with its reset: the reset goes once, the restarting device
// gets its two seconds and ten tries at its version, and the editor then
// shows what the device holds, which Exit has no reason to ask about. A
// restarting device may never acknowledge its reset, or acknowledge it too
// late to be told from the answer to the version read: that is said once,
// after the read-back. A device that never comes back takes the program off
// line, said once, and nothing is read.

#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"
#include "support/text_entry.h"

#include <QSignalSpy>
#include <QTest>

namespace kdm {
namespace {

using enum ControlArray;

enum class Reset {
    Answered, // acknowledged at once
    Late,     // acknowledged once the device has restarted, after the version read began
    Lost,     // never acknowledged
    NeverBack // the device hears nothing more for longer than the version read tries
};

struct ResetCase {
    const char* Name;
    const char* Menu;
    Reset How;
};

void PrintTo(const ResetCase& row, std::ostream* os) { *os << row.Name; }

const ResetCase Cases[] = {
    {"FactoryPresetAnswered", "FactoryPreset", Reset::Answered},
    {"NewAnswered", "New", Reset::Answered},
    {"FactoryPresetAnsweredLate", "FactoryPreset", Reset::Late},
    {"NewAnsweredLate", "New", Reset::Late},
    {"FactoryPresetLost", "FactoryPreset", Reset::Lost},
    {"NewLost", "New", Reset::Lost},
    {"FactoryPresetDeviceNeverBack", "FactoryPreset", Reset::NeverBack},
    {"NewDeviceNeverBack", "New", Reset::NeverBack},
};

// Well after the two seconds the program waits for the restart, well before
// its ten tries at the version (half a second each) have run out.
constexpr char LateRestartMs[] = "4000";
constexpr char NeverBackMs[] = "60000";

constexpr char SaveQuestion[] = "Some Paramaters have been changed.";
constexpr char ResetUnacknowledged[] = "KDM-Q410T did not acknowledge the reset."
                                       "\nThe parameters shown are those read back from KDM-Q410T.";
constexpr char CannotConnect[] = "Unable to connect to KDM-Q410T.";

QStringList SimulatorOptions(Reset how)
{
    switch (how) {
    case Reset::Answered: return {};
    case Reset::Late: return {QStringLiteral("--restart"), QLatin1String(LateRestartMs)};
    case Reset::Lost:
        return {QStringLiteral("--silent"), QStringLiteral("1"), QStringLiteral("--silent-on"), QStringLiteral("CRST")};
    case Reset::NeverBack: return {QStringLiteral("--restart"), QLatin1String(NeverBackMs)};
    }
    return {};
}

class ResetOnLineTest : public test::ProgramFixture, public ::testing::WithParamInterface<ResetCase> {
protected:
    ResetOnLineTest() : ProgramFixture(true, SimulatorOptions(GetParam().How)) {}

    // MIC 1 renamed on line: the device holds the name until it is reset.
    void RenameMicOne()
    {
        ASSERT_TRUE(ShowScreen(ScreenBlock));
        QWidget* box = Frame().findChild<QWidget*>(ControlObjectName({Text1, 0}));
        ASSERT_NE(box, nullptr);
        test::SelectWholeText(*box);
        test::TypeCharacters(*box, QStringLiteral("SPEECH"));
        QTest::keyClick(box, Qt::Key_Return);
        LetTheLinkCatchUp();
        ASSERT_TRUE(simulator.block(QStringLiteral("IM1")).startsWith("SPEECH  "));
    }

    QByteArray ShownMicOneName()
    {
        const NameText& name = Image().InputBlock.Channel[MIC1].Name;
        return QByteArray(reinterpret_cast<const char*>(name.data()), static_cast<qsizetype>(name.size()));
    }
};

TEST_P(ResetOnLineTest, ResetsOnceAndShowsWhatTheDeviceHolds)
{
    const ResetCase& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(RenameMicOne());
    const qsizetype framesBefore = ReceivedFrames().size();

    test::ModalAnswers answers;
    answers.Then(QMessageBox::No); // not saved: MIC 1's new name goes
    answers.Then(QMessageBox::Ok); // New's or Factory Preset's question
    if (row.How == Reset::Late || row.How == Reset::Lost || row.How == Reset::NeverBack)
        answers.Then(QMessageBox::Ok); // what is said of the reset or the device
    RunMenu(row.Menu);

    const bool readBack = row.How != Reset::NeverBack;
    const QStringList seen = answers.Seen();
    const std::string said = seen.join(u'|').toStdString();
    EXPECT_EQ(answers.Pending(), 0U) << said;
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    ASSERT_GE(seen.size(), 2) << said;
    EXPECT_TRUE(seen[0].startsWith(QLatin1String(SaveQuestion))) << said;
    switch (row.How) {
    case Reset::Answered:
        EXPECT_EQ(seen.size(), 2) << said;
        break;
    case Reset::Late:
    case Reset::Lost:
        ASSERT_EQ(seen.size(), 3) << said;
        EXPECT_EQ(seen[2].toStdString(), ResetUnacknowledged);
        break;
    case Reset::NeverBack:
        ASSERT_EQ(seen.size(), 3) << said;
        EXPECT_TRUE(seen[2].startsWith(QLatin1String(CannotConnect))) << said;
        break;
    }
    EXPECT_EQ(Session().OnLine(), readBack);

    // One reset, then the version read, then (from a device that came back) everything read.
    const QList<QByteArray> frames = ReceivedFrames().mid(framesBefore);
    const qsizetype reset = IndexOf(frames, "CRST");
    ASSERT_GE(reset, 0);
    EXPECT_EQ(IndexOf(frames, "CRST", reset + 1), -1) << "the reset went again";
    ASSERT_GT(frames.size(), reset + 1);
    EXPECT_EQ(frames[reset + 1], "RVER");
    EXPECT_EQ(IndexOf(frames, "RSTR", reset) >= 0 && IndexOf(frames, "RIM1", reset) >= 0, readBack)
        << "read back after the reset";

    if (readBack) {
        // The editor shows the device's settings: the reset's, or the device's own where it never got it.
        const QStringList differing = BlocksDifferingFromTheDevice();
        EXPECT_TRUE(differing.isEmpty()) << differing.join(u'\n').toStdString();
        EXPECT_EQ(ShownMicOneName(), row.How == Reset::Lost ? "SPEECH  " : "MIC 1   ");
    } else {
        // Nothing read: New shows its new set, Factory Preset the settings it found.
        EXPECT_EQ(ShownMicOneName(), QByteArrayView(row.Menu) == "New" ? "MIC 1   " : "SPEECH  ");
    }

    // Exit asks to save only settings the user changed and nothing has replaced.
    const bool asks = !readBack && QByteArrayView(row.Menu) == "FactoryPreset";
    const qsizetype before = answers.Seen().size();
    answers.Then(QMessageBox::No); // to the save question, should it come
    QSignalSpy ended(&Session().Link, &LinkController::programEnd);
    RunMenu("Exit");
    EXPECT_EQ(ended.count(), 1);
    const QStringList atExit = answers.Seen().mid(before);
    EXPECT_EQ(atExit.size(), asks ? 1 : 0) << atExit.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(EachWayOfTheReset, ResetOnLineTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
