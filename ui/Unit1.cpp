#include "ui/Unit1.h"

#include "catalogue/RandomCharacter.h"
#include "rules/AbilityRoll.h"
#include "rules/HitPoints.h"
#include "sheet/SheetWriter.h"
#include "ui/ApplicationTitle.h"
#include "ui/FailureReport.h"
#include "ui/SelectionWindow.h"
#include "ui/TableAction.h"
#include "ui/printing/SheetOutput.h"
#include "ui/printing/SheetPrinter.h"
#include "ui/widgets/ControlFactories.h"
#include "ui/widgets/RadioGroup.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QScopeGuard>

namespace wyrmholt::ui {

namespace {

// Keeps a choice of the character in step with the radio buttons of its box;
// returns what selects the choice's button again after a rule has drawn it.
template <typename Choice>
std::function<void()> bindChoice(QObject *owner, Choice &field,
                                 std::initializer_list<std::pair<QRadioButton *, Choice>> buttons)
{
    for (const auto &[button, value] : buttons) {
        button->setChecked(value == field);
        QObject::connect(button, &QAbstractButton::toggled, owner, [&field, value = value](bool checked) {
            if (checked)
                field = value;
        });
    }
    return [&field, buttons = std::vector(buttons)] {
        for (const auto &[button, value] : buttons)
            if (value == field)
                button->setChecked(true);
    };
}

} // namespace

TForm1::TForm1(Character &character)
    : FixedWindow(applicationTitle, 407, 282, FirstPosition::centred()), m_character(character)
{
    setObjectName(QStringLiteral("Form1"));
    buildControls();
    buildActions();
    buildChoiceBoxes();
    connectCharacter();
    // The program starts in its catalogue folder; a plain Save keeps the sheet beside the catalogues.
    sd = {QString(), QDir::currentPath(), QStringLiteral("character.htm"), QStringLiteral("HTML Files (*.htm)"),
          QStringLiteral("htm")};
    nameedit->setFocus();
}

TForm1::~TForm1() = default;

void TForm1::buildControls()
{
    const QFont bold = windowFont(Weight::Bold);
    const QFont ability = abilityFont();

    namelbl = named(new FitLabel(this, QStringLiteral("Character Name"), {5, 8}, bold), "namelbl");
    nameedit = named(makeEdit(this, m_character.name, {105, 7, 121, 21}), "nameedit");
    Label1 = named(new FitLabel(this, QStringLiteral("Level"), {237, 8}, bold), "Label1");
    lvledit = named(makeEdit(this, m_character.level, {273, 7, 24, 21}), "lvledit");
    nameedit->setAccessibleName(namelbl->text());
    lvledit->setAccessibleName(Label1->text());
    hpsbtn = named(new SpeedButton(this, buttonCaption(ActionId::HitPoints), {312, 6, 33, 25}, bold), "hpsbtn");
    hplbl = named(new FitLabel(this, m_character.hitPoints, {360, 9}, bold), "hplbl");
    Label2 = named(new FitLabel(this, QStringLiteral("Ability Scores"), {8, 40}, bold), "Label2");

    const struct {
        FitLabel *&caption;
        FitLabel *&value;
        const char *captionName;
        const char *valueName;
        const char *text;
        int top;
    } abilities[] = {
        {strlbl, strlab, "strlbl", "strlab", "STR", 64},  {intlbl, intlab, "intlbl", "intlab", "INT", 88},
        {dexlbl, dexlab, "dexlbl", "dexlab", "DEX", 112}, {wislbl, wislab, "wislbl", "wislab", "WIS", 136},
        {conlbl, conlab, "conlbl", "conlab", "CON", 160}, {chalbl, chalab, "chalbl", "chalab", "CHA", 184},
    };
    for (const auto &a : abilities) {
        a.caption = named(new FitLabel(this, QLatin1String(a.text), {8, a.top}, ability), a.captionName);
        a.value = named(new FitLabel(this, QString(), {48, a.top}, ability), a.valueName);
    }
    showAbilities();

    rollbtn = named(new SpeedButton(this, buttonCaption(ActionId::Roll), {8, 208, 49, 17}, bold), "rollbtn");
    profbut = named(new SpeedButton(this, buttonCaption(ActionId::Proficiencies), {312, 44, 89, 21}, bold), "profbut");
    SpeedButton2 =
        named(new SpeedButton(this, buttonCaption(ActionId::Weapons), {312, 72, 89, 21}, bold), "SpeedButton2");
    SpeedButton3 =
        named(new SpeedButton(this, buttonCaption(ActionId::Equipment), {312, 102, 89, 21}, bold), "SpeedButton3");
    SpeedButton1 =
        named(new SpeedButton(this, buttonCaption(ActionId::About), {184, 252, 73, 25}, bold), "SpeedButton1");
    btnSave = named(new SpeedButton(this, buttonCaption(ActionId::Save), {260, 252, 69, 25}, bold), "btnSave");
    btnExit = named(new SpeedButton(this, buttonCaption(ActionId::Exit), {332, 252, 69, 25}, bold), "btnExit");
}

void TForm1::buildActions()
{
    const struct {
        ActionId id;
        SpeedButton *button;
        void (TForm1::*handler)();
    } bindings[] = {
        {ActionId::Roll, rollbtn, &TForm1::rollbtnClick},
        {ActionId::HitPoints, hpsbtn, &TForm1::hpsbtnClick},
        {ActionId::RandomCharacter, nullptr, &TForm1::randomCharacterClick},
        {ActionId::Proficiencies, profbut, &TForm1::profbutClick},
        {ActionId::Weapons, SpeedButton2, &TForm1::SpeedButton2Click},
        {ActionId::Equipment, SpeedButton3, &TForm1::SpeedButton3Click},
        {ActionId::Save, btnSave, &TForm1::btnSaveClick},
        {ActionId::Print, nullptr, &TForm1::printClick},
        {ActionId::PrintPreview, nullptr, &TForm1::printPreviewClick},
        {ActionId::About, SpeedButton1, &TForm1::SpeedButton1Click},
        {ActionId::Exit, btnExit, &TForm1::btnExitClick},
    };
    for (const auto &binding : bindings) {
        QAction *action = addTableAction(this, binding.id, [this, handler = binding.handler] { (this->*handler)(); });
        if (binding.button)
            binding.button->bindAction(action);
        m_menuActions.append(action);
    }
    addTableAction(this, ActionId::Menu, [this] { showActionMenu(keyboardMenuPosition()); });
    // The edit boxes keep their own menu for the mouse; from the keyboard the
    // window's menu opens wherever the focus is.
    nameedit->installEventFilter(this);
    lvledit->installEventFilter(this);
}

void TForm1::buildChoiceBoxes()
{
    QStyle *boxStyle = captionOnFrameStyle(this);
    GroupBox1 = named(makeBox(this, QStringLiteral("Race"), {104, 40, 89, 105}, Weight::Bold, boxStyle), "GroupBox1");
    humrb = named(makeRadioButton(GroupBox1, QStringLiteral("Human"), {12, 16, 61, 17}), "humrb");
    elfrb = named(makeRadioButton(GroupBox1, QStringLiteral("Elf"), {12, 32, 53, 17}), "elfrb");
    gnomerb = named(makeRadioButton(GroupBox1, QStringLiteral("Gnome"), {12, 48, 61, 17}), "gnomerb");
    halflingrb = named(makeRadioButton(GroupBox1, QStringLiteral("Halfling"), {12, 64, 69, 17}), "halflingrb");
    helfrb = named(makeRadioButton(GroupBox1, QStringLiteral("Half-Elf"), {12, 80, 69, 17}), "helfrb");

    GroupBox2 = named(makeBox(this, QStringLiteral("Character Class"), {200, 40, 105, 105}, Weight::Bold, boxStyle),
                      "GroupBox2");
    fighterrb = named(makeRadioButton(GroupBox2, QStringLiteral("Fighter"), {20, 12, 69, 17}), "fighterrb");
    thiefrb = named(makeRadioButton(GroupBox2, QStringLiteral("Thief"), {20, 36, 61, 17}), "thiefrb");
    magerb = named(makeRadioButton(GroupBox2, QStringLiteral("Mage"), {20, 60, 61, 17}), "magerb");
    priestrb = named(makeRadioButton(GroupBox2, QStringLiteral("Priest"), {20, 84, 61, 17}), "priestrb");

    GroupBox3 =
        named(makeBox(this, QStringLiteral("Alignment"), {104, 152, 221, 33}, Weight::Bold, boxStyle), "GroupBox3");
    lawrb = named(makeRadioButton(GroupBox3, QStringLiteral("Lawful"), {8, 12, 61, 17}), "lawrb");
    neurb = named(makeRadioButton(GroupBox3, QStringLiteral("Neutral"), {72, 12, 65, 17}), "neurb");
    charb = named(makeRadioButton(GroupBox3, QStringLiteral("Chaotic"), {144, 12, 69, 17}), "charb");

    GroupBox4 = named(makeBox(this, QString(), {104, 188, 221, 33}, Weight::Regular, boxStyle), "GroupBox4");
    GroupBox4->setAccessibleName(QStringLiteral("Moral alignment"));
    goodrb = named(makeRadioButton(GroupBox4, QStringLiteral("Good"), {8, 12, 49, 17}), "goodrb");
    neutrb = named(makeRadioButton(GroupBox4, QStringLiteral("Neutral"), {72, 12, 65, 17}), "neutrb");
    evilrb = named(makeRadioButton(GroupBox4, QStringLiteral("Evil"), {144, 12, 45, 17}), "evilrb");

    m_choiceShows = {
        bindChoice(this, m_character.race,
                   {{humrb, Race::Human},
                    {elfrb, Race::Elf},
                    {gnomerb, Race::Gnome},
                    {halflingrb, Race::Halfling},
                    {helfrb, Race::HalfElf}}),
        bindChoice(this, m_character.charClass,
                   {{fighterrb, CharClass::Fighter},
                    {thiefrb, CharClass::Thief},
                    {magerb, CharClass::Mage},
                    {priestrb, CharClass::Priest}}),
        bindChoice(this, m_character.law,
                   {{lawrb, LawAxis::Lawful}, {neurb, LawAxis::Neutral}, {charb, LawAxis::Chaotic}}),
        bindChoice(this, m_character.moral,
                   {{goodrb, MoralAxis::Good}, {neutrb, MoralAxis::Neutral}, {evilrb, MoralAxis::Evil}}),
    };

    // Keyboard order inside each box; the two alignment boxes run against their placement.
    const std::vector<std::vector<QRadioButton *>> orders{
        {humrb, elfrb, gnomerb, halflingrb, helfrb},
        {fighterrb, thiefrb, magerb, priestrb},
        {lawrb, charb, neurb},
        {evilrb, neutrb, goodrb},
    };
    QWidget *previous = lvledit;
    QWidget::setTabOrder(nameedit, lvledit);
    for (const auto &order : orders) {
        (new RadioGroup(this))->setOrder(order);
        QWidget::setTabOrder(previous, order.front());
        previous = order.back();
    }
}

void TForm1::connectCharacter()
{
    connect(nameedit, &QLineEdit::textChanged, this, [this](const QString &text) { m_character.name = text; });
    connect(lvledit, &QLineEdit::textChanged, this, [this](const QString &text) { m_character.level = text; });
}

void TForm1::showAbilities()
{
    strlab->setText(m_character.strength);
    intlab->setText(m_character.intelligence);
    dexlab->setText(m_character.dexterity);
    wislab->setText(m_character.wisdom);
    conlab->setText(m_character.constitution);
    chalab->setText(m_character.charisma);
}

void TForm1::showWholeCharacter()
{
    for (const auto &showChoice : m_choiceShows)
        showChoice();
    showAbilities();
    hplbl->setText(m_character.hitPoints);
    for (SelectionWindow *window : {m_windows.nonweapon, m_windows.weapons, m_windows.equipment})
        window->showChanges();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    FixedWindow::closeEvent(event);
    if (event->isAccepted())
        Q_EMIT closed();
}

void TForm1::contextMenuEvent(QContextMenuEvent *event)
{
    showActionMenu(event->reason() == QContextMenuEvent::Mouse ? event->globalPos() : keyboardMenuPosition());
    event->accept();
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ContextMenu
        && static_cast<QContextMenuEvent *>(event)->reason() != QContextMenuEvent::Mouse) {
        showActionMenu(keyboardMenuPosition());
        return true;
    }
    return FixedWindow::eventFilter(watched, event);
}

