// What the user gives while the program waits for the device acts on what it
// was given on, or on nothing. An edit's command is refused once, the
// refusal late, so that the link stays busy with it while the user goes on:
// a tab click then waits for the link before its screen comes up, and the
// clicks and keys given on the screen before must not be carried out on the
// screen that came to their place; a held click that opens a list or a menu
// leaves nothing picked in it by the held click after it; and what is given
// on a view that still stands (a switch, a box, keys, the close box) is all
// carried out, in its order, once the wait is over.
// The input goes to the window at a position, as a display server gives it,
// so that Qt finds its target when it delivers it.

#include "controls/ui/ctl_slider.h"
#include "navigation/screen_table.h"
#include "navigation/ui/screen_frame.h"
#include "platform/event_wait.h"
#include "program/editor_application.h"
#include "scenes/remote_screen.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"
#include "support/queued_input.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>

#include <functional>

namespace kdm {
namespace {

using enum ControlArray;

class InputDuringWaitTest : public test::ProgramFixture {
protected:
    // The command beginning so (by default the mute command) refused once,
    // its refusal late: the link stays busy with it while the user goes on.
    explicit InputDuringWaitTest(const char* refused = "CMUT")
        : ProgramFixture(true, {QStringLiteral("--refuse"), QStringLiteral("1"), QStringLiteral("--refuse-on"),
                                QLatin1String(refused), QStringLiteral("--refusal-delay"), QStringLiteral("1500")})
    {
    }

    template <typename Widget = QAbstractButton>
    Widget* Control(ControlRef control) const
    {
        return Frame().findChild<Widget*>(ControlObjectName(control));
    }
    QWidget* TabTo(Integer screen) const { return Frame().TabWidget(OwnTab(screen).value_or(-1)); }

    // Once the screen has come up and the device has taken the mute, and
    // anything the held input carried out would have reached the device.
    void LetTheWaitEnd(Integer screen)
    {
        ASSERT_TRUE(WaitFor([&] { return Frame().Id() == screen && Frame().isVisible(); }, Patience));
        ASSERT_TRUE(WaitFor([] { return !test::InputQueued(); }, Patience));
        LetTheLinkCatchUp();
    }

    // Once the held input has been carried out or dropped, and what it
    // carried out would have reached the device.
    void LetTheHeldInputAct()
    {
        ASSERT_TRUE(WaitFor([] { return !test::InputQueued(); }, Patience));
        ASSERT_TRUE(WaitFor([&] { return !editor->HeldInputPending(); }, Patience));
        LetTheLinkCatchUp();
    }

