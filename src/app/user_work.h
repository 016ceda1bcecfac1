#pragma once

// What each command the user gives does with the user's work: text typed into
// a box and not yet entered, and settings changed since they last matched a
// file, the device or a fresh start. One table decides it for every command,
// so that no path between two owners can lose either.

#include <functional>

namespace kdm {

enum class UserCommand {
    // The editor screens' menus, by their items' names
    New, Open, OpenScene, Save, SaveAs, Exit, Copy, OffLine, OnLine, PasswordSetting, FactoryPreset, About,
    // The main window's close box
    CloseBox,
    // The connect dialog's buttons
    Upload, Download, ConnectCancel,
    // The tab bar, RETURN and the screen lists
    ScreenSwitch,
    // SCENE's buttons
    SceneStore, SceneRecall, SceneClear,
    // REMOTE's button that opens the projector command set's editor, where a
    // set may be opened from its file
    ProjectorSetOpen,
};

enum class TypedTextRule {
    EnterFirst,       // the command keeps or sends the settings: the text goes in first, as leaving its box would
    DropOnceReplaced, // the command replaces the settings its box shows: the text goes once they are replaced
    Leave,            // the text stays the user's to enter or leave
};

// What a replacing command replaces. The current scene's sections are what
// Open Scene takes; the scene header (names of scenes, the information text)
// stays.
enum class ReplacedSettings { Nothing, SceneSections, Everything };

struct WorkRule {
    TypedTextRule TypedText;
    ReplacedSettings Replaces;
    // Settings changed, or text typed, are offered for saving before the
    // command goes on: it would let them go.
    bool AsksToSave;
};

WorkRule RuleOf(UserCommand command);

// Whatever holds the boxes the user types into: the screen on display.
class TypedTextHolder {
public:
    virtual ~TypedTextHolder() = default;
    virtual bool HasTypedText() const = 0;
    // Enters the typed text as leaving its box would, with the same checks.
    // False when a box refused its text, which then stays typed. A text
    // refused before has been told then: it stays too, and is not entered
    // again.
    virtual bool EnterTypedText() = 0;
    // Forgets the text typed into the boxes that show settings of that part;
    // they show the settings again.
    virtual void DropTypedText(ReplacedSettings part) = 0;
};

// The save question: true when the settings may go (nothing to save, saved,
// or let go by the user), false when the command must stop.
using SaveQuestion = std::function<bool(TypedTextHolder* holder)>;

// One command's dealing with the user's work, as the table says. It starts
// only through UserWork.
class CommandOnWork {
public:
    // holder may be null where nothing can be typed.
    CommandOnWork(UserCommand command, TypedTextHolder* holder);

    // The command has replaced the settings: the text typed over what they
    // were is dropped.
    void Replaced();

    const WorkRule& Rule() const { return rule_; }

private:
    friend class UserWork;

    WorkRule rule_;
    TypedTextHolder* holder_;
};

// The one way every command, and the save question's Yes, which saves as
// Save does, meets the user's work.
class UserWork {
public:
    // waitForDevice returns once the command sent last has been answered or
    // given up, at once when none is awaited.
    explicit UserWork(std::function<void()> waitForDevice) : waitForDevice_(std::move(waitForDevice)) {}

    // The question before changed settings, or typed text, go: true when they
    // may go (nothing to save, saved, or let go by the user).
    SaveQuestion AskToSave;

    // Before the command does anything: the typed text is entered where the
    // rule says so, and reaches the device before the command goes on; then
    // the save question is asked where the rule says so. False when the
    // command must not run: a box refused its text (the user corrects it) or
    // the question was cancelled. Nothing has changed then but what entering
    // took in.
    [[nodiscard]] bool Start(const CommandOnWork& work) const;

private:
    std::function<void()> waitForDevice_;
};

} // namespace kdm
