#pragma once

// What the benchmark needs around the link: the paced device simulator as a
// child process, and console stand-ins for the windows the transfers talk to.

#include "link/link_hooks.h"
#include "link/transfer_display.h"
#include "platform/message_box.h"

#include <QProcess>
#include <QStringList>

namespace kdm::bench {

// The device simulator serving a pseudo-terminal until this object goes.
class SimulatorProcess {
public:
    SimulatorProcess(const QString& program, const QStringList& arguments);
    ~SimulatorProcess();
    SimulatorProcess(const SimulatorProcess&) = delete;
    SimulatorProcess& operator=(const SimulatorProcess&) = delete;

    // Empty when the simulator did not start.
    const QString& PortPath() const { return portPath_; }

private:
    QProcess process_;
    QString portPath_;
};

// Every message goes to standard error and is answered OK.
class ConsoleMessageBox final : public MessageBox {
public:
    Integer Show(const QString& prompt, MessageStyle style, const QString& title) override;
};

class ConsoleLinkEvents final : public LinkEvents {
public:
    void ShowMessage(Integer index) override;
    void MarkActiveEditorOffLine() override {}
    void RedrawActiveEditor() override {}
    void SetProgress(Single) override {}
};

// No window to show progress in.
class NoDisplay final : public TransferDisplay {
public:
    void ShowProgress() override {}
    void SetSceneText(const QString&) override {}
    void SetProgressValue(int) override {}
    void HideProgress() override {}
    void SetEditorEnabled(bool) override {}
};

} // namespace kdm::bench
