/*
 * Fills a menu bar from the layout of one screen, reports each chosen item through a single
 * callback, and keeps the menus and actions by their enum values so that they can be enabled or
 * marked later.
 */
#include "navigation/ui/editor_menu_bar.h"

#include <QMenu>
#include <QMenuBar>

namespace kdm {

EditorMenuBar::EditorMenuBar(QMenuBar& bar, Integer screen, std::function<void(MenuCommand)> chosen)
{
    bar.clear();
    for (const MenuLayout& layout : EditorMenuLayout(screen)) {
        auto* menu = bar.addMenu(layout.Caption);
        menu->setObjectName(layout.Name);
        menu->setEnabled(layout.Enabled);
        menus_[layout.Menu] = menu;
        for (const MenuItemLayout& item : layout.Items) {
            QAction* action = menu->addAction(item.Caption);
            action->setObjectName(item.Name);
            // Copied because the lambda outlives the loop's item.
            const MenuCommand command = item.Command;
            QObject::connect(action, &QAction::triggered, menu, [action, chosen, command](bool checked) {
                // A click toggles a checkable item, but its mark shows the
                // link, which only the command's outcome changes.
                if (action->isCheckable())
                    action->setChecked(!checked);
                // Called after the mark is put back, so a mark set by the command itself stands.
                if (chosen)
                    chosen(command);
            });
            items_[command] = action;
        }
    }
    // The lookup throws if an item is absent, so each screen's layout must hold both OnLine and
    // OffLine.
    for (const MenuCommand command : {MenuCommand::OnLine, MenuCommand::OffLine})
        items_.at(command)->setCheckable(true);
}

void EditorMenuBar::SetMenuEnabled(TopMenu menu, bool enabled)
{
    if (QMenu* m = Menu(menu))
        m->setEnabled(enabled);
}

void EditorMenuBar::SetOnLineMarks(bool onLine)
{
    // setChecked does not emit triggered, so setting the marks runs no command.
    items_.at(MenuCommand::OnLine)->setChecked(onLine);
    items_.at(MenuCommand::OffLine)->setChecked(!onLine);
}

QMenu* EditorMenuBar::Menu(TopMenu menu) const
{
    const auto found = menus_.find(menu);
    return found == menus_.end() ? nullptr : found->second.data();
}

QAction* EditorMenuBar::Item(MenuCommand command) const
{
    const auto found = items_.find(command);
    return found == items_.end() ? nullptr : found->second.data();
}

} // namespace kdm
