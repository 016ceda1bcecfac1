/*
 * Checks that a text box shows its selection while it has the focus or a pop-up menu has taken it,
 * and hides it, without losing it, once the focus is in another box. SetUp builds a window with
 * the box under test and a second one to move the focus to. The tests then compare what the box
 * holds, by HasSelection, with what it paints, by counting selection pixels. Both run for a
 * one-line and a several-line box.
 */
#include "platform/ui/focus_selection.h"

#include "support/painted_selection.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kdm {
namespace {

// A one-line and a several-line box, each with what selects its whole text
// and what tells whether it holds a selection.
struct BoxKind {
    const char* Name;
    std::function<QWidget*(QWidget* parent)> Make;
    std::function<void(QWidget& box)> SelectAll;
    std::function<bool(const QWidget& box)> HasSelection;
};

// The static casts are right only because a row's functions are given the box that the same row's
// Make created; a new row must keep the types matched.
const BoxKind Kinds[] = {
    {"LineEdit", [](QWidget* parent) -> QWidget* { return new QLineEdit(QStringLiteral("-12.5dB"), parent); },
     [](QWidget& box) { static_cast<QLineEdit&>(box).selectAll(); },
     [](const QWidget& box) { return static_cast<const QLineEdit&>(box).hasSelectedText(); }},
    {"PlainTextEdit",
     [](QWidget* parent) -> QWidget* { return new QPlainTextEdit(QStringLiteral("Main hall, stage left"), parent); },
     [](QWidget& box) { static_cast<QPlainTextEdit&>(box).selectAll(); },
     [](const QWidget& box) { return static_cast<const QPlainTextEdit&>(box).textCursor().hasSelection(); }},
};

void PrintTo(const BoxKind& kind, std::ostream* os) { *os << kind.Name; }

class FocusSelectionTest : public ::testing::TestWithParam<BoxKind> {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        box = GetParam().Make(&window);
        other = new QLineEdit(QStringLiteral("other"), &window);
        layout->addWidget(box);
        layout->addWidget(other);
        ShowSelectionOnlyWithFocus(*box);
        window.show();
        window.activateWindow();
        // Widgets get the keyboard focus only in an active window, so a failure here ends the test
        // before its body runs.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        box->setFocus(Qt::MouseFocusReason);
        GetParam().SelectAll(*box);
        // Without this check a count of zero later could merely mean that the selection's pixels
        // are never recognised.
        ASSERT_GT(test::SelectionPixels(*box), 0) << "the box with the focus shows its selection";
    }

    QWidget window;
    // Both boxes are children of the window, which deletes them.
    QWidget* box = nullptr;
    QLineEdit* other = nullptr;
};

TEST_P(FocusSelectionTest, ASelectionMadeAfterLeavingStaysUnseenUntilTheFocusReturns)
{
    other->setFocus(Qt::TabFocusReason);
    // Selected only after the focus has moved, because a QLineEdit drops its selection when Tab
    // takes the focus away.
    GetParam().SelectAll(*box);
    EXPECT_TRUE(GetParam().HasSelection(*box));
    EXPECT_EQ(test::SelectionPixels(*box), 0);

    box->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(GetParam().HasSelection(*box));
    EXPECT_GT(test::SelectionPixels(*box), 0);
}

// A context menu acts on the selection: it stays in sight while the menu is open.
TEST_P(FocusSelectionTest, APopUpMenuTakingTheFocusLeavesTheSelectionShown)
{
    QMenu menu;
    menu.addAction(QStringLiteral("Copy"));
    // Unlike exec, popup returns at once, so the checks can run while the menu is open.
    menu.popup(box->mapToGlobal(QPoint(4, 4)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));

    EXPECT_TRUE(GetParam().HasSelection(*box));
    EXPECT_GT(test::SelectionPixels(*box), 0);
    menu.close();
}

INSTANTIATE_TEST_SUITE_P(BothBoxKinds, FocusSelectionTest, ::testing::ValuesIn(Kinds),
                         [](const ::testing::TestParamInfo<BoxKind>& info) { return info.param.Name; });

} // namespace
} // namespace kdm
