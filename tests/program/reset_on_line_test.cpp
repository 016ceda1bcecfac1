// New and Factory Preset on line reset the device and read it back, however
// the device deals with its reset: the reset goes again after every refusal,
// never to a device that took it, and the device gets its two seconds from
// the reset it took, then ten tries at its version; the editor then shows what
// the device holds, which Exit has no reason to ask about. A reset the device
// never acknowledged is said so, once, after the read-back; one it
// acknowledged late, once it was back, is not.
//
// The program claims of the device only what it read from it: a device that
// refused its reset to the end kept its settings, and so does the editor, with
// their file and mark, and one message says so and that the program is off
// line; one that took it, or may have, and was not read leaves
// the editor the settings it showed, marked as not the device's, and the next
// edit sends its whole command as the screen shows it. A read-back cut off
// leaves what it did not reach as the editor had it, never as the device held
// it before its reset. Whatever is said meanwhile stands over a screen that
// shows those settings already. The device's factory state here is not the
// factory file's, and the device holds settings of its own before the reset.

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
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

namespace kdm {
namespace {

using enum ControlArray;

enum class Reset {
    Answered,         // acknowledged at once
    Late,             // acknowledged once the device has restarted, after the version read began
    Lost,             // never acknowledged, and not taken
    NeverBack,        // taken, and the device hears nothing more for longer than the version read tries
    RefusedOnce,      // refused, then taken by a device that restarts for two seconds
    RefusedForAWhile, // refused for three seconds by a busy device, then taken
    RefusedToTheEnd,  // refused until the refusals end the link
    LaterMark,        // sent by a judgment that has a later category marked, to a device that restarts for two seconds
    Refusals,         // asked for while the device refuses: a status read refused, its repetition unanswered
    Unanswered,       // neither the reset nor the version read answered, the connection kept at the question
    Unread,           // the reset taken, the version read unanswered, the connection kept at the question
    ReadBackCutOff,   // taken and read back, the cable pulled after three of the current settings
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
    {"FactoryPresetRefusedForAWhile", "FactoryPreset", Reset::RefusedForAWhile},
    {"NewRefusedForAWhile", "New", Reset::RefusedForAWhile},
    {"FactoryPresetRefusedToTheEnd", "FactoryPreset", Reset::RefusedToTheEnd},
    {"NewRefusedToTheEnd", "New", Reset::RefusedToTheEnd},
    {"FactoryPresetWithALaterMark", "FactoryPreset", Reset::LaterMark},
    {"NewWithALaterMark", "New", Reset::LaterMark},
    {"FactoryPresetDuringRefusals", "FactoryPreset", Reset::Refusals},
    {"NewDuringRefusals", "New", Reset::Refusals},
    {"FactoryPresetUnansweredConnectionKept", "FactoryPreset", Reset::Unanswered},
    {"NewUnansweredConnectionKept", "New", Reset::Unanswered},
    {"FactoryPresetUnreadConnectionKept", "FactoryPreset", Reset::Unread},
    {"NewUnreadConnectionKept", "New", Reset::Unread},
    // New has its own set for what a cut read does not reach; Factory Preset
    // has only the settings shown, which are what the device held.
    {"NewReadBackCutOff", "New", Reset::ReadBackCutOff},
};

// Well after the two seconds the program waits for the restart, well before
// its ten tries at the version (half a second each) have run out, and between
// two of them: the acknowledgement does not meet a try.
constexpr char LateRestartMs[] = "4250";
constexpr char NeverBackMs[] = "60000";
// As long as the program waits: the acknowledgement comes as the wait ends.
constexpr char RestartMs[] = "2000";
// A device busy for three seconds, saying so a tenth of a second after each
// command: fewer refusals than end the link.
constexpr char BusyMs[] = "3000";
constexpr char BusyRefusalDelayMs[] = "100";
// The reset, the version read, the status and scene reads, MIC 1 to MIC 3.
constexpr char AnswersBeforeTheCableGoes[] = "7";
// The program gives the restarting device two seconds; the simulator may hear
// the reset late on a busy machine, which shortens what it sees.
constexpr double RestartWaitMs = 1800;

// The input channels as the device keeps them: name, sensitivity ('0' is -60
// dBu, one step a dB), switches, the equaliser and notch bands, COMP, gain
// limit and the fader level.
QByteArray MicBlock(const char* name, char sensitivity, char fader)
{
    return QByteArray(name).leftJustified(8, ' ') + sensitivity + "@&:NN:Nv:N&/0" + QByteArray("NFN").repeated(5)
           + "0:" + fader;
}

// Fader codes of the device's level table.
constexpr char FaderOff = '0';
constexpr char FaderMinus10 = 'J';
constexpr char FaderZero = 'Y';

// The level a fader code stands for, of those above.
Single FaderLevel(char code)
{
    switch (code) {
    case FaderOff: return -99;
    case FaderMinus10: return -10;
    case FaderZero: return 0;
    default: return std::nanf("");
    }
}

Integer Sensitivity(char code) { return static_cast<Integer>(code - '0' - 60); }

// The device's factory state differs from the factory file's (MIC 1 "MIC 1"
// at -50 dBu, fader off; MIC 5 "MIC 5"; group A "MASTER A").
const QByteArray FactoryMicOne = MicBlock("PODIUM", '0', FaderZero);
const QByteArray FactoryMicFive = MicBlock("STAGE 5", ':', FaderOff);
constexpr char FactoryGroupA[] = "HOUSE   @@@@";
// What the device holds before the reset; the program reads it at start.
const QByteArray HeldMicOne = MicBlock("SPEECH", '5', FaderMinus10);
const QByteArray HeldMicFive = MicBlock("DEVMIC5", ':', FaderOff);

constexpr char SavedName[] = "mix.q4t";
constexpr char SaveQuestion[] = "Some Paramaters have been changed.";
constexpr char DisconnectQuestion[] = "Are you sure you want to disconnect?";
constexpr char ResetUnacknowledged[] = "KDM-Q410T did not acknowledge the reset."
                                       "\nThe parameters shown are those read back from KDM-Q410T.";
constexpr char ResetUnread[] = "KDM-Q410T took the reset but did not report its version, and its parameters were "
                               "not read.\nThe parameters shown are those before the reset.";
constexpr char ResetOutcomeUnknown[] = "KDM-Q410T answered neither the reset nor the version read: it may have "
                                       "taken the reset, and its parameters were not read."
                                       "\nThe parameters shown are those before the reset.";
constexpr char CannotConnect[] = "Unable to connect to KDM-Q410T.";
// The reset refused until the link gave up: one message tells both.
constexpr char ResetNotDoneOffLine[] = "KDM-Q410T did not take the reset."
                                       "\nThe factory preset was not done: the parameters shown are those before it."
                                       "\nKDM-Q410T Manager is off line now.";

QStringList SimulatorOptions(Reset how)
{
    QStringList options;
    for (const auto& [stem, block] : {std::pair{"IM1", FactoryMicOne}, std::pair{"IM5", FactoryMicFive},
                                      std::pair{"GFA", QByteArray(FactoryGroupA)}})
        options << QStringLiteral("--factory-block") << QLatin1String(stem) << QStringLiteral("0")
                << QString::fromLatin1(block.toHex().toUpper());
    switch (how) {
    case Reset::Answered:
    case Reset::Refusals:
    case Reset::Lost:
    case Reset::Unanswered:
    case Reset::Unread: return options;
    case Reset::Late: return options << QStringLiteral("--restart") << QLatin1String(LateRestartMs);
    case Reset::NeverBack: return options << QStringLiteral("--restart") << QLatin1String(NeverBackMs);
    case Reset::RefusedOnce:
        return options << QStringLiteral("--restart") << QLatin1String(RestartMs) << QStringLiteral("--refuse")
                       << QStringLiteral("1") << QStringLiteral("--refuse-on") << QStringLiteral("CRST");
    case Reset::RefusedForAWhile:
        return options << QStringLiteral("--refuse-for") << QLatin1String(BusyMs) << QStringLiteral("--refusal-delay")
                       << QLatin1String(BusyRefusalDelayMs) << QStringLiteral("--refuse-on") << QStringLiteral("CRST");
    case Reset::RefusedToTheEnd:
        return options << QStringLiteral("--refuse-for") << QStringLiteral("600000") << QStringLiteral("--refuse-on")
                       << QStringLiteral("CRST");
    case Reset::LaterMark: return options << QStringLiteral("--restart") << QLatin1String(RestartMs);
    case Reset::ReadBackCutOff:
        return options << QStringLiteral("--close-from") << QStringLiteral("CRST") << QStringLiteral("--close-after")
                       << QLatin1String(AnswersBeforeTheCableGoes);
    }
    return options;
}

// What is said after the command's own question.
QStringList Told(Reset how)
{
    switch (how) {
    case Reset::Lost: return {QLatin1String(ResetUnacknowledged)};
    case Reset::NeverBack: return {QLatin1String(CannotConnect), QLatin1String(ResetOutcomeUnknown)};
    case Reset::RefusedToTheEnd: return {QLatin1String(ResetNotDoneOffLine)};
    case Reset::ReadBackCutOff: return {QLatin1String(CannotConnect)};
    case Reset::Unanswered: return {QLatin1String(DisconnectQuestion), QLatin1String(ResetOutcomeUnknown)};
    case Reset::Unread: return {QLatin1String(DisconnectQuestion), QLatin1String(ResetUnread)};
    default: return {};
    }
}

// The version reported, the device is read back: all of it, or up to the cut.
bool ReadBack(Reset how)
{
    return how != Reset::NeverBack && how != Reset::Unanswered && how != Reset::Unread
        && how != Reset::RefusedToTheEnd;
}

// The user keeps the connection when the device stops answering.
bool ConnectionKept(Reset how) { return how == Reset::Unanswered || how == Reset::Unread; }

bool StaysOnLine(Reset how)
{
    return how != Reset::NeverBack && how != Reset::RefusedToTheEnd && how != Reset::ReadBackCutOff;
}

// The device took a reset (its acknowledgement may come late or never).
bool DeviceReset(Reset how) { return how != Reset::Lost && how != Reset::Unanswered && how != Reset::RefusedToTheEnd; }

// The settings shown stay, with their file.
bool SettingsKept(Reset how) { return !ReadBack(how); }

// The settings are not known to be the device's, nor the file's: worth saving.
bool MarkedChanged(Reset how)
{
    return how == Reset::NeverBack || how == Reset::Unanswered || how == Reset::Unread || how == Reset::ReadBackCutOff;
}

// While the program tries for the device's version after the reset, the link
// runs on the device's own time-out, which those tries are about; otherwise
// on a busy machine's, so that a simulator starved of the processor is not
// taken for a silent one, nor its late answer for the next command's.
class VersionReadTimeOut {
public:
    explicit VersionReadTimeOut(LinkController& link) : link_(link)
    {
        link_.SetReplyTimeout(test::BusyMachineReplyTimeoutMs);
        QObject::connect(&watch_, &QTimer::timeout, &watch_, [this] { Follow(); });
        Follow();
        watch_.start(5);
    }

private:
    void Follow()
    {
        const bool versionRead = link_.State().MaxRetries == ResetMaxRetries;
        const int wanted = versionRead ? ReplyTimeoutMs : test::BusyMachineReplyTimeoutMs;
        if (link_.Timer1.interval() != wanted)
            link_.Timer1.setInterval(wanted); // a time-out running starts again on it
    }

