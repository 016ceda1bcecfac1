// A start-up password file that is damaged (cut short, or bytes not of its
// form): start-up says once, before the prompt, that the file cannot be read
// and where it lies; the prompt then refuses every entry, the right password
// too, so that a damaged file never lets anyone in, and Cancel ends the program.

#include "app/start_password.h"
#include "app/ui/password_dialogs.h"
#include "program/editor_application.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace kdm {
namespace {

constexpr char Password[] = "abc";

struct DamageCase {
    const char* Name;
    QByteArray (*Text)();
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.Name; }

const DamageCase Cases[] = {
    {"CutShort", [] { return ProtectFileText(true, QLatin1String(Password), 2).chopped(12); }},
    {"NotOfItsForm", [] { return QByteArray("\x7f" "ELF\x02\x01\x01", 7) + ProtectFileText(true, QLatin1String(Password), 2); }},
};

class DamagedPasswordFileTest : public test::ProgramFixture, public ::testing::WithParamInterface<DamageCase> {
protected:
    void SetUp() override
    {
        InstallProgramFiles();
        QFile file(ProtectPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GetParam().Text());
    }

    QString ProtectPath() const { return dir.filePath(QLatin1String(ProtectFileName)); }
};

TEST_P(DamagedPasswordFileTest, IsNamedOnceBeforeThePromptThatRefusesEveryEntry)
{
    test::ModalAnswers answers;
    answers.Then(QMessageBox::Ok); // the damaged file
    answers.Then([&](QWidget& window) {
        auto* prompt = qobject_cast<FrmProtectStyleA*>(&window);
        ASSERT_NE(prompt, nullptr) << window.windowTitle().toStdString();
        for (const char* typed : {Password, "abd"}) {
            answers.Then(QMessageBox::Ok); // "Unmatch Passward !!"
            prompt->Password1->selectAll();
            QTest::keyClicks(prompt->Password1, QLatin1String(typed));
            prompt->cmdOK_Click();
        }
        prompt->reject();
    });
    editor = std::make_unique<EditorApplication>(dir.path(), dir.path());
    EXPECT_FALSE(editor->Start({}));

    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    const QStringList seen = answers.Seen();
    ASSERT_EQ(seen.size(), 4) << seen.join(u'|').toStdString();
    EXPECT_TRUE(seen[0].contains(QStringLiteral("cannot be read"))) << seen[0].toStdString();
    EXPECT_TRUE(seen[0].contains(QDir::toNativeSeparators(ProtectPath()))) << seen[0].toStdString();
    EXPECT_EQ(seen[1], QStringLiteral("KDM-Q410T Manager Ver.1.3")); // the prompt
    EXPECT_EQ(seen[2], QStringLiteral("Unmatch Passward !!"));
    EXPECT_EQ(seen[3], QStringLiteral("Unmatch Passward !!"));
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedPasswordFileTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
