#pragma once

// The whole program against the device simulator: started on line on its
// BLOCK screen, with the start file beside it, ended with the test.

#include "program/editor_application.h"
#include "support/device_simulator.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kdm::test {

class ProgramFixture : public ::testing::Test {
protected:
    // With logTraffic the simulator writes every frame to TrafficLog().
    explicit ProgramFixture(bool logTraffic = false)
        : simulator(QStringList{QStringLiteral("--version"), QStringLiteral("1.30")}
                    + (logTraffic ? QStringList{QStringLiteral("--log"), TrafficLog()} : QStringList{}))
    {
    }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QFile::copy(QStringLiteral(KDM_BIN_DIR "/Initial.i4t"), dir.filePath(QStringLiteral("Initial.i4t"))));
        ASSERT_TRUE(simulator.isRunning());
        qputenv("KDM_Q410T_PORT", simulator.portPath().toLocal8Bit());
        editor = std::make_unique<EditorApplication>(dir.path(), dir.path());
        ASSERT_TRUE(editor->Start({}));
        ASSERT_TRUE(WaitFor([&] { return editor->MainWindow().ActiveScreen() && editor->Session().OnLine(); }, 30000));
    }
    void TearDown() override
    {
        if (editor)
            editor->Session().Link.EndLink();
        qunsetenv("KDM_Q410T_PORT");
    }

    static bool WaitFor(const std::function<bool()>& condition, int ms)
    {
        const QDeadlineTimer deadline(ms);
        while (!condition() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return condition();
    }

    QString TrafficLog() const { return dir.filePath(QStringLiteral("devicesim.log")); }

    QTemporaryDir dir; // made before the simulator, which logs into it
    DeviceSimulator simulator;
    std::unique_ptr<EditorApplication> editor;
};

} // namespace kdm::test
