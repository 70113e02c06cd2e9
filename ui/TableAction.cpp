#include "ui/TableAction.h"

#include "ui/FailureReport.h"

#include <utility>

namespace wyrmholt::ui {

QAction *addTableAction(QWidget *window, ActionId id, std::function<void()> handler, QWidget *keyScope)
{
    const ActionDefinition &definition = actionDefinition(id);
    auto *action = new QAction(definition.name, window);
    action->setShortcuts(definition.keys);
    action->setShortcutContext(keyScope ? Qt::WidgetShortcut : Qt::WindowShortcut);
    action->setShortcutVisibleInContextMenu(true);
    action->setToolTip(toolTipText(definition));
    (keyScope ? keyScope : window)->addAction(action);
    QObject::connect(action, &QAction::triggered, window, [handler = std::move(handler)] { guarded(handler); });
    return action;
}

} // namespace wyrmholt::ui
