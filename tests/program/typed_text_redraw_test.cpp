// Text typed into a box and not yet entered belongs to the value it was typed
// over. What the device does meanwhile redraws the screen: a scene recalled on
// the device, or a status reply that changes what the box shows or greys the
// box, replaces the text with the device's value, and leaving the box
// afterwards sends nothing; a redraw that leaves the value as it was (a recall
// of other sections, a mute elsewhere, another window in front, the link lost,
// a connection cancelled, another value of an equaliser band dragged) keeps
// the text, to be entered.

#include "eq/ui/eq_graph_view.h"
#include "eq/ui/frm_eq_screen.h"
#include "navigation/screen_table.h"
#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
#include "support/program_fixture.h"
#include "support/text_entry.h"

#include <QTest>

namespace kdm {
namespace {

using enum ControlArray;

enum class Happening {
    RecallChangingIt, // the device recalls a scene whose INPUT FUNCTION holds another value
    RecallLeavingIt,  // the device recalls a scene that brings INPUT MUTING only
    SourceChanged,    // the device's LINE 4 source goes from A to B
    RfLampLit,        // the device lights MIC 1's RF lamp: its receiver sets the level, the trim greys
    MuteElsewhere,    // MIC 3 muted on the device
    AnotherWindow,    // another program's window in front, then the editor's again
    LinkLost,         // the cable pulled: the program goes off line and says so
    ConnectCancelled, // off line, Connect chosen and its dialog cancelled
    BandGainDragged,  // the gain of the box's band dragged up on the equaliser's graph
};

struct RedrawRow {
    const char* Name;
    Integer Screen;
    ControlRef Box;
    const char* Entered; // entered with Return before the typing; empty for none
    const char* Typed;
    Happening Meanwhile;
    bool Kept;
    const char* Shown; // the device's value where the text went, the entered text where it stayed
};

void PrintTo(const RedrawRow& row, std::ostream* os) { *os << row.Name; }

constexpr ControlRef MicOneGainLimit{Text3, MIC1};
constexpr ControlRef MicOneTrim{Text2, MIC1};
constexpr ControlRef MicOneName{Text1, MIC1};
constexpr ControlRef LineFourTrim{Text2, 7};
constexpr ControlRef FirstBandFreq{Text2, 0};
constexpr ControlRef FirstBandGain{Text4, 0};
constexpr int RecalledScene = 2;
constexpr Integer RecalledGainLimit = 3;
constexpr char RecalledName[] = "RECALLED";
constexpr Single RecalledBandGain = 3;
constexpr int SceneByte = 71;      // of the status reply
constexpr int RfLampByte = 25;     // of the status reply: '@' + the lit lamps, MIC 1's in bit 0
constexpr int LineFourByte = 6;    // of the device's mutes: '1' + the source, '0' for none
constexpr char MicThreeMuteBit = 0x04; // of the first byte of the device's mutes
constexpr int InputFunction = 1;   // recall filter sections
constexpr int InputMuting = 2;
constexpr int GainDragPixels = 10; // two decibels

using enum Happening;

const RedrawRow Rows[] = {
    {"GainLimitUnderARecallThatChangesIt", ScreenInput, MicOneGainLimit, "", "-7", RecallChangingIt, false, "3dB"},
    {"NameUnderARecallThatChangesIt", ScreenBlock, MicOneName, "", "TYPED", RecallChangingIt, false, RecalledName},
    {"LineFourTrimUnderASourceChangedOnTheDevice", ScreenInput, LineFourTrim, "", "-5", SourceChanged, false,
     "-10dBu"},
    {"TrimGreyedUnderTheDevicesRfLamp", ScreenInput, MicOneTrim, "", "-55", RfLampLit, false, "-50dBu"},
    {"GainLimitUnderARecallOfOtherSections", ScreenInput, MicOneGainLimit, "", "-7", RecallLeavingIt, true, "-7dB"},
    {"NameUnderARecallOfOtherSections", ScreenBlock, MicOneName, "", "TYPED", RecallLeavingIt, true, "TYPED"},
    // Entered, the name shows trimmed; redrawn, padded to its field: the same name.
    {"EnteredNameUnderARecallOfOtherSections", ScreenBlock, MicOneName, "FIRST", "TYPED", RecallLeavingIt, true,
     "TYPED"},
    {"GainLimitUnderAMuteElsewhere", ScreenInput, MicOneGainLimit, "", "-7", MuteElsewhere, true, "-7dB"},
    {"GainLimitUnderAnotherWindow", ScreenInput, MicOneGainLimit, "", "-7", AnotherWindow, true, "-7dB"},
    {"InputEqGainUnderARecallThatChangesIt", ScreenInputEq, FirstBandGain, "", "5", RecallChangingIt, false, "3"},
    {"InputEqGainUnderARecallOfOtherSections", ScreenInputEq, FirstBandGain, "", "5", RecallLeavingIt, true, "5"},
    {"OutputEqGainUnderARecallOfOtherSections", ScreenOutputEq, FirstBandGain, "", "5", RecallLeavingIt, true, "5"},
    {"InputEqGainUnderALostLink", ScreenInputEq, FirstBandGain, "", "5", LinkLost, true, "5"},
    {"InputEqGainUnderAConnectionCancelled", ScreenInputEq, FirstBandGain, "", "5", ConnectCancelled, true, "5"},
    {"InputEqFreqUnderItsBandsGainDragged", ScreenInputEq, FirstBandFreq, "", "500", BandGainDragged, true, "500"},
};

class TypedTextRedrawTest : public test::ProgramFixture, public ::testing::WithParamInterface<RedrawRow> {
protected:
    TypedTextRedrawTest() : ProgramFixture(true) {}

