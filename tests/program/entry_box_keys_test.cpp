// Every kind of entry box edits as a plain line edit does: typing replaces a
// selection, also in a full box, and the editing keys (Ctrl+A, Delete, Shift
// with the arrows, paste) work, while each box's own limit still holds; a key
// pressed with Alt or Meta types nothing, as in the desktop's own boxes, but a
// character that comes with Ctrl and Alt held is typed: some keyboards and
// remote desktops deliver AltGr so. What the box shows after Enter is what the
// device received.

#include "model/automix_tables.h"
#include "model/user_define_record.h"
#include "navigation/ui/screen_frame.h"
#include "platform/ui/colour_button.h"
#include "program/editor_application.h"
#include "scenes/ui/frm_userdefine.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"
#include "support/sample_image.h"
#include "support/text_entry.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace kdm {
namespace {

using enum ControlArray;

enum class Opened { Screen, Automix, UserDefine };

// A key as a keyboard gives it, its text included.
void Press(QWidget& box, Qt::Key key, Qt::KeyboardModifiers modifiers, QChar text)
{
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, modifiers, QString(text));
        QApplication::sendEvent(&box, &event);
    }
}

void CtrlA(QWidget& box) { Press(box, Qt::Key_A, Qt::ControlModifier, QChar(0x01)); }
void CtrlV(QWidget& box) { Press(box, Qt::Key_V, Qt::ControlModifier, QChar(0x16)); }
void Delete(QWidget& box) { Press(box, Qt::Key_Delete, Qt::NoModifier, QChar(0x7f)); }
void End(QWidget& box) { QTest::keyClick(&box, Qt::Key_End); }
void Home(QWidget& box) { QTest::keyClick(&box, Qt::Key_Home); }
void ShiftHome(QWidget& box) { QTest::keyClick(&box, Qt::Key_Home, Qt::ShiftModifier); }

// The keys of a row, pressed in a box that has the focus, before Enter.
using Keys = std::function<void(QWidget& box)>;

// A click into the box selects its text; the typing replaces it.
Keys TypeOverSelectionOnEntry(const char* typed)
{
    return [typed](QWidget& box) {
        constexpr int Patience = test::ProgramFixture::Patience;
        if (const auto* line = qobject_cast<QLineEdit*>(&box))
            ASSERT_TRUE(QTest::qWaitFor([&] { return line->selectedText() == line->text(); }, Patience));
        if (const auto* text = qobject_cast<QPlainTextEdit*>(&box))
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return text->textCursor().selectedText().size() == text->toPlainText().size(); }, Patience));
        QTest::keyClicks(&box, QString::fromUtf8(typed));
    };
}

Keys TypeAfter(void (*select)(QWidget&), const char* typed)
{
    return [select, typed](QWidget& box) {
        End(box);
        select(box);
        QTest::keyClicks(&box, QString::fromUtf8(typed));
    };
}

// What one block of the device holds at a place after the row's Enter.
struct DeviceHolds {
    const char* Stem;
    char Selector;
    qsizetype At; // -1: anywhere in the block
    QByteArray Bytes;
};

struct KeyRow {
    const char* Name;
    Opened Where;
    Integer Screen; // shown, or the one the window opens from
    ControlRef Box; // in the projector command editor: Text1 the index, Text2 a command, Text3 a wait
    std::function<void(ParameterImage&)> Preset;
    Keys Pressed;
    QString Shown; // after Enter
    DeviceHolds Device;
};

void PrintTo(const KeyRow& row, std::ostream* os) { *os << row.Name; }

QByteArray AutoMixThresholdCode(int db)
{
    return QByteArray(1, static_cast<char>(AutoMixThresholdBase + db - static_cast<int>(AutoMixThresholdTable[0])));
}

void FullInformationText(ParameterImage& image)
{
    image.SceneHeader.InfoText = test::Text<128>(std::string(128, 'x').c_str());
}

void PowerOnCommand1234(ParameterImage& image) { image.UserCommands[0] = test::Text<48>("1234"); }

// The projector command set's entries filled to their limits.
void FullPowerOnCommand(ParameterImage& image) { image.UserCommands[0] = test::Text<48>(std::string(48, 'F').c_str()); }
void FullIndex(ParameterImage& image) { image.defPJ_Format.Index = test::Text<8>("PROJECTR"); }
void PowerOnWait200(ParameterImage& image) { image.defPJ_Format.Time[0] = 'C'; }

// The compressor's threshold at -30 dB fills its entry.
void AutomixEditedAtMinus30(ParameterImage& image)
{
    image.AutoMixData[InBits] = static_cast<Integer>(image.AutoMixData[InBits] | (1 << InBitEdit));
    image.AutoMixData[CompThreshold] = static_cast<Integer>(AutoMixThresholdCode(-30).front());
}

