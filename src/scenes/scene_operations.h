#pragma once

// RECALL, STORE and CLEAR of the SCENE screen's selected scene, each after
// its question. Off line they change the image and the scene memories only;
// on line they also send the scene command, wait about 600 ms for the device
// and, for STORE, write the working set into the device's scene memory. What
// the device does not acknowledge is not shown done.
// The screen can go away while the device is awaited, so an operation asks
// for it again after every wait and leaves it alone when it is gone.

#include "app/link_session.h"

#include <QString>

#include <functional>

namespace kdm {

// The device's pause after a scene command: three ticks of 200 ms.
inline constexpr int SceneWaitTickMs = 200;
inline constexpr int SceneWaitTicks = 3;

// What an operation needs of the SCENE screen while it runs.
class SceneOperationScreen {
public:
    virtual ~SceneOperationScreen() = default;
    // While held, the scene buttons, RECALL, STORE and CLEAR, the tab bar
    // and the menus take no input, and the pointer shows the screen is busy.
    virtual void HoldInput(bool held) = 0;
    // The whole redraw (FormatDisplay).
    virtual void Redraw() = 0;
    // The focus to scene button n, which selects scene n.
    virtual void FocusScene(int scene) = 0;
};

// The screen, or nullptr once it has gone.
using SceneScreenLookup = std::function<SceneOperationScreen*()>;

class SceneOperations {
public:
    SceneOperations(LinkSession& session, QString programDir, SceneScreenLookup screen);

    // Operation button 0 RECALL, 1 STORE or 2 CLEAR on the selected scene;
    // nothing while no scene is selected or after Cancel.
    void Run(int button);

    // The pause for the device, with window events handled meanwhile; it
    // ends on its own. Tests replace it.
    std::function<void()> WaitForDevice;

private:
    bool Confirm(Integer message, int scene);
    void Recall(int scene);
    void Store(int scene);
    void Clear(int scene);
    // Refills scene n's header entry and memory from the start-up file;
    // false, with the file error shown and nothing changed, when it cannot be read.
    bool ResetSceneFromInitial(int scene);
    void SetStatusPoll(bool on);
    // Sends the scene command of category; one put off while the device
    // refuses has gone when this returns, unless nothing could send it.
    Exchange SendSceneCommand(Integer category);
    // Waits for the answer to the scene command of category; false when none
    // was sent, or the link gave it up or went down first. The editor then
    // undoes the operation, so a command not sent by then never goes.
    bool DeviceAnswered(const Exchange& sent, Integer category);
    void Finish(int scene);

    LinkSession& session_;
    ParameterImage& image_;
    QString programDir_;
    SceneScreenLookup screen_;
};

} // namespace kdm
