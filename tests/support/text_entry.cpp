/*
 * Types into text boxes with key events sent straight to the widget, and reads or selects what
 * they hold.
 */
#include "support/text_entry.h"

#include "support/program_fixture.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace kdm::test {

void TypeCharacters(QWidget& box, const QString& text)
{
    for (const QChar c : text) {
        // The box inserts the event's text whatever its key, so Key_unknown serves for each
        // character.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&box, &press);
    }
}

QString BoxText(const QWidget& box)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(&box))
        return line->text();
    const auto* text = qobject_cast<const QPlainTextEdit*>(&box);
    return text ? text->toPlainText() : QString();
}

namespace {

// Ctrl+A as a keyboard gives it: its text is a control character, which no
// box counts against its limit.
void PressCtrlA(QWidget& box)
{
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent key(type, Qt::Key_A, Qt::ControlModifier, QString(QChar(0x01)));
        QApplication::sendEvent(&box, &key);
    }
}

} // namespace

void SelectWholeText(QWidget& box)
{
    // Noted before the click, which moves the focus; it decides below between waiting for the
    // selection and pressing Ctrl+A.
    const bool clickedInto = !box.hasFocus();
    if (clickedInto) {
        QTest::mouseClick(&box, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return box.hasFocus(); }, ProgramFixture::Patience));
    }
    auto* line = qobject_cast<QLineEdit*>(&box);
    if (line && clickedInto) {
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return line->selectedText() == line->text(); }, ProgramFixture::Patience));
    } else {
        PressCtrlA(box);
    }
    // Only a line edit is emptied here; a plain text edit keeps its text selected, and the next
    // character typed replaces it.
    if (line)
        QTest::keyClick(line, Qt::Key_Backspace);
}

} // namespace kdm::test
