#include "bench/PlainCatalogue.h"

#include "ui/widgets/Fonts.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QtMath>

#include <algorithm>

QStringList plainCatalogueLines(const QString &fileName, bool sorted)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    const QString text = QString::fromUtf8(bytes);
    QStringList lines;
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = pos;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        lines.append(text.mid(pos, end - pos));
        pos = end;
        if (pos < text.size() && text[pos] == u'\r')
            ++pos;
        if (pos < text.size() && text[pos] == u'\n')
            ++pos;
    }
    if (sorted)
        std::stable_sort(lines.begin(), lines.end(),
                         [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return lines;
}

PlainCatalogueWindow::PlainCatalogueWindow() : m_list(new QListView(&m_window))
{
    m_window.resize(377, 202);
    m_list->setGeometry(0, 24, 161, 177);
    m_list->setUniformItemSizes(true);
    m_list->setFont(wyrmholt::ui::windowFont(wyrmholt::ui::Weight::Regular));
    m_list->setModel(&m_model);
}

void PlainCatalogueWindow::show(const QString &fileName, bool sorted)
{
    const QStringList lines = plainCatalogueLines(fileName, sorted);
    const QFontMetricsF metrics(m_list->font());
    qreal widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // Rows as wide as the widest line, with room for the item's margins.
    m_list->setGridSize(QSize(qCeil(widest) + 6, qCeil(metrics.height()) + 2));
    m_model.setStringList(lines);
    m_window.show();
    QCoreApplication::processEvents();
}

void PlainCatalogueWindow::hide()
{
    m_window.hide();
    QCoreApplication::processEvents();
}
