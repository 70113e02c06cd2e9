#include "ui/Widgets.h"

#include "ui/FailureReport.h"

#include <QKeyEvent>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>
#include <limits>
#include <utility>

namespace wyrmholt::ui {

SpeedButton::SpeedButton(QWidget *parent, const QString &caption, QRect geometry, const QFont &font)
    : QToolButton(parent)
{
    setText(caption);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setFont(font);
    setGeometry(geometry);
}

void SpeedButton::bindAction(QAction *action)
{
    connect(this, &QAbstractButton::clicked, action, &QAction::trigger);
    setToolTip(action->toolTip());
    if (text() != action->text())
        setAccessibleName(action->text());
}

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

FitLabel::FitLabel(QWidget *parent, const QString &caption, QPoint position, const QFont &font) : QLabel(parent)
{
    // Labels show names, levels and counts as typed, never as markup.
    setTextFormat(Qt::PlainText);
    // The font first, so that the text is laid out once, in its own face.
    setFont(font);
    QLabel::setText(caption);
    move(position);
    adjustSize();
}

void FitLabel::setText(const QString &caption)
{
    QLabel::setText(caption);
    adjustSize();
}

QLineEdit *makeEdit(QWidget *parent, const QString &text, QRect geometry)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setFont(windowFont(Weight::Regular));
    // Any length of text is accepted, as typed or pasted.
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setGeometry(geometry);
    return edit;
}

QStyle *captionOnFrameStyle(QObject *owner)
{
    QStyle *style = QStyleFactory::create(QStringLiteral("Windows"));
    if (style)
        style->setParent(owner);
    return style;
}

QGroupBox *makeBox(QWidget *parent, const QString &caption, QRect geometry, Weight weight, QStyle *style)
{
    auto *box = new QGroupBox(caption, parent);
    if (style)
        box->setStyle(style);
    box->setFont(windowFont(weight));
    box->setGeometry(geometry);
    return box;
}

QRadioButton *makeRadioButton(QWidget *box, const QString &caption, QRect geometry)
{
    auto *button = new QRadioButton(caption, box);
    button->setGeometry(geometry);
    return button;
}

void RadioGroup::setOrder(std::vector<QRadioButton *> order)
{
    m_order = std::move(order);
    for (QRadioButton *button : m_order) {
        button->installEventFilter(this);
        connect(button, &QAbstractButton::toggled, this, &RadioGroup::updateTabStops);
    }
    for (std::size_t i = 1; i < m_order.size(); ++i)
        QWidget::setTabOrder(m_order[i - 1], m_order[i]);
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
    const auto next = ((here - m_order.begin()) + step + count) % count;
    QRadioButton *target = m_order[std::size_t(next)];
    target->setChecked(true);
    target->setFocus(Qt::TabFocusReason);
    return true;
}

} // namespace wyrmholt::ui
