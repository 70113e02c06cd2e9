// Catalogue showing against the plain Qt reader (bench/PlainCatalogue.h),
// saving against a plain safe save and a random party against a plain batch,
// each in one process and alternated round by round, so that a machine busy
// with other work slows both alike and the ratio survives.
//
//   showing_ratio time [ROUNDS [LINES...]]            (default 31)
//       Time from the main window's button clicked to the selection window
//       shown and painted, against the plain reader's window showing the same
//       file, for 0 to 1,000,000 lines or for the numbers of lines given.
//   showing_ratio save [ROUNDS]                       (default 31)
//       Saving a sheet with 10, 1,000, 10,000 and 100,000 lines in each list
//       against the safe floor: the same text built plainly (QString appends,
//       then toUtf8), written to a new file beside the target, flushed and
//       renamed over it, and the folder flushed.
//   showing_ratio random [ROUNDS]                     (default 11)
//       "wyrmholt --random 1000" with catalogues of 10,000 lines each,
//       against a plain batch: the three catalogues read once by the plain
//       reader and their prices read once, then for each character the same
//       draws and rolls, each catalogue shuffled and taken from by the same
//       rules with plain counters and a decimal purse, and the sheet written
//       to a new file, flushed and renamed over the last run's.
//   showing_ratio memory KIND LINES window|plain
//       Peak resident memory above what was resident before the first of two
//       showings (or two readings that each replace the kept result), after
//       the first and after the second, in KiB: "first=N second=N".
#include "bench/BenchSupport.h"
#include "bench/PlainCatalogue.h"
#include "catalogue/CatalogueLine.h"
#include "rules/AbilityRoll.h"
#include "rules/ClassTables.h"
#include "rules/Failure.h"
#include "rules/HitPoints.h"
#include "rules/NumberText.h"
#include "sheet/SheetWriter.h"
#include "ui/startup/RandomSheets.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <malloc.h>
#include <numeric>
#include <random>
#include <unistd.h>
#include <vector>

namespace {

using wyrmholt::ui::SecondaryWindow;
using wyrmholt::ui::SpeedButton;

struct Kind {
    const char *name;
    QString fileName;
    QByteArray (*content)(qsizetype lines);
    SpeedButton *wyrmholt::ui::TForm1::*button;
    SecondaryWindow &(*window)();
    bool sorted;
};

const Kind kinds[] = {
    {"prof", QStringLiteral("prof.txt"), nonweaponCatalogue, &wyrmholt::ui::TForm1::profbut,
     []() -> SecondaryWindow & { return program().Form3; }, false},
    {"weapon", QStringLiteral("weapon.txt"), weaponCatalogue, &wyrmholt::ui::TForm1::SpeedButton2,
     []() -> SecondaryWindow & { return program().Form4; }, true},
    {"equip", QStringLiteral("equip.txt"), equipmentCatalogue, &wyrmholt::ui::TForm1::SpeedButton3,
     []() -> SecondaryWindow & { return program().Form5; }, false},
};

const Kind *kindNamed(const QByteArray &name)
{
    for (const Kind &kind : kinds)
        if (name == kind.name)
            return &kind;
    return nullptr;
}

void showThroughButton(const Kind &kind)
{
    (program().Form1.*kind.button)->click();
    QCoreApplication::processEvents();
}

void hideAgain(const Kind &kind)
{
    kind.window().hide();
    QCoreApplication::processEvents();
}

double millisecondsOf(const auto &step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    return double(timer.nsecsElapsed()) / 1e6;
}

double quantile(std::vector<double> values, double q)
{
    std::sort(values.begin(), values.end());
    const double at = q * double(values.size() - 1);
    const auto below = std::size_t(at);
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (at - double(below)) * (values[above] - values[below]);
}

// The times of two steps, alternating which goes first, after some uncounted
// rounds, and their ratio round by round.
struct Alternated {
    std::vector<double> measured;
    std::vector<double> floor;
    std::vector<double> ratio;
};

Alternated alternate(int warmUps, int rounds, const std::function<double()> &measured,
                     const std::function<double()> &floor)
{
    Alternated times;
    for (int round = -warmUps; round < rounds; ++round) {
        double m = 0;
        double f = 0;
        if (round % 2 == 0) {
            m = measured();
            f = floor();
        } else {
            f = floor();
            m = measured();
        }
        if (round < 0)
            continue;
        times.measured.push_back(m);
        times.floor.push_back(f);
        times.ratio.push_back(m / f);
    }
    return times;
}

// One row of a table: its leading columns, then the medians and the spread
// of the ratio.
void printRatioRow(const char *columns, const std::vector<double> &measured, const std::vector<double> &floor,
                   const std::vector<double> &ratio)
{
    std::printf("| %s | %.3f | %.3f | %.2f | %.2f-%.2f | %.2f-%.2f |\n", columns, quantile(measured, 0.5),
                quantile(floor, 0.5), quantile(ratio, 0.5), quantile(ratio, 0.25), quantile(ratio, 0.75),
                quantile(ratio, 0), quantile(ratio, 1));
}

PlainCatalogueWindow &plainWindow()
{
    static PlainCatalogueWindow window;
    return window;
}

bool writeCatalogue(const CurrentTemporaryFolder &folder, const Kind &kind, qsizetype lines)
{
    if (folder.write(kind.fileName, kind.content(lines)))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(kind.fileName));
    return false;
}

