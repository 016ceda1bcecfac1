// A projector-command set opened from a file while on line: the editor is
// closed while the set goes to the device, so that nothing can be typed into
// the old entries meanwhile, and comes back modal, showing the loaded set.

#include "app/ui/dialog_progress.h"
#include "program/editor_application.h"
#include "scenes/remote_screen.h"
#include "scenes/ui/frm_open_user_define.h"
#include "scenes/ui/frm_remote.h"
#include "scenes/ui/frm_userdefine.h"
#include "scenes/user_define.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"
#include "support/sample_image.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace kdm {
namespace {

using enum ControlArray;

// Notes whether the editor could be used each time the progress dialog shows.
class ProgressWatch : public QObject {
public:
    explicit ProgressWatch(const QPointer<frmUserdefine>& editor) : editor_(editor) { qApp->installEventFilter(this); }
    ~ProgressWatch() override { qApp->removeEventFilter(this); }

    QList<bool> EditorUsable;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<DialogProgress*>(watched))
            EditorUsable << (editor_ && editor_->isVisible() && editor_->isEnabled());
        return false;
    }

private:
    const QPointer<frmUserdefine>& editor_;
};

class UserDefineOpenOnLineTest : public test::ProgramFixture {
protected:
    void SetUp() override
    {
        // The file dialog starts in the home folder.
        qputenv("HOME", dir.path().toLocal8Bit());
        ProgramFixture::SetUp();
    }
    void TearDown() override
    {
        ProgramFixture::TearDown();
        qputenv("HOME", home_);
    }

private:
    const QByteArray home_ = qgetenv("HOME");
};

TEST_F(UserDefineOpenOnLineTest, TheSetIsSentWithTheEditorClosedAndShownAgainFilled)
{
    ParameterImage set;
    InitUserDefine(set);
    set.defPJ_Format.Index = test::Text<8>("LOADED");
    set.UserCommands[0] = test::Text<48>("AABB");
    ASSERT_FALSE(WriteUserDefineFile(set, dir.filePath(QStringLiteral("loaded.pj4"))));

    ChooseUserDefineProjector();
    ASSERT_FALSE(HasFatalFailure());
    // Opened again on the USER DEFINE protocol, the screen keeps its button
    // enabled from the start rather than after the pause of another model.
    ASSERT_TRUE(ShowScreen(ScreenBlock));
    ASSERT_TRUE(ShowScreen(ScreenRemote));
    auto* remote = Shown<frmRemote>();
    ASSERT_NE(remote, nullptr);
    auto* button = remote->findChild<QAbstractButton*>(ControlObjectName({UserdefineButton, 0}));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(WaitFor([&] { return button->isEnabled(); }, Patience));

    QPointer<frmUserdefine> editor;
    ProgressWatch watch(editor);
    // The editor shown again: what it shows, then closed as the user does.
    QStringList shownAgain;
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (!editor || !editor->isVisible() || watch.EditorUsable.isEmpty() || !shownAgain.isEmpty())
            return;
        shownAgain << editor->IndexText->text() << editor->CommandText[0]->text()
                   << (QApplication::activeModalWidget() == editor ? "modal" : "not modal");
        editor->ExitButton->click();
    });
    closer.start();

    test::ModalAnswers answers;
    answers
        .Then([&](QWidget& window) {
            editor = qobject_cast<frmUserdefine*>(&window);
            ASSERT_NE(editor, nullptr) << window.windowTitle().toStdString();
            editor->Open();
        })
        .Then([](QWidget& window) {
            auto* files = qobject_cast<frmOpenUserDefine*>(&window);
            ASSERT_NE(files, nullptr) << window.windowTitle().toStdString();
            ASSERT_EQ(files->File1->count(), 1);
            files->File1->setCurrentRow(0);
            files->ActionCommand->click();
        })
        .Then(QMessageBox::Ok); // "Are you sure you want to open this file?"
    QTest::mouseClick(button, Qt::LeftButton);

    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    EXPECT_EQ(watch.EditorUsable, QList<bool>{false});
    EXPECT_EQ(shownAgain, (QStringList{"LOADED", "AABB", "modal"}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(Image().defPJ_Format.Index, set.defPJ_Format.Index);
    EXPECT_EQ(Image().UserCommands, set.UserCommands);
    EXPECT_TRUE(simulator.block(QStringLiteral("UDF"), '-').startsWith("LOADED"));
    EXPECT_TRUE(simulator.block(QStringLiteral("UON"), '-').startsWith("AABB"));
    EXPECT_TRUE(isTrue(Image().SystemStatus.OnLineFlag));
    EXPECT_TRUE(WaitFor([&] { return Session().Link.StatusPollRunning() && remote->isEnabled(); }, Patience));
}

} // namespace
} // namespace kdm
