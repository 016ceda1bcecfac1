#include "platform/ui/colour_button.h"
#include "scenes/remote_layout.h"
#include "scenes/ui/frm_remote.h"
#include "screens/ui/frm_block.h"
#include "support/program_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

namespace kdm {
namespace {

using enum ControlArray;

// The whole program against the device simulator, on its REMOTE screen.
class RemoteEndToEndTest : public test::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        if (HasFatalFailure())
            return;
        OpenRemote();
    }

    frmBlock* Block() const { return editor->MainWindow().findChild<frmBlock*>(); }
    frmRemote* Remote() const { return editor->MainWindow().findChild<frmRemote*>(); }
    void OpenRemote()
    {
        // The LINE 4A projector-input block leads to REMOTE.
        auto* block = Block()->findChild<ColourButton*>(ControlObjectName({Command9, 0}));
        ASSERT_NE(block, nullptr);
        QTest::mouseClick(block, Qt::LeftButton);
        ASSERT_TRUE(WaitFor([&] { return Remote() && !Block(); }, Patience));
    }
    // What the user does: the list drops down, an entry is chosen, the list closes.
    static void Choose(QComboBox* combo, const QString& text)
    {
        combo->setFocus(Qt::MouseFocusReason);
        combo->showPopup();
        const int entry = combo->findText(text);
        ASSERT_GE(entry, 0) << text.toStdString();
        combo->setCurrentIndex(entry);
        combo->hidePopup();
        emit combo->activated(entry);
    }
    QByteArray Held(const char* stem) { return simulator.block(QString::fromLatin1(stem), '-'); }
};

TEST_F(RemoteEndToEndTest, AFunctionWithItsParameterReachesTheDevice)
{
    QComboBox* port = Remote()->Combo(2);
    ASSERT_NE(port, nullptr);
    Choose(port, QStringLiteral("LVL+ "));
    QComboBox* parameters = Remote()->ParameterCombo(0);
    ASSERT_TRUE(parameters->isVisible());
    EXPECT_EQ(parameters->y(), port->y() + port->height());
    Choose(parameters, QStringLiteral("Mic2"));
    EXPECT_EQ(port->currentText(), QStringLiteral("LVL+ Mic2"));
    EXPECT_FALSE(parameters->isVisible());
    // The port takes the focus back (the pop-up's window may keep the
    // application's activation offscreen, so the window's own choice is read).
    EXPECT_EQ(Remote()->focusWidget(), port);
    EXPECT_TRUE(WaitFor([&] { return Held("PIO").mid(4, 2) == "21"; }, Patience)) << Held("PIO").toStdString();
}

TEST_F(RemoteEndToEndTest, AnOutputSwitchedOnReachesTheDeviceAndTheDevicesStateShows)
{
    auto* first = Remote()->findChild<ColourButton*>(ControlObjectName({Command4, 0}));
    auto* second = Remote()->findChild<ColourButton*>(ControlObjectName({Command4, 1}));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    QTest::mouseClick(first, Qt::LeftButton);
    EXPECT_EQ(first->Colour(), OnColour);
    EXPECT_TRUE(WaitFor([&] { return (Held("AST").at(38) & 0x01) != 0; }, Patience));

    QByteArray status = Held("AST");
    status[38] = static_cast<char>(status.at(38) | 0x02); // output 2 switched on at the unit
    ASSERT_TRUE(simulator.setBlock(QStringLiteral("AST"), '-', status));
    EXPECT_TRUE(WaitFor([&] { return second->Colour() == OnColour; }, Patience));
    EXPECT_TRUE(isTrue(editor->Session().Store.Image.RemoteSetup.OutPort[1].OnOff));
}

