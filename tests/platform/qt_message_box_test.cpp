/*
 * Checks message boxes in two ways. ConfigureMessageBox is applied to a box that is never shown,
 * and its icon, buttons, default button and texts are read back. QtMessageBox::Show is run for
 * real: it blocks until the box is answered, so whenShown queues the answer beforehand and the
 * box's own event loop carries it out. The number Show returns, or the geometry noted while the
 * box stood, is compared afterwards.
 */
#include "platform/ui/qt_message_box.h"

#include "support/title_room.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace kdm {
namespace {

// A message style and what the Qt box must show for it; Default is the first button of the set.
struct StyleCase {
    MessageStyle Style;
    QMessageBox::Icon Icon;
    QMessageBox::StandardButtons Buttons;
    QMessageBox::StandardButton Default;
};

const StyleCase StyleCases[] = {
    {{MessageButtons::Ok, MessageIcon::Information}, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok},
    {{MessageButtons::OkCancel, MessageIcon::Information}, QMessageBox::Information,
     QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok},
    {{MessageButtons::YesNoCancel, MessageIcon::Information}, QMessageBox::Information,
     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes},
    {{MessageButtons::Ok, MessageIcon::Stop}, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok},
    {{MessageButtons::OkCancel, MessageIcon::Question}, QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel,
     QMessageBox::Ok},
    {{MessageButtons::OkCancel, MessageIcon::Exclamation}, QMessageBox::Warning,
     QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok},
    {{MessageButtons::Ok, MessageIcon::None}, QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok},
};

TEST(QtMessageBox, EachStyleGetsItsIconButtonsAndFirstButtonAsDefault)
{
    for (const StyleCase& c : StyleCases) {
        QMessageBox box;
        ConfigureMessageBox(box, QStringLiteral("x"), c.Style, QStringLiteral("T"));
        // Serves only to label a failure with the style that caused it.
        const int word = static_cast<int>(c.Style.Buttons) + static_cast<int>(c.Style.Icon);
        EXPECT_EQ(box.icon(), c.Icon) << "style " << word;
        EXPECT_EQ(box.standardButtons(), c.Buttons) << "style " << word;
        // Stops the test here when there is no default button, as the next line looks that button
        // up.
        ASSERT_NE(box.defaultButton(), nullptr) << "style " << word;
        EXPECT_EQ(box.standardButton(box.defaultButton()), c.Default) << "style " << word;
    }
}

TEST(QtMessageBox, PromptIsPlainTextWithOneLinePerCarriageReturn)
{
    QMessageBox box;
    // The prompt mixes markup, an ampersand and a carriage return: the first two must come out
    // unchanged, and only the \r turns into \n.
    ConfigureMessageBox(box, QStringLiteral("<b>C:\\a&b.q4t</b>\rClick 'OK' to open this file."),
                        MessageStyle{MessageButtons::OkCancel, MessageIcon::Information},
                        QStringLiteral("KDM-Q410T Manager Ver.1.3"));

    EXPECT_EQ(box.textFormat(), Qt::PlainText);
    EXPECT_EQ(box.text(), QStringLiteral("<b>C:\\a&b.q4t</b>\nClick 'OK' to open this file."));
    EXPECT_EQ(box.windowTitle(), QStringLiteral("KDM-Q410T Manager Ver.1.3"));
}

// Acts on the modal box once its event loop runs; closes every window when
// none is shown, so that a failing test ends instead of waiting for a click.
void whenShown(const std::function<void(QMessageBox&)>& act)
{
    // A zero timer fires only when an event loop runs, which here is the one inside Show, so
    // whenShown must be called before Show. The action is captured by copy because whenShown has
    // returned by the time it runs.
    QTimer::singleShot(0, [act] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            act(*box);
        } else {
            ADD_FAILURE() << "no modal message box";
            QApplication::closeAllWindows();
        }
    });
}

// sendEvent handles the key before it returns and does not take ownership, so the event can live
// on the stack.
void pressEscape(QMessageBox& box)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&box, &press);
}

struct AnswerCase {
    MessageButtons Buttons;
    std::function<void(QMessageBox&)> Answer;
    Integer Expected;
    const char* What;
};

// The button must belong to the style under test: QMessageBox::button gives null for one the box
// lacks, and the click would go through that null pointer.
std::function<void(QMessageBox&)> click(QMessageBox::StandardButton button)
{
    return [button](QMessageBox& box) { box.button(button)->click(); };
}

TEST(QtMessageBox, ReturnsThePlatformNumberOfTheButtonPressed)
{
    // Esc on a box with OK alone expects MsgOk, there being no Cancel to report.
    const AnswerCase cases[] = {
        {MessageButtons::Ok, click(QMessageBox::Ok), MsgOk, "OK"},
        {MessageButtons::OkCancel, click(QMessageBox::Ok), MsgOk, "OK of OK/Cancel"},
        {MessageButtons::OkCancel, click(QMessageBox::Cancel), MsgCancel, "Cancel"},
        {MessageButtons::YesNoCancel, click(QMessageBox::Yes), MsgYes, "Yes"},
        {MessageButtons::YesNoCancel, click(QMessageBox::No), MsgNo, "No"},
        {MessageButtons::YesNoCancel, click(QMessageBox::Cancel), MsgCancel, "Cancel of Yes/No/Cancel"},
        // Leaving without a button is a Cancel where there is one.
        {MessageButtons::YesNoCancel, pressEscape, MsgCancel, "Esc on Yes/No/Cancel"},
        {MessageButtons::OkCancel, [](QMessageBox& box) { box.close(); }, MsgCancel, "close box on OK/Cancel"},
        {MessageButtons::Ok, pressEscape, MsgOk, "Esc on OK"},
    };
    for (const AnswerCase& c : cases) {
        QtMessageBox box;
        whenShown(c.Answer);
        EXPECT_EQ(box.Show(QStringLiteral("question"), MessageStyle{c.Buttons, MessageIcon::Information},
                           QStringLiteral("T")),
                  c.Expected)
            << c.What;
    }
}

// A title a box is too narrow for widens the box, which still stands centred
// on its parent; a window frame's allowance shifts it a few pixels aside.
TEST(QtMessageBox, AShortPromptUnderALongTitleWidensTheBoxCentredOnItsParent)
{
    QWidget parent;
    parent.setGeometry(100, 100, 700, 500);
    parent.show();
    const QString title = QStringLiteral("A title far longer than the prompt under it");
    QtMessageBox box(&parent);
    // Both results are filled in by the queued action while Show blocks, so capturing them by
    // reference is sound. The second starts as a failure, so the test cannot pass if the action
    // never runs.
    QRect shown;
    ::testing::AssertionResult whole = ::testing::AssertionFailure();
    whenShown([&](QMessageBox& window) {
        // Measured before the click, while the box is still on the screen.
        shown = window.frameGeometry();
        whole = test::ShowsItsTitleWhole(window);
        window.button(QMessageBox::Ok)->click();
    });
    box.Show(QStringLiteral("x"), MessageStyle{MessageButtons::Ok, MessageIcon::None}, title);

    EXPECT_TRUE(whole);
    // Without a frame the parent spans x 100 to 799, so its centre is 449 and a box centred
    // anywhere from 437 to 461 passes.
    EXPECT_LE(std::abs(shown.center().x() - parent.frameGeometry().center().x()), 12)
        << shown.center().x() << " against " << parent.frameGeometry().center().x();
}

} // namespace
} // namespace kdm
