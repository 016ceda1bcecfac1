#pragma once

// A desktop's text boxes take no text from a key pressed with Alt or Meta: such
// a key is a shortcut or a menu's access key, also when it finds nothing to do.
// Qt's boxes would type its letter. One filter on the application keeps every
// box of the program as the desktop's are. AltGr, which a system may report
// as Ctrl with Alt, still types.

#include <QObject>

namespace kdm {

class ShortcutKeysTypeNothing final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace kdm