TEST_F(RemoteEndToEndTest, ATestButtonHeldSendsItsCodeOnceAndZeroOnRelease)
{
    Choose(Remote()->Combo(TestTargetCombo), QStringLiteral("LINE4B"));
    auto* play = Remote()->findChild<ColourButton*>(ControlObjectName({Command6, 4}));
    ASSERT_NE(play, nullptr);
    QTest::mousePress(play, Qt::LeftButton);
    EXPECT_TRUE(WaitFor([&] { return Held("RCS") == "31"; }, Patience)) << Held("RCS").toStdString();
    QTest::mouseRelease(play, Qt::LeftButton);
    EXPECT_TRUE(WaitFor([&] { return Held("RCS") == "30"; }, Patience)) << Held("RCS").toStdString();

    // Tab on a test button presses nothing.
    play->setFocus(Qt::TabFocusReason);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(play, &tab);
    EXPECT_EQ(editor->Session().Store.Image.RemoteSetup.Machine.TestButton, NoTestButton);

    // A key held down: X11 repeats it as release and press pairs.
    play->setFocus(Qt::TabFocusReason);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(play, &press);
    EXPECT_TRUE(WaitFor([&] { return Held("RCS") == "31"; }, Patience));
    QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QApplication::sendEvent(play, &repeatRelease);
    QKeyEvent repeatPress(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QApplication::sendEvent(play, &repeatPress);
    WaitFor([] { return false; }, 300);
    EXPECT_EQ(Held("RCS"), "31");
    EXPECT_EQ(editor->Session().Store.Image.RemoteSetup.Machine.TestButton, 4);

    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(play, &release);
    EXPECT_TRUE(WaitFor([&] { return Held("RCS") == "30"; }, Patience));
}

TEST_F(RemoteEndToEndTest, OpeningTheScreenAgainRebuildsItsRunTimeLists)
{
    QTest::mouseClick(Remote()->TabWidget(0), Qt::LeftButton); // back to BLOCK
    ASSERT_TRUE(WaitFor([&] { return Block() && !Remote(); }, Patience));
    OpenRemote();
    frmRemote* remote = Remote();
    for (int index : RemoteComboIndexes()) {
        QComboBox* combo = remote->Combo(index);
        ASSERT_NE(combo, nullptr) << index;
        EXPECT_TRUE(combo->isVisible()) << index;
        EXPECT_GT(combo->count(), 0) << index;
        EXPECT_EQ(combo->x(), RemoteComboPlace(index).Left) << index;
        EXPECT_EQ(combo->y(), RemoteComboPlace(index).Top) << index;
    }
    EXPECT_EQ(remote->Combo(11)->count(), 10);
    EXPECT_EQ(remote->Combo(29)->count(), 6);
    // The refresh's pause ends on a live screen only: leaving at once is safe.
    QTest::mouseClick(remote->TabWidget(0), Qt::LeftButton);
    WaitFor([] { return false; }, 300);
    EXPECT_NE(Block(), nullptr);
}

// One of the SIGNAL DEFINE entries of LINE 4D..4F, which a CONTROL S
// projector feeds with one signal.
struct CoupledEntry {
    const char* Name;
    int Signal; // 3..5: LINE 4D..4F
};

void PrintTo(const CoupledEntry& entry, std::ostream* os) { *os << entry.Name; }

class RemoteCoupledSignalTest : public RemoteEndToEndTest, public ::testing::WithParamInterface<CoupledEntry> {};

TEST_P(RemoteCoupledSignalTest, ASignalChosenOnAControlSProjectorReachesLineFourDToFOnScreenAndDevice)
{
    constexpr int LineFourD = 3;
    // Where the device's set-up block holds the signals of LINE 4D..4F, COMPONENT as '3'.
    constexpr int DeviceSignalsDtoF = 19;
    Choose(Remote()->Combo(ProjectorCombo), QStringLiteral("RJP-N08"));
    auto* interfaceType = Remote()->findChild<QLabel*>(ControlObjectName({Label1, 0}));
    ASSERT_NE(interfaceType, nullptr);
    ASSERT_EQ(interfaceType->text().toStdString(), "CONTROL S");
    // The three start alike, so that the choice below changes each of them.
    for (int j = LineFourD; j < SignalCount; ++j)
        ASSERT_EQ(Remote()->Combo(SignalComboBase + j)->currentText().toStdString(), "RGB") << j;

    Choose(Remote()->Combo(SignalComboBase + GetParam().Signal), QStringLiteral("COMPONENT"));
    for (int j = LineFourD; j < SignalCount; ++j) {
        EXPECT_EQ(Remote()->Combo(SignalComboBase + j)->currentText().toStdString(), "COMPONENT") << j;
        EXPECT_EQ(editor->Session().Store.Image.RemoteSetup.Projector.InputSelect[static_cast<std::size_t>(j)], 1) << j;
    }
    EXPECT_TRUE(WaitFor([&] { return Held("SIO").mid(DeviceSignalsDtoF, 3) == "333"; }, Patience))
        << Held("SIO").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Chosen, RemoteCoupledSignalTest,
                         ::testing::Values(CoupledEntry{"LineFourD", 3}, CoupledEntry{"LineFourE", 4},
                                           CoupledEntry{"LineFourF", 5}),
                         [](const ::testing::TestParamInfo<CoupledEntry>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