    // The writes the device received since from, by their four-letter codes.
    QList<QByteArray> WriteCodesSince(qsizetype from) const
    {
        QList<QByteArray> codes;
        for (const QByteArray& frame : WritesReceivedSince(from))
            codes << frame.left(4);
        return codes;
    }
};

// MIC 5's sensitivity step button on INPUT stands where ROUTING has the
// cross-point of OUT 2 and MIC 6.
TEST_F(InputDuringWaitTest, AClickGivenOnInputDuringTheWaitPressesNothingOnTheScreenThatCame)
{
    ASSERT_TRUE(ShowScreen(ScreenInput));
    QAbstractButton* micOne = Control({Command8, MIC1});
    QAbstractButton* micFiveStep = Control({Command3, MIC5});
    QWidget* routingTab = TabTo(ScreenRouting);
    ASSERT_TRUE(micOne && micFiveStep && routingTab);
    QWidget* window = micFiveStep->window();
    const QPoint spot = micFiveStep->mapTo(window, micFiveStep->rect().center());
    const Integer sensitivity = Image().InputBlock.Channel[MIC5].Sensitivity;
    const RoutingMatrixRows routing = Image().RoutingMatrix;
    const qsizetype from = ReceivedFrames().size();

    test::QueueClick(*micOne);
    test::QueueClick(*routingTab);
    test::QueueClick(*micFiveStep);
    ASSERT_NO_FATAL_FAILURE(LetTheWaitEnd(ScreenRouting));
    ASSERT_TRUE(qobject_cast<QAbstractButton*>(window->childAt(spot))) << "no ROUTING control stands at that spot";

    EXPECT_EQ(WriteCodesSince(from), (QList<QByteArray>{"CMUT", "CMUT"})) << "the refused mute, then the mute taken";
    EXPECT_TRUE(isTrue(Image().InputBlock.Channel[MIC1].Switch[SwMuting]));
    EXPECT_EQ(Image().InputBlock.Channel[MIC5].Sensitivity, sensitivity);
    EXPECT_TRUE(Image().RoutingMatrix == routing) << "the click pressed the cross-point that came to its place";
    EXPECT_TRUE(BlocksDifferingFromTheDevice().isEmpty()) << BlocksDifferingFromTheDevice().join(u'\n').toStdString();
}

// Keys typed into MIC 3's gain limit meanwhile: the box is gone once BLOCK
// stands, and no box of BLOCK takes them.
TEST_F(InputDuringWaitTest, KeysTypedOnInputDuringTheWaitGoIntoNoBoxOfTheScreenThatCame)
{
    ASSERT_TRUE(ShowScreen(ScreenInput));
    QAbstractButton* micOne = Control({Command8, MIC1});
    auto* gainLimit = Control<QLineEdit>({Text3, MIC3});
    QWidget* block = TabTo(ScreenBlock);
    ASSERT_TRUE(micOne && gainLimit && block);
    const qsizetype from = ReceivedFrames().size();

    test::QueueClick(*micOne);
    test::QueueClick(*gainLimit);
    test::QueueClick(*block);
    for (const char key : {'1', '2'})
        test::QueueKeyClick(*gainLimit, static_cast<Qt::Key>(key), QString(QChar::fromLatin1(key)));
    test::QueueKeyClick(*gainLimit, Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(LetTheWaitEnd(ScreenBlock));

    EXPECT_EQ(WriteCodesSince(from), (QList<QByteArray>{"CMUT", "CMUT"})) << "the refused mute, then the mute taken";
    for (const QLineEdit* box : Frame().findChildren<QLineEdit*>())
        EXPECT_FALSE(box->text().contains(QStringLiteral("12"))) << box->objectName().toStdString();
    EXPECT_TRUE(BlocksDifferingFromTheDevice().isEmpty()) << BlocksDifferingFromTheDevice().join(u'\n').toStdString();
}

// A click as the held input list gives it: the widget, and where on it.
struct Spot {
    QWidget* On = nullptr;
    QPoint At;
};

Spot CentreOf(QWidget* widget)
{
    return {widget, widget ? widget->rect().center() : QPoint()};
}

// A spot just below a widget: where a list it drops down, or a menu it
// opens, stands once it is open.
Spot JustBelow(QWidget* widget)
{
    return {widget, widget ? QPoint(widget->width() / 2, widget->height() + 12) : QPoint()};
}

// The menu bar's File menu.
QMenu* FileMenu(QMenuBar& bar)
{
    for (QAction* action : bar.actions())
        if (action->menu() && action->text().remove(u'&') == QLatin1String("File"))
            return action->menu();
    return nullptr;
}

// On a screen, an edit's command goes late, and a second edit waits for the
// link; meanwhile the user clicks a control that opens a list or a menu, then
// a spot where that list or menu will stand. The first click opens it once
// the wait is over; the second was given on what stood there before, and
// picks nothing: no command goes but the edits'.
struct HeldClicksCase {
    const char* Name;
    Integer Screen;
    const char* Refused;             // the edits' command
    std::array<ControlRef, 2> Edits; // the buttons that make them
    // The held clicks, on the screen shown in the main window.
    std::function<std::vector<Spot>(ScreenFrame&, QMainWindow&)> Clicks;
    // What the first held click opened, which stands once the input is over.
    std::function<bool(ScreenFrame&, QMainWindow&)> Opened;
    // What a click on what it opened would have changed.
    std::function<std::string(const ParameterImage&, ScreenFrame&)> Kept;
};

void PrintTo(const HeldClicksCase& row, std::ostream* os) { *os << row.Name; }

template <typename Widget = QWidget>
Widget* ControlOn(ScreenFrame& frame, ControlRef control)
{
    return frame.findChild<Widget*>(ControlObjectName(control));
}

bool PopupOf(QComboBox* list)
{
    return list && list->view()->isVisible();
}

// A cross-point of ROUTING in the middle of the matrix, where the user
// expected INPUT to stand.
constexpr int MiddleCell = 5 * RoutingColumnCount + 5;

// Whether the cross-point of that cell is on.
std::string CrossPointOf(const ParameterImage& image, const QAbstractButton* cell)
{
    if (!cell)
        return {};
    const int index = cell->objectName().section(u'_', 1).toInt();
    return isTrue(image.RoutingMatrix[index / RoutingColumnCount].On[index % RoutingColumnCount]) ? "on" : "off";
}

const HeldClicksCase HeldClicksCases[] = {
    {"LineThreeMachineTypeThenBelowIt", ScreenRemote, "CPO", {{{Command4, 0}, {Command4, 1}}},
     [](ScreenFrame& frame, QMainWindow&) {
         auto* type = ControlOn<QComboBox>(frame, {Combo1, MachineTypeComboBase});
         return std::vector<Spot>{CentreOf(type), JustBelow(type)};
     },
     [](ScreenFrame& frame, QMainWindow&) {
         return PopupOf(ControlOn<QComboBox>(frame, {Combo1, MachineTypeComboBase}));
     },
     [](const ParameterImage& image, ScreenFrame&) { return std::to_string(image.RemoteSetup.Machine.Port[0].Type); }},
    {"FileCaptionThenBelowIt", ScreenInput, "CMUT", {{{Command8, MIC1}, {Command8, MIC4}}},
     [](ScreenFrame&, QMainWindow& window) {
         QMenuBar* bar = window.menuBar();
         QMenu* file = FileMenu(*bar);
         if (!file)
             return std::vector<Spot>{};
         const QRect caption = bar->actionGeometry(file->menuAction());
         const QPoint firstCommand = caption.bottomLeft() + file->actionGeometry(file->actions().value(0)).center();
         return std::vector<Spot>{{bar, caption.center()}, {bar, firstCommand}};
     },
     [](ScreenFrame&, QMainWindow& window) {
         QMenu* file = FileMenu(*window.menuBar());
         return file && file->isVisible();
     },
     // A command of the menu run would have asked, or changed the file's name.
     [](const ParameterImage& image, ScreenFrame&) { return image.SystemStatus.CurrentFileName.toStdString(); }},
    {"MicTwoCompThenItsMutingBelow", ScreenInput, "CMUT", {{{Command8, MIC1}, {Command8, MIC4}}},
     [](ScreenFrame& frame, QMainWindow&) {
         return std::vector<Spot>{CentreOf(ControlOn(frame, {Combo1, MIC2})),
                                  CentreOf(ControlOn(frame, {Command8, MIC2}))};
     },
     [](ScreenFrame& frame, QMainWindow&) { return PopupOf(ControlOn<QComboBox>(frame, {Combo1, MIC2})); },
     [](const ParameterImage& image, ScreenFrame&) {
         const InputChannel& mic = image.InputBlock.Channel[MIC2];
         return std::to_string(mic.Comp) + ' ' + std::to_string(mic.Switch[SwMuting]);
     }},
    {"InputTabThenItsListThenACrossPoint", ScreenRouting, "CRL", {{{Command3, 0}, {Command3, 17}}},
     [](ScreenFrame& frame, QMainWindow&) {
         const QRect area = frame.ListWidget(InputList)->geometry();
         // OVERVIEW, the list's first entry.
         const Spot overview{&frame, area.topLeft() + QPoint(area.width() / 2, area.height() / 4)};
         return std::vector<Spot>{CentreOf(frame.TabWidget(InputTab)), overview,
                                  CentreOf(ControlOn(frame, {Command3, MiddleCell}))};
     },
     [](ScreenFrame& frame, QMainWindow&) { return frame.ListVisible(InputList); },
     [](const ParameterImage& image, ScreenFrame& frame) {
         return CrossPointOf(image, ControlOn<QAbstractButton>(frame, {Command3, MiddleCell}));
     }},
};

class HeldClicksTest : public InputDuringWaitTest, public ::testing::WithParamInterface<HeldClicksCase> {
protected:
    HeldClicksTest() : InputDuringWaitTest(GetParam().Refused) {}

    void TearDown() override
    {
        // What the held click opened closes before the program ends.
        while (QWidget* popup = QApplication::activePopupWidget())
            if (!popup->close())
                break;
        InputDuringWaitTest::TearDown();
    }
};

TEST_P(HeldClicksTest, AClickOnWhatAHeldClickOpenedIsDropped)
{
    const HeldClicksCase& row = GetParam();
    ASSERT_TRUE(ShowScreen(row.Screen));
    std::vector<QAbstractButton*> edits;
    for (const ControlRef& edit : row.Edits)
        edits.push_back(Control(edit));
    ASSERT_TRUE(edits[0] && edits[1]);
    const std::vector<Spot> clicks = row.Clicks(Frame(), editor->MainWindow());
    ASSERT_FALSE(clicks.empty());
    for (const Spot& click : clicks)
        ASSERT_NE(click.On, nullptr);
    const qsizetype from = ReceivedFrames().size();
    const int beeps = beeper.Beeps;
    const std::string kept = row.Kept(Image(), Frame());

    for (QAbstractButton* edit : edits)
        test::QueueClick(*edit);
    for (const Spot& click : clicks)
        test::QueueClickAt(*click.On, click.At);
    ASSERT_NO_FATAL_FAILURE(LetTheHeldInputAct());

    EXPECT_TRUE(row.Opened(Frame(), editor->MainWindow())) << "the first held click was not carried out";
    EXPECT_EQ(Frame().Id(), row.Screen);
    const QByteArray code = QByteArray(row.Refused).left(3);
    for (const QByteArray& sent : WriteCodesSince(from))
        EXPECT_TRUE(sent.startsWith(code)) << "a click picked something: " << sent.toStdString();
    EXPECT_EQ(beeper.Beeps - beeps, 1) << "the dropped clicks are told once";
    EXPECT_EQ(row.Kept(Image(), Frame()), kept);
    EXPECT_TRUE(BlocksDifferingFromTheDevice().isEmpty()) << BlocksDifferingFromTheDevice().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(WhileAnEditWaits, HeldClicksTest, ::testing::ValuesIn(HeldClicksCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// MIC 1's mute goes late; MIC 2's waits for the link, and meanwhile MIC 3's
// gain limit is clicked into and "-7" typed, then the close box: the mute
// and the digits land before the question whether to save.
TEST_F(InputDuringWaitTest, TheCloseBoxComesAfterTheInputGivenBeforeIt)
{
    ASSERT_TRUE(ShowScreen(ScreenInput));
    QAbstractButton* micOne = Control({Command8, MIC1});
    QAbstractButton* micTwo = Control({Command8, MIC2});
    auto* gainLimit = Control<QLineEdit>({Text3, MIC3});
    ASSERT_TRUE(micOne && micTwo && gainLimit);

    test::ModalAnswers answers;
    bool mutedWhenAsked = false;
    QString limitWhenAsked;
    answers.Then([&](QWidget& box) {
        mutedWhenAsked = isTrue(Image().InputBlock.Channel[MIC2].Switch[SwMuting]);
        limitWhenAsked = gainLimit->text();
        auto* question = qobject_cast<QMessageBox*>(&box);
        ASSERT_NE(question, nullptr);
        question->button(QMessageBox::Cancel)->click();
    });
    test::QueueClick(*micOne);
    test::QueueClick(*micTwo);
    test::QueueClick(*gainLimit);
    test::QueueKeyClick(*gainLimit, Qt::Key_Minus, QStringLiteral("-"));
    test::QueueKeyClick(*gainLimit, Qt::Key_7, QStringLiteral("7"));
    test::QueueCloseRequest(editor->MainWindow());
    ASSERT_TRUE(WaitFor([&] { return answers.Pending() == 0; }, Patience)) << "the save question never came";

    ASSERT_EQ(answers.Seen().size(), 1) << answers.Seen().join(u'|').toStdString();
    EXPECT_TRUE(answers.Seen()[0].startsWith(QStringLiteral("Some Paramaters have been changed.")));
    EXPECT_TRUE(mutedWhenAsked) << "MIC 2's mute came after the question";
    EXPECT_TRUE(limitWhenAsked.startsWith(QStringLiteral("-7"))) << limitWhenAsked.toStdString();
    EXPECT_TRUE(editor->MainWindow().isVisible());
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
}

// Counts the releases of the mouse button a widget has.
class ReleasesSeen final : public QObject {
public:
    explicit ReleasesSeen(QWidget& widget) { widget.installEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        Count += event->type() == QEvent::MouseButtonRelease;
        return false;
    }
};

// On INPUT, MIC 1's mute goes late and MIC 4's waits for the link;
// meanwhile the INPUT tab is clicked, and a spot pressed where its screen list
// comes, which is dropped, its release given only after. Then MIC 3's fader
// is dragged while its level goes late, and let go during that wait: the
// fader stops where it was let go, and stays there when the pointer moves on.
TEST_F(InputDuringWaitTest, AFaderLetGoWhileItsLevelWaitsStopsAfterADroppedPress)
{
    ASSERT_TRUE(ShowScreen(ScreenInput));
    QAbstractButton* micOne = Control({Command8, MIC1});
    QAbstractButton* micFour = Control({Command8, MIC4});
    QWidget* tab = TabTo(ScreenInput);
    ASSERT_TRUE(micOne && micFour && tab);
    QWidget& screen = Frame();
    const QRect list = Frame().ListWidget(InputList)->geometry();
    const QPoint underTheList = list.topLeft() + QPoint(list.width() / 2, list.height() / 4);

    test::QueueClick(*micOne);
    test::QueueClick(*micFour);
    test::QueueClick(*tab);
    test::QueuePress(screen, underTheList);
    ASSERT_NO_FATAL_FAILURE(LetTheHeldInputAct());
    ASSERT_TRUE(Frame().ListVisible(InputList));
    test::QueueRelease(screen, underTheList);
    ASSERT_TRUE(WaitFor([] { return !test::InputQueued(); }, Patience));
    Frame().HideList(InputList);

    // The fader's level is refused once, late, while the fader is held down.
    auto* fader = Control<ctl_slider>({ctl_slider1, MIC3});
    ASSERT_NE(fader, nullptr);
    LinkController& link = Session().Link;
    link.StopStatusPoll();
    ASSERT_TRUE(link.WaitForFreeLink());
    ASSERT_TRUE(simulator.refuse(1));
    const ReleasesSeen releases(*fader);
    const QPoint grip = fader->rect().center();
    const QPoint letGo = grip + QPoint(0, fader->height() / 4);
    test::QueuePress(*fader, grip);
    test::QueueDragTo(*fader, letGo);
    // Held down, the fader applies its level again and again; once its first
    // is on the wire, the next waits for the link.
    const test::InputWhen release([&] { return link.State().Reply().Active && InsideWait(); },
                                  [&] { test::QueueRelease(*fader, letGo); });
    ASSERT_TRUE(WaitFor([&] { return release.Made(); }, Patience));
    ASSERT_NO_FATAL_FAILURE(LetTheHeldInputAct());
    const Single released = fader->Value();
    // The pointer moves on to the top of the fader, no button down.
    test::QueueMoveTo(*fader, QPoint(grip.x(), 2));
    ASSERT_NO_FATAL_FAILURE(LetTheHeldInputAct());

    EXPECT_EQ(releases.Count, 1) << "the fader never had its release: its drag stays on";
    EXPECT_EQ(fader->Value(), released) << "the fader went on after it was let go";
    EXPECT_EQ(Image().InputBlock.Channel[MIC3].Fader, released);
    EXPECT_TRUE(BlocksDifferingFromTheDevice().isEmpty()) << BlocksDifferingFromTheDevice().join(u'\n').toStdString();
}

// BLOCK's first four names typed with Tab between, as a user types them:
// the first Tab sends MIC 1's name, which goes late, and the second waits
// for the link while the last two names are typed. Every name lands in its
// box, the keys after a held Tab in the box it moves to, and reaches the
// device.
class NamesDuringWaitTest : public InputDuringWaitTest {
protected:
    NamesDuringWaitTest() : InputDuringWaitTest("CIM") {}
};

TEST_F(NamesDuringWaitTest, NamesTypedWithTabBetweenWhileTheLinkIsLateAllGo)
{
    const QStringList names{QStringLiteral("AAA1"), QStringLiteral("BBB2"), QStringLiteral("CCC3"),
                            QStringLiteral("DDD4")};
    std::vector<QLineEdit*> boxes;
    for (int box = 0; box < names.size(); ++box)
        boxes.push_back(Control<QLineEdit>({Text1, box}));
    ASSERT_TRUE(std::ranges::all_of(boxes, [](const QLineEdit* box) { return box != nullptr; }));
    const auto entered = [](const QLineEdit* box) { return box->hasFocus() && box->selectedText() == box->text(); };
    const auto type = [&](qsizetype name) {
        for (const QChar c : names[name])
            test::QueueKeyClick(*boxes[0], static_cast<Qt::Key>(c.unicode()), QString(c));
        test::QueueKeyClick(*boxes[0], name + 1 < names.size() ? Qt::Key_Tab : Qt::Key_Return);
    };
    boxes[0]->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(WaitFor([&] { return entered(boxes[0]); }, Patience));

    type(0);
    const test::InputWhen second([&] { return entered(boxes[1]); }, [&] { type(1); });
    const test::InputWhen rest([&] { return second.Made() && InsideWait(); }, [&] {
        type(2);
        type(3);
    });
    ASSERT_TRUE(WaitFor([&] { return rest.Made(); }, Patience));
    ASSERT_NO_FATAL_FAILURE(LetTheHeldInputAct());

    for (int box = 0; box < names.size(); ++box) {
        EXPECT_EQ(boxes[box]->text(), names[box]) << "box " << box;
        EXPECT_TRUE(QByteArray(reinterpret_cast<const char*>(Image().InputBlock.Channel[box].Name.data()), 8)
                        .startsWith(names[box].toLatin1()))
            << "MIC " << box + 1;
    }
    EXPECT_EQ(beeper.Beeps, 0);
    EXPECT_TRUE(BlocksDifferingFromTheDevice().isEmpty()) << BlocksDifferingFromTheDevice().join(u'\n').toStdString();
}

} // namespace
} // namespace kdm
