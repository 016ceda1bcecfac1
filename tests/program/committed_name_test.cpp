// A name or the information text committed by Enter or by leaving its box:
// the box then shows the form stored, also when that form is what was stored
// already (a character the code page cannot hold typed again).

#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
#include "support/program_fixture.h"
#include "support/text_entry.h"

#include <QTest>

namespace kdm {
namespace {

using enum ControlArray;

enum class Commit { Enter, Leave };

struct RetypedName {
    const char* Name;
    Integer Screen;
    ControlRef Box;
    Commit Way;
    QString Typed;
    QString Shown;
};

void PrintTo(const RetypedName& row, std::ostream* os) { *os << row.Name; }

const QString Polish = QString::fromUtf8("Łódź");
const QString PolishStored = QString::fromUtf8("?ód?");
const QString Greek = QString::fromUtf8("Αίθουσα 2");
const QString GreekStored = QStringLiteral("??????? 2");

const RetypedName RetypedNames[] = {
    {"BlockNameByEnter", ScreenBlock, {Text1, 15}, Commit::Enter, Polish, PolishStored},
    {"BlockNameByLeaving", ScreenBlock, {Text1, 15}, Commit::Leave, Polish, PolishStored},
    {"GroupNameByEnter", ScreenGroupFader, {Text1, 0}, Commit::Enter, Polish, PolishStored},
    {"GroupNameByLeaving", ScreenGroupFader, {Text1, 0}, Commit::Leave, Polish, PolishStored},
    {"SceneNameByEnter", ScreenScene, {Text1, 0}, Commit::Enter, Polish, PolishStored},
    {"SceneNameByLeaving", ScreenScene, {Text1, 0}, Commit::Leave, Polish, PolishStored},
    {"InformationTextByEnter", ScreenScene, {Text2, 0}, Commit::Enter, Greek, GreekStored},
    {"InformationTextByLeaving", ScreenScene, {Text2, 0}, Commit::Leave, Greek, GreekStored},
};

class CommittedNameTest : public test::ProgramFixture, public ::testing::WithParamInterface<RetypedName> {
protected:
    // Types over the box's text and commits it as the row does.
    void TypeAndCommit(QWidget& box)
    {
        test::SelectWholeText(box);
        test::TypeCharacters(box, GetParam().Typed);
        ASSERT_EQ(test::BoxText(box), GetParam().Typed);
        QTest::keyClick(&box, GetParam().Way == Commit::Enter ? Qt::Key_Return : Qt::Key_Tab);
    }
};

TEST_P(CommittedNameTest, ShowsTheStoredFormEvenWhenItWasStoredAlready)
{
    const RetypedName& row = GetParam();
    ASSERT_TRUE(ShowScreen(row.Screen));
    if (row.Screen == ScreenScene) // a scene name is edited for the scene selected
        QTest::mouseClick(Frame().findChild<QWidget*>(ControlObjectName({Command3, 0})), Qt::LeftButton);
    QWidget* box = Frame().findChild<QWidget*>(ControlObjectName(row.Box));
    ASSERT_NE(box, nullptr);

    TypeAndCommit(*box);
    EXPECT_EQ(test::BoxText(*box).toStdString(), row.Shown.toStdString()) << "first commit";
    TypeAndCommit(*box);
    EXPECT_EQ(test::BoxText(*box).toStdString(), row.Shown.toStdString()) << "the same form again";
}

INSTANTIATE_TEST_SUITE_P(Boxes, CommittedNameTest, ::testing::ValuesIn(RetypedNames),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
