// A name or the information text that the file and the device cannot hold as
// the box shows it (a character outside the code page, a paste too long, a
// double-byte character that pushes the text past its bytes) is stored in the
// form they hold, the box shows that form, and from then on it counts as
// unchanged: put in again and saved, it sends nothing, and put in again,
// Exit asks nothing.

#include "app/ui/frm_open.h"
#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"
#include "support/text_entry.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace kdm {
namespace {

using enum ControlArray;

constexpr int JapaneseLanguage = 81;

void Paste(QWidget& box, const QString& text)
{
    test::SelectWholeText(box);
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
}

const QString Pasted = QString::fromLatin1("0123456789").repeated(14); // 140 characters

struct WayIn {
    const char* Name;
    Integer Screen;
    ControlRef Box;
    bool Japanese;
    std::function<void(QWidget& box)> Enter; // how the user puts the text in
    QString Shown; // the box once the text is stored
    QByteArray Stored; // what the file and the device hold
    const char* DeviceBlock; // the simulator's block that receives it
    char Selector;
};

void PrintTo(const WayIn& way, std::ostream* os) { *os << way.Name; }

QByteArray Padded(QByteArray bytes, qsizetype length) { return bytes + QByteArray(length - bytes.size(), ' '); }

const WayIn WaysIn[] = {
    {"PolishInABlockName", ScreenBlock, {Text1, 15}, false,
     [](QWidget& box) { test::SelectWholeText(box); test::TypeCharacters(box, QString::fromUtf8("Łódź")); },
     QString::fromUtf8("?ód?"), Padded("?\xF3" "d?", 8), "OL3", '0'},
    {"ChineseInAGroupName", ScreenGroupFader, {Text1, 0}, false,
     [](QWidget& box) { test::SelectWholeText(box); test::TypeCharacters(box, QString::fromUtf8("会议室")); },
     QStringLiteral("???"), Padded("???", 8), "GFA", '0'},
    {"GreekInTheInformationText", ScreenScene, {Text2, 0}, false,
     [](QWidget& box) { test::SelectWholeText(box); test::TypeCharacters(box, QString::fromUtf8("Αίθουσα 2")); },
     QStringLiteral("??????? 2"), Padded("??????? 2", 128), "INF", '-'},
    {"PastedIntoTheInformationText", ScreenScene, {Text2, 0}, false,
     [](QWidget& box) { Paste(box, Pasted); },
     Pasted.left(128), Pasted.left(128).toLatin1(), "INF", '-'},
    {"PastedIntoABlockName", ScreenBlock, {Text1, 15}, false,
     [](QWidget& box) { Paste(box, QStringLiteral("Conference room")); },
     QStringLiteral("Conferen"), QByteArray("Conferen"), "OL3", '0'},
    {"DoubleByteInTheMiddleOfTheInformationTextOnAJapaneseSystem", ScreenScene, {Text2, 0}, true,
     [](QWidget& box) {
         test::SelectWholeText(box);
         test::TypeCharacters(box, QString(127, u'a'));
         QTest::keyClick(&box, Qt::Key_Home, Qt::ControlModifier);
         for (int i = 0; i < 60; ++i)
             QTest::keyClick(&box, Qt::Key_Right);
         // A typed key of two bytes no longer fits; the input method brings it all the same.
         QInputMethodEvent commit;
         commit.setCommitString(QString::fromUtf8("会"));
         QApplication::sendEvent(&box, &commit);
     },
     QString(60, u'a') + QString::fromUtf8("会") + QString(66, u'a'),
     QByteArray(60, 'a') + "\x89\xEF" + QByteArray(66, 'a'), "INF", '-'},
};

class StoredNameTest : public test::ProgramFixture, public ::testing::WithParamInterface<WayIn> {
protected:
    StoredNameTest() : test::ProgramFixture(true) {}

    void SetUp() override
    {
        // The file dialog starts in the home folder while the set has no file.
        qputenv("HOME", dir.path().toLocal8Bit());
        ProgramFixture::SetUp();
    }

    // Save of a set without a file asks for one.
    void SaveNew(const QString& title)
    {
        answers.Then([&](QWidget& window) {
            auto* dialog = qobject_cast<frmOpen*>(&window);
            ASSERT_NE(dialog, nullptr);
            dialog->Text2->setFocus();
            QTest::keyClicks(dialog->Text2, title);
            QTest::mouseClick(dialog->Command1, Qt::LeftButton);
        });
        RunMenu("Save");
    }

    // The user comes back to the main window from a dialog.
    void ReturnToTheWindow()
    {
        editor->MainWindow().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor->MainWindow(), Patience));
    }

    test::ModalAnswers answers;
};

TEST_P(StoredNameTest, IsStoredAsTheFileHoldsItAndThenCountsAsUnchanged)
{
    const WayIn& way = GetParam();
    if (way.Japanese)
        Image().SystemStatus.LanguageCode = JapaneseLanguage;
    ASSERT_TRUE(ShowScreen(way.Screen));
    QWidget* box = Frame().findChild<QWidget*>(ControlObjectName(way.Box));
    ASSERT_NE(box, nullptr);
    way.Enter(*box);

    SaveNew(QStringLiteral("names"));
    const QString path = dir.filePath(QStringLiteral("names.q4t"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_TRUE(file.readAll().contains(way.Stored)) << way.Stored.toStdString();
    EXPECT_EQ(test::BoxText(*box).toStdString(), way.Shown.toStdString());
    EXPECT_FALSE(Session().Match.Changed());
    const auto deviceHolds = [&] {
        return simulator.block(QString::fromLatin1(way.DeviceBlock), way.Selector).contains(way.Stored);
    };
    EXPECT_TRUE(WaitFor(deviceHolds, Patience)) << simulator.block(QString::fromLatin1(way.DeviceBlock), way.Selector).toStdString();

    // Put in again as before, which is stored as it is, and saved again, on
    // line: nothing new for the device, nothing changed.
    ReturnToTheWindow(); // from the file dialog
    way.Enter(*box);
    const qsizetype before = ReceivedFrames().size();
    answers.Then(QMessageBox::Ok); // overwrite
    RunMenu("Save");
    EXPECT_EQ(test::BoxText(*box).toStdString(), way.Shown.toStdString());
    EXPECT_FALSE(Session().Match.Changed());
    WaitFor([] { return false; }, 500); // a command sent would show by now
    EXPECT_TRUE(WritesReceivedSince(before).isEmpty()) << WritesReceivedSince(before).join(' ').toStdString();

    // Put in once more and left uncommitted: Exit, which commits it, stores
    // nothing new and ends the program without asking to save.
    ReturnToTheWindow(); // from the question to overwrite
    way.Enter(*box);
    QSignalSpy ended(&Session().Link, &LinkController::programEnd);
    QTimer::singleShot(0, &editor->MainWindow(), [this] { RunMenu("Exit"); });
    QTimer watchdog; // a program that never ends is stopped here rather than by CTest's time-out
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(30000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(answers.Seen().size(), 2) << answers.Seen().join(u'|').toStdString(); // the file dialog and overwrite only
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(WaysIn, StoredNameTest, ::testing::ValuesIn(WaysIn),
                         [](const ::testing::TestParamInfo<WayIn>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
