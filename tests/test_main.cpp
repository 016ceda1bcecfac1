#include <QApplication>
#include <gtest/gtest.h>

// The tests that wait on timers, the serial port or a dialog need an event loop;
// one application object serves them all (offscreen when there is no display).
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
