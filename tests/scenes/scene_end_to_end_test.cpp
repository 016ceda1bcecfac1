/*
 * Drives the whole program with simulated clicks and keys, then checks three places against each
 * other: the frames the device simulator received, the working image, and the windows shown. Open
 * goes to a screen through its tab, and Find picks a control there by array and index. Scene
 * buttons, SceneEmpty and SceneTable count from 0, so index 4 is scene 5, while SceneMemory is
 * indexed by the scene number itself. Tests that change which scenes are empty do so before the
 * screen opens, or call FormatDisplay afterwards, so that the window draws the new state.
 */
#include "platform/ui/colour_button.h"
#include "program/editor_application.h"
#include "scenes/ui/frm_scene.h"
#include "screens/ui/frm_block.h"
#include "screens/ui/frm_group.h"
#include "support/program_fixture.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace kdm {
namespace {

using enum ControlArray;

// Positions in the tab bar, counted from 0 and passed to ScreenFrame::TabWidget.
constexpr int GroupFaderTab = 2;
constexpr int SceneTab = 6;

// The whole program against the device simulator, on its SCENE and GROUP
// FADER screens; every question is answered OK.
class SceneEndToEndTest : public test::ProgramFixture {
protected:
    SceneEndToEndTest() : ProgramFixture(true) {}

    // Clicks the tab on whichever screen is shown and waits, at most Patience, for the wanted one
    // to replace it. The result is null when no frame is shown or the screen does not come in
    // time, so callers assert on it before use.
    template <typename Screen>
    Screen* Open(int tab)
    {
        auto* frame = Shown<ScreenFrame>();
        if (!frame)
            return nullptr;
        QTest::mouseClick(frame->TabWidget(tab), Qt::LeftButton);
        WaitFor([&] { return Shown<Screen>() != nullptr; }, Patience);
        return Shown<Screen>();
    }
    template <typename Widget>
    static Widget* Find(QWidget* screen, ControlRef control)
    {
        return screen->findChild<Widget*>(ControlObjectName(control));
    }
    // The live working image of the running session. A write through this reference marks nothing
    // for sending; a test that needs that calls CommitEdit itself.
    ParameterImage& Image() { return editor->Session().Store.Image; }
    // Makes every status reply report scene as the one recalled on the device.
    bool RecallOnTheDevice(int scene)
    {
        // The recalled scene is one character, '0' plus the number: scene 5 is '5', scene 20 would
        // be 'D' (48 + 20 = 68).
        constexpr int SceneByte = 71;
        QByteArray status = simulator.block(QStringLiteral("AST"), '-');
        // A block that ends before the scene byte cannot be patched, and the caller's assertion
        // then stops the test.
        if (status.size() <= SceneByte)
            return false;
        status[SceneByte] = static_cast<char>('0' + scene);
        // The wait starts only if the simulator took the block. It ends when the program itself
        // has read the scene from a status reply, so later steps start from a settled
        // LastRecalledScene.
        return simulator.setBlock(QStringLiteral("AST"), '-', status)
            && WaitFor([&] { return editor->Session().Flags.LastRecalledScene == scene; }, Patience);
    }

