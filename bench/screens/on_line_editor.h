#pragma once

// What the screen benchmarks share: the whole editor on line against the
// device simulator, and the status replies fed to it by the benchmark itself.

#include "program/editor_application.h"
#include "transfer/bench_session.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace kdm::bench {

// Handles events until condition holds or ms have passed.
bool RunUntil(const std::function<bool()>& condition, int ms);

class OnLineEditor {
public:
    // Starts the simulator with simulatorOptions and the editor against it,
    // and waits until the editor is on line with its first screen shown.
    OnLineEditor(const QString& simulatorPath, const QStringList& simulatorOptions);
    ~OnLineEditor();

    // False, with the reason printed, when the editor did not go on line.
    bool Ready() const { return ready_; }
    EditorApplication& Editor() { return *editor_; }
    LinkSession& Session() { return editor_->Session(); }

    // The replies come from the benchmark from here on: the poll stops and
    // the reply under way is waited out.
    void TakeOverStatus();
    // One status reply, decoded and applied to the screen as the link does.
    void StoreStatus(const QByteArray& reply);

private:
    SimulatorProcess simulator_;
    QTemporaryDir lock_;
    std::unique_ptr<EditorApplication> editor_;
    bool ready_ = false;
};

} // namespace kdm::bench
