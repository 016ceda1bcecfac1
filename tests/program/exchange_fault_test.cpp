// Every exchange with the device but the status poll, cut short as a device
// or its cable does: one command left unanswered after its retries, or the
// port gone while a command awaits its answer. The user is told once: how
// many commands a transfer went on past, or that the device cannot be
// reached, before a window shown again after the transfer (the editor of
// projector commands) waits for the user. The lamp shows whether the
// program is still on line, the device gets nothing of an exchange the link
// gave up, and no screen shows done what the device did not acknowledge.

#include "link/going_off_line.h"
#include "navigation/ui/screen_frame.h"
#include "platform/ui/colour_button.h"
#include "platform/ui/lamp.h"
#include "program/editor_application.h"
#include "scenes/scene_screen.h"
#include "scenes/ui/frm_open_user_define.h"
#include "scenes/ui/frm_userdefine.h"
#include "scenes/user_define.h"
#include "screens/fader_mode.h"
#include "support/folder_walk.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"
#include "support/sample_image.h"
#include "support/shown_again.h"
#include "support/text_entry.h"

#include <QListWidget>
#include <QTest>

#include <algorithm>
#include <functional>

namespace kdm {
namespace {

using enum ControlArray;

constexpr int SceneFour = 4;
constexpr char SetFile[] = "set.pj4";

enum class Fault {
    GivenUp,       // the command unanswered after its retries
    PortGone,      // the cable pulled while the command awaits its answer
    PortGoneAtEnd, // unanswered, and the port gone when the link gives it up and opens the port again
};

class ExchangeFaultTest;

// One exchange, from what the user does to what the device answers.
struct Exchange {
    const char* Name;
    // The start of the command the fault meets; the device never answers it.
    const char* Awaited;
    // Given up, the command takes the link down: it is no command of a transfer.
    bool GivenUpEndsLink;
    // Brings the program to where the user starts the exchange.
    std::function<void(ExchangeFaultTest&)> Prepare;
    // Answers what the exchange asks before the fault's message comes.
    std::function<void(ExchangeFaultTest&, test::ModalAnswers&)> Asks;
    // What the user does.
    std::function<void(ExchangeFaultTest&)> Act;
    // What the screen shows afterwards, when the exchange shows anything done.
    std::function<void(ExchangeFaultTest&, Fault)> Shows;
};

using FaultCase = std::tuple<Exchange, Fault>;

std::string CaseName(const ::testing::TestParamInfo<FaultCase>& info)
{
    switch (std::get<1>(info.param)) {
    case Fault::GivenUp: return std::string(std::get<0>(info.param).Name) + "CommandGivenUp";
    case Fault::PortGone: return std::string(std::get<0>(info.param).Name) + "PortGone";
    case Fault::PortGoneAtEnd: return std::string(std::get<0>(info.param).Name) + "PortGoneAtGiveUp";
    }
    return {};
}

void PrintTo(const Exchange& exchange, std::ostream* os) { *os << exchange.Name; }

// Meets the command that starts with `awaited` while the program awaits its
// answer: the reply time-out's ticks come at once (the device stays silent on
// it, so no answer can race them), or the cable is pulled. A port gone at the
// give-up is one the link still holds open but can no longer find.
class FaultAtCommand {
public:
    FaultAtCommand(LinkController& link, test::DeviceSimulator& device, Fault fault, QByteArray awaited,
                   QString missingPort)
        : link_(link), device_(device), fault_(fault), awaited_(std::move(awaited)), missingPort_(std::move(missingPort))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
        timer_.start(5);
    }

    bool Met() const { return met_; }

private:
    void Tick()
    {
        const LinkState& state = link_.State();
        const auto sent = QByteArrayView(reinterpret_cast<const char*>(state.SendBuffer.data()), awaited_.size());
        if (!isTrue(state.Reply().Active) || sent != awaited_)
            return;
        met_ = true;
        if (fault_ == Fault::PortGone) {
            timer_.stop();
            EXPECT_TRUE(device_.pullCable());
            return;
        }
        if (fault_ == Fault::PortGoneAtEnd && state.Reply().Retries + 1 >= state.MaxRetries)
            link_.SetPortPath(missingPort_);
        link_.ReplyTimeout();
    }

