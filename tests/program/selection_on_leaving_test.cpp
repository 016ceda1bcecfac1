// Only the box with the focus shows a selection. A box selects its whole text
// when the user enters it and again when an entry is taken; once the user has
// clicked into another box, the box left shows its text unselected, so that
// boxes entered one after the other never look selected side by side.

#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
#include "support/painted_selection.h"
#include "support/program_fixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace kdm {
namespace {

using enum ControlArray;

struct LeftBox {
    const char* Name;
    Integer Screen;
    ControlRef Box;
    QString Typed; // then Enter
    ControlRef Elsewhere; // the box clicked next
};

const LeftBox Boxes[] = {
    {"OutputDelayNumberBox", ScreenOutput, {Text6, 0}, QStringLiteral("20"), {Text6, 1}},
    {"InputGainLimitEntryBox", ScreenInput, {Text3, MIC4}, QStringLiteral("5"), {Text3, MIC5}},
    {"BlockChannelNameBox", ScreenBlock, {Text1, 0}, QStringLiteral("Vox"), {Text1, 1}},
    {"InputEqFrequencyBox", ScreenInputEq, {Text2, 0}, QStringLiteral("1000"), {Text2, 1}},
    {"SceneInformationBox", ScreenScene, {Text2, 0}, QStringLiteral("Hall"), {Text1, 0}},
};

void PrintTo(const LeftBox& row, std::ostream* os) { *os << row.Name; }

QString SelectedText(const QWidget& box)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(&box))
        return line->selectedText();
    return qobject_cast<const QPlainTextEdit*>(&box)->textCursor().selectedText();
}

QString Text(const QWidget& box)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(&box))
        return line->text();
    return qobject_cast<const QPlainTextEdit*>(&box)->toPlainText();
}

class SelectionOnLeavingTest : public test::ProgramFixture, public ::testing::WithParamInterface<LeftBox> {
protected:
    QWidget* Box(ControlRef control) const { return Frame().findChild<QWidget*>(ControlObjectName(control)); }
};

TEST_P(SelectionOnLeavingTest, TheBoxLeftAfterAnEntryPaintsNoSelection)
{
    const LeftBox& row = GetParam();
    ASSERT_TRUE(ShowScreen(row.Screen));
    QWidget* box = Box(row.Box);
    QWidget* elsewhere = Box(row.Elsewhere);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(elsewhere, nullptr);
    ASSERT_TRUE(box->isEnabled());

    box->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents(); // the box selects its text once the focus has settled
    ASSERT_TRUE(box->hasFocus());
    ASSERT_EQ(SelectedText(*box), Text(*box)) << "entering the box selects its text";
    QTest::keyClicks(box, row.Typed);
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_GT(test::SelectionPixels(*box), 0) << "the entry taken, the box with the focus shows its text selected";
    QTest::mouseClick(elsewhere, Qt::LeftButton);
    ASSERT_TRUE(elsewhere->hasFocus());
    QCoreApplication::processEvents(); // and selects its text

    EXPECT_EQ(test::SelectionPixels(*box), 0) << "text shown: " << Text(*box).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfBox, SelectionOnLeavingTest, ::testing::ValuesIn(Boxes),
                         [](const ::testing::TestParamInfo<LeftBox>& info) { return info.param.Name; });

} // namespace
} // namespace kdm
