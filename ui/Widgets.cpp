#include "ui/Widgets.h"

#include "ui/FailureReport.h"

#include <QAbstractListModel>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QKeyEvent>
#include <QScreen>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace wyrmholt::ui {

namespace {

// The families the font database has, asked for once: the fonts are built for
// every control at start-up.
const QStringList &installedFamilies()
{
    static const QStringList families = QFontDatabase::families();
    return families;
}

// The named families in their order, without those that are not installed: a
// missing family costs a fallback sort of every installed font each time a
// face is looked up. With none installed the names stay, so that the system's
// fallback still applies.
QStringList installedOf(const QStringList &named)
{
    QStringList installed;
    for (const QString &family : named)
        if (installedFamilies().contains(family, Qt::CaseInsensitive))
            installed.append(family);
    return installed.isEmpty() ? named : installed;
}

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
    static const QStringList families = installedOf(
        {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    return fontOf(families, pixelSize, weight);
}

QFont abilityFont()
{
    static const QStringList families = installedOf(
        {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    return fontOf(families, 16, Weight::Bold);
}

FixedWindow::FixedWindow(const QString &caption, int clientWidth, int clientHeight, FirstPosition firstPosition)
    : QWidget(nullptr,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_firstPosition(firstPosition)
{
    setWindowTitle(caption);
    setFixedSize(clientWidth, clientHeight);
    setFont(windowFont(Weight::Regular));
}

void FixedWindow::showEvent(QShowEvent *event)
{
    if (!m_placed) {
        // move() on a top-level widget places its frame, as the window positions are meant.
        if (m_firstPosition.topLeft)
            move(*m_firstPosition.topLeft);
        else
            centreOnScreen();
        m_placed = true;
    }
    QWidget::showEvent(event);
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
    move(left, top);
}

SpeedButton::SpeedButton(QWidget *parent, const QString &caption, QRect geometry, const QFont &font)
    : QToolButton(parent)
{
    setText(caption);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setFont(font);
    setGeometry(geometry);
}

void SpeedButton::onClick(std::function<void()> handler)
{
    m_handler = std::move(handler);
    connect(this, &QAbstractButton::clicked, this, &SpeedButton::runHandler);
}

void SpeedButton::addKeys(const QList<QKeySequence> &keys, QWidget *scope)
{
    QStringList names;
    for (const QKeySequence &key : keys) {
        auto *shortcut = new QShortcut(key, scope ? scope : this);
        shortcut->setContext(scope ? Qt::WidgetShortcut : Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &SpeedButton::runHandler);
        names << key.toString(QKeySequence::NativeText);
    }
    const QString name = accessibleName().isEmpty() ? text() : accessibleName();
    setToolTip(QStringLiteral("%1 (%2)").arg(name, names.join(QStringLiteral(", "))));
}

void SpeedButton::runHandler() const
{
    if (m_handler)
        guarded(m_handler);
}

FitLabel::FitLabel(QWidget *parent, const QString &caption, QPoint position, const QFont &font) : QLabel(parent)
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
    static constexpr qint32 unknown = -1;
    // Advances are summed in 1/64 pixel, each rounded up, so that a sum stays a bound.
    static qint64 toUnits(qreal pixels) { return qint64(std::ceil(pixels * 64)); }
    static qreal fromUnits(qint64 units) { return qreal(units) / 64; }

    qreal measure(const QString &line) const { return m_metrics.horizontalAdvance(shownText(line)); }

    qint64 advanceSum(const QString &line)
    {
        const QStringView text = shownPart(line);
        qint64 sum = text.size() < line.size() ? units(u'…') : 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t unit = text[i].unicode();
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
};

} // namespace

// The lines of one list, with the width of the widest as its rows show them.
class LineModel : public QAbstractListModel {
public:
    LineModel(QObject *parent, const QFont &font) : QAbstractListModel(parent), m_measure(font) {}

    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : int(m_lines.size()); }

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
    setItemDelegate(new WholeLineDelegate(this, m_model));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setTextElideMode(Qt::ElideNone);
    setFont(font);
    setGeometry(geometry);
}

void ListBox::reload(const QStringList &lines)
{
    if (!lines.isSharedWith(m_model->lines()))
        m_model->replace(lines);
}

void ListBox::showLines(const QStringList &lines)
{
    const QStringList &shown = m_model->lines();
    if (lines.isSharedWith(shown))
        return;
    if (lines.size() >= shown.size() && std::equal(shown.cbegin(), shown.cend(), lines.cbegin(), sameText))
        m_model->append(lines);
    else
        m_model->replace(lines);
}

std::optional<QString> ListBox::selectedLine() const
{
    const QModelIndexList selected = selectionModel()->selectedRows();
    if (selected.isEmpty())
        return std::nullopt;
    return m_model->lines().at(std::min_element(selected.cbegin(), selected.cend())->row());
}

} // namespace wyrmholt::ui
