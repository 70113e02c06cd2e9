#pragma once

#include <QObject>
#include <QRadioButton>

#include <vector>

// The keyboard order of a box of radio buttons.
namespace wyrmholt::ui {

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

} // namespace wyrmholt::ui
