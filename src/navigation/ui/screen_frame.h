#pragma once

// The frame every editor screen shares: the tab bar with its pictures, the two
// pop-up screen lists, RETURN, the front-panel LOCK button, the CONNECTION
// lamp and the screen's menu bar in the main window. A screen adds its body:
// its controls, its background picture and the view state they show.

#include "app/link_session.h"
#include "app/view_state.h"
#include "navigation/editor_screen.h"
#include "navigation/menu_commands.h"
#include "navigation/screen_navigator.h"
#include "navigation/ui/editor_menu_bar.h"
#include "navigation/ui/typed_text_keeper.h"
#include "platform/beeper.h"
#include "platform/ui/cached_background.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLineEdit;
class QListWidget;
class QMenuBar;
class QPlainTextEdit;

namespace kdm {

class ColourButton;
class Lamp;
class PendingEntry;
class ScreenListBox;
class TabButton;

// What a screen's window works with, from the program.
struct ScreenServices {
    LinkSession& Session;
    ScreenNavigator& Navigator;
    MenuCommands& Commands;
    QMenuBar& MenuBar;
    Beeper& Beep;
    // What belongs to the values the screens' boxes show, beyond each screen.
    TypedTextMemories& TypedText;
};

inline constexpr int ScreenWidth = 742;
inline constexpr int ScreenHeight = 521;

class ScreenFrame : public QWidget, public EditorScreen, public ScreenShell {
    Q_OBJECT
public:
    ScreenFrame(ScreenServices& services, Integer id, QWidget* parent = nullptr);
    ~ScreenFrame() override;

    // Draws the screen once it stands in the main window.
    virtual void Load() = 0;

    // EditorScreen
    Integer Id() const override { return id_; }
    ScreenShell& Shell() override { return *this; }
    EditorMenuTarget& Menus() override { return *menuBar_; }
    void SetOnLineMarks(bool onLine) override;
    void RenewPanelLock() override;

    // TypedTextHolder
    bool HasTypedText() const override;
    bool EnterTypedText() override;
    void DropTypedText(ReplacedSettings part) override;

    // ScreenShell
    bool ListVisible(int list) const override;
    void HideList(int list) override;
    void FillList(int list, const QStringList& entries) override;
    void ShowList(int list) override;
    int SelectedEntry(int list) const override;
    void FocusList(int list) override;
    void FocusTab(int tab) override;
    void SetTabPicture(int tab, int picture) override;

    // Another screen is made in this one's place: what its boxes hold typed
    // stays for the screen of its kind made afresh, while the values stand.
    void LeaveTypedText();

    EditorMenuBar& MenuBar() { return *menuBar_; }
    QWidget* TabWidget(int tab) const;
    QListWidget* ListWidget(int list) const;

protected:
    virtual ViewState& View() = 0;
    // The LOCK button's place in the view state; the equaliser screens
    // number it 8 among their Command2 buttons.
    virtual ControlRef LockControl() const { return {ControlArray::Command2, 0}; }
    // Shows one changed control of the body.
    virtual void ApplyControl(ControlRef control, const ControlState& state) = 0;
    // Whether the boxes show the current scene's sections, which Open Scene
    // replaces; SCENE's show the scene header, which it leaves.
    virtual bool BoxesShowSceneSections() const { return true; }
    // The body's part of the background picture: frames, titles, captions.
    // It is painted once and kept, so it shows nothing that changes.
    virtual void PaintBody(QPainter& painter) { Q_UNUSED(painter); }

    // Copies every control changed in the view state onto its widget; the
    // first call copies every control, changed or not.
    void ApplyView();
    // The view state follows the text a box shows, typed or not, and the
    // text typed into it stays the user's while the box shows the value it
    // was typed over.
    void FollowText(QLineEdit& box, ControlRef control);
    void FollowText(QPlainTextEdit& box, ControlRef control);
    // Runs an event handler; a failure ends it with the run-time error box.
    void Guarded(const std::function<void()>& handler);
    // Runs an edit as Guarded does, then shows what it changed, unless the
    // screen went meanwhile: an edit may wait for the device.
    void Edit(const std::function<void()>& edit);

    ScreenServices& Services() { return services_; }
    LinkSession& Session() { return services_.Session; }

    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Copies the changed controls of the view state onto their widgets.
    void ShowView();
    void Follow(QWidget& box, ControlRef control);
    // The screen's entry boxes, made with it.
    const std::vector<PendingEntry*>& Entries() const;

    void BuildTabBar();
    void PaintBackground(QPainter& painter);
    void BuildLists();

    ScreenServices& services_;
    Integer id_;
    std::array<TabButton*, 7> tabs_{};
    std::array<ScreenListBox*, 2> lists_{};
    ColourButton* returnButton_ = nullptr;
    ColourButton* lockButton_ = nullptr;
    Lamp* connectionLamp_ = nullptr;
    std::unique_ptr<EditorMenuBar> menuBar_;
    CachedBackground background_;
    mutable std::optional<std::vector<PendingEntry*>> entries_;
    // The boxes whose text the view state follows.
    TypedTextKeeper typedText_;
};

} // namespace kdm
