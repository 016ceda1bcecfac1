// A name box takes of a pasted text what fits its 8 bytes, by Ctrl+V or by
// its context menu's Paste, beside what it keeps of its own text.

#include "screens/ui/name_box.h"

#include "screens/screen_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>

namespace kdm {
namespace {

struct PasteWay {
    const char* Name;
    void (*Paste)(NameBox& box);
};

void PrintTo(const PasteWay& way, std::ostream* os) { *os << way.Name; }

const PasteWay PasteWays[] = {
    {"CtrlV", [](NameBox& box) { QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier); }},
    {"ContextMenu",
     [](NameBox& box) {
         QContextMenuEvent event(QContextMenuEvent::Mouse, box.rect().center(), box.mapToGlobal(box.rect().center()));
         QApplication::sendEvent(&box, &event);
         auto* menu = box.findChild<QMenu*>();
         ASSERT_NE(menu, nullptr);
         const QList<QAction*> actions = menu->actions();
         const auto paste = std::find_if(actions.begin(), actions.end(), [](QAction* action) {
             return action->text().startsWith(QStringLiteral("&Paste"));
         });
         ASSERT_NE(paste, actions.end());
         (*paste)->trigger();
         menu->close();
     }},
};

class NameBoxPasteTest : public ::testing::TestWithParam<PasteWay> {
protected:
    test::CountingBeeper beeper;
    NameEntry entry{beeper, CodePage::Western1252};
    NameBox box{entry, CodePage::Western1252};
};

TEST_P(NameBoxPasteTest, TakesWhatFitsBesideTheKeptText)
{
    box.setText(QStringLiteral("Hall"));
    box.setSelection(2, 2); // "ll" goes with the paste
    QGuiApplication::clipboard()->setText(QStringLiteral("Conference room"));
    GetParam().Paste(box);
    EXPECT_EQ(box.text().toStdString(), "HaConfer");
}

INSTANTIATE_TEST_SUITE_P(Ways, NameBoxPasteTest, ::testing::ValuesIn(PasteWays),
                         [](const ::testing::TestParamInfo<PasteWay>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
