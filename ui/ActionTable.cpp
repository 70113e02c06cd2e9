#include "ui/ActionTable.h"

#include <QStringList>

#include <algorithm>
#include <optional>

namespace wyrmholt::ui {

namespace {

// The usage text stays within a terminal's 80 columns.
constexpr qsizetype usageWidth = 79;

QList<ActionDefinition> makeTable()
{
    using W = ActionWindow;
    using K = QKeySequence;
    const auto ctrl = [](Qt::Key key) { return K(Qt::CTRL | key); };
    return {
        {ActionId::Roll, W::Main, "Roll", {}, {ctrl(Qt::Key_R)}, "rolls the six ability scores"},
        {ActionId::HitPoints, W::Main, "HP", {}, {ctrl(Qt::Key_H)}, "rolls the hit points"},
        {ActionId::RandomCharacter,
         W::Main,
         "Random character",
         {},
         {K(Qt::CTRL | Qt::SHIFT | Qt::Key_R)},
         "rolls a whole random character, proficiencies and equipment included"},
        {ActionId::Proficiencies,
         W::Main,
         "Profiencies",
         {},
         {ctrl(Qt::Key_1)},
         "opens the nonweapon proficiency window"},
        {ActionId::Weapons, W::Main, "Weapons", {}, {ctrl(Qt::Key_2)}, "opens the weapon proficiency window"},
        {ActionId::Equipment, W::Main, "Equipment", {}, {ctrl(Qt::Key_3)}, "opens the equipment window"},
        {ActionId::Save, W::Main, "Save", {}, {ctrl(Qt::Key_S)}, "saves the character sheet"},
        {ActionId::Print, W::Main, "Print", {}, {ctrl(Qt::Key_P)}, "prints the character sheet"},
        {ActionId::PrintPreview,
         W::Main,
         "Print Preview",
         {},
         {K(Qt::CTRL | Qt::SHIFT | Qt::Key_P)},
         "shows the pages as Print would print them"},
        {ActionId::About, W::Main, "About", {}, {K(Qt::Key_F1)}, "opens the About window"},
        {ActionId::Exit, W::Main, "Exit", {}, {ctrl(Qt::Key_Q)}, "ends the program"},
        {ActionId::Menu,
         W::Main,
         "Menu",
         {},
         {K(Qt::Key_Menu), K(Qt::SHIFT | Qt::Key_F10)},
         "opens the menu of these actions, as the right mouse button does"},
        {ActionId::Take,
         W::Selection,
         "Take",
         ">>",
         {K(Qt::Key_Return), K(Qt::Key_Enter)},
         "in the catalogue list, takes or buys the selected line"},
        {ActionId::Clear, W::Selection, "Clear", {}, {K(Qt::CTRL | Qt::Key_Delete)}, "empties the chosen list"},
        {ActionId::Ok, W::Selection, "OK", {}, {K(Qt::Key_Escape)}, "hides the window"},
        {ActionId::AboutOk,
         W::About,
         "OK",
         {},
         {K(Qt::Key_Return), K(Qt::Key_Enter), K(Qt::Key_Escape)},
         "hides the window"},
    };
}

// Words of `text` in lines of at most `width` characters; a longer word has a line of its own.
QStringList wrapped(const QString &text, qsizetype width)
{
    QStringList lines;
    for (const QString &word : text.split(u' ')) {
        if (!lines.isEmpty() && lines.back().size() + 1 + word.size() <= width)
            lines.back() += u' ' + word;
        else
            lines << word;
    }
    return lines;
}

} // namespace

const QList<ActionDefinition> &actionTable()
{
    static const QList<ActionDefinition> table = makeTable();
    return table;
}

const ActionDefinition &actionDefinition(ActionId id)
{
    const QList<ActionDefinition> &table = actionTable();
    return *std::find_if(table.cbegin(), table.cend(), [id](const ActionDefinition &a) { return a.id == id; });
}

QString windowHeading(ActionWindow window)
{
    switch (window) {
    case ActionWindow::Main: return QStringLiteral("Main window");
    case ActionWindow::Selection: return QStringLiteral("Selection windows");
    case ActionWindow::About: return QStringLiteral("About window");
    }
    return {};
}

QString keyName(const QKeySequence &key)
{
    // Every key of the table is a single chord. Qt shortens these two names;
    // the program spells them out.
    const QKeyCombination chord = key[0];
    QString name = key.toString(QKeySequence::PortableText);
    const auto spellOut = [&](Qt::Key shortened, QLatin1StringView whole) {
        if (chord.key() == shortened)
            name = name.chopped(QKeySequence(shortened).toString(QKeySequence::PortableText).size()) + whole;
    };
    spellOut(Qt::Key_Escape, QLatin1StringView("Escape"));
    spellOut(Qt::Key_Delete, QLatin1StringView("Delete"));
    return name;
}

QString keyNames(const ActionDefinition &action)
{
    QStringList names;
    for (const QKeySequence &key : action.keys)
        names << keyName(key);
    return names.join(QStringLiteral(", "));
}

QString buttonCaption(ActionId id)
{
    const ActionDefinition &action = actionDefinition(id);
    return action.caption.isEmpty() ? action.name : action.caption;
}

QString actionLabel(const ActionDefinition &action)
{
    return action.caption.isEmpty() ? action.name : QStringLiteral("%1 (%2)").arg(action.name, action.caption);
}

QString toolTipText(const ActionDefinition &action)
{
    return QStringLiteral("%1 (%2)").arg(action.name, keyNames(action));
}

QString keyTableText()
{
    qsizetype keyWidth = 0;
    for (const ActionDefinition &action : actionTable())
        keyWidth = std::max(keyWidth, keyNames(action).size() + 2);
    const QString indent(4, u' ');
    const qsizetype textWidth = usageWidth - indent.size() - keyWidth;

    QString text = QStringLiteral("Keys:\n");
    std::optional<ActionWindow> heading;
    for (const ActionDefinition &action : actionTable()) {
        if (action.window != heading) {
            heading = action.window;
            text += QStringLiteral("  %1\n").arg(windowHeading(action.window));
        }
        const QStringList lines = wrapped(actionLabel(action) + QStringLiteral(": ") + action.effect, textWidth);
        text += indent + keyNames(action).leftJustified(keyWidth)
            + lines.join(u'\n' + QString(indent.size() + keyWidth, u' ')) + u'\n';
    }
    return text;
}

} // namespace wyrmholt::ui
