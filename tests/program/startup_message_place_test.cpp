// Start-up against a port that cannot be opened: the message that the device
// cannot be reached stands centred on the main window, as every other message
// does, not where the main window stood before the window manager placed it.

#include "program/editor_application.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace kdm {
namespace {

TEST(StartupMessagePlaceTest, CannotConnectStandsCentredOnTheMainWindow)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QFile::copy(QStringLiteral(KDM_BIN_DIR "/Initial.i4t"), dir.filePath(QStringLiteral("Initial.i4t"))));
    qputenv("KDM_Q410T_PORT", dir.filePath(QStringLiteral("ttyUSB9")).toLocal8Bit());

    EditorApplication editor(dir.path(), dir.path());
    QRect box;
    QRect main;
    test::ModalAnswers answers;
    answers.Then([&](QWidget& window) {
        // A window manager places a window that asks for no place of its own
        // when it gets round to it, by now the program has gone on: here, as
        // a window manager does, in the middle of the screen.
        frmMain& mainWindow = editor.MainWindow();
        if (!mainWindow.testAttribute(Qt::WA_Moved))
            mainWindow.move(mainWindow.screen()->availableGeometry().center() - mainWindow.rect().center());
        box = window.frameGeometry();
        main = mainWindow.frameGeometry();
        QTest::keyClick(&window, Qt::Key_Return);
    });
    ASSERT_TRUE(editor.Start({}));
    const bool answered = QTest::qWaitFor([&] { return editor.ShownScreen() != nullptr; }, test::ProgramFixture::Patience);
    qunsetenv("KDM_Q410T_PORT");

    ASSERT_TRUE(answered);
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    ASSERT_EQ(answers.Seen().size(), 1) << answers.Seen().join(u'|').toStdString();
    EXPECT_TRUE(answers.Seen()[0].startsWith(QStringLiteral("Unable to connect to KDM-Q410T.")))
        << answers.Seen()[0].toStdString();
    // Within the main window, its middle on the main window's middle; a dialog
    // stands a title bar's height higher, where a window manager's frame goes.
    EXPECT_TRUE(main.contains(box)) << "box " << box.x() << "," << box.y() << " " << box.width() << "x"
                                    << box.height() << " on the main window " << main.x() << "," << main.y()
                                    << " " << main.width() << "x" << main.height();
    const QPoint off = box.center() - main.center();
    EXPECT_LE(std::abs(off.x()), 12) << off.x();
    EXPECT_LE(std::abs(off.y()), 42) << off.y();
}

} // namespace
} // namespace kdm