    QWidget* Box() const { return Frame().findChild<QWidget*>(ControlObjectName(GetParam().Box)); }

    // Scene 2 as the program holds it, recalled with the sections given: a
    // gain limit and a name for MIC 1 that differ from the current ones, and
    // MIC 2 muted.
    void StoreSceneTwo(int section)
    {
        ParameterImage& image = Image();
        SceneBlock scene = image.SceneMemory[0];
        InputChannel& micOne = scene.InputBlock.Channel[MIC1];
        micOne.Trim = RecalledGainLimit;
        micOne.Peq[0].Gain = RecalledBandGain;
        std::fill(micOne.Name.begin(), micOne.Name.end(), ' ');
        std::copy_n(RecalledName, std::strlen(RecalledName), micOne.Name.begin());
        scene.InputBlock.Channel[MIC2].Switch[SwMuting] = True;
        auto& filter = image.SceneHeader.SceneTable[RecalledScene - 1].RecallFilter;
        filter.fill(False);
        filter[static_cast<std::size_t>(section)] = True;
        scene.SceneRecord.RecallFilter = filter;
        image.SceneMemory[RecalledScene] = scene;
        image.SceneEmpty[RecalledScene - 1] = False;
        ASSERT_NE(image.InputBlock.Channel[MIC1].Trim, RecalledGainLimit);
        ASSERT_NE(image.InputBlock.Channel[MIC1].Peq[0].Gain, RecalledBandGain);
    }

    void ChangeTheDevicesStatus(const std::function<void(QByteArray&)>& change)
    {
        QByteArray status = simulator.block(QStringLiteral("AST"), '-');
        ASSERT_GT(status.size(), SceneByte);
        change(status);
        ASSERT_TRUE(simulator.setBlock(QStringLiteral("AST"), '-', status));
    }

    void RecallOnTheDevice()
    {
        ChangeTheDevicesStatus([](QByteArray& status) { status[SceneByte] = static_cast<char>('0' + RecalledScene); });
        ASSERT_TRUE(WaitFor([&] { return Session().Flags.LastRecalledScene == RecalledScene; }, Patience));
    }

    void ChangeTheDevicesMutes(const std::function<void(QByteArray&)>& change)
    {
        QByteArray mutes = simulator.block(QStringLiteral("MTS"));
        ASSERT_GT(mutes.size(), LineFourByte);
        change(mutes);
        ASSERT_TRUE(simulator.setBlock(QStringLiteral("MTS"), '0', mutes));
    }

    void Happen(Happening happening)
    {
        switch (happening) {
        case RecallChangingIt:
            StoreSceneTwo(InputFunction);
            RecallOnTheDevice();
            break;
        case RecallLeavingIt:
            StoreSceneTwo(InputMuting);
            RecallOnTheDevice();
            ASSERT_TRUE(isTrue(Image().InputBlock.Channel[MIC2].Switch[SwMuting])) << "scene 2 was not recalled";
            break;
        case SourceChanged:
            ASSERT_EQ(Image().InputBlock.Line4Select, 0);
            ChangeTheDevicesMutes([](QByteArray& mutes) { mutes[LineFourByte] = '2'; });
            ASSERT_TRUE(WaitFor([&] { return Image().InputBlock.Line4Select == 1; }, Patience));
            break;
        case RfLampLit:
            ChangeTheDevicesStatus(
                [](QByteArray& status) { status[RfLampByte] = static_cast<char>(status[RfLampByte] | 0x01); });
            ASSERT_TRUE(WaitFor([&] { return !Box()->isEnabled(); }, Patience)) << "the trim was not greyed";
            break;
        case MuteElsewhere:
            ChangeTheDevicesMutes([](QByteArray& mutes) { mutes[0] = static_cast<char>(mutes[0] | MicThreeMuteBit); });
            ASSERT_TRUE(WaitFor([&] { return isTrue(Image().InputBlock.Channel[MIC3].Switch[SwMuting]); }, Patience));
            break;
        case AnotherWindow: {
            QWidget other;
            other.setWindowTitle(QStringLiteral("another program"));
            other.show();
            other.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other, Patience));
            other.hide();
            MainWindowActiveAgain();
            break;
        }
        case LinkLost: {
            test::ModalAnswers answers;
            answers.Then(QMessageBox::Ok); // the device cannot be reached
            ASSERT_TRUE(simulator.pullCable());
            ASSERT_TRUE(WaitFor([&] { return !Session().OnLine() && answers.Pending() == 0; }, Patience));
            MainWindowActiveAgain();
            break;
        }
        case ConnectCancelled: {
            test::ModalAnswers answers;
            answers.Then(test::ConnectWith(CancelButton));
            RunMenu("OnLine");
            ASSERT_EQ(answers.Pending(), 0U);
            ASSERT_FALSE(Session().OnLine());
            MainWindowActiveAgain();
            break;
        }
        case BandGainDragged: {
            auto* screen = dynamic_cast<frmEqScreen*>(&Frame());
            ASSERT_NE(screen, nullptr);
            const EqModel& model = screen->Logic().Model();
            const int band = GetParam().Box.Index;
            const QPoint marker(model.BandX[band], model.BandY[band]);
            const QPoint raised = marker - QPoint(0, GainDragPixels);
            QTest::mousePress(&screen->Graph(), Qt::LeftButton, {}, marker);
            QTest::mouseMove(&screen->Graph(), raised);
            QTest::mouseRelease(&screen->Graph(), Qt::LeftButton, {}, raised);
            const QWidget* gain = Frame().findChild<QWidget*>(ControlObjectName({Text4, band}));
            ASSERT_EQ(test::BoxText(*gain), QStringLiteral("2")) << "the band's gain was not dragged";
            break;
        }
        }
        // Whatever came with it has been drawn.
        if (Session().OnLine())
            LetTheLinkCatchUp();
    }

