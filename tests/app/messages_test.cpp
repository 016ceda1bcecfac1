/*
 * Compares the program's messages with tables of expected text, buttons and icons, and checks how
 * ShowMessage deals with numbers outside the table, caller text, answers and a failing box.
 * BuildMessage makes a message as a value, so wording can be tested without any box; ShowMessage
 * passes it on to the box it is given. Most tests give it a FakeMessageBox, which records what it
 * was asked to show in History. A real QtMessageBox is used only to measure the width of the
 * title.
 */
#include "app/messages.h"

#include "app/startup.h"

#include "platform/ui/qt_message_box.h"
#include "support/fake_message_box.h"
#include "support/title_room.h"

#include <QApplication>
#include <QScopeGuard>
#include <QStringList>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace kdm {
namespace {

// Added to messages 7 and 11 when on line. It starts with a carriage return, the line separator in
// all these prompts, so it goes on in a new line.
constexpr const char* LoudSoundLines = "\rAnd then, a sudden large sound may occur."
                                       "\rPlease stop the connected apparatus and check the direction of the microphones.";

// One row holds the three inputs of ShowMessage, then the prompt and style expected from them.
struct MessageCase {
    Integer Index;
    const char* Text;
    bool OnLine;
    // A std::string, not a pointer, because some rows join a literal with LoudSoundLines at run
    // time.
    std::string Prompt;
    int StyleWord; // the platform's value: buttons plus icon
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MessageCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const MessageCase& c, std::ostream* os)
{
    *os << "message " << c.Index << (c.OnLine ? " on line" : " off line");
}

int styleWord(MessageStyle style)
{
    // Adding the two values lets one number per row check both buttons and icon. An icon worth 64
    // with buttons worth 1 gives 65; the same icon with buttons worth 3 gives 67.
    return static_cast<int>(style.Buttons) + static_cast<int>(style.Icon);
}

// Numbers 7, 11 and 24 stand here twice, off line and on line, because their text depends on the
// link. The prompts are compared character by character, spelling and line breaks included, so a
// change of wording in the program has to be made here as well.
const MessageCase MessageCases[] = {
    {0, "", false,
     "A sudden large sound may occur.\rPlease stop the connected apparatus and check the direction of the microphones.",
     64},
    {1, "", false,
     "Unable to connect to KDM-Q410T.\rPlease be sure of connection of USB cable and power status of apparatus.", 64},
    {2, "", false, "Are you sure you want to disconnect?", 65},
    {3, "C:\\data\\hall.q4t", false,
     "C:\\data\\hall.q4t\rThe file already exists.\rAre you sure you want to replace the exiting file?", 65},
    {4, "", false, "Some Paramaters have been changed.\rDo you want to save the changes?", 67},
    {5, "", false, "Are you sure you want to reset all parameters?", 65},
    {6, "", false, "Are you sure you want to overwrite this file?", 65},
    {7, "C:\\a.q4t", false, "C:\\a.q4t\rClick 'OK' to open this file.", 65},
    {7, "C:\\a.q4t", true, std::string("C:\\a.q4t\rClick 'OK' to open this file.") + LoudSoundLines, 65},
    {8, "abc", false, "abc Format Error!", 16},
    {9, "5", false, "Are you sure you want to store SCENE No.5?", 65},
    {10, "12", false, "Are you sure you want to clear SCENE No.12?", 33},
    {11, "3 of C:\\a.q4t", false, "SCENE No.3 of C:\\a.q4t\rClick 'OK' to open this file.", 65},
    {11, "3 of C:\\a.q4t", true,
     std::string("SCENE No.3 of C:\\a.q4t\rClick 'OK' to open this file.") + LoudSoundLines, 65},
    {12, "", false, "Are you sure you want to set to factory preset?", 33},
    {13, "20", false, "Are you sure you want to recall SCENE No.20?", 65},
    {14, "", false,
     "A large sound may be heard."
     "\rAfter the mode is switched, the fader value increases from the present value by 6 dB or more."
     "\rStop all the equipment connected to this system and check the direction of the microphone.",
     49},
    {15, "", false,
     "All faders are reset to the minimum positions to prevent unexpected noise and large sound."
     "\rAdjust the sound volume for appropriate level by controlling input faders and output faders.",
     64},
    {16, "", false,
     "Input faders will be reset to the minimum positions to prevent unexpected noise and large sound."
     "\rAdjust the sound volume for appropriate level by controlling input faders and output faders.",
     65},
    {17, "", false,
     "Your projector protocol is not supported.\rPlease select projector protocol again on the REMOTE screen.", 64},
    {18, "", false, "Incorrect command.", 16},
    {19, "D:\\pj\\set.pj4", false, "D:\\pj\\set.pj4\rAre you sure you want to open this file?", 33},
    {20, "", false,
     "Your machine types of machine control are not supported."
     "\rPlease select machine type of machine control again on the REMOTE screen.",
     64},
    {21, "3 commands", false,
     "KDM-Q410T did not answer 3 commands of the transfer."
     "\rThe parameters of KDM-Q410T and KDM-Q410T Manager may differ.\rPlease transfer all parameters again.",
     64},
    {22, "MIC 3", false,
     "The feedback reducer set-up of MIC 3 did not finish.\rKDM-Q410T may hold new settings of MIC 3."
     "\rClick 'Download' when connecting to load all parameters from KDM-Q410T.",
     64},
    {23, "", false,
     "KDM-Q410T did not acknowledge the reset.\rThe parameters shown are those read back from KDM-Q410T.", 64},
    {24, "", true,
     "KDM-Q410T did not take the reset.\rThe factory preset was not done: the parameters shown are those before it.",
     64},
    {24, "", false,
     "KDM-Q410T did not take the reset.\rThe factory preset was not done: the parameters shown are those before it."
     "\rKDM-Q410T Manager is off line now.",
     64},
    {25, "", false,
     "KDM-Q410T took the reset but did not report its version, and its parameters were not read."
     "\rThe parameters shown are those before the reset."
     "\rClick 'Download' when connecting to load all parameters from KDM-Q410T, or 'Upload' to send those shown.",
     64},
    {26, "", false,
     "KDM-Q410T answered neither the reset nor the version read: it may have taken the reset, and its parameters"
     " were not read.\rThe parameters shown are those before the reset."
     "\rClick 'Download' when connecting to load all parameters from KDM-Q410T, or 'Upload' to send those shown.",
     64},
};

class MessageTable : public ::testing::TestWithParam<MessageCase> {};

TEST_P(MessageTable, ShowsTheExactTextButtonsIconAndTitle)
{
    const MessageCase& c = GetParam();
    FakeMessageBox box;
    ShowMessage(box, c.Index, QString::fromUtf8(c.Text), c.OnLine);

    // Fatal, because the checks below index the first entry and would read past the end of an
    // empty history.
    ASSERT_EQ(box.History.size(), 1u);
    EXPECT_EQ(box.History[0].Prompt.toStdString(), c.Prompt);
    EXPECT_EQ(styleWord(box.History[0].Style), c.StyleWord);
    // The title is the same for every row, whatever the icon or the buttons.
    EXPECT_EQ(box.History[0].Title.toStdString(), "KDM-Q410T Manager Ver.1.3");
}

TEST_P(MessageTable, TheBoxShownIsWideEnoughForItsWholeTitle)
{
    const MessageCase& c = GetParam();
    // In the program's font, which makes most boxes narrower than their title.
    const QFont before = QApplication::font();
    const AppFontChoice font = AppFontFor(1);
    QApplication::setFont(QFont(font.Family, font.PointSize));
    // The application font is shared by all tests in the process. The guard puts the old one back
    // however the test ends, and it refers to before, which therefore has to be declared ahead of
    // it.
    const auto restore = qScopeGuard([&before] { QApplication::setFont(before); });
    QtMessageBox box;
    // A modal box holds its caller until it is closed, so the call is handed to the helper as a
    // lambda instead of being made here.
    EXPECT_TRUE(test::ModalShowsItsTitleWhole([&] { ShowMessage(box, c.Index, QString::fromUtf8(c.Text), c.OnLine); }));
}

// Each row runs through both tests of the suite, the exact text and the title width.
INSTANTIATE_TEST_SUITE_P(AllMessages, MessageTable, ::testing::ValuesIn(MessageCases));

TEST(ShowMessage, CoversEveryNumberOfTheTable)
{
    // BuildMessage returns an optional, so a number in the range with no text of its own would
    // show up here as an empty result.
    for (Integer index = 0; index < MessageCount; ++index)
        EXPECT_TRUE(BuildMessage(index, QString(), false).has_value()) << "message " << index;
}

// The file opening messages warn of a sound on line; the reset not done says
// when the program is off line, which the link then does not tell itself.
TEST(ShowMessage, OnLineChangesOnlyTheFileOpeningMessagesAndTheResetNotDone)
{
    for (Integer index = 0; index < MessageCount; ++index) {
        const bool warns = index == 7 || index == 11 || index == 24;
        // Both prompts get the same caller text, so only the link state can make them differ. The
        // results are used without a check, which relies on every number below MessageCount having
        // a message.
        const QString offLine = BuildMessage(index, QStringLiteral("T"), false)->Prompt;
        const QString onLine = BuildMessage(index, QStringLiteral("T"), true)->Prompt;
        // Compared with warns in both directions: the three messages must change with the link,
        // and all the others must not.
        EXPECT_EQ(offLine != onLine, warns) << "message " << index;
    }
}

TEST(ShowMessage, ReturnsTheButtonThePlatformReports)
{
    // Message 4 is the only three-way question; the others still pass the answer through.
    for (const Integer answer : {MsgYes, MsgNo, MsgCancel, MsgOk}) {
        // A new box for each answer, so no setting carries over from the pass before.
        FakeMessageBox box;
        box.Answer = answer;
        EXPECT_EQ(ShowMessage(box, Message::SaveChangesQuestion, QString(), false), answer);
        EXPECT_EQ(ShowMessage(box, Message::OpenFileQuestion, QStringLiteral("f.q4t"), true), answer);
    }
}

TEST(ShowMessage, MessagesWithoutCallerTextIgnoreIt)
{
    // The prompts of these three have no place for caller text, so a path and an empty string must
    // give the same result.
    for (const Integer index : {2, 5, 6}) {
        EXPECT_EQ(BuildMessage(index, QStringLiteral("C:\\x.q4t"), false)->Prompt,
                  BuildMessage(index, QString(), false)->Prompt)
            << "message " << index;
    }
}

TEST(ShowMessage, CallerTextIsInsertedAsItStands)
{
    // File names and typed entries may contain what looks like placeholders or markup.
    const QString typed = QStringLiteral("%1%2 <b>x</b>");
    // Filling in text with repeated calls of QString::arg would replace the %1 and %2 inside the
    // inserted name. The expected prompt has them unchanged, and the tags stay plain characters.
    EXPECT_EQ(BuildMessage(8, typed, false)->Prompt.toStdString(), "%1%2 <b>x</b> Format Error!");
    // The name has to appear once and whole; a marker replaced inside it would bring the count to
    // 0.
    EXPECT_EQ(BuildMessage(3, typed, false)->Prompt.count(typed), 1);
}

TEST(ShowMessage, RefusesANumberOutsideTheTable)
{
    FakeMessageBox box;
    // A valid message goes first, so that there is something a wrong number could show again.
    ShowMessage(box, Message::DisconnectQuestion, QString(), false);
    // Just below the first number, just past the last, and the largest signed 16-bit value. Each
    // gives 0 and opens no box, which leaves the history at one entry.
    for (const Integer index : {Integer(-1), MessageCount, Integer(32767)}) {
        EXPECT_EQ(ShowMessage(box, index, QString(), false), 0) << "index " << index;
    }
    EXPECT_EQ(box.History.size(), 1u) << "no earlier message is shown again";
}

// Fails on its first box, as a platform out of resources would.
class FailingOnceMessageBox : public FakeMessageBox {
public:
    // Left empty, the class behaves like its base; a test puts in a function that throws.
    std::function<void()> Fail;

