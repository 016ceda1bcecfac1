// A box the focus has left looks exactly as it did before it had the focus:
// no text cursor left drawn, and the selection it keeps unseen neither
// highlighted nor drawn in the highlighted text's colour. The user clicks
// into the box, then onto something else, as on INPUT: MIC 2's input trim,
// then MIC 5's "+".

#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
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
    ControlRef Elsewhere; // clicked next
    bool KeepsSelection; // what is taken on leaving selects the text again, unseen
};

const LeftBox Boxes[] = {
    {"InputTrimEntryBoxThenAPlusButton", ScreenInput, {Text2, MIC2}, {Command4, MIC5}, true},
    {"OutputDelayNumberBoxThenAnotherBox", ScreenOutput, {Text6, 0}, {Text6, 1}, true},
    {"BlockChannelNameBoxThenAnotherBox", ScreenBlock, {Text1, 0}, {Text1, 1}, false},
    {"InputEqFrequencyBoxThenAnotherBox", ScreenInputEq, {Text2, 0}, {Text2, 1}, false},
    {"SceneInformationBoxThenTheNameBox", ScreenScene, {Text2, 0}, {Text1, 0}, false},
};

void PrintTo(const LeftBox& row, std::ostream* os) { *os << row.Name; }

bool HoldsASelection(const QWidget& box)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(&box))
        return line->hasSelectedText();
    return qobject_cast<const QPlainTextEdit*>(&box)->textCursor().hasSelection();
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

class LeftBoxLookTest : public test::ProgramFixture, public ::testing::WithParamInterface<LeftBox> {
protected:
    QWidget* Control(ControlRef control) const { return Frame().findChild<QWidget*>(ControlObjectName(control)); }
};

TEST_P(LeftBoxLookTest, LooksAsBeforeItHadTheFocus)
{
    const LeftBox& row = GetParam();
    ASSERT_TRUE(ShowScreen(row.Screen));
    QWidget* box = Control(row.Box);
    QWidget* elsewhere = Control(row.Elsewhere);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(elsewhere, nullptr);
    ASSERT_FALSE(box->hasFocus());
    const QImage before = box->grab().toImage();

    QTest::mouseClick(box, Qt::LeftButton);
    QCoreApplication::processEvents(); // the box selects its text once the click is done
    ASSERT_TRUE(box->hasFocus());
    QTest::mouseClick(elsewhere, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_FALSE(box->hasFocus());
    if (row.KeepsSelection)
        ASSERT_TRUE(HoldsASelection(*box));

    const QImage after = box->grab().toImage();
    EXPECT_EQ(DifferingPixels(before, after), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfBox, LeftBoxLookTest, ::testing::ValuesIn(Boxes),
                         [](const ::testing::TestParamInfo<LeftBox>& info) { return info.param.Name; });

} // namespace
} // namespace kdm