    void MainWindowActiveAgain()
    {
        editor->MainWindow().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor->MainWindow(), Patience));
    }

    // Connect is offered off line only.
    void GoOffLine()
    {
        test::ModalAnswers answers;
        answers.Then(QMessageBox::Ok); // "Are you sure you want to disconnect?"
        RunMenu("OffLine");
        ASSERT_FALSE(Session().OnLine());
        MainWindowActiveAgain();
    }

    // Leaves the box, as the user does, by a tab that opens another screen, and comes back.
    void SwitchAwayAndBack()
    {
        const Integer screen = GetParam().Screen;
        const Integer away = screen == ScreenBlock ? ScreenGroupFader : ScreenBlock;
        QWidget* tab = Frame().TabWidget(OwnTab(away).value_or(0));
        ASSERT_NE(tab, nullptr);
        QTest::mouseClick(tab, Qt::LeftButton);
        ASSERT_TRUE(WaitFor([&] { return Frame().Id() == away && Frame().isVisible(); }, Patience));
        ASSERT_TRUE(ShowScreen(screen));
    }
};

TEST_P(TypedTextRedrawTest, TheTextStaysWhileTheValueItWasTypedOverStands)
{
    const RedrawRow& row = GetParam();
    ASSERT_TRUE(ShowScreen(row.Screen));
    if (row.Meanwhile == ConnectCancelled)
        GoOffLine();
    ASSERT_FALSE(HasFatalFailure());
    QWidget* box = Box();
    ASSERT_NE(box, nullptr);
    if (*row.Entered) {
        test::SelectWholeText(*box);
        test::TypeCharacters(*box, QLatin1String(row.Entered));
        QTest::keyClick(box, Qt::Key_Return);
        LetTheLinkCatchUp();
        ASSERT_FALSE(Frame().HasTypedText());
    }
    const QString typed = QLatin1String(row.Typed);
    test::SelectWholeText(*box);
    test::TypeCharacters(*box, typed);
    ASSERT_EQ(test::BoxText(*box), typed);
    const qsizetype before = ReceivedFrames().size();

    Happen(row.Meanwhile);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Box(), box) << "the screen was made anew";

    if (!row.Kept) {
        EXPECT_EQ(test::BoxText(*box).trimmed().toStdString(), row.Shown) << "the box does not show the device's value";
        EXPECT_FALSE(Frame().HasTypedText()) << "the typed text is still there to be entered";
        SwitchAwayAndBack();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(test::BoxText(*Box()).trimmed().toStdString(), row.Shown) << "the settings hold another value";
        LetTheLinkCatchUp();
        const QList<QByteArray> writes = WritesReceivedSince(before);
        EXPECT_TRUE(writes.isEmpty()) << "sent over the device's value: " << writes.join(' ').toStdString();
        return;
    }
    EXPECT_EQ(test::BoxText(*box).toStdString(), row.Typed) << "a redraw that left the value took the typed text";
    EXPECT_TRUE(Frame().HasTypedText()) << "the typed text is no longer the user's to enter";
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(test::BoxText(*box).trimmed().toStdString(), row.Shown);
    const bool onLine = Session().OnLine();
    if (onLine)
        LetTheLinkCatchUp();
    EXPECT_NE(WritesReceivedSince(before).isEmpty(), onLine)
        << (onLine ? "the entered text was not sent" : "sent off line");
    SwitchAwayAndBack();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(test::BoxText(*Box()).trimmed().toStdString(), row.Shown) << "the settings do not hold the entered text";
}

INSTANTIATE_TEST_SUITE_P(RedrawUnderTheBox, TypedTextRedrawTest, ::testing::ValuesIn(Rows),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