    LinkController& link_;
    QTimer watch_;
};

using Heard = test::HeardFrame;

// The frames heard and their answers, for a failure's message.
std::string Described(const QList<Heard>& heard)
{
    std::string text;
    for (const Heard& h : heard)
        text += QStringLiteral("\n%1 %2 -> %3")
                    .arg(h.Ms, 0, 'f', 1)
                    .arg(QString::fromLatin1(h.Frame.left(12)), QString::fromLatin1(h.Answer.left(12).toHex(' ')))
                    .toStdString();
    return text;
}

class ResetOnLineTest : public test::ProgramFixture, public ::testing::WithParamInterface<ResetCase> {
protected:
    ResetOnLineTest() : ProgramFixture(true, SimulatorOptions(GetParam().How)) {}

    void SetUp() override
    {
        qputenv("HOME", dir.path().toLocal8Bit()); // where the save dialog starts
        ASSERT_TRUE(simulator.setBlock(QStringLiteral("IM1"), '0', HeldMicOne));
        ASSERT_TRUE(simulator.setBlock(QStringLiteral("IM5"), '0', HeldMicFive));
        ProgramFixture::SetUp();
        if (editor)
            timeOut = std::make_unique<VersionReadTimeOut>(Session().Link);
    }

    void TearDown() override
    {
        timeOut.reset();
        ProgramFixture::TearDown();
    }

