#include "ui/Widgets.h"

#include "ui/FailureReport.h"

#include <QKeyEvent>
#include <QScreen>
#include <QStringListModel>

#include <algorithm>

namespace wyrmholt::ui {

namespace {

QFont fontOf(const QStringList &families, int pixelSize, Weight weight)
{
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    font.setBold(weight == Weight::Bold);
    return font;
}

} // namespace

QFont windowFont(Weight weight, int pixelSize)
{
    static const QStringList families{QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                                      QStringLiteral("DejaVu Sans")};
    return fontOf(families, pixelSize, weight);
}

QFont abilityFont()
{
    static const QStringList families{QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                                      QStringLiteral("DejaVu Serif")};
    return fontOf(families, 16, Weight::Bold);
}

FixedWindow::FixedWindow(const QString &caption, int clientWidth, int clientHeight)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(caption);
    setFixedSize(clientWidth, clientHeight);
    setFont(windowFont(Weight::Regular));
}

void FixedWindow::placeAt(QPoint topLeft)
{
    // move() on a top-level widget places its frame, as the window positions are meant.
    move(topLeft);
}

void FixedWindow::centreOnScreen()
{
    // The frame is known only once the native window exists.
    if (!windowHandle())
        create();
    const QScreen *screen = this->screen();
    if (!screen)
        return;
    const QRect whole = screen->geometry();
    const QSize outer = frameGeometry().size();
    const int left = std::max(0, whole.x() + (whole.width() - outer.width()) / 2);
    const int top = std::max(0, whole.y() + (whole.height() - outer.height()) / 2);
    placeAt({left, top});
}

SpeedButton::SpeedButton(QWidget *parent, const QString &caption, QRect geometry, const QFont &font)
    : QPushButton(caption, parent)
{
    setFlat(true);
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
    setFont(font);
    setGeometry(geometry);
}

void SpeedButton::onClick(std::function<void()> handler)
{
    connect(this, &QAbstractButton::clicked, this, [handler = std::move(handler)] { guarded(handler); });
}

FitLabel::FitLabel(QWidget *parent, const QString &caption, QPoint position, const QFont &font)
    : QLabel(parent)
{
    // Labels show names, levels and counts as typed, never as markup.
    setTextFormat(Qt::PlainText);
    setText(caption);
    setFont(font);
    move(position);
    adjustSize();
}

void FitLabel::setCaption(const QString &caption)
{
    setText(caption);
    adjustSize();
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

ListBox::ListBox(QWidget *parent, QRect geometry, const QFont &font)
    : QListView(parent), m_model(new QStringListModel(this))
{
    setModel(m_model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setFont(font);
    setGeometry(geometry);
}

void ListBox::showLines(const QStringList &lines)
{
    if (lines.isSharedWith(m_lines))
        return;
    const qsizetype shown = m_lines.size();
    const bool onlyAdded = lines.size() > shown && std::equal(m_lines.cbegin(), m_lines.cend(), lines.cbegin());
    m_lines = lines;
    if (!onlyAdded) {
        // One model reset for the whole list: far cheaper than row by row.
        m_model->setStringList(lines);
        return;
    }
    m_model->insertRows(int(shown), int(lines.size() - shown));
    for (qsizetype row = shown; row < lines.size(); ++row)
        m_model->setData(m_model->index(int(row)), lines[row]);
}

std::optional<QString> ListBox::selectedLine() const
{
    const QModelIndexList selected = selectionModel()->selectedRows();
    if (selected.isEmpty())
        return std::nullopt;
    return m_lines.at(std::min_element(selected.cbegin(), selected.cend())->row());
}

} // namespace wyrmholt::ui
