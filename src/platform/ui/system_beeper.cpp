/*
 * Sounds the program's beep through Qt's application-wide beep.
 */
#include "platform/ui/system_beeper.h"

#include <QApplication>

namespace kdm {

void SystemBeeper::Beep()
{
    QApplication::beep();
}

} // namespace kdm