// Typed over the selection, then one key with modifiers held, as a keyboard gives it.
Keys TypeThenKey(const char* typed, Qt::Key key, Qt::KeyboardModifiers modifiers, QChar text)
{
    return [=](QWidget& box) {
        TypeOverSelectionOnEntry(typed)(box);
        Press(box, key, modifiers, text);
    };
}

// A letter with Alt, which finds no menu, or with Meta.
Keys TypeThenAltLetter(const char* typed) { return TypeThenKey(typed, Qt::Key_F, Qt::AltModifier, u'f'); }
Keys TypeThenMetaLetter(const char* typed) { return TypeThenKey(typed, Qt::Key_F, Qt::MetaModifier, u'f'); }
// AltGr+Q of a German keyboard, delivered as Ctrl+Alt: an at sign.
Keys TypeThenCtrlAltAt(const char* typed)
{
    return TypeThenKey(typed, Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, u'@');
}

// Typed over the whole text, then the second character deleted.
Keys TypeThenDeleteSecond(const char* typed)
{
    return [typed](QWidget& box) {
        CtrlA(box);
        QTest::keyClicks(&box, QString::fromLatin1(typed));
        Home(box);
        QTest::keyClick(&box, Qt::Key_Right);
        Delete(box);
    };
}

const KeyRow Rows[] = {
    {"BlockNameFullTypedOverSelection", Opened::Screen, ScreenBlock, {Text1, 13}, nullptr,
     TypeOverSelectionOnEntry("Hall"), QStringLiteral("Hall"), {"OL1", '0', -1, "Hall    "}},
    {"GroupNameFullTypedOverSelection", Opened::Screen, ScreenGroupFader, {Text1, 0}, nullptr,
     TypeOverSelectionOnEntry("Hall"), QStringLiteral("Hall"), {"GFA", '0', -1, "Hall    "}},
    {"InformationFullTypedOverSelection", Opened::Screen, ScreenScene, {Text2, 0}, FullInformationText,
     TypeOverSelectionOnEntry("Hall"), QStringLiteral("Hall"), {"INF", '-', -1, "Hall   "}},
    {"BlockNameAltLetter", Opened::Screen, ScreenBlock, {Text1, 13}, nullptr, TypeThenAltLetter("Hall"),
     QStringLiteral("Hall"), {"OL1", '0', -1, "Hall    "}},
    {"InformationAltLetter", Opened::Screen, ScreenScene, {Text2, 0}, nullptr, TypeThenAltLetter("Hall"),
     QStringLiteral("Hall"), {"INF", '-', -1, "Hall   "}},
    {"BlockNameMetaLetter", Opened::Screen, ScreenBlock, {Text1, 13}, nullptr, TypeThenMetaLetter("Hall"),
     QStringLiteral("Hall"), {"OL1", '0', -1, "Hall    "}},
    {"BlockNameCtrlAltCharacter", Opened::Screen, ScreenBlock, {Text1, 13}, nullptr, TypeThenCtrlAltAt("Hall"),
     QStringLiteral("Hall@"), {"OL1", '0', -1, "Hall@   "}},
    {"InformationCtrlAltCharacter", Opened::Screen, ScreenScene, {Text2, 0}, nullptr, TypeThenCtrlAltAt("Hall"),
     QStringLiteral("Hall@"), {"INF", '-', -1, "Hall@  "}},
    {"AutomixFullTypedOverSelection", Opened::Automix, ScreenRouting, {TextThreshold, 0}, AutomixEditedAtMinus30,
     TypeAfter(ShiftHome, "-6"), QStringLiteral("-6"), {"AMP", '-', CompThreshold, AutoMixThresholdCode(-6)}},
    {"AutomixCtrlAThenTyping", Opened::Automix, ScreenRouting, {TextThreshold, 0}, AutomixEditedAtMinus30,
     TypeAfter(CtrlA, "-6"), QStringLiteral("-6"), {"AMP", '-', CompThreshold, AutoMixThresholdCode(-6)}},
    {"AutomixPasteCutToTheLimit", Opened::Automix, ScreenRouting, {TextThreshold, 0}, AutomixEditedAtMinus30,
     [](QWidget& box) {
         QGuiApplication::clipboard()->setText(QStringLiteral("-1234"));
         End(box);
         ShiftHome(box);
         CtrlV(box);
     },
     QStringLiteral("-12"), {"AMP", '-', CompThreshold, AutoMixThresholdCode(-12)}},
    // The gain limit's code: decibels above -10 as a digit.
    {"InputGainLimitDelete", Opened::Screen, ScreenInput, {Text3, 2}, nullptr, TypeThenDeleteSecond("-15"),
     QStringLiteral("-5dB"), {"IM3", '0', 38, "5"}},
    // Band 1's gain code: half decibels above -15.
    {"InputEqGainDelete", Opened::Screen, ScreenInputEq, {Text4, 0}, nullptr, TypeThenDeleteSecond("-112"),
     QStringLiteral("-12"), {"IM1", '0', 12, "6"}},
    {"ProjectorCommandCtrlAThenTyping", Opened::UserDefine, ScreenRemote, {Text2, 0}, PowerOnCommand1234,
     TypeAfter(CtrlA, "ab12"), QStringLiteral("AB12"), {"UON", '-', 0, "AB12"}},
    {"ProjectorCommandDelete", Opened::UserDefine, ScreenRemote, {Text2, 0}, PowerOnCommand1234,
     [](QWidget& box) {
         Home(box);
         Delete(box);
         Delete(box);
     },
     QStringLiteral("34"), {"UON", '-', 0, "34"}},
    {"ProjectorCommandFullCtrlAThenTyping", Opened::UserDefine, ScreenRemote, {Text2, 0}, FullPowerOnCommand,
     TypeAfter(CtrlA, "ab12"), QStringLiteral("AB12"), {"UON", '-', 0, "AB12    "}},
    {"ProjectorIndexFullCtrlAThenTyping", Opened::UserDefine, ScreenRemote, {Text1, 0}, FullIndex,
     TypeAfter(CtrlA, "Hall"), QStringLiteral("Hall"), {"UDF", '-', 0, "Hall    "}},
    // The power-on wait's code: tens of seconds above 10 as a digit.
    {"ProjectorWaitCtrlAThenTyping", Opened::UserDefine, ScreenRemote, {Text3, 0}, nullptr, TypeAfter(CtrlA, "90"),
     QStringLiteral("90"), {"UDF", '-', 10, "8"}},
    {"ProjectorWaitFullCtrlAThenTyping", Opened::UserDefine, ScreenRemote, {Text3, 0}, PowerOnWait200,
     TypeAfter(CtrlA, "90"), QStringLiteral("90"), {"UDF", '-', 10, "8"}},
};