    test::OkToEveryBox answerOk;
};

// Stores scene 5 with the fader at -10, moves the fader to -30, and expects RECALL to bring -10
// back. The frames are then checked for the same sequence on the link.
TEST_F(SceneEndToEndTest, StoreThenRecallBringsTheStoredFaderBack)
{
    frmScene* scene = Open<frmScene>(SceneTab);
    ASSERT_NE(scene, nullptr);
    Image().InputBlock.Channel[MIC1].Fader = -10.0F;
    // Selects scene 5, which also makes its stored filter the working one; the filter click below
    // therefore has to come after it.
    QTest::mouseClick(Find<ColourButton>(scene, {Command3, 4}), Qt::LeftButton);
    ASSERT_EQ(Image().SceneHeader.CurrentScene, 5);
    QTest::mouseClick(Find<ColourButton>(scene, {Command6, 0}), Qt::LeftButton); // ALL FUNCTIONS
    ASSERT_TRUE(isTrue(editor->Session().Flags.RecallFilterState[3]));

    // During the wait the scene buttons, the operations and the tab bar take no input.
    bool heldDuringWait = false;
    // Replaces the screen's wait with one that looks at the controls in the middle of an
    // operation. The hook runs for STORE and again for RECALL, and each run overwrites
    // heldDuringWait.
    scene->WaitForDevice = [&] {
        heldDuringWait = !Find<ColourButton>(scene, {Command3, 0})->isEnabled()
                         && !Find<ColourButton>(scene, {Command4, RecallButton})->isEnabled()
                         && !scene->TabWidget(0)->isEnabled();
        // Gives the link the length of the full wait in one call, tick length times number of
        // ticks.
        editor->Session().Link.RunOneShot(SceneWaitTickMs * SceneWaitTicks);
    };
    QTest::mouseClick(Find<ColourButton>(scene, {Command4, StoreButton}), Qt::LeftButton);
    EXPECT_TRUE(heldDuringWait);
    // The hold must be released once the operation ends, or the user could not leave the screen.
    EXPECT_TRUE(scene->TabWidget(0)->isEnabled());
    EXPECT_FALSE(isTrue(Image().SceneEmpty[4]));
    EXPECT_EQ(Image().SceneMemory[5].InputBlock.Channel[MIC1].Fader, -10.0F);

    // The direct write is followed by CommitEdit, as for a user's edit, so the input strip is
    // marked as changed before the recall.
    Image().InputBlock.Channel[MIC1].Fader = -30.0F;
    editor->Session().CommitEdit(DirtyInputStrip);
    QTest::mouseClick(Find<ColourButton>(scene, {Command4, RecallButton}), Qt::LeftButton);
    EXPECT_EQ(Image().InputBlock.Channel[MIC1].Fader, -10.0F);
    EXPECT_EQ(editor->Session().Flags.LastRecalledScene, 5);
    EXPECT_EQ(Find<ColourButton>(scene, {Command3, 4})->Colour(), OnColour);

    const QList<QByteArray> frames = ReceivedFrames();
    // Each search starts at the previous hit, which proves the order: store command, then the
    // write into the scene memory, then the recall. The same frame sent earlier would not count.
    const qsizetype store = IndexOf(frames, "CSTR5");
    ASSERT_GE(store, 0);
    const qsizetype write = IndexOf(frames, "CIM", store);
    EXPECT_GT(write, store);
    EXPECT_EQ(frames.value(write).mid(4, 1), QByteArray("5")); // into scene memory 5
    EXPECT_GT(IndexOf(frames, "CRCL5", write), write);

}

// The window as the user sees it: empty scenes grey, stored ones button
// face, the last recalled one green; the selected scene's filter toggles
// green where set and grey where clear; a ring of the selected-mode colour
// round the selected scene only. Scene 5 is recalled on the device first, so
// that every status reply agrees with it.
TEST_F(SceneEndToEndTest, TheWindowColoursScenesByContentAndTheFilterBySetting)
{
    ASSERT_TRUE(RecallOnTheDevice(5));
    ASSERT_EQ(Image().SceneHeader.CurrentScene, 5);

    // Empties the whole list first, so that only scenes 3 and 5 are stored, whatever the image
    // held before.
    for (Boolean& empty : Image().SceneEmpty)
        empty = True;
    Image().SceneEmpty[2] = False;
    Image().SceneEmpty[4] = False;
    auto& filter = Image().SceneHeader.SceneTable[4].RecallFilter;
    // Clears the filter of scene 5 before setting two groups, so toggles 2 and 5 are the only ones
    // that may show green.
    filter = {};
    filter[2] = True;
    filter[5] = True;

    // Opened only now, so that the first drawing already uses the scenes and filter set above.
    frmScene* scene = Open<frmScene>(SceneTab);
    ASSERT_NE(scene, nullptr);
    const auto colour = [&](ControlRef control) { return Find<ColourButton>(scene, control)->Colour(); };
    EXPECT_EQ(colour({Command3, 0}), InactiveColour);   // empty
    EXPECT_EQ(colour({Command3, 19}), InactiveColour);  // empty
    EXPECT_EQ(colour({Command3, 2}), ButtonFaceColour); // stored
    EXPECT_EQ(colour({Command3, 4}), OnColour);         // recalled last
    for (int k = 0; k < RecallFilterCount; ++k)
        EXPECT_EQ(colour({Command6, k}), k == 2 || k == 5 ? OnColour : InactiveColour) << k;

    // The ring lies outside the button, so it is read from a picture of the window: the pixel just
    // left of the button's edge, at half its height.
    const QImage picture = scene->grab().toImage();
    const auto ring = [&](int button) {
        const QRect at = Find<ColourButton>(scene, {Command3, button})->geometry();
        return picture.pixelColor(at.left() - 1, at.center().y());
    };
    EXPECT_EQ(ring(4), QColor(255, 223, 84));
    EXPECT_NE(ring(2), QColor(255, 223, 84));
}

// The factory preset replaces the scene memories, from the factory file off
// line or from the reset device on line: no scene stays marked as the one
// recalled last.
class FactoryPresetSceneTest : public SceneEndToEndTest, public ::testing::WithParamInterface<bool> {};

// Scene 5 is green at first in both cases; the off-line case then leaves the link before the
// preset runs.
TEST_P(FactoryPresetSceneTest, NoSceneStaysGreen)
{
    ASSERT_TRUE(RecallOnTheDevice(5));
    frmScene* scene = Open<frmScene>(SceneTab);
    ASSERT_NE(scene, nullptr);
    // Looks the button up on each call, so the colour is the one at that moment and not the one
    // before the preset.
    const auto recalledColour = [&] { return Find<ColourButton>(scene, {Command3, 4})->Colour(); };
    ASSERT_EQ(recalledColour(), OnColour);
    const bool onLine = GetParam();
    if (!onLine) {
        RunMenu("OffLine");
        ASSERT_FALSE(editor->Session().OnLine());
    }

    RunMenu("FactoryPreset");
    ASSERT_EQ(editor->Session().OnLine(), onLine);
    // The preset must leave the same window open; the colour read below goes through this pointer.
    ASSERT_EQ(Shown<frmScene>(), scene);
    EXPECT_EQ(editor->Session().Flags.LastRecalledScene, 0);
    EXPECT_NE(recalledColour(), OnColour);
}

// The flag picks the way: false goes off line first, true stays on line.
INSTANTIATE_TEST_SUITE_P(BothWays, FactoryPresetSceneTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "OnLine" : "OffLine");
                         });

