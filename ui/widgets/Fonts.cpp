#include "ui/widgets/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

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
    QFont font = fontOf(families, 16, Weight::Bold);
    // The ability labels only ever show their captions, digits and "/ ()",
    // which every one of these faces has: no fallback face is ever asked
    // for, and looking one up would cost a sort of every installed font.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

QFont printFont(Weight weight, qreal points)
{
    static const QStringList families =
        installedOf({QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSizeF(points);
    font.setBold(weight == Weight::Bold);
    return font;
}

QFont printNameFont()
{
    static const QStringList families =
        installedOf({QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::Serif);
    font.setPointSize(12);
    return font;
}

} // namespace wyrmholt::ui