int measureTime(int rounds, const std::vector<qsizetype> &sizes)
{
    std::printf("| Window | Lines | Window ms | Plain Qt ms | Ratio | Ratio p25-p75 | Ratio min-max |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|\n");
    for (const Kind &kind : kinds) {
        for (const qsizetype lines : sizes) {
            CurrentTemporaryFolder folder;
            if (!writeCatalogue(folder, kind, lines))
                return 1;
            const auto showOnce = [&] {
                const double ms = millisecondsOf([&] { showThroughButton(kind); });
                hideAgain(kind);
                return ms;
            };
            const auto readOnce = [&] {
                const double ms = millisecondsOf([&] { plainWindow().show(kind.fileName, kind.sorted); });
                plainWindow().hide();
                return ms;
            };
            const Alternated times = alternate(2, rounds, showOnce, readOnce);
            if (const auto failure = takeReportedFailure()) {
                std::fprintf(stderr, "%s\n", qPrintable(*failure));
                return 1;
            }
            const QByteArray columns = kind.name + QByteArrayLiteral(" | ") + QByteArray::number(lines);
            printRatioRow(columns.constData(), times.measured, times.floor, times.ratio);
            std::fflush(stdout);
        }
    }
    return 0;
}

bool writeAllAndFlush(int fd, const QByteArray &bytes)
{
    return ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size() && ::fsync(fd) == 0;
}

