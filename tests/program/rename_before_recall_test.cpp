// A name typed on line goes into every scene memory, the device's stored
// scenes as well as the editor's blocks: named, stored as scenes 5 and 12,
// renamed and recalled, the device holds the new name as every screen shows
// it. Each stored scene gets the name's write under its memory digit, as
// STORE writes it; empty scenes get nothing.

#include "navigation/ui/screen_frame.h"
#include "platform/ui/colour_button.h"
#include "program/editor_application.h"
#include "scenes/scene_screen.h"
#include "screens/ui/name_box.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QTest>

namespace kdm {
namespace {

using enum ControlArray;

// How the typed name is committed: Enter, leaving the box, or Save, which
// stores the names still being typed first.
enum class Commit { Enter, Leave, Save };

struct NamedRecord {
    const char* Name;
    Integer Screen;
    int Box;              // the name box on that screen
    const char* Block;    // the simulator's block that holds the name
    const char* Command;  // the write command that carries it
    Commit By;
};

void PrintTo(const NamedRecord& r, std::ostream* os) { *os << r.Name; }

const NamedRecord Records[] = {
    {"MicOne", ScreenBlock, MIC1, "IM1", "CIM1", Commit::Enter},
    {"MicOneLeavingItsBox", ScreenBlock, MIC1, "IM1", "CIM1", Commit::Leave},
    {"Line4B", ScreenBlock, LINE4A + 1, "IL4", "CIL4", Commit::Enter},
    {"OutputThree", ScreenBlock, 15, "OL3", "COL3", Commit::Enter},
    {"SpeakerOutTwo", ScreenBlock, 24, "OSP", "COSP", Commit::Enter},
    {"OutputThreeBySave", ScreenBlock, 15, "OL3", "COL3", Commit::Save},
    {"GroupMasterA", ScreenGroupFader, 0, "GFA", "CGFA", Commit::Enter},
    {"GroupMasterALeavingItsBox", ScreenGroupFader, 0, "GFA", "CGFA", Commit::Leave},
    {"GroupMasterABySave", ScreenGroupFader, 0, "GFA", "CGFA", Commit::Save},
};

constexpr int SceneFive = 5;
constexpr int SceneTwelve = 12;
const QByteArray OldName = "AAA     ";
const QByteArray NewName = "BBB     ";

char MemoryDigit(int scene) { return static_cast<char>('0' + scene); }

class RenameBeforeRecallTest : public test::ProgramFixture, public ::testing::WithParamInterface<NamedRecord> {
protected:
    RenameBeforeRecallTest() : ProgramFixture(true) {}

    ColourButton* Button(ControlRef control) const
    {
        return Frame().findChild<ColourButton*>(ControlObjectName(control));
    }

    // Typed over the name shown and committed as the row does; true once the device's current settings hold it.
    bool Rename(const QByteArray& name)
    {
        // Back from the questions asked meanwhile, the user works in the main window again.
        editor->MainWindow().activateWindow();
        if (!QTest::qWaitForWindowActive(&editor->MainWindow(), Patience) || !ShowScreen(GetParam().Screen))
            return false;
        auto* box = Frame().findChild<NameBox*>(ControlObjectName({Text1, GetParam().Box}));
        if (!box || !test::TypeOverName(*box, QString::fromLatin1(name.trimmed())))
            return false;
        switch (GetParam().By) {
        case Commit::Enter: QTest::keyClick(box, Qt::Key_Return); break;
        case Commit::Leave: QTest::keyClick(box, Qt::Key_Tab); break;
        case Commit::Save:
            answers.Then([](QWidget& window) { QTest::keyClick(&window, Qt::Key_Escape); }); // no file name asked for
            RunMenu("Save");
            break;
        }
        return WaitFor([&] { return DeviceHolds(MemoryDigit(0), name); }, Patience);
    }

    bool DeviceHolds(char memory, const QByteArray& name)
    {
        return simulator.block(QString::fromLatin1(GetParam().Block), memory).contains(name);
    }

    void SelectScene(int scene)
    {
        ASSERT_TRUE(ShowScreen(ScreenScene));
        QTest::mouseClick(Button({Command3, scene - 1}), Qt::LeftButton);
        ASSERT_EQ(Image().SceneHeader.CurrentScene, scene);
    }

    // Stored with ALL FUNCTIONS, so that a recall brings every group back.
    void Store(int scene)
    {
        SelectScene(scene);
        if (!isTrue(Session().Flags.RecallFilterState[0]))
            QTest::mouseClick(Button({Command6, 0}), Qt::LeftButton);
        ASSERT_TRUE(isTrue(Session().Flags.RecallFilterState[0]));
        answers.Then(QMessageBox::Ok);
        QTest::mouseClick(Button({Command4, StoreButton}), Qt::LeftButton);
        ASSERT_EQ(answers.Pending(), 0U);
        ASSERT_TRUE(WaitFor([&] { return DeviceHolds(MemoryDigit(scene), OldName); }, Patience));
    }

    test::ModalAnswers answers;
};

TEST_P(RenameBeforeRecallTest, TheDeviceRecallsTheNewName)
{
    const NamedRecord& record = GetParam();
    ASSERT_TRUE(Rename(OldName));
    Store(SceneFive);
    Store(SceneTwelve);
    ASSERT_TRUE(Session().OnLine());

    const qsizetype before = ReceivedFrames().size();
    ASSERT_TRUE(Rename(NewName));
    // The current settings and each stored scene get the name, and nothing else does.
    const QByteArrayList expected{QByteArray(record.Command) + MemoryDigit(0),
                                  QByteArray(record.Command) + MemoryDigit(SceneFive),
                                  QByteArray(record.Command) + MemoryDigit(SceneTwelve)};
    EXPECT_TRUE(WaitFor([&] { return WritesReceivedSince(before).size() >= expected.size(); }, Patience))
        << WritesReceivedSince(before).join(' ').toStdString();
    WaitFor([] { return false; }, 500); // a further write would show by now
    QByteArrayList heads;
    for (const QByteArray& write : WritesReceivedSince(before))
        heads.append(write.left(5));
    EXPECT_EQ(heads.join(' ').toStdString(), expected.join(' ').toStdString());
    EXPECT_TRUE(DeviceHolds(MemoryDigit(SceneFive), NewName)) << simulator.block(QString::fromLatin1(record.Block), '5').toStdString();

    SelectScene(SceneFive);
    answers.Then(QMessageBox::Ok);
    QTest::mouseClick(Button({Command4, RecallButton}), Qt::LeftButton);
    ASSERT_EQ(answers.Pending(), 0U);
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();

    const QByteArray current = simulator.block(QString::fromLatin1(record.Block), MemoryDigit(0));
    EXPECT_TRUE(current.contains(NewName)) << "the device's current settings hold " << current.toStdString();
    EXPECT_FALSE(current.contains(OldName)) << current.toStdString();
    ASSERT_TRUE(ShowScreen(record.Screen));
    auto* box = Frame().findChild<NameBox*>(ControlObjectName({Text1, record.Box}));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text().trimmed().toStdString(), "BBB");
}

INSTANTIATE_TEST_SUITE_P(Names, RenameBeforeRecallTest, ::testing::ValuesIn(Records),
                         [](const ::testing::TestParamInfo<NamedRecord>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
