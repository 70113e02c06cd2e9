#pragma once

#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <QStringList>

#include <array>

// The lines of a list as their rows show them, and the width of the widest.
namespace wyrmholt::ui {

// A row shows at most this many characters of its line.
inline constexpr qsizetype shownLineLength = 4000;

// A line as its row shows it: whole, or cut after shownLineLength characters
// (never inside a surrogate pair) and followed by "…".
QString shownText(const QString &line);

// The widest of many lines in one font, as their rows show them. Measuring a
// text shapes it, which costs microseconds even for a short line (measuring
// every line of 100,000 takes 0.4 s), so only a few lines are measured: in
// order of the sum of their characters' own advances, and only while that
// sum can beat the widest measured so far. Shaping only narrows a line
// against that sum (kerning, ligatures), but for the odd pair a face kerns
// apart by a fraction of a pixel.
class WidestLine {
public:
    // Advances are taken when a character first comes, not up front: every
    // list is made at start-up, and most show few distinct characters.
    explicit WidestLine(const QFont &font);

    // The width of the widest of the lines from `first` on, or `widest` if none is wider.
    qreal widest(const QStringList &lines, qsizetype first, qreal widest);

private:
    qreal measure(const QString &line);
    qint64 advanceSum(const QString &line);
    qint32 learnLatin1(char16_t unit);
    qint64 units(QStringView character);

    QFontMetricsF m_metrics;
    // In 1/64 pixel; -1 until the character first comes.
    std::array<qint32, 256> m_latin1;
    QHash<char32_t, qint64> m_others;
    // The widths of the lines measured last, as a catalogue shown again
    // measures the same lines.
    QHash<QString, qreal> m_measured;
};

} // namespace wyrmholt::ui