    LinkController& link_;
    test::DeviceSimulator& device_;
    Fault fault_;
    QByteArray awaited_;
    QString missingPort_;
    QTimer timer_;
    bool met_ = false;
};

bool TellsOfTheFault(const QString& text)
{
    return text.startsWith(QStringLiteral("Unable to connect to KDM-Q410T."))
        || text.startsWith(QStringLiteral("KDM-Q410T did not answer"));
}

class ExchangeFaultTest : public test::ProgramFixture, public ::testing::WithParamInterface<FaultCase> {
public:
    ExchangeFaultTest() : ProgramFixture(true) {}

    using ProgramFixture::dir;
    using ProgramFixture::Image;
    using ProgramFixture::RunMenu;
    using ProgramFixture::Session;
    using ProgramFixture::ShowScreen;

    template <typename Widget = QWidget>
    Widget* Control(ControlRef control) const
    {
        return Frame().findChild<Widget*>(ControlObjectName(control));
    }

    void Click(ControlRef control)
    {
        QWidget* widget = Control(control);
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isEnabled());
        QTest::mouseClick(widget, Qt::LeftButton);
    }

    void Disconnect()
    {
        test::ModalAnswers answers;
        answers.Then(QMessageBox::Ok); // "Are you sure you want to disconnect?"
        RunMenu("OffLine");
        ASSERT_EQ(answers.Pending(), 0U);
        ASSERT_FALSE(Session().OnLine());
    }

    void SelectScene(int scene)
    {
        ASSERT_TRUE(ShowScreen(ScreenScene));
        Click({Command3, scene - 1});
        ASSERT_EQ(Image().SceneHeader.CurrentScene, scene);
    }

    // Scene 4 stored with every group in its filter and MIC 1's fader
    // elsewhere than in the current settings and the start-up file; selected
    // on SCENE.
    void StoreSceneFourInTheImage()
    {
        ParameterImage& image = Image();
        micOneFader = image.InputBlock.Channel[MIC1].Fader;
        SceneBlock& scene = image.SceneMemory[SceneFour];
        scene.InputBlock = image.InputBlock;
        scene.InputBlock.Channel[MIC1].Fader = micOneFader == -20.0F ? -30.0F : -20.0F;
        scene.SceneRecord.RecallFilter.fill(True);
        image.SceneHeader.SceneTable[SceneFour - 1].RecallFilter.fill(True);
        ASSERT_TRUE(SelectStoredScene(SceneFour));
        sceneFourBefore = image.SceneMemory[SceneFour];
    }

    // Scene 4, empty under the name it had, selected on SCENE and renamed for the store.
    void RenameSceneFourForTheStore()
    {
        ParameterImage& image = Image();
        image.SceneHeader.SceneTable[SceneFour - 1].Name = test::Text<8>("OLD");
        sceneFourBefore = image.SceneMemory[SceneFour];
        SelectScene(SceneFour);
        ASSERT_FALSE(HasFatalFailure());
        auto* name = Control({Text1, 0});
        ASSERT_NE(name, nullptr);
        test::SelectWholeText(*name);
        test::TypeCharacters(*name, QStringLiteral("NEW"));
        QTest::keyClick(name, Qt::Key_Return);
        ASSERT_EQ(Session().Flags.SceneNameEdit, test::Text<8>("NEW"));
    }

