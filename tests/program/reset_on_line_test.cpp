// New and Factory Preset on line reset the device and read it back, however
// the device deals with its reset: the reset goes once, again only after a
// refusal, never to a device that took it; the restarting device gets its two
// seconds and ten tries at its version, and the editor then shows what the
// device holds, which Exit has no reason to ask about. A reset the device
// never acknowledged is said so, once, after the read-back; one it
// acknowledged late, once it was back, is not. A device that never comes back
// takes the program off line, said once, and nothing is read. A user who keeps
// the connection meanwhile keeps the settings shown before, and is told the
// factory preset was not done, when the device answered nothing; when it took
// its reset, the editor shows the factory preset it holds, and says it was not
// read.

#include "link/dirty_categories.h"
#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"
#include "support/text_entry.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace kdm {
namespace {

using enum ControlArray;

enum class Reset {
    Answered,    // acknowledged at once
    Late,        // acknowledged once the device has restarted, after the version read began
    Lost,        // never acknowledged
    NeverBack,   // the device hears nothing more for longer than the version read tries
    RefusedOnce, // refused, then taken by a device that restarts for two seconds
    LaterMark,   // sent by a judgment that has a later category marked, to a device that restarts for two seconds
    Refusals,    // asked for while the device refuses: a status read refused, its repetition unanswered
    Unanswered,  // neither the reset nor the version read answered, the connection kept at the question
    Unread,      // the reset acknowledged, the version read unanswered, the connection kept at the question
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
    {"FactoryPresetRefusedOnce", "FactoryPreset", Reset::RefusedOnce},
    {"NewRefusedOnce", "New", Reset::RefusedOnce},
    {"FactoryPresetWithALaterMark", "FactoryPreset", Reset::LaterMark},
    {"NewWithALaterMark", "New", Reset::LaterMark},
    {"FactoryPresetDuringRefusals", "FactoryPreset", Reset::Refusals},
    {"NewDuringRefusals", "New", Reset::Refusals},
    {"FactoryPresetUnansweredConnectionKept", "FactoryPreset", Reset::Unanswered},
    {"NewUnansweredConnectionKept", "New", Reset::Unanswered},
    {"FactoryPresetUnreadConnectionKept", "FactoryPreset", Reset::Unread},
    {"NewUnreadConnectionKept", "New", Reset::Unread},
};

// Well after the two seconds the program waits for the restart, well before
// its ten tries at the version (half a second each) have run out.
constexpr char LateRestartMs[] = "4000";
constexpr char NeverBackMs[] = "60000";
// As long as the program waits: the acknowledgement comes as the wait ends.
constexpr char RestartMs[] = "2000";

constexpr char SavedName[] = "mix.q4t";
constexpr char SaveQuestion[] = "Some Paramaters have been changed.";
constexpr char DisconnectQuestion[] = "Are you sure you want to disconnect?";
constexpr char ResetUnacknowledged[] = "KDM-Q410T did not acknowledge the reset."
                                       "\nThe parameters shown are those read back from KDM-Q410T.";
constexpr char ResetNotDone[] = "KDM-Q410T did not answer the reset."
                                "\nThe factory preset was not done: the parameters shown are those before it.";
constexpr char ResetUnread[] = "KDM-Q410T acknowledged the reset but did not report its version."
                               "\nThe parameters shown are the factory preset's; they were not read back from KDM-Q410T.";
constexpr char CannotConnect[] = "Unable to connect to KDM-Q410T.";

QStringList SimulatorOptions(Reset how)
{
    const QStringList silentReset{QStringLiteral("--silent"), QStringLiteral("1"), QStringLiteral("--silent-on"),
                                  QStringLiteral("CRST")};
    switch (how) {
    case Reset::Answered:
    case Reset::Refusals: return {};
    // Acknowledged at once; the version read it will not answer then runs on
    // the device's own time-out, as with a device that restarts.
    case Reset::Unread: return {QStringLiteral("--restart"), QStringLiteral("0")};
    case Reset::Late: return {QStringLiteral("--restart"), QLatin1String(LateRestartMs)};
    case Reset::Lost:
    case Reset::Unanswered: return silentReset;
    case Reset::NeverBack: return {QStringLiteral("--restart"), QLatin1String(NeverBackMs)};
    case Reset::RefusedOnce:
        return {QStringLiteral("--restart"), QLatin1String(RestartMs), QStringLiteral("--refuse"), QStringLiteral("1"),
                QStringLiteral("--refuse-on"), QStringLiteral("CRST")};
    case Reset::LaterMark: return {QStringLiteral("--restart"), QLatin1String(RestartMs)};
    }
    return {};
}

// What is said after the command's own questions.
QStringList Told(Reset how)
{
    switch (how) {
    case Reset::Lost: return {QLatin1String(ResetUnacknowledged)};
    case Reset::NeverBack: return {QLatin1String(CannotConnect)};
    case Reset::Unanswered: return {QLatin1String(DisconnectQuestion), QLatin1String(ResetNotDone)};
    case Reset::Unread: return {QLatin1String(DisconnectQuestion), QLatin1String(ResetUnread)};
    default: return {};
    }
}

bool ReadBack(Reset how) { return how != Reset::NeverBack && how != Reset::Unanswered && how != Reset::Unread; }

// The user keeps the connection when the device stops answering.
bool ConnectionKept(Reset how) { return how == Reset::Unanswered || how == Reset::Unread; }

// The device's settings after the reset, MIC 1's name among them, are the
// factory's only where it took the reset.
bool DeviceReset(Reset how) { return how != Reset::Lost && how != Reset::Unanswered; }

class ResetOnLineTest : public test::ProgramFixture, public ::testing::WithParamInterface<ResetCase> {
protected:
    ResetOnLineTest() : ProgramFixture(true, SimulatorOptions(GetParam().How)) {}

