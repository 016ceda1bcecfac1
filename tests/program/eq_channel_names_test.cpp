// A new set on an equaliser screen: New on line (the device reset and read
// back) or off line (the factory file), or a Download of names changed on the
// device. The names over the eight channel buttons are the new set's at once,
// not those the user gave the channels before.

#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

namespace kdm {
namespace {

using enum ControlArray;

enum class NewSet {
    NewOnLine,
    NewOffLine,
    Download, // the channel renamed on the device's panel meanwhile
};

struct NewSetOnEq {
    const char* Name;
    Integer Screen;
    NewSet How;
};

void PrintTo(const NewSetOnEq& row, std::ostream* os) { *os << row.Name; }

constexpr int FirstOutputBox = 13; // OUTPUT 1's name box on BLOCK
constexpr char Renamed[] = "RENAMED";
constexpr char PanelName[] = "PANEL";

const NewSetOnEq Cases[] = {
    {"NewOnInputEqOnLine", ScreenInputEq, NewSet::NewOnLine},
    {"NewOnInputEqOffLine", ScreenInputEq, NewSet::NewOffLine},
    {"NewOnOutputEqOnLine", ScreenOutputEq, NewSet::NewOnLine},
    {"NewOnOutputEqOffLine", ScreenOutputEq, NewSet::NewOffLine},
    {"DownloadOnInputEq", ScreenInputEq, NewSet::Download},
    {"DownloadOnOutputEq", ScreenOutputEq, NewSet::Download},
};

class EqChannelNamesTest : public test::ProgramFixture, public ::testing::WithParamInterface<NewSetOnEq> {
protected:
    EqChannelNamesTest() : ProgramFixture(true) {}

    bool OnInputs() const { return GetParam().Screen == ScreenInputEq; }

    QString ChannelOneLabel() const
    {
        auto* label = Frame().findChild<QLabel*>(ControlObjectName({Label1, 0}));
        return label ? label->text().trimmed() : QStringLiteral("(no label)");
    }

    QString ChannelOneName()
    {
        const NameText& name = OnInputs() ? Image().InputBlock.Channel[0].Name : Image().OutputBlock.Channel[0].Name;
        return QString::fromLatin1(reinterpret_cast<const char*>(name.data()), static_cast<qsizetype>(name.size()))
            .trimmed();
    }

    bool RenameOnTheDevice(const char* name)
    {
        const QString stem = OnInputs() ? QStringLiteral("IM1") : QStringLiteral("OL1");
        QByteArray block = simulator.block(stem);
        if (block.size() < 8)
            return false;
        block.replace(0, 8, QByteArray(name).leftJustified(8, ' '));
        return simulator.setBlock(stem, '0', block);
    }

    void ActivateMainWindow()
    {
        editor->MainWindow().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor->MainWindow(), Patience));
    }

    test::ModalAnswers answers;
};

TEST_P(EqChannelNamesTest, TheChannelButtonsNameTheNewSetsChannels)
{
    const NewSetOnEq& row = GetParam();
    if (row.How == NewSet::NewOffLine) {
        answers.Then(QMessageBox::Ok); // Disconnect's question
        RunMenu("OffLine");
        ASSERT_FALSE(Session().OnLine());
        ASSERT_NO_FATAL_FAILURE(ActivateMainWindow()); // so that the name box takes the focus
    }
    // The user names the channel on BLOCK, then turns to its equaliser.
    ASSERT_TRUE(ShowScreen(ScreenBlock));
    auto* box = Frame().findChild<QLineEdit*>(ControlObjectName({Text1, OnInputs() ? 0 : FirstOutputBox}));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(test::TypeOverName(*box, QLatin1String(Renamed)));
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(ChannelOneName().toStdString(), Renamed);
    ASSERT_TRUE(ShowScreen(row.Screen));
    ASSERT_EQ(ChannelOneLabel().toStdString(), Renamed);

    if (row.How == NewSet::Download) {
        LetTheLinkCatchUp(); // the rename has reached the device
        ASSERT_TRUE(RenameOnTheDevice(PanelName));
        answers.Then(QMessageBox::Ok); // Disconnect's question
        RunMenu("OffLine");
        ASSERT_FALSE(Session().OnLine());
        answers.Then(test::ConnectWith(DownloadButton));
        answers.Then(QMessageBox::No); // to save the rename first
        RunMenu("OnLine");
        ASSERT_TRUE(Session().OnLine());
        EXPECT_EQ(ChannelOneName().toStdString(), PanelName) << "the device's name was not read";
    } else {
        answers.Then(QMessageBox::No); // to save the rename first
        answers.Then(QMessageBox::Ok); // New's question
        RunMenu("New");
        ASSERT_EQ(Session().OnLine(), row.How == NewSet::NewOnLine);
        EXPECT_NE(ChannelOneName().toStdString(), Renamed) << "New brought no set";
    }
    EXPECT_EQ(answers.Pending(), 0U) << answers.Seen().join(u'|').toStdString();
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    EXPECT_EQ(ChannelOneLabel().toStdString(), ChannelOneName().toStdString());
}

INSTANTIATE_TEST_SUITE_P(EachEqScreen, EqChannelNamesTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