void TForm1::showActionMenu(QPoint globalPosition)
{
    // Built at its first opening rather than with the window: a menu is a
    // window of its own, which the start need not pay for.
    if (!actionMenu) {
        actionMenu = named(new QMenu(this), "actionMenu");
        actionMenu->setAccessibleName(QStringLiteral("Actions"));
        actionMenu->addActions(m_menuActions);
    }
    actionMenu->popup(globalPosition);
}

QPoint TForm1::keyboardMenuPosition() const
{
    const QWidget *focus = focusWidget();
    return focus ? focus->mapToGlobal(QPoint(0, focus->height())) : mapToGlobal(QPoint(0, 0));
}

void TForm1::rollbtnClick()
{
    rollAbilities(m_character);
    showAbilities();
}

void TForm1::hpsbtnClick()
{
    if (rollHitPoints(m_character) == HitPointOutcome::NothingRolledYet) {
        dialogs().showPlainMessage(applicationTitle, rollStatisticsFirst);
        return;
    }
    hplbl->setText(m_character.hitPoints);
}

void TForm1::randomCharacterClick()
{
    // Every window shows what the action has done so far before a box
    // reports a failure, and what it left at the end.
    const auto shown = qScopeGuard([this] { showWholeCharacter(); });
    RandomCharacter::make(
        m_character,
        {m_windows.nonweapon->catalogue(), m_windows.weapons->catalogue(), m_windows.equipment->catalogue()},
        [this](const QString &failureText) {
            showWholeCharacter();
            reportFailure(failureText);
        });
}

