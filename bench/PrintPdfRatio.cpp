// Printing to a PDF against its floor: the same text laid out by Qt's own
// QTextDocument and printed on a QPdfWriter (which adds its page numbers),
// both into memory, at the same paper and margins. The floor is measured
// twice: as plain text in the printout's fixed-pitch face, and in the
// printout's faces (the name as a centred heading in its face, the section
// headings bold), since each face a PDF holds is embedded at a cost of its own.
// Alternated round by round in one process, so that a machine busy with other
// work slows both alike and the ratio survives.
//
//   print_pdf_ratio [ROUNDS]                          (default 31)
//       For sheets with 2, 10, 100 and 1,000 items in each of the three
//       lists: the milliseconds of each and the ratio per round, as medians
//       with their ranges.
#include "sheet/Sheet.h"
#include "ui/printing/SheetPrintout.h"
#include "ui/widgets/Fonts.h"

#include "SampleCharacter.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using wyrmholt::Sheet;
using wyrmholt::SheetLine;

// The lines the printout shows, as plain text.
QString sheetText(const Sheet &sheet)
{
    QString text;
    sheet.forEachLine([&text](const SheetLine &line) {
        if (line.kind == SheetLine::Kind::PageHead || line.kind == SheetLine::Kind::Closing)
            return;
        text += line.lead + line.text.toString() + u'\n';
    });
    return text;
}

QString faceStyle(const QFont &font)
{
    return QStringLiteral("font-family:'%1'; font-size:%2pt; font-weight:%3; white-space:pre-wrap")
        .arg(font.family())
        .arg(font.pointSizeF())
        .arg(font.bold() ? QStringLiteral("bold") : QStringLiteral("normal"));
}

// The same lines in the printout's faces.
QString sheetHtml(const Sheet &sheet)
{
    using wyrmholt::ui::printFont;
    using wyrmholt::ui::Weight;
    const QString text = faceStyle(printFont(Weight::Regular, 10));
    const QString heading = faceStyle(printFont(Weight::Bold, 12));
    const QString name = faceStyle(wyrmholt::ui::printNameFont());
    QString html;
    sheet.forEachLine([&](const SheetLine &line) {
        const QString shown = (line.lead + line.text.toString()).toHtmlEscaped();
        switch (line.kind) {
        case SheetLine::Kind::PageHead:
        case SheetLine::Kind::Closing: break;
        case SheetLine::Kind::Name:
            html += QStringLiteral("<p align=center style=\"%1\"><b>%2</b></p>").arg(name, shown);
            break;
        case SheetLine::Kind::Heading: html += QStringLiteral("<p style=\"%1\">%2</p>").arg(heading, shown); break;
        default: html += QStringLiteral("<p style=\"%1\">%2</p>").arg(text, shown); break;
        }
    });
    return html;
}

const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                     QPageLayout::Millimeter);

qsizetype programPdf(const Sheet &sheet)
{
    return wyrmholt::ui::sheetPdf(sheet, a4, QStringLiteral("bench")).value().size();
}

qsizetype floorPdf(const QString &text, bool html)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(a4);
        writer.setCreator(QStringLiteral("bench"));
        QTextDocument document;
        document.setDefaultFont(wyrmholt::ui::printFont(wyrmholt::ui::Weight::Regular, 10));
        if (html)
            document.setHtml(text);
        else
            document.setPlainText(text);
        document.print(&writer);
    }
    return buffer.data().size();
}

double milliseconds(const std::function<qsizetype()> &run)
{
    QElapsedTimer timer;
    timer.start();
    const qsizetype size = run();
    const double taken = double(timer.nsecsElapsed()) / 1e6;
    if (size <= 0)
        std::fprintf(stderr, "an empty PDF\n");
    return taken;
}

struct Spread {
    double median;
    double lowest;
    double highest;
};

Spread spreadOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.front(), values.back()};
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 31;
    std::printf("| Items in each list | Program ms (min-max) | Plain floor ms (min-max) | Ratio (min-max) | "
                "Floor in the printout's faces ms (min-max) | Ratio (min-max) |\n|---:|---:|---:|---:|---:|---:|\n");
    for (const int items : {2, 10, 100, 1000}) {
        const Sheet sheet(sampleCharacter(items));
        const QString text = sheetText(sheet);
        const QString html = sheetHtml(sheet);
        // A first round of each warms the fonts and caches; it is not counted.
        programPdf(sheet);
        floorPdf(text, false);
        floorPdf(html, true);
        std::vector<double> program;
        std::vector<double> plain;
        std::vector<double> styled;
        std::vector<double> plainRatio;
        std::vector<double> styledRatio;
        const std::vector<std::function<double()>> runs{
            [&] { return milliseconds([&] { return programPdf(sheet); }); },
            [&] { return milliseconds([&] { return floorPdf(text, false); }); },
            [&] { return milliseconds([&] { return floorPdf(html, true); }); }};
        for (int round = 0; round < rounds; ++round) {
            // Each in turn goes first.
            double taken[3];
            for (int k = 0; k < 3; ++k) {
                const int which = (round + k) % 3;
                taken[which] = runs[std::size_t(which)]();
            }
            program.push_back(taken[0]);
            plain.push_back(taken[1]);
            styled.push_back(taken[2]);
            plainRatio.push_back(taken[0] / taken[1]);
            styledRatio.push_back(taken[0] / taken[2]);
        }
        const Spread p = spreadOf(program);
        const Spread f = spreadOf(plain);
        const Spread r = spreadOf(plainRatio);
        const Spread g = spreadOf(styled);
        const Spread q = spreadOf(styledRatio);
        std::printf(
            "| %d | %.2f (%.2f-%.2f) | %.2f (%.2f-%.2f) | %.3f (%.3f-%.3f) | %.2f (%.2f-%.2f) | %.3f (%.3f-%.3f) "
            "|\n",
            items, p.median, p.lowest, p.highest, f.median, f.lowest, f.highest, r.median, r.lowest, r.highest,
            g.median, g.lowest, g.highest, q.median, q.lowest, q.highest);
    }
    return 0;
}