    void SetUp() override
    {
        qputenv("HOME", dir.path().toLocal8Bit()); // where the save dialog starts
        ProgramFixture::SetUp();
    }

    // Settings saved as a file, then MIC 1 renamed on line: the device holds
    // the name until it is reset, and the settings are changed since their file.
    void NameThenRenameMicOne()
    {
        ASSERT_TRUE(ShowScreen(ScreenBlock));
        test::ModalAnswers answers;
        answers.Then(test::SaveUnder(QLatin1String(SavedName)));
        RunMenu("SaveAs");
        ASSERT_EQ(answers.Pending(), 0U);
        ASSERT_EQ(editor->MainWindow().windowTitle().toStdString(), SavedName);
        editor->MainWindow().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor->MainWindow(), Patience));

        QWidget* box = Frame().findChild<QWidget*>(ControlObjectName({Text1, 0}));
        ASSERT_NE(box, nullptr);
        test::SelectWholeText(*box);
        test::TypeCharacters(*box, QStringLiteral("SPEECH"));
        QTest::keyClick(box, Qt::Key_Return);
        LetTheLinkCatchUp();
        ASSERT_TRUE(simulator.block(QStringLiteral("IM1")).startsWith("SPEECH  "));
        ASSERT_TRUE(Session().Match.Changed());
    }

    // What the device does, or the test for it, while the question that
    // starts the reset stands.
    void AtTheQuestion(Reset how)
    {
        switch (how) {
        case Reset::LaterMark:
            // As an edit the device's refusals put off would leave it.
            ASSERT_TRUE(Session().Marking.MarkForSending(DirtyAutoMixParams));
            break;
        case Reset::Refusals:
            ASSERT_TRUE(simulator.refuse(1) && simulator.ignore(1));
            ASSERT_TRUE(WaitFor([&] { return isTrue(Session().Link.State().NakRecovery); }, Patience))
                << "no refusal series";
            break;
        case Reset::Unanswered:
        case Reset::Unread:
            ASSERT_TRUE(simulator.silence("RVER"));
            break;
        default:
            break;
        }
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
    const bool isNew = QByteArrayView(row.Menu) == "New";
    const bool readBack = ReadBack(row.How);
    ASSERT_NO_FATAL_FAILURE(NameThenRenameMicOne());
    test::ModalAnswers answers;
    if (ConnectionKept(row.How)) {
        answers.Then(QMessageBox::Cancel); // Disconnect kept: from now on a give-up asks first
        RunMenu("OffLine");
        ASSERT_TRUE(Session().OnLine());
    }
    const qsizetype seenBefore = answers.Seen().size();
    const qsizetype framesBefore = ReceivedFrames().size();

    answers.Then(QMessageBox::No); // not saved: MIC 1's new name goes
    answers.Then([&](QWidget& box) { // New's or Factory Preset's question
        AtTheQuestion(row.How);
        auto* question = qobject_cast<QMessageBox*>(&box);
        ASSERT_NE(question, nullptr);
        question->button(QMessageBox::Ok)->click();
    });
    if (ConnectionKept(row.How))
        answers.Then(QMessageBox::Cancel); // the connection kept at the give-up
    if (row.How == Reset::Lost || row.How == Reset::NeverBack || ConnectionKept(row.How))
        answers.Then(QMessageBox::Ok); // what is said of the reset or the device
    RunMenu(row.Menu);

    const QStringList seen = answers.Seen().mid(seenBefore);
    const std::string said = seen.join(u'|').toStdString();
    EXPECT_EQ(answers.Pending(), 0U) << said;
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    ASSERT_GE(seen.size(), 2) << said;
    EXPECT_TRUE(seen[0].startsWith(QLatin1String(SaveQuestion))) << said;
    const QStringList told = seen.mid(2);
    const QStringList expected = Told(row.How);
    EXPECT_EQ(told.size(), expected.size()) << said;
    for (qsizetype i = 0; i < std::min(told.size(), expected.size()); ++i)
        EXPECT_TRUE(told[i].startsWith(expected[i])) << said;
    EXPECT_EQ(Session().OnLine(), row.How != Reset::NeverBack);

    // One reset taken (after as many refused as the device refused), then
    // the version read, then (from a device that came back) everything read.
    const QList<QByteArray> frames = ReceivedFrames().mid(framesBefore);
    const qsizetype first = IndexOf(frames, "CRST");
    ASSERT_GE(first, 0) << "no reset";
    const qsizetype reset = row.How == Reset::RefusedOnce ? IndexOf(frames, "CRST", first + 1) : first;
    ASSERT_GE(reset, 0) << "the refused reset did not go again";
    EXPECT_EQ(IndexOf(frames, "CRST", reset + 1), -1) << "the reset went again";
    ASSERT_GT(frames.size(), reset + 1);
    EXPECT_EQ(frames[reset + 1], "RVER");
    EXPECT_EQ(IndexOf(frames, "RSTR", reset) >= 0 && IndexOf(frames, "RIM1", reset) >= 0, readBack)
        << "read back after the reset";

    // Nothing read: New off line shows its new set, and both show the factory
    // preset of a device kept on line that took its reset; otherwise Factory
    // Preset, and New with the connection kept, the settings they found.
    const bool settingsKept = !readBack && !(isNew && row.How == Reset::NeverBack) && row.How != Reset::Unread;
    if (Session().OnLine()) {
        // The editor shows the device's settings.
        const QStringList differing = BlocksDifferingFromTheDevice();
        EXPECT_TRUE(differing.isEmpty()) << differing.join(u'\n').toStdString();
    }
    EXPECT_EQ(ShownMicOneName(), settingsKept || !DeviceReset(row.How) ? "SPEECH  " : "MIC 1   ");
    auto* box = Frame().findChild<QLineEdit*>(ControlObjectName({Text1, 0}));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text().trimmed().toStdString(), ShownMicOneName().trimmed().toStdString()) << "the screen shows MIC 1's name";
    EXPECT_EQ(editor->MainWindow().windowTitle().toStdString(), settingsKept ? SavedName : "New File");

    // Exit asks to save only settings the user changed and nothing has replaced.
    const qsizetype before = answers.Seen().size();
    answers.Then(QMessageBox::No); // to the save question, should it come
    QSignalSpy ended(&Session().Link, &LinkController::programEnd);
    RunMenu("Exit");
    EXPECT_EQ(ended.count(), 1);
    const QStringList atExit = answers.Seen().mid(before);
    EXPECT_EQ(atExit.size(), settingsKept ? 1 : 0) << atExit.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(EachWayOfTheReset, ResetOnLineTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