// The folder flushed, so that a rename in it is on the disk.
bool flushFolderOf(const QByteArray &path)
{
    const int fd = ::open(path.left(path.lastIndexOf('/') + 1).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool flushed = ::fsync(fd) == 0;
    return ::close(fd) == 0 && flushed;
}

// The safe floor's file: what a save that never destroys the earlier file must
// do at least, with nothing around it. A new file beside the target, the
// bytes written and flushed, the new file renamed over the target and the
// folder flushed.
bool replaceSafely(const QByteArray &path, const QByteArray &bytes)
{
    QByteArray temporary = path + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = writeAllAndFlush(fd, bytes);
    if (::close(fd) == 0 && written && ::rename(temporary.constData(), path.constData()) == 0)
        return flushFolderOf(path);
    ::unlink(temporary.constData());
    return false;
}

// The same sheet's text built plainly, for the character the save benchmark
// makes: a fighter of level 1, human, lawful good.
QString plainSheetText(const wyrmholt::Character &c)
{
    QString text;
    const auto items = [&text](const QStringList &list) {
        for (qsizetype i = 0; i < list.size(); ++i) {
            text += QString::number(i);
            text += QLatin1String(". ");
            text += list[i];
            text += QLatin1String("\r\n");
        }
    };
    text += QStringLiteral("<html><head>\r\n<title>---CHARACTER GENERATOR---</title>\r\n"
                           "</head><body bgcolor=\"white\">\r\n<center><h2>\r\n");
    text += c.name + QLatin1String("</h2></center>\r\n<pre>Character Level: ") + c.level;
    text += QLatin1String("\r\nHit Points: ") + c.hitPoints + QLatin1String("\r\nTHAC0: 20\r\nMoney: ") + c.money;
    text += QLatin1String(" GP\r\n \r\n<h3>-Ability Scores-</h3>\r\nSTRENGTH:     ") + c.strength;
    text += QLatin1String("\r\nDEXTERITY:    ") + c.dexterity + QLatin1String("\r\nCONSTITUTION: ") + c.constitution;
    text += QLatin1String("\r\nINTELLIGENCE: ") + c.intelligence + QLatin1String("\r\nWISDOM:       ") + c.wisdom;
    text += QLatin1String("\r\nCHARISMA:     ") + c.charisma;
    text += QLatin1String("\r\n<br>\r\nCharacter Race: Human\r\nCharacter Class: Fighter\r\n"
                          "Alignment: Lawful Good\r\n<br>\r\n<h3>-Weapon Profiencies-</h3>\r\n");
    items(c.weaponChosen);
    text += QLatin1String("<br>\r\n<br>\r\n<h3>-Nonweapon Profiencies-</h3>\r\n");
    items(c.nonweaponChosen);
    text += QLatin1String("<br>\r\n<h3>-Saving Throws-</h3>\r\nParalyzation, Poison, Death Magic: 14\r\n"
                          "Rod, Staff, Wand                 : 16\r\nPetrification, Polymorph         : 15\r\n"
                          "Breath Weapon                    : 17\r\nSpell                            : 17\r\n"
                          "<br>\r\n<h3>-Equipment-</h3>\r\n");
    items(c.equipmentChosen);
    text += QLatin1String("<br>\r\n</body></html>\r\n");
    return text;
}

// The whole save and the safe floor, alternating which goes first. Prints the
// row of the table for this many lines in each list.
int measureSave(int rounds, qsizetype linesPerList)
{
    wyrmholt::Character character;
    character.nonweaponChosen = chosenLines(linesPerList, QStringLiteral("(2a)"));
    character.weaponChosen = chosenLines(linesPerList, QStringLiteral("long"));
    character.equipmentChosen = chosenLines(linesPerList, QStringLiteral("(12.5)"));
    CurrentTemporaryFolder folder;
    const QString sheetPath = folder.filePath(QStringLiteral("character.htm"));
    const QByteArray safePath = QFile::encodeName(folder.filePath(QStringLiteral("safe.htm")));
    const QByteArray bytes = wyrmholt::SheetWriter::sheetBytes(character);
    if (plainSheetText(character).toUtf8() != bytes) {
        std::fputs("the floor's text is not the sheet\n", stderr);
        return 1;
    }
    bool ok = true;
    const auto save = [&] { return millisecondsOf([&] { wyrmholt::SheetWriter::saveSheet(sheetPath, character); }); };
    const auto floor = [&] {
        return millisecondsOf([&] { ok = replaceSafely(safePath, plainSheetText(character).toUtf8()) && ok; });
    };
    const Alternated times = alternate(3, rounds, save, floor);
    if (!ok) {
        std::fputs("cannot write the floor's file\n", stderr);
        return 1;
    }
    const QByteArray columns = QByteArray::number(linesPerList) + " | " + QByteArray::number(bytes.size());
    printRatioRow(columns.constData(), times.measured, times.floor, times.ratio);
    std::fflush(stdout);
    return 0;
}

int measureSaves(int rounds)
{
    std::printf("%d rounds; the safe floor builds the same text plainly, makes a new file beside the target, "
                "writes, flushes and renames it, then flushes the folder\n\n",
                rounds);
    std::printf(
        "| Lines per list | Sheet bytes | saveSheet ms | Safe floor ms | Ratio | Ratio p25-p75 | Ratio min-max |\n");
    std::printf("|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const qsizetype lines : {10, 1'000, 10'000, 100'000})
        if (const int status = measureSave(rounds, lines); status != 0)
            return status;
    return 0;
}

// The catalogues as a plain batch holds them: read once, each price read once.
struct PlainCatalogues {
    QStringList nonweapon = plainCatalogueLines(QStringLiteral("prof.txt"), false);
    QStringList weapons = plainCatalogueLines(QStringLiteral("weapon.txt"), true);
    QStringList equipment = plainCatalogueLines(QStringLiteral("equip.txt"), false);
    std::vector<std::optional<wyrmholt::Decimal>> prices = pricesOf(equipment);

    static std::vector<std::optional<wyrmholt::Decimal>> pricesOf(const QStringList &lines)
    {
        std::vector<std::optional<wyrmholt::Decimal>> prices;
        for (const QString &line : lines) {
            try {
                prices.push_back(wyrmholt::price(line));
            } catch (const wyrmholt::Failure &) {
                prices.emplace_back();
            }
        }
        return prices;
    }
};

// The order a plain batch offers the lines of a catalogue in.
std::vector<qsizetype> shuffled(qsizetype count, std::mt19937 &engine)
{
    std::vector<qsizetype> order(std::size_t(count), 0);
    std::iota(order.begin(), order.end(), qsizetype{0});
    std::shuffle(order.begin(), order.end(), engine);
    return order;
}

// One character as a plain batch makes it: the program's draws and rolls,
// then each catalogue taken from in a shuffled order by the rules of its
// window, the counters and the purse kept as numbers.
wyrmholt::Character plainCharacter(const PlainCatalogues &catalogues, std::mt19937 &engine)
{
    using namespace wyrmholt;
    Character c;
    c.level = QStringLiteral("1");
    RandomSource &random = *c.random;
    c.race = Race(random.drawBelow(5));
    c.charClass = CharClass(random.drawBelow(4));
    c.law = LawAxis(random.drawBelow(3));
    c.moral = MoralAxis(random.drawBelow(3));
    rollAbilities(c);
    drawHitPoints(c);

    std::int32_t slots = ClassTables::nonweaponSlots(c.charClass, 1);
    for (const qsizetype i : shuffled(catalogues.nonweapon.size(), engine)) {
        const QString &line = catalogues.nonweapon[i];
        const std::optional<std::int32_t> cost = proficiencyCost(line, c.charClass);
        if (slots > 0 && cost && *cost <= slots && !c.nonweaponChosen.contains(line, Qt::CaseInsensitive)) {
            slots -= *cost;
            c.nonweaponChosen.append(line);
        }
    }
    c.nonweaponSlots = QString::number(slots);

    slots = ClassTables::weaponSlots(c.charClass, 1);
    for (const qsizetype i : shuffled(catalogues.weapons.size(), engine)) {
        if (slots > 0) {
            --slots;
            c.weaponChosen.append(catalogues.weapons[i]);
        }
    }
    c.weaponSlots = QString::number(slots);

    Decimal money(false, std::to_string(ClassTables::startingPurse(c.charClass, random)), 0);
    for (const qsizetype i : shuffled(catalogues.equipment.size(), engine)) {
        const QString &line = catalogues.equipment[i];
        const std::optional<Decimal> &price = catalogues.prices[std::size_t(i)];
        if (money > Decimal() && !line.isEmpty() && price && *price >= Decimal() && money >= *price
            && !c.equipmentChosen.contains(line, Qt::CaseInsensitive)) {
            money = (money - *price).roundedToSignificantDigits(15);
            c.equipmentChosen.append(line);
        }
    }
    c.money = writeDecimal(money);
    return c;
}

// "wyrmholt --random 1000" and the plain batch, alternating which goes
// first, each writing its sheets over those of its last round.
int measureRandomParty(int rounds)
{
    constexpr int partySize = 1000;
    constexpr qsizetype lines = 10'000;
    const CurrentTemporaryFolder folder;
    for (const Kind &kind : kinds)
        if (!writeCatalogue(folder, kind, lines))
            return 1;
    if (!QDir(folder.path()).mkdir(QStringLiteral("party")) || !QDir(folder.path()).mkdir(QStringLiteral("plain"))) {
        std::fputs("cannot make the sheets' folders\n", stderr);
        return 1;
    }
    bool ok = true;
    const wyrmholt::ui::RandomSheetsOutput output{[](const QString &) {},
                                                  [&ok](const QString &text) {
                                                      std::fprintf(stderr, "%s\n", qPrintable(text));
                                                      ok = false;
                                                  }};
    const auto program = [&] {
        return millisecondsOf([&] {
            ok = wyrmholt::ui::writeRandomSheets({partySize, QStringLiteral("1"), QStringLiteral("party")},
                                                 std::make_shared<wyrmholt::SeededRandomSource>(), output)
                    == 0
                && ok;
        });
    };
    std::mt19937 engine(std::random_device{}());
    const auto plain = [&] {
        return millisecondsOf([&] {
            const PlainCatalogues catalogues;
            for (int i = 1; i <= partySize; ++i) {
                const QByteArray path =
                    QFile::encodeName(folder.filePath(QStringLiteral("plain/character-%1.htm").arg(i)));
                ok = replaceSafely(path, wyrmholt::SheetWriter::sheetBytes(plainCharacter(catalogues, engine))) && ok;
            }
        });
    };
    const Alternated times = alternate(1, rounds, program, plain);
    if (!ok) {
        std::fputs("a round failed\n", stderr);
        return 1;
    }
    std::printf("%d rounds of %d characters from catalogues of %lld lines each\n\n", rounds, partySize,
                static_cast<long long>(lines));
    std::printf("| Party | --random ms | Plain batch ms | Ratio | Ratio p25-p75 | Ratio min-max |\n");
    std::printf("|---:|---:|---:|---:|---:|---:|\n");
    printRatioRow(QByteArray::number(partySize).constData(), times.measured, times.floor, times.ratio);
    std::printf("\n--random ms min-max %.1f-%.1f, plain batch ms min-max %.1f-%.1f\n", quantile(times.measured, 0),
                quantile(times.measured, 1), quantile(times.floor, 0), quantile(times.floor, 1));
    return 0;
}

long long statusKibibytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').constFirst().toLongLong();
    return -1;
}

// Lets the kernel start the high-water mark afresh from what is resident now.
bool resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

int measureMemory(const Kind &kind, qsizetype lines, bool inWindow)
{
    CurrentTemporaryFolder folder;
    if (!writeCatalogue(folder, kind, lines))
        return 1;
    const auto step = [&] {
        if (inWindow) {
            showThroughButton(kind);
            hideAgain(kind);
        } else {
            plainWindow().show(kind.fileName, kind.sorted);
            plainWindow().hide();
        }
    };
    plainWindow();
    // What making the file left behind is handed back first.
    malloc_trim(0);
    const long long before = statusKibibytes("VmRSS:");
    if (!resetPeak()) {
        std::fputs("cannot reset the peak through /proc/self/clear_refs\n", stderr);
        return 1;
    }
    step();
    const long long first = statusKibibytes("VmHWM:") - before;
    resetPeak();
    step();
    const long long second = statusKibibytes("VmHWM:") - before;
    if (const auto failure = takeReportedFailure()) {
        std::fprintf(stderr, "%s\n", qPrintable(*failure));
        return 1;
    }
    std::printf("first=%lld second=%lld\n", first, second);
    return 0;
}

int usage()
{
    std::fputs("usage: showing_ratio time [ROUNDS [LINES...]] | save [ROUNDS] | random [ROUNDS]"
               " | memory prof|weapon|equip LINES window|plain\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    useOffscreenPlatform();
    QApplication app(argc, argv);
    BenchProgram instance;
    program().Form1.show();
    QCoreApplication::processEvents();

    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.value(0) == QLatin1String("time")) {
        const int rounds = arguments.size() > 1 ? arguments[1].toInt() : 31;
        std::vector<qsizetype> sizes;
        for (const QString &argument : arguments.mid(2)) {
            bool valid = false;
            sizes.push_back(argument.toLongLong(&valid));
            if (!valid || sizes.back() < 0)
                return usage();
        }
        if (sizes.empty())
            sizes = {0, 1'000, 10'000, 100'000, 1'000'000};
        return rounds > 0 ? measureTime(rounds, sizes) : usage();
    }
    if (arguments.value(0) == QLatin1String("random")) {
        const int rounds = arguments.size() > 1 ? arguments[1].toInt() : 11;
        return rounds > 0 ? measureRandomParty(rounds) : usage();
    }
    if (arguments.value(0) == QLatin1String("save")) {
        const int rounds = arguments.size() > 1 ? arguments[1].toInt() : 31;
        return rounds > 0 ? measureSaves(rounds) : usage();
    }
    if (arguments.value(0) == QLatin1String("memory") && arguments.size() == 4) {
        const Kind *kind = kindNamed(arguments[1].toLatin1());
        bool valid = false;
        const qsizetype lines = arguments[2].toLongLong(&valid);
        const QString where = arguments[3];
        if (!kind || !valid || lines < 0 || (where != QLatin1String("window") && where != QLatin1String("plain")))
            return usage();
        return measureMemory(*kind, lines, where == QLatin1String("window"));
    }
    return usage();
}
