#pragma once

#include <QFont>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QStringListModel;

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

// 11-pixel sans serif of the windows, with its substitutes.
QFont windowFont(Weight weight, int pixelSize = 11);
// 16-pixel bold serif of the ability scores, with its substitutes.
QFont abilityFont();

// A top-level window of fixed client size with a title and a close box only.
class FixedWindow : public QWidget {
    Q_OBJECT
public:
    FixedWindow(const QString &caption, int clientWidth, int clientHeight);

protected:
    // Puts the whole window, frame included, at this screen position.
    void placeAt(QPoint topLeft);
    // Centres the whole window, frame included, on the whole screen; an edge
    // that would fall off the top or left stays at 0.
    void centreOnScreen();
};

// A flat button that runs its handler on click and never takes the keyboard focus.
class SpeedButton : public QPushButton {
    Q_OBJECT
public:
    SpeedButton(QWidget *parent, const QString &caption, QRect geometry, const QFont &font);

    // Runs the handler on every click inside the central failure guard.
    void onClick(std::function<void()> handler);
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

// A list of text lines with at most one selected, shown in the order given.
class ListBox : public QListView {
    Q_OBJECT
public:
    ListBox(QWidget *parent, QRect geometry, const QFont &font);

    // Shows these lines. Lines that only add to what is shown are appended and
    // the selection stays; any other change replaces all lines and loses it.
    void showLines(const QStringList &lines);
    const QStringList &lines() const { return m_lines; }
    // The first selected line, if any.
    std::optional<QString> selectedLine() const;

private:
    QStringListModel *m_model;
    QStringList m_lines;
};

} // namespace wyrmholt::ui
