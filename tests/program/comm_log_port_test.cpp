// The communication log, opened with the flag D, names the port the program
// talks on by its path, the name by which the user finds it on this system.

#include "link/ui/frm_debug.h"
#include "program/editor_application.h"
#include "support/program_fixture.h"

#include <QApplication>
#include <QLabel>

namespace kdm {
namespace {

class CommLogPortTest : public test::ProgramFixture {
protected:
    static frmDebug* LogWindow()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* log = qobject_cast<frmDebug*>(window); log && log->isVisible())
                return log;
        return nullptr;
    }
};

TEST_F(CommLogPortTest, LogWindowNamesTheSimulatorsPort)
{
    StartProgram(simulator, {QStringLiteral("D")});

    frmDebug* log = LogWindow();
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->CommPortLabel->text().toStdString(), "NOW PORT : " + simulator.portPath().toStdString());
}

} // namespace
} // namespace kdm
