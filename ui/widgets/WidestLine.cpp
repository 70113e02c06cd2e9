/*
 * Finds how wide a list must be without shaping every line. Each line first gets a cheap sum of
 * its characters' advances; lines are then measured from the largest sum down until no remaining
 * sum beats the widest width found. Advances and recent widths are cached for the one font given
 * at construction, so repeated calls get cheaper.
 */
#include "ui/widgets/WidestLine.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace wyrmholt::ui {

namespace {

constexpr int maxMeasured = 8;
constexpr qsizetype maxKept = 4 * maxMeasured;
constexpr qint32 unknown = -1;

// Advances are summed in 1/64 pixel, each rounded up, so that a sum stays a bound.
qint64 toUnits(qreal pixels)
{
    // For example, 5.3 pixels are 339.2 units and become 340.
    return qint64(std::ceil(pixels * 64));
}

qreal fromUnits(qint64 units)
{
    return qreal(units) / 64;
}

// The view points into the line's own data, so the line must outlive it.
QStringView shownPart(const QString &line)
{
    if (line.size() <= shownLineLength)
        return line;
    // With a high surrogate at index 3999 the cut falls at 3999 instead of 4000.
    const qsizetype length = shownLineLength - (line.at(shownLineLength - 1).isHighSurrogate() ? 1 : 0);
    return QStringView(line).first(length);
}

} // namespace

QString shownText(const QString &line)
{
    if (line.size() <= shownLineLength)
        return line;
    return shownPart(line).toString() + u'…';
}

WidestLine::WidestLine(const QFont &font) : m_metrics(font)
{
    m_latin1.fill(unknown);
}

qreal WidestLine::widest(const QStringList &lines, qsizetype first, qreal widest)
{
    // Also keeps the sums below from being empty, where there would be no largest element to read.
    if (first >= lines.size())
        return widest;
    // A shown line's sum fits: at most shownLineLength + 1 advances of a few hundred units each.
    std::vector<qint32> sums(std::size_t(lines.size() - first));
    for (qsizetype row = first; row < lines.size(); ++row)
        sums[std::size_t(row - first)] = qint32(advanceSum(lines[row]));
    const auto longest = std::max_element(sums.cbegin(), sums.cend()) - sums.cbegin();
    // Usual end for short appended lines: nothing is measured.
    if (fromUnits(sums[std::size_t(longest)]) <= widest)
        return widest;
    widest = std::max(widest, measure(lines[first + longest]));

    std::vector<std::pair<qint32, qsizetype>> candidates;
    for (std::size_t i = 0; i < sums.size(); ++i)
        if (fromUnits(sums[i]) > widest && qsizetype(i) != longest)
            candidates.emplace_back(sums[i], first + qsizetype(i));
    // A heap suffices, as only a few of the largest sums are ever taken out.
    std::make_heap(candidates.begin(), candidates.end());
    // Counting starts at 1 for the line measured above, so a call measures at most eight.
    for (int measured = 1; !candidates.empty() && fromUnits(candidates.front().first) > widest; ++measured) {
        // Many lines of one shape, each narrowed a little by kerning: the sum will do.
        if (measured == maxMeasured)
            return fromUnits(candidates.front().first);
        // Moves the largest sum to the back, where it is read and then dropped.
        std::pop_heap(candidates.begin(), candidates.end());
        widest = std::max(widest, measure(lines[candidates.back().second]));
        candidates.pop_back();
    }
    return widest;
}

qreal WidestLine::measure(const QString &line)
{
    const QString shown = shownText(line);
    if (const auto found = m_measured.constFind(shown); found != m_measured.cend())
        return *found;
    // Emptied as a whole once it holds 32 widths, which bounds its memory.
    if (m_measured.size() >= maxKept)
        m_measured.clear();
    const qreal width = m_metrics.horizontalAdvance(shown);
    m_measured.insert(shown, width);
    return width;
}

qint64 WidestLine::advanceSum(const QString &line)
{
    const QStringView text = shownPart(line);
    // A view shorter than its line means the line was cut, so the ellipsis counts too.
    qint64 sum = text.size() < line.size() ? units(u"…") : 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (unit < m_latin1.size()) {
            const qint32 advance = m_latin1[unit];
            sum += advance != unknown ? advance : learnLatin1(unit);
            continue;
        }
        // A surrogate without its partner is summed alone.
        const bool pair = QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        sum += units(text.sliced(i, pair ? 2 : 1));
        i += pair ? 1 : 0;
    }
    return sum;
}

qint32 WidestLine::learnLatin1(char16_t unit)
{
    return m_latin1[unit] = qint32(toUnits(m_metrics.horizontalAdvance(QString(QChar(unit)))));
}

qint64 WidestLine::units(QStringView character)
{
    const char32_t code =
        character.size() == 2 ? QChar::surrogateToUcs4(character[0], character[1]) : character[0].unicode();
    auto found = m_others.constFind(code);
    // Each code point is measured once, then looked up.
    if (found == m_others.cend())
        found = m_others.insert(code, toUnits(m_metrics.horizontalAdvance(character.toString())));
    return *found;
}

} // namespace wyrmholt::ui
