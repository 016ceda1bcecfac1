// Clicking into a number or text box and leaving it again, by a click on
// another control or by Tab, with nothing typed, is no edit: the device
// receives nothing and Exit has nothing to ask. Only typing makes leaving a
// box enter anything.

#include "model/automix_tables.h"
#include "model/projector_tables.h"
#include "navigation/ui/screen_frame.h"
#include "platform/ui/colour_button.h"
#include "program/editor_application.h"
#include "scenes/ui/frm_userdefine.h"
#include "screens/automix_parameters.h"
#include "screens/ui/frm_automix.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"
#include "support/text_entry.h"

#include <QLineEdit>
#include <QTest>

namespace kdm {
namespace {

using enum ControlArray;

// Where the boxes stand.
enum class Window {
    Screen,      // an editor screen
    SceneStored, // SCENE with a stored scene selected, whose name the box edits
    AutoMix,     // the AUTOMIX window, in edit mode, opened from ROUTING
    UserDefine,  // the user-defined command editor, opened from REMOTE
};

using Finder = QWidget* (*)(QWidget& window);

template <ControlArray Array, int Index>
QWidget* Named(QWidget& window)
{
    return window.findChild<QWidget*>(ControlObjectName({Array, Index}));
}

QWidget* UserIndex(QWidget& window) { return static_cast<frmUserdefine&>(window).IndexText; }
QWidget* UserCommandOne(QWidget& window) { return static_cast<frmUserdefine&>(window).CommandText[0]; }
QWidget* UserWaitOne(QWidget& window) { return static_cast<frmUserdefine&>(window).TimeText[0]; }

struct PassedBox {
    const char* Name;
    Integer Screen; // shown first: ROUTING opens AUTOMIX, REMOTE the command editor
    Window In;
    Finder Box;
    Finder Elsewhere; // another control, clicked to leave the box
};

const PassedBox Boxes[] = {
    {"OutputOneDelay", ScreenOutput, Window::Screen, Named<Text6, 0>, Named<Text3, 0>},
    {"OutputEightDelay", ScreenOutput, Window::Screen, Named<Text6, 7>, Named<Text6, 0>},
    {"OutputOneTrim", ScreenOutput, Window::Screen, Named<Text3, 0>, Named<Text6, 0>},
    {"SpeakerOneAtt", ScreenOutput, Window::Screen, Named<Text5, 0>, Named<Text6, 0>},
    {"SpeakerTwoAtt", ScreenOutput, Window::Screen, Named<Text5, 1>, Named<Text3, 4>},
    {"MicOneTrim", ScreenInput, Window::Screen, Named<Text2, 0>, Named<Text3, 0>},
    {"MicOneGainLimit", ScreenInput, Window::Screen, Named<Text3, 0>, Named<Text2, 0>},
    {"BlockFirstName", ScreenBlock, Window::Screen, Named<Text1, 0>, Named<Text1, 1>},
    {"BlockLastName", ScreenBlock, Window::Screen, Named<Text1, 24>, Named<Text1, 0>},
    {"GroupOneName", ScreenGroupFader, Window::Screen, Named<Text1, 0>, Named<Text1, 1>},
    {"SceneName", ScreenScene, Window::SceneStored, Named<Text1, 0>, Named<Text2, 0>},
    {"SceneInformation", ScreenScene, Window::SceneStored, Named<Text2, 0>, Named<Text1, 0>},
    {"InputEqBandOneFreq", ScreenInputEq, Window::Screen, Named<Text2, 0>, Named<Text3, 0>},
    {"InputEqBandOneQ", ScreenInputEq, Window::Screen, Named<Text3, 0>, Named<Text4, 0>},
    {"InputEqBandOneGain", ScreenInputEq, Window::Screen, Named<Text4, 0>, Named<Text2, 0>},
    {"OutputEqBandOneFreq", ScreenOutputEq, Window::Screen, Named<Text2, 0>, Named<Text3, 0>},
    {"OutputEqBandOneGain", ScreenOutputEq, Window::Screen, Named<Text4, 0>, Named<Text2, 0>},
    {"AutomixGateThreshold", ScreenRouting, Window::AutoMix, Named<TextThreshold, ParamGateThreshold>,
     Named<TextThreshold, ParamCompThreshold>},
    {"AutomixCompRatio", ScreenRouting, Window::AutoMix, Named<TextRatio, 0>, Named<TextThreshold, ParamCompThreshold>},
    {"AutomixGateHold", ScreenRouting, Window::AutoMix, Named<TextTime, ParamGateHold - ParamCompAttack>,
     Named<TextRatio, 0>},
    {"UserDefineIndex", ScreenRemote, Window::UserDefine, UserIndex, UserCommandOne},
    {"UserDefineCommandOne", ScreenRemote, Window::UserDefine, UserCommandOne, UserIndex},
    {"UserDefineWaitOne", ScreenRemote, Window::UserDefine, UserWaitOne, UserIndex},
};

enum class Leaving { Click, Tab };

void PrintTo(const PassedBox& row, std::ostream* os) { *os << row.Name; }
void PrintTo(Leaving leaving, std::ostream* os) { *os << (leaving == Leaving::Click ? "click" : "Tab"); }

class PassedBoxTest : public test::ProgramFixture,
                      public ::testing::WithParamInterface<std::tuple<PassedBox, Leaving>> {
protected:
    PassedBoxTest() : ProgramFixture(true) {}

    // Into the box with a click, and out of it as the row leaves it.
    void PassThrough(QWidget& window)
    {
        const auto& [row, leaving] = GetParam();
        QWidget* box = row.Box(window);
        QWidget* elsewhere = row.Elsewhere(window);
        ASSERT_NE(box, nullptr);
        ASSERT_NE(elsewhere, nullptr);
        ASSERT_TRUE(box->isEnabled());
        ASSERT_TRUE(elsewhere->isEnabled());
        ASSERT_FALSE(Session().Match.Changed()) << "changed before the box was entered";
        const qsizetype before = ReceivedFrames().size();
        // Entered, a name box shows its name without the blanks that pad it.
        const QString shown = test::BoxText(*box).trimmed();

        QTest::mouseClick(box, Qt::LeftButton);
        ASSERT_TRUE(WaitFor([&] { return box->hasFocus(); }, Patience));
        QCoreApplication::processEvents(); // what the box does once the click is done
        if (leaving == Leaving::Click)
            QTest::mouseClick(elsewhere, Qt::LeftButton);
        else
            QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_FALSE(box->hasFocus());
        EXPECT_EQ(test::BoxText(*box).trimmed().toStdString(), shown.toStdString());

        LetTheLinkCatchUp();
        const QList<QByteArray> writes = WritesReceivedSince(before);
        EXPECT_TRUE(writes.isEmpty()) << "leaving sent " << writes.join(' ').toStdString();
        EXPECT_FALSE(Session().Match.Changed()) << "leaving marked the settings changed";
    }

    void InAutoMix()
    {
        // In edit mode without the EDIT button, which would be an edit itself.
        ParameterImage& image = Image();
        image.AutoMixData[InBits] = static_cast<Integer>(image.AutoMixData[InBits] | (1 << InBitEdit));
        ASSERT_TRUE(ShowScreen(ScreenRouting));
        test::ModalAnswers answers;
        answers.Then([&](QWidget& dialog) {
            auto* window = qobject_cast<frmAutomix*>(&dialog);
            ASSERT_NE(window, nullptr) << dialog.windowTitle().toStdString();
            PassThrough(*window);
            window->accept();
        });
        QTest::mouseClick(Frame().findChild<ColourButton*>(ControlObjectName({SetupButton, 0})), Qt::LeftButton);
        EXPECT_EQ(answers.Pending(), 0U) << "the AUTOMIX window did not open";
        EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    }

    void InUserDefine()
    {
        // Chosen already, so that choosing it again to open the editor is no edit.
        Image().RemoteSetup.Projector.Code = UserDefineProtocol;
        InUserDefineEditor([&](frmUserdefine& editorWindow, test::ModalAnswers&) { PassThrough(editorWindow); });
    }

    // Exit, with a No ready for a question that should not come.
    QStringList ExitAsks()
    {
        test::ModalAnswers answers;
        answers.Then(QMessageBox::No);
        editor->MainWindow().close();
        EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
        return answers.Seen();
    }
};

TEST_P(PassedBoxTest, LeavingABoxWithNothingTypedChangesNothing)
{
    const PassedBox& row = std::get<0>(GetParam());
    switch (row.In) {
    case Window::Screen:
        ASSERT_TRUE(ShowScreen(row.Screen));
        PassThrough(Frame());
        break;
    case Window::SceneStored:
        ASSERT_TRUE(SelectStoredScene(1));
        PassThrough(Frame());
        break;
    case Window::AutoMix: InAutoMix(); break;
    case Window::UserDefine: InUserDefine(); break;
    }
    ASSERT_FALSE(HasFatalFailure());
    const QStringList asked = ExitAsks();
    EXPECT_TRUE(asked.isEmpty()) << "Exit asked: " << asked.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    EveryBox, PassedBoxTest,
    ::testing::Combine(::testing::ValuesIn(Boxes), ::testing::Values(Leaving::Click, Leaving::Tab)),
    [](const ::testing::TestParamInfo<std::tuple<PassedBox, Leaving>>& info) {
        return std::string(std::get<0>(info.param).Name)
               + (std::get<1>(info.param) == Leaving::Click ? "ByClick" : "ByTab");
    });

} // namespace
} // namespace kdm
