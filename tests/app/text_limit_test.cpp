/*
 * Types into real Qt widgets and checks where LimitTextLength stops the typing. The limit counts
 * bytes of a code page, not characters, and binds typed keys but not text set by the program.
 */
#include "app/ui/form_scaling.h"
#include "support/text_entry.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace kdm {
namespace {

TEST(TextLimit, TypingStopsAtTheByteLimitButProgramTextStays)
{
    QLineEdit edit;
    LimitTextLength(edit, 8, CodePage::Western1252);
    QTest::keyClicks(&edit, QStringLiteral("ABCDEFGHIJ"));
    EXPECT_EQ(edit.text(), QStringLiteral("ABCDEFGH"));

    // QLineEdit's own maximum length would cut this text to eight characters, so the limit has to
    // work on typing alone.
    edit.setText(QStringLiteral("0123456789AB"));
    EXPECT_EQ(edit.text(), QStringLiteral("0123456789AB"));
}

TEST(TextLimit, CountsBytesOfTheCodePage)
{
    QLineEdit edit;
    LimitTextLength(edit, 4, CodePage::Japanese932);
    test::TypeCharacters(edit, QString::fromUtf8("日本語"));
    EXPECT_EQ(edit.text(), QString::fromUtf8("日本")); // two bytes each

    QLineEdit western;
    LimitTextLength(western, 3, CodePage::Western1252);
    // In 1252 the euro sign is one byte, against three in UTF-8, so three characters fit.
    test::TypeCharacters(western, QString::fromUtf8("é€ab"));
    EXPECT_EQ(western.text(), QString::fromUtf8("é€a"));
}

TEST(TextLimit, AppliesToEditableComboBoxesOnly)
{
    QComboBox combo;
    // A combo box has a line edit only once it is editable, so this comes first.
    combo.setEditable(true);
    LimitTextLength(combo, 2, CodePage::Western1252);
    QTest::keyClicks(combo.lineEdit(), QStringLiteral("xyz"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("xy"));

    QLabel label;
    LimitTextLength(label, 2, CodePage::Western1252); // nothing to limit
    label.setText(QStringLiteral("long text"));
    EXPECT_EQ(label.text(), QStringLiteral("long text"));
}

} // namespace
} // namespace kdm