    Integer Show(const QString& prompt, MessageStyle style, const QString& title) override
    {
        if (Fail) {
            // Fail is emptied before the call, since nothing after a throw would run. The next
            // Show, the one that reports the failure, then reaches the base class and is recorded.
            const auto fail = std::exchange(Fail, nullptr);
            fail();
        }
        return FakeMessageBox::Show(prompt, style, title);
    }
};

TEST(ShowMessage, AFailureIsReportedInItsOwnBoxAndReturnsZero)
{
    FailingOnceMessageBox box;
    box.Fail = [] { throw std::runtime_error("out of window handles"); };

    // A failed box gives the same 0 as a number outside the table, so a caller cannot tell the two
    // apart by the result.
    EXPECT_EQ(ShowMessage(box, Message::ResetQuestion, QString(), false), 0);

    // The first box threw before it was recorded, so the single entry is the report of the failure
    // and not the question.
    ASSERT_EQ(box.History.size(), 1u);
    EXPECT_EQ(box.History[0].Prompt.toStdString(), "Run-time error\rout of window handles");
    EXPECT_EQ(box.History[0].Style, (MessageStyle{MessageButtons::Ok, MessageIcon::None}));
    EXPECT_TRUE(box.History[0].Title.isEmpty());
}

TEST(ShowMessage, AFailureWithAnErrorNumberShowsIt)
{
    FailingOnceMessageBox box;
    // make_error_code puts the errc in the generic category, whose values are the errno numbers,
    // so the report must show ENOMEM. On Linux that is 12, and the first line reads "Run-time
    // error 12".
    box.Fail = [] { throw std::system_error(std::make_error_code(std::errc::not_enough_memory), "no memory"); };

    EXPECT_EQ(ShowMessage(box, Message::LargeSoundWarning, QString(), false), 0);

    ASSERT_EQ(box.History.size(), 1u);
    const QStringList lines = box.History[0].Prompt.split(u'\r');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].toStdString(), "Run-time error " + std::to_string(ENOMEM));
    // The what text of a system_error goes on after the given words with a description that
    // differs between libraries, so only its start is compared.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("no memory")));
}

