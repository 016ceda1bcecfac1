#pragma once

// The whole program against the device simulator: started in a folder of its
// own with the built start-up file, on line, its first screen shown.

#include "navigation/ui/screen_frame.h"
#include "app/ui/main_window.h"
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

class EditorEndToEnd : public ::testing::Test {
protected:
    // With logTraffic the simulator writes every frame to LogPath().
    explicit EditorEndToEnd(bool logTraffic = false) : simulator(SimulatorOptions(dir, logTraffic)) {}

    QString LogPath() const { return dir.filePath(QStringLiteral("device.log")); }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QFile::copy(QStringLiteral(KDM_BIN_DIR "/Initial.i4t"), dir.filePath(QStringLiteral("Initial.i4t"))));
        ASSERT_TRUE(simulator.isRunning());
        qputenv("KDM_Q410T_PORT", simulator.portPath().toLocal8Bit());
        editor = std::make_unique<EditorApplication>(dir.path(), dir.path());
        ASSERT_TRUE(editor->Start({}));
        ASSERT_TRUE(WaitFor([&] { return Shown<ScreenFrame>() && editor->Session().OnLine(); }, 30000));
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
    // The screen on display when it is a Screen; a screen left may wait for its deletion.
    template <typename Screen>
    Screen* Shown() const
    {
        return qobject_cast<Screen*>(editor->MainWindow().ActiveScreen());
    }

    static QStringList SimulatorOptions(const QTemporaryDir& folder, bool logTraffic)
    {
        QStringList options{QStringLiteral("--version"), QStringLiteral("1.30")};
        if (logTraffic)
            options << QStringLiteral("--log") << folder.filePath(QStringLiteral("device.log"));
        return options;
    }

    // Declared first: the simulator's log lives in it.
    QTemporaryDir dir;
    DeviceSimulator simulator;
    std::unique_ptr<EditorApplication> editor;
};

} // namespace kdm::test
