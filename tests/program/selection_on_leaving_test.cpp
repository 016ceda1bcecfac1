// Only the box with the focus shows a selection. A box selects its whole text
// when the user enters it and again when an entry is taken; once the user has
// clicked into another box, the box left shows its text unselected, so that
// boxes entered one after the other never look selected side by side. More:
// a box the focus has left looks exactly as it did before it had the focus,
// with no text cursor left drawn, and the selection it keeps unseen drawn
// neither highlighted nor in the highlighted text's colour.

#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
#include "support/painted_selection.h"
#include "support/program_fixture.h"

#include <QImage>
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

int DifferingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

class LeavingFixture : public test::ProgramFixture {
protected:
    QWidget* Box(ControlRef control) const { return Frame().findChild<QWidget*>(ControlObjectName(control)); }
};

class SelectionOnLeavingTest : public LeavingFixture, public ::testing::WithParamInterface<LeftBox> {};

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

// The user only clicks into the box and then elsewhere, as on INPUT: MIC 2's
// input trim, then MIC 5's "+"; or types the value the box shows once more
// before leaving, which leaving takes.
struct LookedAtBox {
    const char* Name;
    Integer Screen;
    ControlRef Box;
    ControlRef Elsewhere; // clicked next
    bool TypesItsValue; // what is taken on leaving selects the text again, unseen
};

const LookedAtBox LookedAtBoxes[] = {
    {"InputTrimEntryBoxThenAPlusButton", ScreenInput, {Text2, MIC2}, {Command4, MIC5}, false},
    {"InputTrimEntryBoxTypedThenAPlusButton", ScreenInput, {Text2, MIC2}, {Command4, MIC5}, true},
    {"OutputDelayNumberBoxThenAnotherBox", ScreenOutput, {Text6, 0}, {Text6, 1}, false},
    {"OutputDelayNumberBoxTypedThenAnotherBox", ScreenOutput, {Text6, 0}, {Text6, 1}, true},
    {"BlockChannelNameBoxThenAnotherBox", ScreenBlock, {Text1, 0}, {Text1, 1}, false},
    {"InputEqFrequencyBoxThenAnotherBox", ScreenInputEq, {Text2, 0}, {Text2, 1}, false},
    {"SceneInformationBoxThenTheNameBox", ScreenScene, {Text2, 0}, {Text1, 0}, false},
};

void PrintTo(const LookedAtBox& row, std::ostream* os) { *os << row.Name; }

class LeftBoxLookTest : public LeavingFixture, public ::testing::WithParamInterface<LookedAtBox> {};

TEST_P(LeftBoxLookTest, LooksAsBeforeItHadTheFocus)
{
    const LookedAtBox& row = GetParam();
    ASSERT_TRUE(ShowScreen(row.Screen));
    QWidget* box = Box(row.Box);
    QWidget* elsewhere = Box(row.Elsewhere);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(elsewhere, nullptr);
    ASSERT_FALSE(box->hasFocus());
    const QImage before = box->grab().toImage();

    QTest::mouseClick(box, Qt::LeftButton);
    QCoreApplication::processEvents(); // the box selects its text once the click is done
    ASSERT_TRUE(box->hasFocus());
    if (row.TypesItsValue) // the unit's letters are no keys of the box
        QTest::keyClicks(box, Text(*box));
    QTest::mouseClick(elsewhere, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_FALSE(box->hasFocus());
    if (row.TypesItsValue)
        ASSERT_FALSE(SelectedText(*box).isEmpty());

    EXPECT_EQ(DifferingPixels(before, box->grab().toImage()), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfBox, LeftBoxLookTest, ::testing::ValuesIn(LookedAtBoxes),
                         [](const ::testing::TestParamInfo<LookedAtBox>& info) { return info.param.Name; });

} // namespace
} // namespace kdm