TEST_F(SceneEndToEndTest, RecallWithAnEmptyFilterSendsTheRecallAndCopiesNothing)
{
    frmScene* scene = Open<frmScene>(SceneTab);
    ASSERT_NE(scene, nullptr);
    Image().SceneEmpty[1] = False;
    // The memory of scene 2 holds -40 and the working fader -5, so a copy made despite the empty
    // filter would show.
    Image().SceneMemory[2].InputBlock.Channel[MIC2].Fader = -40.0F;
    Image().InputBlock.Channel[MIC2].Fader = -5.0F;
    // Scene 2 became stored behind the window's back; the redraw lets the window take that in
    // before its buttons are clicked.
    scene->FormatDisplay();
    QTest::mouseClick(Find<ColourButton>(scene, {Command3, 1}), Qt::LeftButton);
    QTest::mouseClick(Find<ColourButton>(scene, {Command4, RecallButton}), Qt::LeftButton);
    // Waits for the recall command first, so the unchanged fader is checked after the recall has
    // really gone out.
    EXPECT_TRUE(WaitFor([&] { return IndexOf(ReceivedFrames(), "CRCL2") >= 0; }, Patience));
    EXPECT_EQ(Image().InputBlock.Channel[MIC2].Fader, -5.0F);
}

// The recall replaces its own window halfway through. The operation must still finish on the
// session's data without using the deleted window.
TEST_F(SceneEndToEndTest, AScreenLeftDuringTheWaitIsNotTouched)
{
    frmScene* scene = Open<frmScene>(SceneTab);
    ASSERT_NE(scene, nullptr);
    Image().SceneEmpty[2] = False;
    // Only the input fader group is set, the one group whose effect is checked at the end.
    Image().SceneMemory[3].SceneRecord.RecallFilter[3] = True;
    Image().SceneMemory[3].InputBlock.Channel[LINE3].Fader = -22.0F;
    scene->FormatDisplay();
    QTest::mouseClick(Find<ColourButton>(scene, {Command3, 2}), Qt::LeftButton);
    // Turns null when the screen is deleted; the plain pointer would keep its old value and tell
    // nothing.
    QPointer<frmScene> watched(scene);
    scene->WaitForDevice = [&] {
        editor->Navigator().ShowScreen(ScreenBlock);
        // The program's own event loop deletes the screen left; a test has none running.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        editor->Session().Link.RunOneShot(SceneWaitTickMs * SceneWaitTicks);
    };
    QTest::mouseClick(Find<ColourButton>(scene, {Command4, RecallButton}), Qt::LeftButton);
    EXPECT_TRUE(watched.isNull());
    EXPECT_NE(Shown<frmBlock>(), nullptr);
    // The fader of the scene arrived although its window had gone, so the copy does not depend on
    // the screen.
    EXPECT_EQ(Image().InputBlock.Channel[LINE3].Fader, -22.0F);
    // No override cursor may be left behind, since the screen that started the wait no longer
    // exists to remove it.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Keyboard focus alone selects a scene: no button is clicked here.
TEST_F(SceneEndToEndTest, TabThroughTheSceneButtonsSelectsEach)
{
    frmScene* scene = Open<frmScene>(SceneTab);
    ASSERT_NE(scene, nullptr);
    editor->MainWindow().activateWindow();
    // Focus events reach the buttons only in an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor->MainWindow()));
    // The first focus already selects scene 1, which is why the loop begins at 2.
    Find<ColourButton>(scene, {Command3, 0})->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Image().SceneHeader.CurrentScene, 1);
    for (int expected = 2; expected <= 5; ++expected) {
        // The key goes to the widget focused at that moment, so each press moves on from the
        // button the last one reached.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(Image().SceneHeader.CurrentScene, expected);
    }
}

