// A party of 100 printed into one PDF, as "wyrmholt --random 100 --pdf" prints
// it, against the same hundred sheets printed one by one, each into a PDF of
// its own as Print to a PDF file prints it. Both make the same characters from
// one seed and write their HTML sheets, which alone are measured too; the
// rounds alternate, so that a machine busy with other work slows all alike.
// A figure to know, with no goal.
//
//   party_pdf_ratio [ROUNDS]      (default 15)
#include "catalogue/RandomCharacter.h"
#include "sheet/FileReplacement.h"
#include "sheet/SheetWriter.h"
#include "ui/printing/SheetPrinter.h"
#include "ui/printing/SheetPrintout.h"
#include "ui/startup/RandomSheets.h"

#include "support/CurrentFolder.h"
#include "support/FileContents.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace wyrmholt;

namespace {

constexpr int partySize = 100;
constexpr std::uint32_t seed = 1234;
const QString creator = QStringLiteral("Wyrmholt Character Generator");

QByteArray sampleCatalogue(const char *name)
{
    return fileBytes(QStringLiteral(WYRMHOLT_DATA_DIR "/") + QLatin1String(name));
}

[[noreturn]] void fail(const QString &text)
{
    std::fprintf(stderr, "party_pdf_ratio: %s\n", qPrintable(text));
    std::exit(1);
}

ui::PartyOrder partyOrder(const QString &pdf)
{
    ui::PartyOrder party;
    party.order.seed = seed;
    party.pdfFile = pdf;
    return party;
}

// "wyrmholt --random 100 --seed 1234", with "--pdf party.pdf" when given.
qint64 party(const QString &pdf)
{
    QElapsedTimer timer;
    timer.start();
    const int status =
        ui::writeRandomSheets({partySize, QStringLiteral("1"), QString()}, std::make_shared<SeededRandomSource>(),
                              {[](const QString &) {}, [](const QString &text) { fail(text); }}, partyOrder(pdf));
    if (status != 0)
        fail(QStringLiteral("the party failed"));
    return timer.nsecsElapsed();
}

qint64 onePdf()
{
    return party(QStringLiteral("party.pdf"));
}

qint64 sheetsOnly()
{
    return party({});
}

// The same sheets, each saved and then printed into a PDF of its own.
qint64 pdfEach()
{
    QElapsedTimer timer;
    timer.start();
    const QPageLayout layout = ui::localePageLayout();
    RandomCharacter::Batch batch(std::make_shared<SeededRandomSource>(), fail, partyOrder({}).order);
    for (int number = 1; number <= partySize; ++number) {
        const Character character = batch.next(QStringLiteral("1"));
        SheetWriter::saveSheet(QFileInfo(QStringLiteral("character-%1.htm").arg(number)).absoluteFilePath(), character);
        const std::optional<QByteArray> pdf = ui::sheetPdf(Sheet(character), layout, creator);
        replaceFileContents(QFileInfo(QStringLiteral("character-%1.pdf").arg(number)).absoluteFilePath(), *pdf);
    }
    return timer.nsecsElapsed();
}

struct Spread {
    double median, lowest, highest;
};

Spread spreadOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.front(), values.back()};
}

qint64 bytesOfPdfs()
{
    qint64 sum = 0;
    for (int number = 1; number <= partySize; ++number)
        sum += QFileInfo(QStringLiteral("character-%1.pdf").arg(number)).size();
    return sum;
}

} // namespace

int main(int argc, char *argv[])
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const CurrentTemporaryFolder folder{{"prof.txt", sampleCatalogue("prof.txt")},
                                        {"weapon.txt", sampleCatalogue("weapon.txt")},
                                        {"equip.txt", sampleCatalogue("equip.txt")}};
    if (!folder.isReady())
        fail(QStringLiteral("cannot write the catalogues"));
    // One of each first, unmeasured: the fonts and the files are then warm for both.
    onePdf();
    pdfEach();
    std::vector<double> one, each, ratio, sheets;
    for (int round = 0; round < rounds; ++round) {
        const double a = double(onePdf()) / 1e6;
        const double b = double(pdfEach()) / 1e6;
        sheets.push_back(double(sheetsOnly()) / 1e6);
        one.push_back(a);
        each.push_back(b);
        ratio.push_back(a / b);
    }
    const auto print = [](const char *what, Spread s, const char *unit) {
        std::printf("%-40s median %8.2f%s  range %.2f to %.2f%s\n", what, s.median, unit, s.lowest, s.highest, unit);
    };
    std::printf("%d rounds of %d sheets, alternated\n", rounds, partySize);
    print("one PDF of the party (--pdf)", spreadOf(one), " ms");
    print("a PDF for each sheet, one by one", spreadOf(each), " ms");
    print("ratio of the two, round by round", spreadOf(ratio), "");
    print("the sheets alone, without a PDF", spreadOf(sheets), " ms");
    std::printf("%-40s %lld bytes against %lld in %d files\n", "size of the party's PDF",
                static_cast<long long>(QFileInfo(QStringLiteral("party.pdf")).size()),
                static_cast<long long>(bytesOfPdfs()), partySize);
    return 0;
}
