// A name box takes of a pasted text what fits its 8 code-page bytes, by
// Ctrl+V or by its context menu's Paste, beside what it keeps of its own
// text; a text of any length is cut so.

#include "screens/ui/name_box.h"

#include "screens/screen_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>

#include <tuple>

namespace kdm {
namespace {

// A capture-free lambda converts to this function pointer, so a table row can hold the action
// itself. The action works on the clipboard and selection that the test has set beforehand.
struct PasteWay {
    const char* Name;
    void (*Paste)(NameBox& box);
};

const PasteWay PasteWays[] = {
    {"CtrlV", [](NameBox& box) { QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier); }},
    {"ContextMenu",
     [](NameBox& box) {
         // The menu is looked up as a child of the box once sendEvent has returned, so it must
         // still exist then; a menu already gone would give null and fail the next check.
         QContextMenuEvent event(QContextMenuEvent::Mouse, box.rect().center(), box.mapToGlobal(box.rect().center()));
         QApplication::sendEvent(&box, &event);
         auto* menu = box.findChild<QMenu*>();
         ASSERT_NE(menu, nullptr);
         const QList<QAction*> actions = menu->actions();
         // Only the start of the text is compared, because Qt may append a tab and the shortcut to
         // a menu entry's text.
         const auto paste = std::find_if(actions.begin(), actions.end(), [](QAction* action) {
             return action->text().startsWith(QStringLiteral("&Paste"));
         });
         // A failed ASSERT leaves only this lambda; the test body goes on to its text comparison.
         ASSERT_NE(paste, actions.end());
         (*paste)->trigger();
         menu->close();
     }},
};

// googletest finds this by argument-dependent lookup and prints the row's name in a failure.
void PrintTo(const PasteWay& way, std::ostream* os) { *os << way.Name; }

const QString Meeting = QStringLiteral("会議"); // two double-byte characters on a Japanese system
const QString Kanji = QStringLiteral("会");      // one a Western system cannot hold

struct Paste {
    const char* Name;
    CodePage Page;
    QString Text;
    int SelectionStart;
    int SelectionLength;
    QString Pasted;
    QString Shown;
};

void PrintTo(const Paste& paste, std::ostream* os) { *os << paste.Name; }

// The room is 8 bytes less the text left outside the selection. "Hall" with "ll" selected keeps 2
// bytes, so 6 of "Conference room" go in; two Japanese characters keep 4, so "ABCD" goes in. A
// character the page cannot hold counts as one byte, hence eight of them.
const Paste Pastes[] = {
    {"OverPartOfTheName", CodePage::Western1252, QStringLiteral("Hall"), 2, 2, QStringLiteral("Conference room"),
     QStringLiteral("HaConfer")},
    {"BesideDoubleByteText", CodePage::Japanese932, Meeting, 2, 0, QStringLiteral("ABCDEFGH"), Meeting + "ABCD"},
    {"LongTextTheCodePageHolds", CodePage::Western1252, QString(), 0, 0, QString(100000, u'x'), QString(8, u'x')},
    {"LongTextTheCodePageCannotHold", CodePage::Western1252, QString(), 0, 0, Kanji.repeated(100000), Kanji.repeated(8)},
};

class NameBoxPasteTest : public ::testing::TestWithParam<std::tuple<PasteWay, Paste>> {
protected:
    const Paste& Case() const { return std::get<1>(GetParam()); }

    // The order matters: the entry is built on the beeper and the box on the entry, and
    // destruction runs the other way.
    test::CountingBeeper beeper;
    NameEntry entry{beeper, Case().Page};
    NameBox box{entry, Case().Page};
};

TEST_P(NameBoxPasteTest, TakesWhatFitsBesideTheKeptText)
{
    box.setText(Case().Text);
    box.setSelection(Case().SelectionStart, Case().SelectionLength);
    QGuiApplication::clipboard()->setText(Case().Pasted);
    std::get<0>(GetParam()).Paste(box);
    EXPECT_EQ(box.text().toStdString(), Case().Shown.toStdString());
}

// Each way meets each row, under names such as CtrlV_OverPartOfTheName.
INSTANTIATE_TEST_SUITE_P(Ways, NameBoxPasteTest, ::testing::Combine(::testing::ValuesIn(PasteWays), ::testing::ValuesIn(Pastes)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).Name) + "_" + std::get<1>(info.param).Name;
                         });

} // namespace
} // namespace kdm