struct NamedMessage {
    Message Name;
    // The start of the prompt, with T where the caller text goes. It may stop early, as for
    // ResetNotDone, where it ends before the line that is added off line.
    const char* Opening;
};

// Each name stands for the text it says it does.
TEST(Message, EveryNameOpensWithItsText)
{
    const NamedMessage cases[] = {
        {Message::LargeSoundWarning, "A sudden large sound may occur."},
        {Message::CannotConnect, "Unable to connect to KDM-Q410T."},
        {Message::DisconnectQuestion, "Are you sure you want to disconnect?"},
        {Message::ReplaceFileQuestion, "T\rThe file already exists."},
        {Message::SaveChangesQuestion, "Some Paramaters have been changed."},
        {Message::ResetQuestion, "Are you sure you want to reset all parameters?"},
        {Message::OverwriteQuestion, "Are you sure you want to overwrite this file?"},
        {Message::OpenFileQuestion, "T\rClick 'OK' to open this file."},
        {Message::FormatError, "T Format Error!"},
        {Message::StoreSceneQuestion, "Are you sure you want to store SCENE No.T?"},
        {Message::ClearSceneQuestion, "Are you sure you want to clear SCENE No.T?"},
        {Message::OpenSceneQuestion, "SCENE No.T\rClick 'OK' to open this file."},
        {Message::FactoryPresetQuestion, "Are you sure you want to set to factory preset?"},
        {Message::RecallSceneQuestion, "Are you sure you want to recall SCENE No.T?"},
        {Message::FaderModeWarning, "A large sound may be heard."},
        {Message::FadersResetNotice, "All faders are reset to the minimum positions"},
        {Message::InputFadersResetQuestion, "Input faders will be reset to the minimum positions"},
        {Message::ProjectorNotSupported, "Your projector protocol is not supported."},
        {Message::IncorrectCommand, "Incorrect command."},
        {Message::OpenFileConfirm, "T\rAre you sure you want to open this file?"},
        {Message::MachineTypeNotSupported, "Your machine types of machine control are not supported."},
        {Message::TransferIncomplete, "KDM-Q410T did not answer T of the transfer."},
        {Message::FeedbackSetupIncomplete, "The feedback reducer set-up of T did not finish."},
        {Message::ResetUnanswered, "KDM-Q410T did not acknowledge the reset."},
        {Message::ResetNotDone, "KDM-Q410T did not take the reset."
                                "\rThe factory preset was not done: the parameters shown are those before it."},
        {Message::ResetUnread, "KDM-Q410T took the reset but did not report its version, and its parameters were"
                               " not read.\rThe parameters shown are those before the reset."},
        {Message::ResetOutcomeUnknown, "KDM-Q410T answered neither the reset nor the version read: it may have"
                                       " taken the reset, and its parameters were not read."
                                       "\rThe parameters shown are those before the reset."},
        {Message::TransferUnsent, "KDM-Q410T Manager could not send T of the transfer:"},
        {Message::SetupNotSent, "KDM-Q410T did not report its projector model"},
    };
    // Equal sizes mean that every number has its name here, provided no name is listed twice. A
    // message added to the program makes this fail until it gets a row.
    ASSERT_EQ(std::size(cases), static_cast<std::size_t>(MessageCount));
    for (const NamedMessage& c : cases) {
        // The enumerator's value is the message number itself, so putting a name in the middle of
        // the enumeration would shift the texts of all names after it.
        const auto message = BuildMessage(static_cast<Integer>(c.Name), QStringLiteral("T"), false);
        // Fatal, because the next line reads through the optional.
        ASSERT_TRUE(message.has_value()) << c.Opening;
        EXPECT_TRUE(message->Prompt.startsWith(QString::fromUtf8(c.Opening))) << message->Prompt.toStdString();
    }
}

} // namespace
} // namespace kdm
