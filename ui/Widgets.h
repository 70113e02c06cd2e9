#pragma once

#include <QFont>
#include <QKeySequence>
#include <QLabel>
#include <QListView>
#include <QRadioButton>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

// The small set of controls the windows are built from: fixed-size windows
// laid out in client-area pixels, flat buttons that never take the focus,
// labels that fit their text, and radio groups with their own keyboard order.
namespace wyrmholt::ui {

enum class Weight { Regular, Bold };

// Gives a control the name the program and its tests know it by.
template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// 11-pixel sans serif of the windows, with those of its substitutes that are
// installed.
QFont windowFont(Weight weight, int pixelSize = 11);
// 16-pixel bold serif of the ability scores, with those of its substitutes
// that are installed.
QFont abilityFont();

// Where a window goes the first time it is shown; later showings leave it
// where it was, as the user may have moved it.
struct FirstPosition {
    // The whole window, frame included, centred on the whole screen; an edge
    // that would fall off the top or left stays at 0.
    static FirstPosition centred() { return {}; }
    // The whole window, frame included, with its top left at this screen position.
    static FirstPosition at(QPoint topLeft) { return {topLeft}; }

    std::optional<QPoint> topLeft;
};

// A top-level window of fixed client size with a title and a close box only.
class FixedWindow : public QWidget {
    Q_OBJECT
public:
    FixedWindow(const QString &caption, int clientWidth, int clientHeight, FirstPosition firstPosition);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void centreOnScreen();

    FirstPosition m_firstPosition;
    bool m_placed = false;
};

// A flat button that never takes the keyboard focus: no frame at rest, a
// raised one under the pointer and a sunken one while held down.
class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    SpeedButton(QWidget *parent, const QString &caption, QRect geometry, const QFont &font);

    // Runs the handler on every click inside the central failure guard.
    void onClick(std::function<void()> handler);
    // Runs the click's handler, in the same guard, on these keys too: while
    // the focus is anywhere in the button's window, or only while it is in
    // `scope`. The tool tip names the button (its accessible name, else its
    // caption) and its keys, as in "Save (Ctrl+S)".
    void addKeys(const QList<QKeySequence> &keys, QWidget *scope = nullptr);

private:
    void runHandler() const;

    std::function<void()> m_handler;
};

// A label that grows and shrinks with its text, so that no caption is clipped.
// The text is shown as plain text.
class FitLabel : public QLabel {
    Q_OBJECT
public:
    FitLabel(QWidget *parent, const QString &caption, QPoint position, const QFont &font);
    void setCaption(const QString &caption);
};

// Radio buttons of one box. The box's keyboard order may differ from their
// placement; arrow keys follow that order and only the selected button is a
// tab stop, so Tab enters and leaves the box as one stop.
class RadioGroup : public QObject {
    Q_OBJECT
public:
    explicit RadioGroup(QObject *parent) : QObject(parent) {}

    // Buttons in keyboard order.
    void setOrder(std::vector<QRadioButton *> order);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateTabStops();
    std::vector<QRadioButton *> m_order;
};

// A radio button in the font of its box.
QRadioButton *makeRadioButton(QWidget *box, const QString &caption, QRect geometry);

class LineModel;

// A list of text lines with at most one selected, shown in the order given.
// Every line is shown whole, not elided: the list scrolls sideways as far as
// its widest line, and a row's tool tip is its line. Only a line longer than
// `shownLength` characters is shown cut, followed by "…"; the list still
// hands it out whole.
class ListBox : public QListView {
    Q_OBJECT
public:
    static constexpr qsizetype shownLength = 4000;

    ListBox(QWidget *parent, QRect geometry, const QFont &font);

    // Shows a newly loaded list of lines in place of all shown ones, and the
    // selection is lost. Given the very list it shows (a copy that shares its
    // data), nothing changes.
    void reload(const QStringList &lines);
    // Shows these lines. Lines that only add to the shown ones are appended and
    // the selection stays; any other change replaces all lines and loses it.
    void showLines(const QStringList &lines);
    // The first selected line, if any.
    std::optional<QString> selectedLine() const;

private:
    LineModel *m_model;
};

} // namespace wyrmholt::ui
