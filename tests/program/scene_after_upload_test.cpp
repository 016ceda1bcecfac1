// An Upload sends every scene's header by making each scene current in
// turn; the scene the user had chosen on SCENE is current again afterwards,
// so that STORE and RECALL act on the scene the screen shows.

#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
#include "scenes/scene_screen.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QTest>

namespace kdm {
namespace {

using enum ControlArray;

constexpr int ChosenScene = 3;

class SceneAfterUploadTest : public test::ProgramFixture {};

TEST_F(SceneAfterUploadTest, StoreActsOnTheSceneChosenBeforeTheUpload)
{
    test::ModalAnswers answers;
    answers.Then(QMessageBox::Ok); // Disconnect's question
    RunMenu("OffLine");
    ASSERT_FALSE(Session().OnLine());

    ASSERT_TRUE(ShowScreen(ScreenScene));
    QTest::mouseClick(Frame().findChild<QWidget*>(ControlObjectName({Command3, ChosenScene - 1})), Qt::LeftButton);
    ASSERT_EQ(Image().SceneHeader.CurrentScene, ChosenScene);

    answers.Then(test::ConnectWith(UploadButton));
    answers.Then(QMessageBox::Ok); // the warning of a sudden sound
    RunMenu("OnLine");
    ASSERT_TRUE(Session().OnLine());
    ASSERT_TRUE(ShowScreen(ScreenScene));

    answers.Then(QMessageBox::Ok);
    QTest::mouseClick(Frame().findChild<QWidget*>(ControlObjectName({Command4, StoreButton})), Qt::LeftButton);
    EXPECT_EQ(answers.Pending(), 0U) << answers.Seen().join(u'|').toStdString();
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    ASSERT_FALSE(answers.Seen().isEmpty());
    EXPECT_EQ(answers.Seen().back().toStdString(), "Are you sure you want to store SCENE No.3?");
    EXPECT_FALSE(isTrue(Image().SceneEmpty[ChosenScene - 1])) << "the chosen scene stored";
    EXPECT_TRUE(isTrue(Image().SceneEmpty[SceneCount - 1])) << "scene 20 stored";
}

} // namespace
} // namespace kdm
