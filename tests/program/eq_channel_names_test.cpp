// A new set on an equaliser screen: New on line (the device reset and read
// back) or off line (the factory file), or a Download of names changed on the
// device. The names over all eight channel buttons are the new set's at once,
// not those the user or the device gave the channels before.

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
constexpr int ChannelButtons = 8;
constexpr int Line4Button = 7; // names the LINE 4 source chosen
constexpr char Renamed[] = "RENAMED";
constexpr char HeldStem[] = "HELD";   // the device's names before: "HELD 1" to "HELD 8"
constexpr char PanelStem[] = "PANEL"; // set on the device's panel meanwhile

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

    void SetUp() override
    {
        ASSERT_TRUE(NameEveryChannelOnTheDevice(HeldStem));
        ProgramFixture::SetUp();
    }

    bool OnInputs() const { return GetParam().Screen == ScreenInputEq; }

    QString ChannelLabel(int button) const
    {
        auto* label = Frame().findChild<QLabel*>(ControlObjectName({Label1, button}));
        return label ? label->text().trimmed() : QStringLiteral("(no label)");
    }

    QStringList ChannelLabels() const
    {
        QStringList labels;
        for (int button = 0; button < ChannelButtons; ++button)
            labels << ChannelLabel(button);
        return labels;
    }

    // The LINE 4 source that INPUT EQ's LINE 4 button names; -1 for every other button.
    int SourceOf(int button) { return OnInputs() && button == Line4Button ? Image().InputBlock.Line4Select : -1; }

    // The name the editor holds for the channel a button stands for.
    QString ChannelName(int button)
    {
        const int source = SourceOf(button);
        const auto channel = static_cast<std::size_t>(source >= 0 ? LINE4A + source : button);
        const NameText& name =
            OnInputs() ? Image().InputBlock.Channel[channel].Name : Image().OutputBlock.Channel[channel].Name;
        return QString::fromLatin1(reinterpret_cast<const char*>(name.data()), static_cast<qsizetype>(name.size()))
            .trimmed();
    }

    // "STEM 1" to "STEM 8" over the buttons' channels; the LINE 4 sources
    // "STEM 8A" to "STEM 8F".
    static QByteArray DeviceName(const char* stem, int button, int source = -1)
    {
        QByteArray name = QByteArray(stem) + ' ' + QByteArray::number(button + 1);
        if (source >= 0)
            name += char('A' + source);
        return name;
    }

    bool RenameOnTheDevice(const QString& stem, int at, const QByteArray& name)
    {
        QByteArray block = simulator.block(stem);
        if (block.size() < at + 8)
            return false;
        block.replace(at, 8, name.leftJustified(8, ' '));
        return simulator.setBlock(stem, '0', block);
    }

    bool NameEveryChannelOnTheDevice(const char* stem)
    {
        bool named = true;
        for (int button = 0; button < ChannelButtons; ++button) {
            if (!OnInputs())
                named &= RenameOnTheDevice(QStringLiteral("OL%1").arg(button + 1), 0, DeviceName(stem, button));
            else if (button < LINE3)
                named &= RenameOnTheDevice(QStringLiteral("IM%1").arg(button + 1), 0, DeviceName(stem, button));
            else if (button == LINE3)
                named &= RenameOnTheDevice(QStringLiteral("IL3"), 0, DeviceName(stem, button));
            else
                for (int source = 0; source < 6; ++source)
                    named &= RenameOnTheDevice(QStringLiteral("IL4"), 8 * source, DeviceName(stem, button, source));
        }
        return named;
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
    ASSERT_EQ(ChannelName(0).toStdString(), Renamed);
    ASSERT_TRUE(ShowScreen(row.Screen));
    ASSERT_EQ(ChannelLabel(0).toStdString(), Renamed);
    // The other buttons name their channels as the device held them.
    const QStringList before = ChannelLabels();
    for (int button = 1; button < ChannelButtons; ++button)
        EXPECT_EQ(before[button].toStdString(), ChannelName(button).toStdString()) << "button " << button + 1;

    if (row.How == NewSet::Download) {
        LetTheLinkCatchUp(); // the rename has reached the device
        ASSERT_TRUE(NameEveryChannelOnTheDevice(PanelStem));
        answers.Then(QMessageBox::Ok); // Disconnect's question
        RunMenu("OffLine");
        ASSERT_FALSE(Session().OnLine());
        answers.Then(test::ConnectWith(DownloadButton));
        answers.Then(QMessageBox::No); // to save the rename first
        RunMenu("OnLine");
        ASSERT_TRUE(Session().OnLine());
        for (int button = 0; button < ChannelButtons; ++button)
            EXPECT_EQ(ChannelName(button).toStdString(), DeviceName(PanelStem, button, SourceOf(button)).toStdString())
                << "the device's name of button " << button + 1 << " was not read";
    } else {
        answers.Then(QMessageBox::No); // to save the rename first
        answers.Then(QMessageBox::Ok); // New's question
        RunMenu("New");
        ASSERT_EQ(Session().OnLine(), row.How == NewSet::NewOnLine);
        for (int button = 0; button < ChannelButtons; ++button)
            EXPECT_NE(ChannelName(button), before[button]) << "New brought no name for button " << button + 1;
    }
    EXPECT_EQ(answers.Pending(), 0U) << answers.Seen().join(u'|').toStdString();
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    for (int button = 0; button < ChannelButtons; ++button)
        EXPECT_EQ(ChannelLabel(button).toStdString(), ChannelName(button).toStdString()) << "button " << button + 1;
}

INSTANTIATE_TEST_SUITE_P(EachEqScreen, EqChannelNamesTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
