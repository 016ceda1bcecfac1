// SCENE's information box takes of a pasted text what fits its 128
// code-page bytes beside what it keeps of its own text; a text of any length
// is cut so.

#include "scenes/ui/info_text_box.h"

#include "screens/screen_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

namespace kdm {
namespace {

constexpr int InfoBytes = 128;

const QString Kanji = QStringLiteral("会"); // double-byte on a Japanese system, not held on a Western one

struct Paste {
    const char* Name;
    CodePage Page;
    QString Text;
    QString Pasted;
    QString Shown;
};

void PrintTo(const Paste& paste, std::ostream* os) { *os << paste.Name; }

const Paste Pastes[] = {
    {"BesideDoubleByteText", CodePage::Japanese932, Kanji.repeated(60), QStringLiteral("ABCDEFGHIJ"),
     Kanji.repeated(60) + "ABCDEFGH"},
    {"LongTextTheCodePageHolds", CodePage::Western1252, QString(), QString(100000, u'x'), QString(InfoBytes, u'x')},
    {"LongTextTheCodePageCannotHold", CodePage::Western1252, QString(), Kanji.repeated(100000), Kanji.repeated(InfoBytes)},
};

class InfoTextBoxPasteTest : public ::testing::TestWithParam<Paste> {
protected:
    test::CountingBeeper beeper;
    NameEntry entry{beeper, GetParam().Page, InfoBytes};
    InfoTextBox box{entry};
};

TEST_P(InfoTextBoxPasteTest, TakesWhatFitsBesideTheKeptText)
{
    box.SetText(GetParam().Text);
    box.moveCursor(QTextCursor::End);
    QGuiApplication::clipboard()->setText(GetParam().Pasted);
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.toPlainText().toStdString(), GetParam().Shown.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Cases, InfoTextBoxPasteTest, ::testing::ValuesIn(Pastes),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
