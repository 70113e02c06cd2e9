#include "ui/widgets/ListBox.h"

#include <QAbstractListModel>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QtMath>

#include <algorithm>

namespace wyrmholt::ui {

QString shownText(const QString &line)
{
    if (line.size() <= shownLineLength)
        return line;
    const qsizetype length = shownLineLength - (line.at(shownLineLength - 1).isHighSurrogate() ? 1 : 0);
    return QStringView(line).first(length).toString() + u'…';
}

// The lines of one list, with the width of the widest as its rows show them.
class LineModel : public QAbstractListModel {
public:
    LineModel(QObject *parent, const QFont &font) : QAbstractListModel(parent), m_metrics(font) {}

    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : int(m_lines.size()); }

    // The view asks for every row's index on each reset: answered here
    // without the base class's calls back into rowCount and columnCount.
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override
    {
        if (row < 0 || row >= m_lines.size() || column != 0 || parent.isValid())
            return {};
        return createIndex(row, column);
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_lines.size())
            return {};
        if (role == Qt::DisplayRole)
            return shownText(m_lines[index.row()]);
        // A tool tip would take markup as such; this one shows the line as it is.
        if (role == Qt::ToolTipRole)
            return QStringLiteral("<p style='white-space:pre'>%1</p>")
                .arg(shownText(m_lines[index.row()]).toHtmlEscaped());
        return {};
    }

    const QStringList &lines() const { return m_lines; }
    qreal widestWidth() const { return m_widest; }

    void replace(const QStringList &lines)
    {
        beginResetModel();
        m_lines = lines;
        m_widest = widestFrom(0, 0);
        endResetModel();
    }

    // Takes these lines, which begin with the shown ones; the rest are appended.
    void append(const QStringList &lines)
    {
        const qsizetype shown = m_lines.size();
        if (lines.size() == shown) {
            m_lines = lines;
            return;
        }
        beginInsertRows({}, int(shown), int(lines.size() - 1));
        m_lines = lines;
        m_widest = widestFrom(shown, m_widest);
        endInsertRows();
    }

private:
    // The width of the widest line from `first` on as its row shows it, or
    // `widest` if none is wider.
    qreal widestFrom(qsizetype first, qreal widest) const
    {
        for (qsizetype row = first; row < m_lines.size(); ++row)
            widest = std::max(widest, m_metrics.horizontalAdvance(shownText(m_lines[row])));
        return widest;
    }

    QStringList m_lines;
    QFontMetricsF m_metrics;
    qreal m_widest = 0;
};

namespace {

// Gives a row room for the widest line of its list, so that no line is cut;
// with uniform item sizes every row takes the size of the first.
class WholeLineDelegate : public QStyledItemDelegate {
public:
    WholeLineDelegate(QObject *parent, const LineModel *model) : QStyledItemDelegate(parent), m_model(model) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const qreal own = QFontMetricsF(option.font).horizontalAdvance(index.data().toString());
        size.rwidth() += std::max(0, qCeil(m_model->widestWidth() - own));
        return size;
    }

private:
    const LineModel *m_model;
};

bool sameText(const QString &a, const QString &b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

} // namespace

ListBox::ListBox(QWidget *parent, QRect geometry, const QFont &font)
    : QListView(parent), m_model(new LineModel(this, font))
{
    setModel(m_model);
    // The list's one column, rather than the whole view: replacing the view's
    // own delegate would first drop its connections, looked up by name.
    setItemDelegateForColumn(0, new WholeLineDelegate(this, m_model));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setTextElideMode(Qt::ElideNone);
    setFont(font);
    setGeometry(geometry);
}

void ListBox::replaceDroppingSelection(const QStringList &lines)
{
    if (!lines.isSharedWith(m_model->lines()))
        m_model->replace(lines);
}

void ListBox::appendKeepingSelection(const QStringList &lines)
{
    const QStringList &shown = m_model->lines();
    if (lines.isSharedWith(shown))
        return;
    if (lines.size() >= shown.size() && std::equal(shown.cbegin(), shown.cend(), lines.cbegin(), sameText))
        m_model->append(lines);
    else
        m_model->replace(lines);
}

void ListBox::keyPressEvent(QKeyEvent *event)
{
    const bool arrow = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (arrow && plain && currentIndex().isValid() && !selectionModel()->hasSelection()) {
        selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect);
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

std::optional<QString> ListBox::selectedLine() const
{
    const QModelIndexList selected = selectionModel()->selectedRows();
    if (selected.isEmpty())
        return std::nullopt;
    return m_model->lines().at(std::min_element(selected.cbegin(), selected.cend())->row());
}

} // namespace wyrmholt::ui