TEST_F(SceneEndToEndTest, AGroupMuteSendsOneCommand)
{
    frmGroup* group = Open<frmGroup>(GroupFaderTab);
    ASSERT_NE(group, nullptr);
    // Frames up to here belong to the start and the opening of the screen and are left out of the
    // count.
    const qsizetype before = ReceivedFrames().size();
    QTest::mouseClick(Find<ColourButton>(group, {Command5, 7}), Qt::LeftButton);
    EXPECT_TRUE(WaitFor([&] { return IndexOf(ReceivedFrames(), "CMUT", before) >= 0; }, Patience));
    // Leaves time for a second, unwanted command to arrive; counting right after the first would
    // miss it.
    QTest::qWait(300);
    const QList<QByteArray> frames = ReceivedFrames();
    int mutes = 0;
    for (qsizetype i = before; i < frames.size(); ++i)
        if (frames[i].startsWith("CMUT"))
            ++mutes;
    EXPECT_EQ(mutes, 1);
    // The channel is sent as '0' plus 23, which is 'G' (48 + 23 = 71), so the frame reads CMUTGA.
    EXPECT_EQ(frames.value(IndexOf(frames, "CMUT", before)), QByteArray("CMUT") + char('0' + 23) + 'A');
}

TEST_F(SceneEndToEndTest, PageKeysOnGroupFadersReturnLeadToTheSceneTabAndTheFirstName)
{
    frmGroup* group = Open<frmGroup>(GroupFaderTab);
    ASSERT_NE(group, nullptr);
    editor->MainWindow().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor->MainWindow()));
    auto* back = group->findChild<QWidget*>(QStringLiteral("RETURN"));
    ASSERT_NE(back, nullptr);
    // Both keys are tested from RETURN. Page Up moves the focus away, so it is put back before
    // Page Down.
    back->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(back, Qt::Key_PageUp);
    EXPECT_EQ(QApplication::focusWidget(), group->TabWidget(SceneTab));
    back->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(back, Qt::Key_PageDown);
    EXPECT_EQ(QApplication::focusWidget(), group->findChild<QWidget*>(ControlObjectName({Text1, 0})));
}

} // namespace
} // namespace kdm
