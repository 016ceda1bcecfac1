// The SCENE screen shows the recall filter and the name that STORE writes:
// the toggles clicked and the name committed stay the user's through a
// switch to another screen and back while the scene stays selected, and
// STORE then writes what was shown, into the editor's scene and the device's.
// Settings that replace the scene header bring its stored ones back.

#include "navigation/screen_table.h"
#include "navigation/ui/screen_frame.h"
#include "platform/ui/colour_button.h"
#include "program/editor_application.h"
#include "scenes/scene_screen.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace kdm {
namespace {

using enum ControlArray;

const QString StoredName = QStringLiteral("STORED");
const QString UsersName = QStringLiteral("MINE");
const QString SavedFile = QStringLiteral("scenes.q4t");

// What the user does once scene 2 is stored.
enum class Edit { AllFunctions, Name };
// How the screen is drawn again before STORE.
enum class Route {
    BlockAndBack, // to BLOCK by its tab, back by SCENE's
    OpenSaved,    // off line, the file saved just before the edit opened again; files keep scene 1 selected
};

struct SceneEditCase {
    const char* Name;
    int Scene;
    bool StoredAll; // the scene stored with ALL FUNCTIONS, else with no group
    Edit By;
    Route Then;
    bool ShownAll; // what the toggles show then, and STORE writes
    QString ShownName;
};

void PrintTo(const SceneEditCase& row, std::ostream* os) { *os << row.Name; }

const SceneEditCase Cases[] = {
    {"AllFunctionsClearedThroughBlock", 2, true, Edit::AllFunctions, Route::BlockAndBack, false, StoredName},
    {"AllFunctionsSetThroughBlock", 2, false, Edit::AllFunctions, Route::BlockAndBack, true, StoredName},
    {"NameCommittedThroughBlock", 2, true, Edit::Name, Route::BlockAndBack, true, UsersName},
    {"AllFunctionsClearedThenTheSavedFileOpened", 1, true, Edit::AllFunctions, Route::OpenSaved, true, StoredName},
};

class SceneEditKeptTest : public test::ProgramFixture, public ::testing::WithParamInterface<SceneEditCase> {
protected:
    ColourButton* Button(ControlRef control) const
    {
        return Frame().findChild<ColourButton*>(ControlObjectName(control));
    }
    QLineEdit* NameBox() const { return Frame().findChild<QLineEdit*>(ControlObjectName({Text1, 0})); }
    bool Shows(Integer screen)
    {
        return WaitFor([&] { return Frame().Id() == screen && Frame().isVisible(); }, Patience);
    }
    bool ClickTab(Integer screen)
    {
        QWidget* tab = Frame().TabWidget(OwnTab(screen).value_or(0));
        if (tab)
            QTest::mouseClick(tab, Qt::LeftButton);
        return tab && Shows(screen);
    }
    void Click(ControlRef control)
    {
        ColourButton* button = Button(control);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Types the name into the box, whatever it shows, and enters it.
    void CommitName(const QString& name)
    {
        editor->MainWindow().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor->MainWindow(), Patience));
        QLineEdit* box = NameBox();
        ASSERT_NE(box, nullptr);
        box->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(WaitFor([&] { return box->hasFocus(); }, Patience));
        box->selectAll();
        QTest::keyClicks(box, name);
        QTest::keyClick(box, Qt::Key_Return);
    }
    void Store()
    {
        answers.Then(QMessageBox::Ok); // "Are you sure you want to store SCENE No.n?"
        Click({Command4, StoreButton});
        ASSERT_EQ(answers.Pending(), 0U) << answers.Seen().join(u'|').toStdString();
    }

    test::ModalAnswers answers;
};

TEST_P(SceneEditKeptTest, StoreWritesWhatTheScreenShows)
{
    const SceneEditCase& row = GetParam();
    const bool onLine = row.Then != Route::OpenSaved;
    if (!onLine) {
        answers.Then(QMessageBox::Ok); // "Are you sure you want to disconnect?"
        RunMenu("OffLine");
        ASSERT_FALSE(Session().OnLine());
    }
    // The scene stored with a name, with ALL FUNCTIONS or with no group.
    ASSERT_TRUE(ShowScreen(ScreenScene));
    ASSERT_NO_FATAL_FAILURE(Click({Command3, row.Scene - 1}));
    ASSERT_EQ(Image().SceneHeader.CurrentScene, row.Scene);
    ASSERT_NO_FATAL_FAILURE(CommitName(StoredName));
    if (isTrue(Session().Flags.RecallFilterState[0]) != row.StoredAll)
        ASSERT_NO_FATAL_FAILURE(Click({Command6, 0}));
    ASSERT_NO_FATAL_FAILURE(Store());
    if (row.Then == Route::OpenSaved) {
        Session().Match.MatchFile(dir.filePath(SavedFile)); // not written yet
        answers.Then(QMessageBox::Ok); // "Are you sure you want to overwrite this file?"
        RunMenu("Save");
        ASSERT_EQ(answers.Pending(), 0U) << answers.Seen().join(u'|').toStdString();
        ASSERT_TRUE(QFile::exists(dir.filePath(SavedFile)));
    }

    if (row.By == Edit::AllFunctions)
        ASSERT_NO_FATAL_FAILURE(Click({Command6, 0}));
    else
        ASSERT_NO_FATAL_FAILURE(CommitName(UsersName));
    switch (row.Then) {
    case Route::BlockAndBack:
        ASSERT_TRUE(ClickTab(ScreenBlock));
        ASSERT_TRUE(ClickTab(ScreenScene));
        break;
    case Route::OpenSaved:
        answers.Then(test::ChooseFile(SavedFile));
        answers.Then(QMessageBox::Ok); // open it over the current set
        RunMenu("Open");
        ASSERT_EQ(answers.Pending(), 0U) << answers.Seen().join(u'|').toStdString();
        ASSERT_TRUE(Shows(ScreenScene));
        break;
    }
    ASSERT_EQ(Image().SceneHeader.CurrentScene, row.Scene);

    for (int k = 0; k < RecallFilterCount; ++k) {
        ColourButton* toggle = Button({Command6, k});
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(toggle->Colour(), row.ShownAll ? OnColour : InactiveColour) << "toggle " << k;
    }
    ASSERT_NE(NameBox(), nullptr);
    EXPECT_EQ(NameBox()->text().toStdString(), row.ShownName.toStdString());

    ASSERT_NO_FATAL_FAILURE(Store());
    const SceneRecord& stored = Image().SceneHeader.SceneTable[static_cast<std::size_t>(row.Scene - 1)];
    const QByteArray name = row.ShownName.toLatin1().leftJustified(8, ' ');
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(stored.Name.data()), 8), name);
    for (int k = 0; k < RecallFilterCount; ++k)
        EXPECT_EQ(isTrue(stored.RecallFilter[static_cast<std::size_t>(k)]), row.ShownAll) << "group " << k;
    if (onLine) {
        // Its name, then both filter bytes '_' for ALL FUNCTIONS, '@' for no group.
        const QByteArray filter = row.ShownAll ? QByteArray("__") : QByteArray("@@");
        EXPECT_EQ(simulator.block(QStringLiteral("STR"), char('0' + row.Scene)), name + filter);
    }
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(EditAndRedraw, SceneEditKeptTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
