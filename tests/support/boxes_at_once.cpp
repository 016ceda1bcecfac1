/*
 * While an object of this type lives it filters the application's events and, as a message box is
 * shown, records how many are visible together and which it covers; the QApplication must exist
 * before it and outlive it.
 */
#include "support/boxes_at_once.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>

#include <algorithm>

namespace kdm::test {

BoxesAtOnce::BoxesAtOnce() { QApplication::instance()->installEventFilter(this); }

BoxesAtOnce::~BoxesAtOnce() { QApplication::instance()->removeEventFilter(this); }

bool BoxesAtOnce::eventFilter(QObject* watched, QEvent* event)
{
    auto* shown = qobject_cast<QMessageBox*>(watched);
    if (!shown || event->type() != QEvent::Show)
        return false;
    QStringList standing;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (box && box != shown && box->isVisible())
            standing.append(box->text());
    }
    most_ = std::max(most_, static_cast<int>(standing.size()) + 1);
    if (!standing.isEmpty())
        over_.append(shown->text() + QStringLiteral(" over ") + standing.join(u'|'));
    // False lets the event go on to its receiver.
    return false;
}

} // namespace kdm::test
