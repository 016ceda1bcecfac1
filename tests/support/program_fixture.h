#pragma once

// The whole program, offscreen, connected to the device simulator: the
// start-up file in a temporary folder, the simulator's port handed over by
// the environment, the program on line when a test begins.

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

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QFile::copy(QStringLiteral(KDM_BIN_DIR "/Initial.i4t"), dir.filePath(QStringLiteral("Initial.i4t"))));
        ASSERT_TRUE(simulator.isRunning());
        qputenv("KDM_Q410T_PORT", simulator.portPath().toLocal8Bit());
        editor = std::make_unique<EditorApplication>(dir.path(), dir.path());
        ASSERT_TRUE(editor->Start({}));
        ASSERT_TRUE(WaitFor([&] { return StartScreenShown() && editor->Session().OnLine(); }, 30000));
    }
    void TearDown() override
    {
        if (editor)
            editor->Session().Link.EndLink();
        qunsetenv("KDM_Q410T_PORT");
    }

    // The first screen stands in the main window.
    virtual bool StartScreenShown() const = 0;

    static bool WaitFor(const std::function<bool()>& condition, int ms)
    {
        const QDeadlineTimer deadline(ms);
        while (!condition() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            // A screen left is deleted later, which a test's own loop never reaches.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return condition();
    }

    QTemporaryDir dir;
    DeviceSimulator simulator{{QStringLiteral("--version"), QStringLiteral("1.30")}};
    std::unique_ptr<EditorApplication> editor;
};

} // namespace kdm::test
