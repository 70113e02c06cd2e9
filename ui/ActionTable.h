#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

// Every action that has a key, each defined once: what it is called, its
// keys and what it does. The buttons' keys and tool tips, the main window's
// menu and the key table of the usage text are all made from it; none of it
// needs an application object, so the usage can be printed without a display.
namespace wyrmholt::ui {

enum class ActionWindow { Main, Selection, About };

enum class ActionId {
    Roll,
    HitPoints,
    RandomCharacter,
    Proficiencies,
    Weapons,
    Equipment,
    Save,
    Print,
    PrintPreview,
    About,
    Exit,
    Menu,
    Take,
    Clear,
    Ok,
    AboutOk
};

struct ActionDefinition {
    ActionId id;
    ActionWindow window;
    // The menu entry and the name a tool tip gives it.
    QString name;
    // The button's caption where it is not the name (">>" for Take), else empty.
    QString caption;
    QList<QKeySequence> keys;
    // What it does, as the key tables say it.
    QString effect;
};

// In the order of the key tables; the main window's menu lists its actions in this order.
const QList<ActionDefinition> &actionTable();
const ActionDefinition &actionDefinition(ActionId id);

// "Main window", "Selection windows", "About window".
QString windowHeading(ActionWindow window);
// A key as the program names it everywhere: Qt's names, with Escape and Delete spelled out.
QString keyName(const QKeySequence &key);
// The keys of an action, as in "Return, Enter".
QString keyNames(const ActionDefinition &action);
// What the action's button shows: its caption, else its name.
QString buttonCaption(ActionId id);
// The name, with the caption where it differs, as in "Take (>>)".
QString actionLabel(const ActionDefinition &action);
// As in "Save (Ctrl+S)".
QString toolTipText(const ActionDefinition &action);

// The key table of the usage text, a heading for each window and a line for each action.
QString keyTableText();

} // namespace wyrmholt::ui