class EntryBoxKeysTest : public test::ProgramFixture, public ::testing::WithParamInterface<KeyRow> {
protected:
    // Presses the row's keys in the box, then Enter, and checks what the box
    // shows and what the device received.
    void Edit(QWidget& box)
    {
        const KeyRow& row = GetParam();
        box.setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(WaitFor([&] { return box.hasFocus(); }, Patience));
        row.Pressed(box);
        ASSERT_FALSE(HasFatalFailure());
        QTest::keyClick(&box, Qt::Key_Return);
        EXPECT_EQ(test::BoxText(box).trimmed().toStdString(), row.Shown.toStdString());
        const auto block = [&] { return simulator.block(QString::fromLatin1(row.Device.Stem), row.Device.Selector); };
        const auto holds = [&] {
            return row.Device.At < 0 ? block().contains(row.Device.Bytes)
                                     : block().mid(row.Device.At, row.Device.Bytes.size()) == row.Device.Bytes;
        };
        EXPECT_TRUE(WaitFor(holds, Patience)) << "the device holds " << block().toStdString();
    }
};

QWidget* UserDefineEntry(frmUserdefine& editor, ControlRef box)
{
    if (box.Array == Text1)
        return editor.IndexText;
    return box.Array == Text2 ? static_cast<QWidget*>(editor.CommandText[box.Index]) : editor.TimeText[box.Index];
}

TEST_P(EntryBoxKeysTest, EditsAsALineEditWithinItsLimit)
{
    const KeyRow& row = GetParam();
    if (row.Preset)
        row.Preset(Image());
    switch (row.Where) {
    case Opened::Screen: {
        ASSERT_TRUE(ShowScreen(row.Screen));
        auto* box = Frame().findChild<QWidget*>(ControlObjectName(row.Box));
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box, Qt::LeftButton);
        Edit(*box);
        break;
    }
    case Opened::Automix: {
        ASSERT_TRUE(ShowScreen(row.Screen));
        test::ModalAnswers answers;
        answers.Then([&](QWidget& window) {
            auto* box = window.findChild<QLineEdit*>(ControlObjectName(row.Box));
            ASSERT_NE(box, nullptr);
            Edit(*box);
            qobject_cast<QDialog*>(&window)->accept();
        });
        QTest::mouseClick(Frame().findChild<ColourButton*>(ControlObjectName({SetupButton, 0})), Qt::LeftButton);
        EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
        break;
    }
    case Opened::UserDefine:
        InUserDefineEditor(
            [&](frmUserdefine& editor, test::ModalAnswers&) { Edit(*UserDefineEntry(editor, row.Box)); });
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, EntryBoxKeysTest, ::testing::ValuesIn(Rows),
                         [](const ::testing::TestParamInfo<KeyRow>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