    // The set file the projector-command editor opens, and USER DEFINE chosen on REMOTE.
    void PrepareTheUserDefinedSet()
    {
        ParameterImage set = Image();
        set.defPJ_Format.Index = test::Text<8>("LOADED");
        set.UserCommands[0] = test::Text<48>("A1B2");
        ASSERT_FALSE(WriteUserDefineFile(set, dir.filePath(QLatin1String(SetFile))));
        ChooseUserDefineProjector();
        ASSERT_FALSE(HasFatalFailure());
        auto* button = Control({UserdefineButton, 0});
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(WaitFor([&] { return button->isEnabled(); }, Patience));
    }

    // The frames the device received after the last of awaited, but the status reads.
    QList<QByteArray> ReceivedAfter(const QByteArray& awaited) const
    {
        const QList<QByteArray> frames = ReceivedFrames();
        qsizetype last = -1;
        for (qsizetype at = IndexOf(frames, awaited); at >= 0; at = IndexOf(frames, awaited, at + 1))
            last = at;
        QList<QByteArray> after;
        if (last < 0)
            return after;
        for (qsizetype at = last + 1; at < frames.size(); ++at)
            if (frames[at] != "RAST")
                after.append(frames[at]);
        return after;
    }

    Single micOneFader = 0;
    SceneBlock sceneFourBefore{};
    QStringList saidBeforeTheEditorAgain;
};

// Answers the editor of projector commands: its File > Open of the set file;
// on line the set goes out with the editor closed, which then shows again
// until it is closed here. What had been said by then goes to saidBefore.
test::ModalAnswers::Answer OpenTheSetFile(const test::ModalAnswers& answers, QStringList& saidBefore)
{
    return [&answers, &saidBefore](QWidget& window) {
        auto* editorWindow = qobject_cast<frmUserdefine*>(&window);
        ASSERT_NE(editorWindow, nullptr) << window.windowTitle().toStdString();
        const QPointer<frmUserdefine> shown(editorWindow);
        {
            test::CloseWhenShownAgain closer(*editorWindow, [&] { saidBefore = answers.Seen(); });
            editorWindow->Open();
        }
        if (shown)
            shown->close();
    };
}