void TForm1::btnSaveClick()
{
    const std::optional<QString> chosen = dialogs().askSaveFileName(this, sd);
    if (!chosen)
        return;
    const QFileInfo file(*chosen);
    sd.folder = file.absolutePath();
    sd.fileName = file.fileName();
    // The catalogues are read from the current folder, which follows the saved sheet.
    QDir::setCurrent(file.absolutePath());
    SheetWriter::saveSheet(file.absoluteFilePath(), m_character);
}

QPrinter &TForm1::printer()
{
    if (!m_printer)
        m_printer = makeSheetPrinter(applicationTitle + QStringLiteral(" " WYRMHOLT_VERSION));
    return *m_printer;
}

bool TForm1::printFromDialog(QWidget *parent, const Sheet &sheet)
{
    QPrinter &chosen = printer();
    // The file the dialog offers, beside where a plain Save puts the sheet.
    const QString pdf = QDir(sd.folder).filePath(QStringLiteral("character.pdf"));
    offerPdfFile(chosen, pdf);
    if (!dialogs().askPrint(parent, chosen))
        return false;
    std::unique_ptr<PrintProgress> progress;
    const PrintOutcome outcome = printSheet(chosen, sheet, [&progress, parent](qsizetype done, qsizetype pages) {
        if (!progress)
            progress = dialogs().showPrintProgress(parent, int(pages));
        return progress->pagesDone(int(done));
    });
    progress.reset();
    if (!outcome.notice.isEmpty())
        dialogs().showInformationMessage(applicationTitle, outcome.notice);
    return outcome.printed;
}

void TForm1::printClick()
{
    // The sheet first, exactly as Save would write it now: a level that
    // cannot be read stops here, and nothing is printed.
    const Sheet sheet(m_character);
    printFromDialog(this, sheet);
}

void TForm1::printPreviewClick()
{
    // The sheet as Print makes it, and before the preview opens.
    const Sheet sheet(m_character);
    dialogs().showPrintPreview(
        this, printer(), [&sheet](QPrinter &preview) { guarded([&] { paintSheet(preview, sheet); }); },
        [this, &sheet](QWidget *parent) {
            bool printed = false;
            guarded([&] { printed = printFromDialog(parent, sheet); });
            return printed;
        });
}

void TForm1::btnExitClick()
{
    close();
}

void TForm1::profbutClick()
{
    m_windows.nonweapon->showFromMainWindow();
}

void TForm1::SpeedButton2Click()
{
    m_windows.weapons->showFromMainWindow();
}

void TForm1::SpeedButton3Click()
{
    m_windows.equipment->showFromMainWindow();
}

void TForm1::SpeedButton1Click()
{
    m_windows.about->showFromMainWindow();
}

} // namespace wyrmholt::ui
