/*
 * Checks the dialog that asks for the password and the one that sets it, by filling their boxes
 * and calling cmdOK_Click directly. The prompt is given a protect setting, hashed or plain, and
 * ends accepted or shows a mismatch; the setting dialog writes a protect file, which the tests
 * read back with ReadProtectFile. A fake message box records what would be shown, so no test waits
 * for a user. Hashing uses a low iteration count wherever the count is set here.
 */
#include "app/ui/password_dialogs.h"

#include "platform/ui/qt_message_box.h"
#include "support/fake_message_box.h"
#include "support/title_room.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <tuple>

namespace kdm {
namespace {

// Enough to check the stored form; the full count costs seconds per hash.
constexpr int FormHashIterations = 2;

// Expects exactly one recorded message, and the history keeps growing, so call this after the
// first refusal on a given box. The size check is fatal because the lines below read entry 0.
void ExpectMismatchShown(const FakeMessageBox& box)
{
    ASSERT_EQ(box.History.size(), 1u);
    EXPECT_EQ(box.History[0].Prompt, QStringLiteral("Unmatch Passward !!"));
    EXPECT_EQ(box.History[0].Title, QStringLiteral("PASSWORD"));
    EXPECT_EQ(box.History[0].Style.Icon, MessageIcon::Stop);
}

TEST(PasswordPrompt, WrongPasswordIsRefusedAndSelectedForRetry)
{
    FakeMessageBox box;
    FrmProtectStyleA prompt(ProtectSetting{true, HashPassword(QStringLiteral("site"), FormHashIterations)}, box);
    // The start of the right password must not be enough.
    prompt.Password1->setText(QStringLiteral("sit"));
    prompt.cmdOK_Click();
    ExpectMismatchShown(box);
    EXPECT_EQ(prompt.result(), QDialog::Rejected);
    // The refused text is selected, so the next typing replaces it.
    EXPECT_EQ(prompt.Password1->selectedText(), QStringLiteral("sit"));

    prompt.Password1->setText(QStringLiteral("site"));
    prompt.cmdOK_Click();
    EXPECT_EQ(prompt.result(), QDialog::Accepted);
    // Still one message: accepting the password shows nothing.
    EXPECT_EQ(box.History.size(), 1u);
}

// The two ways a password can be stored; the prompt has to check both alike.
enum class StoredForm { Hashed, Plain };

struct NearMiss {
    const char* Name;
    const char* Typed;
};

// Used for failure messages and also by the name generator below, so the output must be valid in a
// test name.
void PrintTo(StoredForm form, std::ostream* os) { *os << (form == StoredForm::Hashed ? "Hashed" : "Plain"); }
void PrintTo(const NearMiss& miss, std::ostream* os) { *os << miss.Name; }

constexpr char RightPassword[] = "Secret12";

class PasswordNearMiss : public ::testing::TestWithParam<std::tuple<StoredForm, NearMiss>> {
protected:
    // Protection is switched on in both forms; just the stored text differs.
    static ProtectSetting Setting(StoredForm form)
    {
        if (form == StoredForm::Hashed)
            return {true, HashPassword(QString::fromLatin1(RightPassword), FormHashIterations)};
        return {true, QString::fromLatin1(RightPassword)};
    }
};

// One wrong character anywhere in the password is refused; the right one is
// taken afterwards, so the refusal was the password's.
TEST_P(PasswordNearMiss, IsRefusedWhereverTheWrongCharacterStands)
{
    const auto [form, miss] = GetParam();
    FakeMessageBox box;
    FrmProtectStyleA prompt(Setting(form), box);

    prompt.Password1->setText(QString::fromLatin1(miss.Typed));
    prompt.cmdOK_Click();
    ExpectMismatchShown(box);
    EXPECT_EQ(prompt.result(), QDialog::Rejected);

    prompt.Password1->setText(QString::fromLatin1(RightPassword));
    prompt.cmdOK_Click();
    EXPECT_EQ(prompt.result(), QDialog::Accepted);
}

// Two forms times three near misses give six tests, HashedFirst to PlainLast. Each wrong text has
// the eight characters of "Secret12" and differs in one, so its length cannot be what gets it
// refused; two of them differ merely in case.
INSTANTIATE_TEST_SUITE_P(
    Cases, PasswordNearMiss,
    ::testing::Combine(::testing::Values(StoredForm::Hashed, StoredForm::Plain),
                       ::testing::Values(NearMiss{"First", "secret12"}, NearMiss{"Middle", "SecRet12"},
                                         NearMiss{"Last", "Secret13"})),
    [](const auto& info) {
        std::ostringstream name;
        PrintTo(std::get<StoredForm>(info.param), &name);
        return name.str() + std::get<NearMiss>(info.param).Name;
    });

TEST(PasswordPrompt, PlainPasswordOfAnEarlierInstallationIsAccepted)
{
    FakeMessageBox box;
    FrmProtectStyleA prompt(ParseProtectFile("#TRUE#,\"old\"\r\n", CodePage::Western1252), box);
    prompt.Password1->setText(QStringLiteral("old"));
    prompt.cmdOK_Click();
    EXPECT_EQ(prompt.result(), QDialog::Accepted);
}

TEST(PasswordPrompt, UnreadableSettingAcceptsNothing)
{
    FakeMessageBox box;
    FrmProtectStyleA prompt(ParseProtectFile("garbage", CodePage::Western1252), box);
    // Neither an empty entry nor text from the file itself may open the prompt when the setting
    // cannot be read.
    for (const char* typed : {"", "garbage", "#TRUE#"}) {
        prompt.Password1->setText(QString::fromLatin1(typed));
        prompt.cmdOK_Click();
        EXPECT_EQ(prompt.result(), QDialog::Rejected) << typed;
    }
}

TEST(PasswordPrompt, BoxesTakeEightCharactersShownAsMarks)
{
    FakeMessageBox box;
    FrmProtectStyleA prompt(ProtectSetting{}, box);
    EXPECT_EQ(prompt.Password1->maxLength(), 8);
    EXPECT_EQ(prompt.Password1->echoMode(), QLineEdit::Password);
    EXPECT_EQ(prompt.windowTitle(), QStringLiteral("KDM-Q410T Manager Ver.1.3"));
}

// Each of the three password boxes, found in a dialog made for the case.
struct PasswordBoxCase {
    // The object name by which findChild looks up the box, and also the test name.
    const char* Name;
    // Builds the dialog when the test runs, not when the table of cases is set up, as widgets need
    // a running application.
    std::function<std::unique_ptr<QDialog>(MessageBox& box)> Dialog;
};

void PrintTo(const PasswordBoxCase& row, std::ostream* os) { *os << row.Name; }

std::unique_ptr<QDialog> Prompt(MessageBox& box)
{
    return std::make_unique<FrmProtectStyleA>(ProtectSetting{}, box);
}

// A free function, distinct from the static member of PasswordNearMiss, which hides this name
// inside that fixture.
std::unique_ptr<QDialog> Setting(MessageBox& box)
{
    return std::make_unique<FrmProtect>(QStringLiteral("Protect.i4t"), box);
}

class PasswordBoxMark : public ::testing::TestWithParam<PasswordBoxCase> {};

TEST_P(PasswordBoxMark, ShowsAnAsteriskForEveryCharacterTyped)
{
    // Declared before the dialog so that it is destroyed after it, since the dialog reports
    // through this box.
    FakeMessageBox box;
    const std::unique_ptr<QDialog> dialog = GetParam().Dialog(box);
    auto* password = dialog->findChild<QLineEdit*>(QLatin1String(GetParam().Name));
    ASSERT_NE(password, nullptr);

    // Key events go through the same input path as a user's typing; the blank and the percent sign
    // must count as characters too.
    QTest::keyClicks(password, QStringLiteral("a1 %"));

    EXPECT_EQ(password->text(), QStringLiteral("a1 %"));
    // The mark is an asterisk, whatever mask character the platform's style would choose.
    EXPECT_EQ(password->displayText(), QStringLiteral("****"));
}

INSTANTIATE_TEST_SUITE_P(BothDialogs, PasswordBoxMark,
                         ::testing::Values(PasswordBoxCase{"Password1", Prompt},
                                           PasswordBoxCase{"textPassword1", Setting},
                                           PasswordBoxCase{"textPassword2", Setting}),
                         [](const ::testing::TestParamInfo<PasswordBoxCase>& info) { return info.param.Name; });

TEST(PasswordDialogs, BothAreWideEnoughForTheirWholeTitle)
{
    FakeMessageBox box;
    EXPECT_TRUE(test::ShowsItsTitleWhole(*Prompt(box)));
    EXPECT_TRUE(test::ShowsItsTitleWhole(*Setting(box)));
}

TEST(PasswordMismatch, TheBoxShownIsWideEnoughForItsWholeTitle)
{
    // Uses the real box, because the fake records calls and has no window whose title could be
    // measured.
    QtMessageBox box;
    EXPECT_TRUE(test::ModalShowsItsTitleWhole([&] { ShowPasswordMismatch(box); }));
}

class PasswordSettingTest : public ::testing::Test {
protected:
    // The folder starts empty, so a test that needs an existing file writes it first.
    QString path() const { return dir.filePath(QStringLiteral("Protect.i4t")); }
    QTemporaryDir dir;
    FakeMessageBox box;
};

TEST_F(PasswordSettingTest, DifferentTextsWriteNothing)
{
    FrmProtect dialog(path(), box);
    dialog.textPassword1->setText(QStringLiteral("abc"));
    dialog.textPassword2->setText(QStringLiteral("abd"));
    dialog.cmdOK_Click();
    ExpectMismatchShown(box);
    // The comparison comes before any writing, so a mismatch does not even create the file.
    EXPECT_FALSE(QFile::exists(path()));
    EXPECT_EQ(dialog.textPassword2->selectedText(), QStringLiteral("abd"));
}

TEST_F(PasswordSettingTest, OldPlainFileIsReplacedByTheHashedForm)
{
    {
        // The inner scope closes the file before the dialog replaces it.
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#TRUE#,\"old\"\r\n");
    }
    FrmProtect dialog(path(), box);
    // Must be set before cmdOK_Click, which makes the hash.
    dialog.HashIterations = FormHashIterations;
    dialog.textPassword1->setText(QStringLiteral("new"));
    dialog.textPassword2->setText(QStringLiteral("new"));
    dialog.cmdOK_Click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    const auto setting = ReadProtectFile(path(), CodePage::Western1252);
    ASSERT_TRUE(setting);
    EXPECT_TRUE(setting->ProtectEnabled);
    // Shows that the old plain line is gone, and the match below that the new password works from
    // the file.
    EXPECT_TRUE(IsHashedForm(setting->Stored));
    EXPECT_TRUE(PasswordMatches(setting->Stored, QStringLiteral("new")));
}

// An earlier installation's file with "café" in Windows-1252: the prompt must
// take the password, for Cancel would end the program.
TEST_F(PasswordSettingTest, PlainFileWithAnAccentedPasswordLetsTheUserIn)
{
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Byte E9 is U+00E9 in Windows-1252, so decoding with that code page gives the same text
        // as the one typed below. Taken as UTF-8 the byte would be invalid and the password could
        // not match.
        file.write("#TRUE#,\"caf\xE9\"\r\n");
    }
    FrmProtectStyleA prompt(ReadProtectFile(path(), CodePage::Western1252), box);
    prompt.Password1->setText(QStringLiteral(u"caf\u00E9"));
    prompt.cmdOK_Click();
    EXPECT_EQ(prompt.result(), QDialog::Accepted);
    EXPECT_TRUE(box.History.empty());
}

TEST_F(PasswordSettingTest, EmptyPasswordsTurnProtectionOff)
{
    FrmProtect dialog(path(), box);
    // Two empty boxes are equal, so they pass the mismatch check and the setting is written with
    // protection off.
    dialog.cmdOK_Click();
    const auto setting = ReadProtectFile(path(), CodePage::Western1252);
    ASSERT_TRUE(setting);
    EXPECT_FALSE(setting->ProtectEnabled);
}

TEST_F(PasswordSettingTest, FailedWriteKeepsTheDialogOpenWithAMessage)
{
    // The folder does not exist, so the write fails although the passwords agree.
    FrmProtect dialog(dir.filePath(QStringLiteral("missing/Protect.i4t")), box);
    dialog.HashIterations = FormHashIterations;
    dialog.textPassword1->setText(QStringLiteral("x"));
    dialog.textPassword2->setText(QStringLiteral("x"));
    dialog.cmdOK_Click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    ASSERT_EQ(box.History.size(), 1u);
    // The message has to name the file that could not be written.
    EXPECT_TRUE(box.History[0].Prompt.contains(QStringLiteral("Protect.i4t")));
}

TEST_F(PasswordSettingTest, MissingFileIsCreatedEmptyWithProtectionOff)
{
    const auto setting = ReadProtectFile(path(), CodePage::Western1252);
    // A missing file counts as no protection and not as an error, so the optional holds a setting.
    ASSERT_TRUE(setting);
    EXPECT_FALSE(setting->ProtectEnabled);
    EXPECT_TRUE(QFile::exists(path()));
    EXPECT_EQ(QFile(path()).size(), 0);
}

} // namespace
} // namespace kdm
