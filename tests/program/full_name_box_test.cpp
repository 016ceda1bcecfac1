// A name box that holds a full name takes no key, though the box selected the
// name when the user clicked into it: the name must be shortened first.

#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
#include "support/program_fixture.h"
#include "support/sample_image.h"

#include <QLineEdit>
#include <QTest>

namespace kdm {
namespace {

using enum ControlArray;

struct FullName {
    const char* Name;
    Integer Screen;
    ControlRef Box;
    QString Shown; // the full name the box shows
};

const FullName FullNames[] = {
    {"BlockOutputName", ScreenBlock, {Text1, 15}, QStringLiteral("OUTPUT 3")},
    {"GroupName", ScreenGroupFader, {Text1, 0}, QStringLiteral("MASTER A")},
    {"SceneName", ScreenScene, {Text1, 0}, QStringLiteral("LECTURE1")},
};

void PrintTo(const FullName& row, std::ostream* os) { *os << row.Name; }

class FullNameBoxTest : public test::ProgramFixture, public ::testing::WithParamInterface<FullName> {};

TEST_P(FullNameBoxTest, TakesNoKeyOverItsSelectionUntilItIsShortened)
{
    const FullName& row = GetParam();
    // Scene 3 is stored under a full name and selected.
    Image().SceneHeader.CurrentScene = 3;
    Image().SceneEmpty[2] = False;
    Image().SceneHeader.SceneTable[2].Name = test::Text<8>("LECTURE1");
    ASSERT_TRUE(ShowScreen(row.Screen));
    auto* box = Frame().findChild<QLineEdit*>(ControlObjectName(row.Box));
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->text().trimmed(), row.Shown);

    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return box->hasFocus() && box->selectedText() == row.Shown; }, Patience));
    QTest::keyClicks(box, QStringLiteral("Hall"));
    EXPECT_EQ(box->text().toStdString(), row.Shown.toStdString());

    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QStringLiteral("Hall"));
    EXPECT_EQ(box->text().toStdString(), "Hall");
}

INSTANTIATE_TEST_SUITE_P(NameScreens, FullNameBoxTest, ::testing::ValuesIn(FullNames),
                         [](const ::testing::TestParamInfo<FullName>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
