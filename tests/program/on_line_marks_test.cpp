// The Communication menu's check marks on every screen follow the link:
// Connect checked on line, Disconnect checked once the user has gone off
// line, and back again when Connect brings the link up.

#include "program/editor_application.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <optional>
#include <utility>

namespace kdm {
namespace {

class OnLineMarksTest : public test::ProgramFixture, public ::testing::WithParamInterface<test::NamedScreen> {
protected:
    // The item of that name in the menus the main window's menu bar shows.
    QAction* ShownItem(const char* name) const
    {
        QAction* found = nullptr;
        for (QAction* menu : editor->MainWindow().menuBar()->actions())
            if (menu->menu())
                for (QAction* item : menu->menu()->actions())
                    if (item->objectName() == QLatin1String(name))
                        found = item;
        return found;
    }

    // Connect and Disconnect, checked or not; empty when either is missing.
    std::optional<std::pair<bool, bool>> Marks() const
    {
        const QAction* onLine = ShownItem("OnLine");
        const QAction* offLine = ShownItem("OffLine");
        if (!onLine || !offLine)
            return std::nullopt;
        return std::pair{onLine->isChecked(), offLine->isChecked()};
    }

    test::ModalAnswers answers;
};

const std::optional<std::pair<bool, bool>> OnLineShown{{true, false}};
const std::optional<std::pair<bool, bool>> OffLineShown{{false, true}};

TEST_P(OnLineMarksTest, MarksFollowDisconnectAndConnect)
{
    ASSERT_TRUE(ShowScreen(GetParam().Id));
    EXPECT_EQ(Marks(), OnLineShown);

    answers.Then(QMessageBox::Ok); // "Are you sure you want to disconnect?"
    RunMenu("OffLine");
    ASSERT_FALSE(Session().OnLine());
    EXPECT_EQ(Marks(), OffLineShown);

    // Connect with Upload: after Download most screens redraw, which sets the
    // marks whatever Connect itself does.
    answers.Then(test::ConnectWith(UploadButton));
    answers.Then(QMessageBox::Ok); // the warning of a sudden sound
    RunMenu("OnLine");
    ASSERT_TRUE(Session().OnLine());
    EXPECT_EQ(Marks(), OnLineShown);

    EXPECT_EQ(answers.Pending(), 0U);
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, OnLineMarksTest, ::testing::ValuesIn(test::EditorScreens), test::ScreenCaseName);

} // namespace
} // namespace kdm