    // The settings read at start saved as a file: unchanged since, the title names it.
    void SaveTheDevicesSettings()
    {
        ASSERT_TRUE(ShowScreen(ScreenBlock));
        ASSERT_EQ(ShownName(MIC1), HeldMicOne.left(8));
        test::ModalAnswers answers;
        answers.Then(test::SaveUnder(QLatin1String(SavedName)));
        RunMenu("SaveAs");
        ASSERT_EQ(answers.Pending(), 0U);
        ASSERT_EQ(editor->MainWindow().windowTitle().toStdString(), SavedName);
        ASSERT_FALSE(Session().Match.Changed());
        editor->MainWindow().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor->MainWindow(), Patience));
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
        case Reset::Lost:
            ASSERT_TRUE(simulator.silence("CRST")); // never heard: the device keeps its settings
            break;
        case Reset::Unanswered:
            ASSERT_TRUE(simulator.silence("CRST") && simulator.silence("RVER"));
            break;
        case Reset::Unread:
            ASSERT_TRUE(simulator.silence("RVER"));
            break;
        default:
            break;
        }
    }

    QByteArray ShownName(std::size_t channel)
    {
        const NameText& name = Image().InputBlock.Channel[channel].Name;
        return QByteArray(reinterpret_cast<const char*>(name.data()), static_cast<qsizetype>(name.size()));
    }

    QLineEdit* MicOneBox() { return Frame().findChild<QLineEdit*>(ControlObjectName({Text1, 0})); }

    // The next edit of MIC 1's name sends its whole command as the screen shows it.
    void RenameMicOneOnLine()
    {
        const InputChannel shown = Image().InputBlock.Channel[MIC1];
        // Active again after the boxes, so that a click gives the focus.
        editor->MainWindow().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor->MainWindow(), Patience));
        QLineEdit* box = MicOneBox();
        ASSERT_NE(box, nullptr);
        test::SelectWholeText(*box);
        test::TypeCharacters(*box, QStringLiteral("ANNOUNCE"));
        QTest::keyClick(box, Qt::Key_Return);
        LetTheLinkCatchUp();
        const QByteArray device = simulator.block(QStringLiteral("IM1"));
        ASSERT_EQ(device.size(), HeldMicOne.size());
        EXPECT_EQ(device.left(8), "ANNOUNCE");
        EXPECT_EQ(Sensitivity(device[8]), shown.Sensitivity) << "the sensitivity shown";
        EXPECT_EQ(FaderLevel(device[39]), shown.Fader) << "the fader shown";
        // The editor showed the device's settings from before the reset.
        EXPECT_EQ(device.mid(8), HeldMicOne.mid(8));
    }

    std::unique_ptr<VersionReadTimeOut> timeOut;
};

