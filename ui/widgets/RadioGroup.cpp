/*
 * Makes a box of radio buttons one stop of the Tab chain, with arrow keys that wrap round. An
 * arrow key caught by the event filter checks the next button in order, and the toggled signal
 * this raises moves the tab stop along with the selection.
 */
#include "ui/widgets/RadioGroup.h"

#include <QEvent>
#include <QKeyEvent>

#include <algorithm>
#include <cstddef>
#include <utility>

namespace wyrmholt::ui {

void RadioGroup::setOrder(std::vector<QRadioButton *> order)
{
    m_order = std::move(order);
    for (QRadioButton *button : m_order) {
        button->installEventFilter(this);
        connect(button, &QAbstractButton::toggled, this, &RadioGroup::updateTabStops);
    }
    for (std::size_t i = 1; i < m_order.size(); ++i)
        QWidget::setTabOrder(m_order[i - 1], m_order[i]);
    // The signal reports later changes only, so the state at hand is applied here.
    updateTabStops();
}

void RadioGroup::updateTabStops()
{
    for (QRadioButton *button : m_order)
        button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

bool RadioGroup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    int step = 0;
    if (key == Qt::Key_Down || key == Qt::Key_Right)
        step = 1;
    else if (key == Qt::Key_Up || key == Qt::Key_Left)
        step = -1;
    else
        return false;

    const auto here = std::find(m_order.begin(), m_order.end(), watched);
    if (here == m_order.end())
        return false;
    const auto count = std::ptrdiff_t(m_order.size());
    // Adding count keeps the dividend from going negative: Up on the first of three gives (0 - 1 +
    // 3) % 3 = 2, the last.
    const auto next = ((here - m_order.begin()) + step + count) % count;
    QRadioButton *target = m_order[std::size_t(next)];
    target->setChecked(true);
    target->setFocus(Qt::TabFocusReason);
    // Keeps the key from the button, which would otherwise move by placement.
    return true;
}

} // namespace wyrmholt::ui
