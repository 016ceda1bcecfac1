#include "app/ui/select_all_on_focus.h"

#include "app/text_checks.h"
#include "platform/ui/line_edit_box.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace kdm {

namespace {

class SelectAllFilter final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            // A mouse click places the cursor after the focus arrives, which
            // would undo a selection made now; select once it has been handled.
            QPointer<QLineEdit> edit = static_cast<QLineEdit*>(watched);
            QTimer::singleShot(0, edit, [edit] {
                LineEditBox box(*edit);
                textSelectAll(box);
            });
        }
        return false;
    }
};

} // namespace

void SelectAllOnFocus(QLineEdit& edit)
{
    edit.installEventFilter(new SelectAllFilter(&edit));
}

} // namespace kdm
