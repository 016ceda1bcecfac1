/*
 * Runs SetComboList against a real combo box and a real list widget, each behind its own adapter,
 * and reads the items back as text. A known key must replace the old items, blanks included; an
 * unknown one must change nothing.
 */
#include "platform/ui/widget_list_targets.h"

#include "app/option_lists.h"

#include <QComboBox>
#include <QListWidget>

#include <gtest/gtest.h>

namespace kdm {
namespace {

QStringList comboTexts(const QComboBox& box)
{
    QStringList texts;
    for (int i = 0; i < box.count(); ++i)
        texts << box.itemText(i);
    return texts;
}

QStringList listTexts(const QListWidget& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

// Some entries end in a blank that belongs to the text, so trimming either side breaks the
// comparison.
const QStringList InputFunctions{"NONE", "AV SEL ", "LVL+ ", "LVL- ", "LVL ", "Muting ", "RECALL ",
                                 "LINE3 Control ", "LINE4 Control ", "PJ Power"};
const QStringList RoutingLevels{"  0dB", "- 3dB", "- 6dB", "- 9dB", "-12dB", "-15dB", "-20dB"};

TEST(WidgetListTargets, ComboBoxIsFilledWithBlanksKept)
{
    QComboBox box;
    // Leftover items make a fill that appends instead of replacing fail.
    box.addItems({QStringLiteral("old"), QStringLiteral("items")});
    ComboBoxList list(box);

    ASSERT_EQ(SetComboList(QStringLiteral("INPUT"), list), ListFilled);
    EXPECT_EQ(comboTexts(box), InputFunctions);

    // Filling again without clearing in between must give 17 items, not 27: seven levels at 0 to
    // 6, then the ten functions from "NONE" at 7.
    ASSERT_EQ(SetComboList(QStringLiteral("ROUTING"), list), ListFilled);
    EXPECT_EQ(comboTexts(box), RoutingLevels + InputFunctions);
}

TEST(WidgetListTargets, ListWidgetIsFilledWithBlanksKept)
{
    QListWidget widget;
    widget.addItems({QStringLiteral("old"), QStringLiteral("items")});
    ListWidgetList list(widget);

    ASSERT_EQ(SetComboList(QStringLiteral("INPUT"), list), ListFilled);
    EXPECT_EQ(listTexts(widget), InputFunctions);

    // The list widget must drop its ten INPUT items here too.
    ASSERT_EQ(SetComboList(QStringLiteral("ROUTING"), list), ListFilled);
    EXPECT_EQ(listTexts(widget), RoutingLevels + InputFunctions);
}

TEST(WidgetListTargets, UnknownKeyLeavesTheWidgetsAlone)
{
    QComboBox box;
    box.addItem(QStringLiteral("kept"));
    QListWidget widget;
    widget.addItem(QStringLiteral("kept"));
    ComboBoxList comboList(box);
    ListWidgetList widgetList(widget);

    EXPECT_EQ(SetComboList(QStringLiteral("comp"), comboList), ListNotFilled);
    EXPECT_EQ(SetComboList(QStringLiteral("comp"), widgetList), ListNotFilled);
    // Clearing before the key is recognised would lose this item.
    EXPECT_EQ(comboTexts(box), QStringList{"kept"});
    EXPECT_EQ(listTexts(widget), QStringList{"kept"});
}

} // namespace
} // namespace kdm
