#include "bench/PlainWindows.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QStyleFactory>
#include <QToolButton>

#include <initializer_list>

namespace {

// The faces the program's fonts resolve to where the project's fonts are
// installed, named outright.
QFont sans(int pixelSize, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont serif()
{
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    font.setPixelSize(16);
    font.setBold(true);
    return font;
}

std::unique_ptr<QWidget> window(const char *caption, int width, int height)
{
    auto widget =
        std::make_unique<QWidget>(nullptr,
                                  Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                      | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    widget->setWindowTitle(QString::fromLatin1(caption));
    widget->setFixedSize(width, height);
    widget->setFont(sans(11, false));
    return widget;
}

struct Text {
    const char *caption;
    QPoint at;
};

void labels(QWidget *parent, std::initializer_list<Text> texts, const QFont &font)
{
    for (const Text &text : texts) {
        auto *label = new QLabel(QString::fromUtf8(text.caption), parent);
        label->setFont(font);
        label->move(text.at);
        label->adjustSize();
    }
}

struct Control {
    const char *caption;
    QRect geometry;
};

void buttons(QWidget *parent, std::initializer_list<Control> controls, const QFont &font)
{
    for (const Control &control : controls) {
        auto *button = new QToolButton(parent);
        button->setText(QString::fromLatin1(control.caption));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFont(font);
        button->setGeometry(control.geometry);
    }
}

// The first radio button is the one checked.
void box(QWidget *parent, const Control &frame, bool bold, QStyle *style, std::initializer_list<Control> radios)
{
    auto *group = new QGroupBox(QString::fromLatin1(frame.caption), parent);
    group->setStyle(style);
    group->setFont(sans(11, bold));
    group->setGeometry(frame.geometry);
    for (const Control &radio : radios)
        (new QRadioButton(QString::fromLatin1(radio.caption), group))->setGeometry(radio.geometry);
    group->findChild<QRadioButton *>()->setChecked(true);
}

void lists(QWidget *parent, std::initializer_list<QRect> geometries)
{
    for (const QRect &geometry : geometries)
        (new QListWidget(parent))->setGeometry(geometry);
}

std::unique_ptr<QWidget> mainWindow()
{
    auto main = window("Wyrmholt Character Generator", 407, 282);
    const QFont bold = sans(11, true);
    labels(main.get(), {{"Character Name", {5, 8}}}, bold);
    auto *name = new QLineEdit(main.get());
    name->setGeometry(105, 7, 121, 21);
    labels(main.get(), {{"Level", {237, 8}}}, bold);
    (new QLineEdit(QStringLiteral("1"), main.get()))->setGeometry(273, 7, 24, 21);
    buttons(main.get(), {{"HP", {312, 6, 33, 25}}}, bold);
    labels(main.get(), {{"", {360, 9}}, {"Ability Scores", {8, 40}}}, bold);
    labels(main.get(),
           {{"STR", {8, 64}},
            {"", {48, 64}},
            {"INT", {8, 88}},
            {"", {48, 88}},
            {"DEX", {8, 112}},
            {"", {48, 112}},
            {"WIS", {8, 136}},
            {"", {48, 136}},
            {"CON", {8, 160}},
            {"", {48, 160}},
            {"CHA", {8, 184}},
            {"", {48, 184}}},
           serif());
    buttons(main.get(),
            {{"Roll", {8, 208, 49, 17}},
             {"Profiencies", {312, 44, 89, 21}},
             {"Weapons", {312, 72, 89, 21}},
             {"Equipment", {312, 102, 89, 21}},
             {"About", {184, 252, 73, 25}},
             {"Save", {260, 252, 69, 25}},
             {"Exit", {332, 252, 69, 25}}},
            bold);
    QStyle *style = QStyleFactory::create(QStringLiteral("Windows"));
    style->setParent(main.get());
    box(main.get(), {"Race", {104, 40, 89, 105}}, true, style,
        {{"Human", {12, 16, 61, 17}},
         {"Elf", {12, 32, 53, 17}},
         {"Gnome", {12, 48, 61, 17}},
         {"Halfling", {12, 64, 69, 17}},
         {"Half-Elf", {12, 80, 69, 17}}});
    box(main.get(), {"Character Class", {200, 40, 105, 105}}, true, style,
        {{"Fighter", {20, 12, 69, 17}},
         {"Thief", {20, 36, 61, 17}},
         {"Mage", {20, 60, 61, 17}},
         {"Priest", {20, 84, 61, 17}}});
    box(main.get(), {"Alignment", {104, 152, 221, 33}}, true, style,
        {{"Lawful", {8, 12, 61, 17}}, {"Neutral", {72, 12, 65, 17}}, {"Chaotic", {144, 12, 69, 17}}});
    box(main.get(), {"", {104, 188, 221, 33}}, false, style,
        {{"Good", {8, 12, 49, 17}}, {"Neutral", {72, 12, 65, 17}}, {"Evil", {144, 12, 45, 17}}});
    name->setFocus();
    // Centred on the screen, as the program places it.
    main->move(main->screen()->geometry().center() - main->rect().center());
    return main;
}

std::unique_ptr<QWidget> nonweaponWindow()
{
    auto form = window("Nonweapon Profiencies", 312, 164);
    const QFont bold = sans(11, true);
    labels(form.get(), {{"Profiencies", {32, 8}}}, bold);
    lists(form.get(), {{4, 28, 117, 129}});
    buttons(form.get(), {{">>", {128, 36, 41, 25}}}, bold);
    labels(form.get(), {{"Slots remaining:", {192, 12}}, {"", {284, 12}}}, bold);
    lists(form.get(), {{176, 28, 129, 101}});
    buttons(form.get(), {{"OK", {176, 136, 49, 25}}, {"Clear", {232, 136, 73, 25}}}, bold);
    return form;
}

std::unique_ptr<QWidget> aboutWindow()
{
    auto form = window("About Wyrmholt Character Generator", 253, 111);
    form->move(311, 239);
    const QFont bold = sans(11, true);
    labels(form.get(),
           {{"Wyrmholt CharGen by the Wyrmholt team", {32, 8}},
            {"Version: 1.0.2.2", {80, 32}},
            {"Contact: see the project README", {32, 56}}},
           bold);
    buttons(form.get(), {{"OK", {32, 80, 193, 25}}}, bold);
    return form;
}

std::unique_ptr<QWidget> weaponWindow()
{
    auto form = window("Weapon Profiencies", 377, 202);
    form->move(270, 202);
    const QFont bold = sans(11, true);
    labels(form.get(), {{"Weapons", {48, 5}}, {"Slots remaining", {240, 5}}, {"", {336, 5}}}, bold);
    lists(form.get(), {{0, 24, 161, 177}});
    buttons(form.get(), {{">>", {168, 40, 41, 33}}, {"Clear", {168, 96, 41, 33}}, {"OK", {168, 152, 41, 33}}}, bold);
    lists(form.get(), {{216, 24, 161, 177}});
    return form;
}

std::unique_ptr<QWidget> equipmentWindow()
{
    auto form = window("Equpment", 489, 242);
    form->move(200, 136);
    const QFont bold = sans(11, true);
    labels(form.get(), {{"Equpment", {56, 8}}}, bold);
    lists(form.get(), {{0, 32, 209, 209}});
    buttons(form.get(), {{">>", {216, 40, 57, 41}}}, sans(13, true));
    buttons(form.get(), {{"Clear", {216, 112, 57, 41}}, {"OK", {216, 184, 57, 41}}}, bold);
    labels(form.get(), {{"Money remaining:", {256, 8}}, {"0000", {360, 8}}, {"GP", {392, 8}}}, bold);
    lists(form.get(), {{280, 32, 209, 209}});
    return form;
}

} // namespace

PlainWindows buildPlainWindows()
{
    // Every control lays out its text in the window font from the start.
    QApplication::setFont(sans(11, false));
    return {mainWindow(), nonweaponWindow(), aboutWindow(), weaponWindow(), equipmentWindow()};
}
