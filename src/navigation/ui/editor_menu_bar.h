#pragma once

// Gives an editor window its menu bar: File, Edit, Communication, Options and
// Help with their exact captions, each item passing its command on, and the
// Connect/Disconnect check marks.

#include "navigation/editor_menus.h"

#include <QPointer>

#include <functional>
#include <map>

class QAction;
class QMenu;
class QMenuBar;

namespace kdm {

class EditorMenuBar final : public EditorMenuTarget {
public:
    // Fills bar (emptied first) with the menus of screen; chosen runs with the
    // command of every item clicked.
    EditorMenuBar(QMenuBar& bar, Integer screen, std::function<void(MenuCommand)> chosen);

    void SetMenuEnabled(TopMenu menu, bool enabled) override;
    // "Connect" checked on line, "Disconnect" off line.
    void SetOnLineMarks(bool onLine);

    QMenu* Menu(TopMenu menu) const;
    QAction* Item(MenuCommand command) const;

private:
    std::map<TopMenu, QPointer<QMenu>> menus_;
    std::map<MenuCommand, QPointer<QAction>> items_;
};

} // namespace kdm
