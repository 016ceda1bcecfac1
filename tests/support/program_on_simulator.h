/*
 * Gives each test a new editor linked to a new simulator. SetUp copies the start-up file, puts the
 * simulator's port in the environment and starts the editor, in that order, then handles events
 * until the BLOCK screen exists and the link is on line. TearDown ends the link while both sides
 * still stand.
 */
#pragma once

// The whole program, off screen, started against the device simulator and
// waiting on its BLOCK screen, on line.

#include "program/editor_application.h"
#include "screens/ui/frm_block.h"
#include "support/device_simulator.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kdm::test {

class ProgramOnSimulator : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QFile::copy(QStringLiteral(KDM_BIN_DIR "/Initial.i4t"), dir.filePath(QStringLiteral("Initial.i4t"))));
        ASSERT_TRUE(simulator.isRunning());
        qputenv("KDM_Q410T_PORT", simulator.portPath().toLocal8Bit());
        editor = std::make_unique<EditorApplication>(dir.path(), dir.path());
        ASSERT_TRUE(editor->Start({}));
        ASSERT_TRUE(WaitFor([&] { return editor->MainWindow().findChild<frmBlock*>() && editor->Session().OnLine(); },
                            30000));
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even when an assertion stopped SetUp before the editor was
        // made.
        if (editor)
            editor->Session().Link.EndLink();
        qunsetenv("KDM_Q410T_PORT");
    }

    static bool WaitFor(const std::function<bool()>& condition, int ms)
    {
        const QDeadlineTimer deadline(ms);
        while (!condition() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            // No event loop runs here: the screen a switch left goes now.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return condition();
    }

    QTemporaryDir dir;
    DeviceSimulator simulator{{QStringLiteral("--version"), QStringLiteral("1.30")}};
    // Declared last and so destroyed first, while the simulator and the folder it uses still
    // exist.
    std::unique_ptr<EditorApplication> editor;
};

} // namespace kdm::test