TEST_P(ResetOnLineTest, ShowsOnlyWhatTheDeviceReportedOrWasSent)
{
    const ResetCase& row = GetParam();
    const bool isNew = QByteArrayView(row.Menu) == "New";
    ASSERT_NO_FATAL_FAILURE(SaveTheDevicesSettings());
    test::ModalAnswers answers;
    if (ConnectionKept(row.How)) {
        answers.Then(QMessageBox::Cancel); // Disconnect kept: from now on a give-up asks first
        RunMenu("OffLine");
        ASSERT_TRUE(Session().OnLine());
    }
    const qsizetype seenBefore = answers.Seen().size();
    const qsizetype heardBefore = HeardFrames().size();
    // New's own set, for what a cut read-back does not reach.
    const ParameterImage newSet = test::FileAsShown(dir.filePath(QStringLiteral("factory.i4t")), Image());

    answers.Then([&](QWidget& box) { // New's or Factory Preset's question
        AtTheQuestion(row.How);
        auto* question = qobject_cast<QMessageBox*>(&box);
        ASSERT_NE(question, nullptr);
        question->button(QMessageBox::Ok)->click();
    });
    // Each box after the question stands over the screen as it then is.
    QStringList shownWhileTold;
    const auto answerWith = [&](QMessageBox::StandardButton button) {
        return [&, button](QWidget& box) {
            shownWhileTold << (MicOneBox() ? MicOneBox()->text().trimmed() : QStringLiteral("(no box)"));
            auto* message = qobject_cast<QMessageBox*>(&box);
            ASSERT_NE(message, nullptr);
            message->button(button)->click();
        };
    };
    if (ConnectionKept(row.How))
        answers.Then(answerWith(QMessageBox::Cancel)); // the connection kept at the give-up
    for (qsizetype i = ConnectionKept(row.How) ? 1 : 0; i < Told(row.How).size(); ++i)
        answers.Then(answerWith(QMessageBox::Ok)); // what is said of the reset or the device
    RunMenu(row.Menu);

    const QStringList seen = answers.Seen().mid(seenBefore);
    const std::string said = seen.join(u'|').toStdString();
    EXPECT_EQ(answers.Pending(), 0U) << said;
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    ASSERT_GE(seen.size(), 1) << said;
    EXPECT_FALSE(seen[0].startsWith(QLatin1String(SaveQuestion))) << "nothing to save: " << said;
    const QStringList told = seen.mid(1);
    const QStringList expected = Told(row.How);
    EXPECT_EQ(told.size(), expected.size()) << said;
    for (qsizetype i = 0; i < std::min(told.size(), expected.size()); ++i)
        EXPECT_TRUE(told[i].startsWith(expected[i])) << said;
    EXPECT_EQ(Session().OnLine(), StaysOnLine(row.How));

    // The reset went again after each refusal until the device took it, or
    // until the link gave it up; then the device had its two seconds from the
    // reset it took, then the version read, then (from a device that came
    // back) the read of everything.
    const QList<Heard> heard = HeardFrames().mid(heardBefore);
    QList<Heard> resets;
    std::ranges::copy_if(heard, std::back_inserter(resets), [](const Heard& h) { return h.Frame == "CRST"; });
    ASSERT_FALSE(resets.isEmpty()) << "no reset";
    const auto taken = std::ranges::count_if(resets, [](const Heard& h) { return h.Answer == "A\r"; });
    EXPECT_EQ(taken, DeviceReset(row.How) ? 1 : 0) << Described(heard);
    for (qsizetype i = 0; i + 1 < resets.size(); ++i)
        EXPECT_EQ(resets[i].Answer, "N\r") << "the reset went again after an answer other than a refusal";
    if (row.How == Reset::RefusedToTheEnd)
        EXPECT_EQ(resets.size(), MaxRefusals + 1);
    else if (row.How == Reset::RefusedForAWhile)
        EXPECT_GT(resets.size(), 2);
    qsizetype after = 0; // the frame after the last reset
    for (qsizetype i = 0; i < heard.size(); ++i)
        if (heard[i].Frame == "CRST")
            after = i + 1;
    if (row.How == Reset::RefusedToTheEnd) {
        EXPECT_EQ(after, heard.size()) << "something went after the refused reset";
    } else {
        ASSERT_LT(after, heard.size());
        EXPECT_EQ(heard[after].Frame, "RVER");
        EXPECT_GE(heard[after].Ms - resets.back().Ms, RestartWaitMs) << "the restart wait did not follow the reset";
        QList<QByteArray> frames;
        for (qsizetype i = after; i < heard.size(); ++i)
            frames.append(heard[i].Frame);
        EXPECT_EQ(IndexOf(frames, "RSTR") >= 0 && IndexOf(frames, "RIM1") >= 0, ReadBack(row.How))
            << "read back after the reset";
    }

    // The editor shows the device's settings where it read them, and only there.
    if (ReadBack(row.How) && Session().OnLine()) {
        const QStringList differing = BlocksDifferingFromTheDevice();
        EXPECT_TRUE(differing.isEmpty()) << differing.join(u'\n').toStdString();
    }
    const QByteArray micOne = ReadBack(row.How) && DeviceReset(row.How) ? FactoryMicOne : HeldMicOne;
    EXPECT_EQ(ShownName(MIC1), micOne.left(8));
    EXPECT_EQ(Image().InputBlock.Channel[MIC1].Sensitivity, Sensitivity(micOne[8]));
    EXPECT_EQ(Image().InputBlock.Channel[MIC1].Fader, FaderLevel(micOne[39]));
    if (row.How == Reset::ReadBackCutOff) {
        // MIC 5 was not reached: New's set, not the device's from before its reset.
        EXPECT_EQ(Image().InputBlock.Channel[MIC5].Name, newSet.InputBlock.Channel[MIC5].Name);
    } else {
        const QByteArray micFive = ReadBack(row.How) && DeviceReset(row.How) ? FactoryMicFive : HeldMicFive;
        EXPECT_EQ(ShownName(MIC5), micFive.left(8));
    }
    if (StaysOnLine(row.How) || row.How == Reset::RefusedToTheEnd || row.How == Reset::NeverBack) {
        // What the device holds now: its factory state, or what it held before.
        const QByteArray device = simulator.block(QStringLiteral("IM1"));
        EXPECT_EQ(device, DeviceReset(row.How) ? FactoryMicOne : HeldMicOne);
        EXPECT_EQ(device == micOne, ReadBack(row.How) || !DeviceReset(row.How)) << "the editor shows the device's";
    }
    QLineEdit* box = MicOneBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text().trimmed().toStdString(), ShownName(MIC1).trimmed().toStdString())
        << "the screen shows MIC 1's name";
    // What a message says of the settings, the screen behind it shows already.
    for (const QString& shown : shownWhileTold)
        EXPECT_EQ(shown.toStdString(), micOne.left(8).trimmed().toStdString()) << "behind " << said;
    EXPECT_EQ(editor->MainWindow().windowTitle().toStdString(), SettingsKept(row.How) ? SavedName : "New File");
    EXPECT_EQ(Session().Match.Changed(), MarkedChanged(row.How)) << (isNew ? "New" : "Factory Preset");

    if (ConnectionKept(row.How))
        ASSERT_NO_FATAL_FAILURE(RenameMicOneOnLine());

    // Exit asks to save only settings that may be nowhere else: not the
    // device's, not their file's.
    const bool asks = Session().Match.Changed();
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
