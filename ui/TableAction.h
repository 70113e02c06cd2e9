#pragma once

#include "ui/ActionTable.h"

#include <QAction>
#include <QWidget>

#include <functional>

// A window's action made from the action table.
namespace wyrmholt::ui {

// The action of the table with this id, owned by `window`: its handler runs
// inside the central failure guard, on its keys while the focus is anywhere in
// the window, or only while it is in `keyScope`.
QAction *addTableAction(QWidget *window, ActionId id, std::function<void()> handler, QWidget *keyScope = nullptr);

} // namespace wyrmholt::ui