test::ModalAnswers::Answer ChooseTheSetFile(const QString& folder)
{
    return [folder](QWidget& window) {
        auto* dialog = qobject_cast<frmOpenUserDefine*>(&window);
        ASSERT_NE(dialog, nullptr) << window.windowTitle().toStdString();
        test::GoToFolder(*dialog->Drive1, *dialog->Dir1, folder);
        const QList<QListWidgetItem*> items = dialog->File1->findItems(QLatin1String(SetFile), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        QTest::mouseClick(dialog->File1->viewport(), Qt::LeftButton, {}, dialog->File1->visualItemRect(items[0]).center());
        dialog->ActionCommand->click();
        if (dialog->isVisible())
            dialog->reject();
    };
}

void AnswerOk(ExchangeFaultTest&, test::ModalAnswers& answers) { answers.Then(QMessageBox::Ok); }

const Exchange Exchanges[] = {
    {"Store", "CSTR", true,
     [](ExchangeFaultTest& t) { t.RenameSceneFourForTheStore(); }, AnswerOk,
     [](ExchangeFaultTest& t) { t.Click({Command4, StoreButton}); },
     [](ExchangeFaultTest& t, Fault) {
         EXPECT_TRUE(isTrue(t.Image().SceneEmpty[SceneFour - 1])) << "the scene is stored in the editor";
         EXPECT_EQ(t.Image().SceneHeader.SceneTable[SceneFour - 1].Name, test::Text<8>("OLD"))
             << "the scene takes the name typed for the store";
         EXPECT_EQ(t.Session().Flags.SceneNameEdit, test::Text<8>("OLD")) << "the next store takes the typed name";
         EXPECT_TRUE(t.Image().SceneMemory[SceneFour] == t.sceneFourBefore) << "the scene's memory is stored";
         auto* button = t.Control<ColourButton>({Command3, SceneFour - 1});
         ASSERT_NE(button, nullptr);
         EXPECT_EQ(button->Colour(), InactiveColour) << "the scene's button shows it stored";
     }},
    // MIC 2 into scene memory 4: the store command was answered.
    {"SceneSetOfStore", "CIM24", false,
     [](ExchangeFaultTest& t) { t.SelectScene(SceneFour); }, AnswerOk,
     [](ExchangeFaultTest& t) { t.Click({Command4, StoreButton}); },
     [](ExchangeFaultTest& t, Fault) { EXPECT_FALSE(isTrue(t.Image().SceneEmpty[SceneFour - 1])); }},
    {"Recall", "CRCL", true,
     [](ExchangeFaultTest& t) { t.StoreSceneFourInTheImage(); }, AnswerOk,
     [](ExchangeFaultTest& t) { t.Click({Command4, RecallButton}); },
     [](ExchangeFaultTest& t, Fault) {
         EXPECT_EQ(t.Image().InputBlock.Channel[MIC1].Fader, t.micOneFader) << "the scene's fader is taken over";
         EXPECT_FALSE(t.Session().Match.Changed()) << "nothing changed, yet Exit would ask";
         EXPECT_NE(t.Session().Flags.LastRecalledScene, SceneFour);
         auto* button = t.Control<ColourButton>({Command3, SceneFour - 1});
         ASSERT_NE(button, nullptr);
         EXPECT_NE(button->Colour(), OnColour) << "the scene's button shows it recalled";
     }},
    {"Clear", "CSTR", true,
     [](ExchangeFaultTest& t) { t.StoreSceneFourInTheImage(); }, AnswerOk,
     [](ExchangeFaultTest& t) { t.Click({Command4, ClearButton}); },
     [](ExchangeFaultTest& t, Fault) {
         EXPECT_FALSE(isTrue(t.Image().SceneEmpty[SceneFour - 1])) << "the scene is cleared in the editor";
         EXPECT_TRUE(isTrue(t.Image().SceneHeader.SceneTable[SceneFour - 1].RecallFilter[0]));
         EXPECT_TRUE(t.Image().SceneMemory[SceneFour] == t.sceneFourBefore)
             << "the scene's stored settings are not the ones the device still holds";
         auto* button = t.Control<ColourButton>({Command3, SceneFour - 1});
         ASSERT_NE(button, nullptr);
         EXPECT_NE(button->Colour(), InactiveColour) << "the scene's button shows it cleared";
         auto* recall = t.Control({Command4, RecallButton});
         ASSERT_NE(recall, nullptr);
         EXPECT_TRUE(recall->isEnabled());
     }},
    {"Copy", "CIM2", false,
     [](ExchangeFaultTest& t) { ASSERT_TRUE(t.ShowScreen(ScreenInput)); },
     [](ExchangeFaultTest&, test::ModalAnswers& answers) { answers.Then(test::CopyMicOneToMicTwo()); },
     [](ExchangeFaultTest& t) { t.RunMenu("Copy"); }, {}},
    // Switched to ACTIVE while the device asks for its input faders' reset.
    {"FaderMode", "CIM3", false,
     [](ExchangeFaultTest& t) {
         ASSERT_TRUE(t.ShowScreen(ScreenInput));
         ParameterImage& image = t.Image();
         image.SystemStatus.FaderMode = FaderModeInactive;
         // No output fader above its level on the device: the switch brings no jump to warn of.
         for (OutputChannel& output : image.OutputBlock.Channel)
             output.Fader = LevelOff;
         t.Session().Replies.FaderResetPending = '1';
     },
     AnswerOk, // "... input faders ... reset ..."
     [](ExchangeFaultTest& t) { t.Click({Command14, FaderModeActive}); }, {}},
    {"UserDefinedSet", "CUDF", false,
     [](ExchangeFaultTest& t) { t.PrepareTheUserDefinedSet(); },
     [](ExchangeFaultTest& t, test::ModalAnswers& answers) {
         answers.Then(OpenTheSetFile(answers, t.saidBeforeTheEditorAgain)).Then(ChooseTheSetFile(t.dir.path()));
         answers.Then(QMessageBox::Ok); // the question before opening
     },
     [](ExchangeFaultTest& t) { t.Click({UserdefineButton, 0}); },
     [](ExchangeFaultTest& t, Fault) {
         const QStringList& said = t.saidBeforeTheEditorAgain;
         EXPECT_EQ(std::ranges::count_if(said, TellsOfTheFault), 1)
             << "told before the editor waits for the user again: " << said.join(u'|').toStdString();
     }},
    {"Upload", "CPIO", false,
     [](ExchangeFaultTest& t) { t.Disconnect(); },
     [](ExchangeFaultTest&, test::ModalAnswers& answers) {
         answers.Then(test::ConnectWith(UploadButton));
         answers.Then(QMessageBox::Ok); // the warning of a sudden sound
     },
     [](ExchangeFaultTest& t) { t.RunMenu("OnLine"); }, {}},
    {"Download", "RPIO", false,
     [](ExchangeFaultTest& t) { t.Disconnect(); },
     [](ExchangeFaultTest&, test::ModalAnswers& answers) { answers.Then(test::ConnectWith(DownloadButton)); },
     [](ExchangeFaultTest& t) { t.RunMenu("OnLine"); }, {}},
};

TEST_P(ExchangeFaultTest, TellsOnceAndShowsOnlyWhatTheDeviceDid)
{
    const auto& [exchange, fault] = GetParam();
    exchange.Prepare(*this);
    ASSERT_FALSE(HasFatalFailure());
    const QByteArray awaited(exchange.Awaited);
    ASSERT_TRUE(simulator.silence(awaited.left(4)));

    test::ModalAnswers answers;
    exchange.Asks(*this, answers);
    answers.Then(QMessageBox::Ok); // the one message of the fault
    {
        FaultAtCommand cut(Session().Link, simulator, fault, awaited, dir.filePath(QStringLiteral("ttyUSB9")));
        exchange.Act(*this);
        ASSERT_TRUE(cut.Met()) << "the exchange never awaited " << exchange.Awaited;
    }

    const QString seen = answers.Seen().join(u'|');
    EXPECT_EQ(answers.Pending(), 0U) << "seen: " << seen.toStdString();
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    EXPECT_EQ(std::ranges::count_if(answers.Seen(), TellsOfTheFault), 1) << seen.toStdString();
    const bool goesOn = fault == Fault::GivenUp && !exchange.GivenUpEndsLink;
    if (goesOn) {
        EXPECT_TRUE(answers.Seen().contains(QStringLiteral("KDM-Q410T did not answer 1 command of the transfer."
                                                           "\nThe parameters of KDM-Q410T and KDM-Q410T Manager may differ."
                                                           "\nPlease transfer all parameters again.")))
            << seen.toStdString();
    } else {
        EXPECT_TRUE(std::ranges::any_of(answers.Seen(), [](const QString& text) {
            return text.startsWith(QStringLiteral("Unable to connect to KDM-Q410T."));
        })) << seen.toStdString();
    }

    EXPECT_EQ(Session().OnLine(), goesOn);
    const auto* lamp = Control<Lamp>({Shape10, 0});
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->Colour(), goesOn ? OnColour : InactiveColour);
    // A transfer goes on past the command; a link that went down sends nothing more.
    EXPECT_EQ(!ReceivedAfter(awaited).isEmpty(), goesOn) << QByteArrayList(ReceivedAfter(awaited)).join(' ').toStdString();
    if (exchange.Shows)
        exchange.Shows(*this, fault);
}

INSTANTIATE_TEST_SUITE_P(EachExchange, ExchangeFaultTest,
                         ::testing::Combine(::testing::ValuesIn(Exchanges),
                                            ::testing::Values(Fault::GivenUp, Fault::PortGone, Fault::PortGoneAtEnd)),
                         CaseName);

} // namespace
} // namespace kdm
