// On a desktop with a window manager, the program's message boxes keep the
// width their whole title needs as they stand on the screen: a box sizes
// itself to its text again after it is shown, and a box without a title of
// its own bears the program's name.

#include "program/editor_application.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"
#include "support/title_room.h"

#include <QTest>

namespace kdm {
namespace {

// Checks the box as it stands, then answers it with key.
test::ModalAnswers::Answer WholeTitleThen(Qt::Key key, QStringList& titles)
{
    return [key, &titles](QWidget& window) {
        EXPECT_TRUE(test::ShowsItsTitleWhole(window));
        titles.append(window.windowTitle());
        QTest::keyClick(&window, key);
    };
}

class MessageBoxOnTheDesktop : public test::ProgramFixture {
protected:
    void SetUp() override { InstallProgramFiles(); }
};

TEST_F(MessageBoxOnTheDesktop, EveryBoxOfARunShowsItsWholeTitle)
{
    QCoreApplication::setApplicationName(QStringLiteral("KDM-Q410T Manager")); // as main() names it
    QStringList titles;
    {
        // Off line, and the file named cannot be found.
        test::ModalAnswers answers;
        answers.Then(WholeTitleThen(Qt::Key_Return, titles)).Then(WholeTitleThen(Qt::Key_Return, titles));
        StartOffLine({dir.filePath(QStringLiteral("rom.q4t"))});
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(answers.Seen().size(), 2) << answers.Seen().join(u'|').toStdString();
        EXPECT_TRUE(answers.Seen()[1].startsWith(QStringLiteral("53\n"))) << answers.Seen()[1].toStdString();
    }
    {
        // Exit with a changed set asks whether to save; Cancel keeps the program.
        Session().Match.Edited();
        test::ModalAnswers answers;
        answers.Then(WholeTitleThen(Qt::Key_Escape, titles));
        EXPECT_FALSE(editor->Commands().CloseEditor(nullptr));
        ASSERT_EQ(answers.Seen().size(), 1);
        EXPECT_TRUE(answers.Seen()[0].startsWith(QStringLiteral("Some Paramaters have been changed.")));
    }
    EXPECT_EQ(titles.join(u'|').toStdString(),
              "KDM-Q410T Manager Ver.1.3|KDM-Q410T Manager|KDM-Q410T Manager Ver.1.3");
}

} // namespace
} // namespace kdm
