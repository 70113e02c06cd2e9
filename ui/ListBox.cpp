#include "ui/ListBox.h"

#include <QAbstractListModel>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace wyrmholt::ui {

namespace {

// A line as its row shows it: whole, or cut after ListBox::shownLength
// characters (never inside a surrogate pair) and followed by "…".
QStringView shownPart(const QString &line)
{
    if (line.size() <= ListBox::shownLength)
        return line;
    const qsizetype length = ListBox::shownLength - (line.at(ListBox::shownLength - 1).isHighSurrogate() ? 1 : 0);
    return QStringView(line).first(length);
}

QString shownText(const QString &line)
{
    if (line.size() <= ListBox::shownLength)
        return line;
    return shownPart(line).toString() + u'…';
}

// The widest of many lines in one font. Measuring a text shapes it, which
// costs microseconds even for a short line, so only a few lines are measured:
// in order of the sum of their characters' own advances, and only while that
// sum can beat the widest measured so far. Shaping only narrows a line against
// that sum (kerning, ligatures), but for the odd pair a face kerns apart by a
// fraction of a pixel.
class WidestLine {
public:
    // Advances are taken when a character first comes, not up front: every
    // list is made at start-up, and most show few distinct characters.
    explicit WidestLine(const QFont &font) : m_metrics(font) { m_latin1.fill(unknown); }

    // The width of the widest of the lines from `first` on, or `widest` if none is wider.
    qreal widest(const QStringList &lines, qsizetype first, qreal widest)
    {
        if (first >= lines.size())
            return widest;
        // A shown line's sum fits: at most shownLength + 1 advances of a few hundred units each.
        std::vector<qint32> sums(std::size_t(lines.size() - first));
        for (qsizetype row = first; row < lines.size(); ++row)
            sums[std::size_t(row - first)] = qint32(advanceSum(lines[row]));
        const auto longest = std::max_element(sums.cbegin(), sums.cend()) - sums.cbegin();
        if (fromUnits(sums[std::size_t(longest)]) <= widest)
            return widest;
        widest = std::max(widest, measure(lines[first + longest]));

        std::vector<std::pair<qint32, qsizetype>> candidates;
        for (std::size_t i = 0; i < sums.size(); ++i)
            if (fromUnits(sums[i]) > widest && qsizetype(i) != longest)
                candidates.emplace_back(sums[i], first + qsizetype(i));
        std::make_heap(candidates.begin(), candidates.end());
        for (int measured = 1; !candidates.empty() && fromUnits(candidates.front().first) > widest; ++measured) {
            // Many lines of one shape, each narrowed a little by kerning: the sum will do.
            if (measured == maxMeasured)
                return fromUnits(candidates.front().first);
            std::pop_heap(candidates.begin(), candidates.end());
            widest = std::max(widest, measure(lines[candidates.back().second]));
            candidates.pop_back();
        }
        return widest;
    }

private:
    static constexpr int maxMeasured = 8;
    static constexpr qsizetype maxKept = 4 * maxMeasured;
    static constexpr qint32 unknown = -1;
    // Advances are summed in 1/64 pixel, each rounded up, so that a sum stays a bound.
    static qint64 toUnits(qreal pixels) { return qint64(std::ceil(pixels * 64)); }
    static qreal fromUnits(qint64 units) { return qreal(units) / 64; }

    // The widths of the lines measured last are kept, as a catalogue shown
    // again measures the same lines. The texts kept are copies of their own,
    // so that no catalogue's shared block of text outlives its catalogue.
    qreal measure(const QString &line)
    {
        const QString shown = shownText(line);
        if (const auto found = m_measured.constFind(shown); found != m_measured.cend())
            return *found;
        if (m_measured.size() >= maxKept)
            m_measured.clear();
        const qreal width = m_metrics.horizontalAdvance(shown);
        m_measured.insert(QString(shown.constData(), shown.size()), width);
        return width;
    }

    qint64 advanceSum(const QString &line)
    {
        const QStringView text = shownPart(line);
        qint64 sum = text.size() < line.size() ? units(u'…') : 0;
        const char16_t *const data = text.utf16();
        for (qsizetype i = 0; i < text.size(); ++i) {
            // Four Latin-1 units of known advance at a time, the usual case.
            while (i + 4 <= text.size()) {
                std::uint64_t four = 0;
                std::memcpy(&four, data + i, sizeof four);
                if (four & 0xff00ff00ff00ff00u)
                    break;
                const qint32 a = m_latin1[data[i]], b = m_latin1[data[i + 1]];
                const qint32 c = m_latin1[data[i + 2]], d = m_latin1[data[i + 3]];
                if ((a | b | c | d) < 0)
                    break;
                sum += a + b + c + d;
                i += 4;
            }
            if (i == text.size())
                break;
            const char16_t unit = data[i];
            if (unit < m_latin1.size()) [[likely]] {
                const qint32 advance = m_latin1[unit];
                sum += advance != unknown ? advance : learnLatin1(unit);
                continue;
            }
            const bool pair = QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate();
            sum += units(text.sliced(i, pair ? 2 : 1));
            i += pair ? 1 : 0;
        }
        return sum;
    }

    // Kept out of the summing loop, so that its sum stays in a register.
    Q_DECL_COLD_FUNCTION Q_NEVER_INLINE qint32 learnLatin1(char16_t unit)
    {
        return m_latin1[unit] = qint32(toUnits(m_metrics.horizontalAdvance(QString(QChar(unit)))));
    }

    qint64 units(QStringView character)
    {
        const char32_t code =
            character.size() == 2 ? QChar::surrogateToUcs4(character[0], character[1]) : character[0].unicode();
        auto found = m_others.constFind(code);
        if (found == m_others.cend())
            found = m_others.insert(code, toUnits(m_metrics.horizontalAdvance(character.toString())));
        return *found;
    }
    qint64 units(char16_t character) { return units(QStringView(&character, 1)); }

    QFontMetricsF m_metrics;
    std::array<qint32, 256> m_latin1;
    QHash<char32_t, qint64> m_others;
    QHash<QString, qreal> m_measured;
};

} // namespace

// The lines of one list, with the width of the widest as its rows show them.
class LineModel : public QAbstractListModel {
public:
    LineModel(QObject *parent, const QFont &font) : QAbstractListModel(parent), m_measure(font) {}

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
        m_widest = m_measure.widest(m_lines, 0, 0);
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
        m_widest = m_measure.widest(m_lines, shown, m_widest);
        endInsertRows();
    }

private:
    QStringList m_lines;
    WidestLine m_measure;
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
