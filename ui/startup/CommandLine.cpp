/*
 * Decides from the command line whether the program answers and ends or goes on to open its
 * windows. The words pass first through the scan that sets Qt's own options aside, then through
 * the parser, then through checks of the count, of options that need --random and of the party's
 * options. Each failed check ends at once with a two-line complaint and status 2. Only a command
 * line that passed them all reaches the help, the version or the writing of sheets, and the first
 * of these that applies gives the exit status.
 */
#include "ui/startup/CommandLine.h"

#include "rules/Failure.h"
#include "ui/ActionTable.h"
#include "ui/FailureReport.h"
#include "ui/startup/ArgumentText.h"
#include "ui/startup/PartyOrder.h"
#include "ui/startup/QtOptions.h"
#include "ui/startup/RandomSheets.h"
#include "ui/startup/StandardStreams.h"

#include <QCommandLineParser>
#include <QStringList>

#include <algorithm>

namespace wyrmholt::ui {

namespace {

// Kept apart from the 1 that answer() returns when standard output fails, so a script can tell a
// mistyped command from a failed write.
constexpr int usageError = 2;
// The complaint about a bad count takes its limit from here, but the description of --random
// spells out 1000 itself, so a new limit has to be changed in both places.
constexpr int largestCount = 1000;

// Written out here rather than by the parser's own help, which needs an
// application object and so, for this program, a display.
QString usage(const QList<QCommandLineOption> &options)
{
    QString text = QStringLiteral("Usage: wyrmholt [--help | --version]\n"
                                  "       wyrmholt --random COUNT [--level LEVEL] [--output FOLDER]\n"
                                  "                [--seed N] [--race LIST] [--class LIST] [--names FILE]\n"
                                  "                [--pdf FILE]\n"
                                  "Wyrmholt Character Generator builds one character for a tabletop fantasy\n"
                                  "role-playing game and saves it as an HTML sheet or prints it.\n"
                                  "\n"
                                  "The catalogues prof.txt, weapon.txt and equip.txt are read from the current\n"
                                  "folder each time their window opens. A confirmed save moves the current\n"
                                  "folder to the folder of the saved sheet.\n"
                                  "\n"
                                  "Options:\n");
    for (const QCommandLineOption &option : options) {
        const QStringList names = option.names();
        // An option with two names is shown as "-h, --help", without a value; one with a single
        // name is shown with its value's name, as "--level LEVEL". A new option has to fit one of
        // these two shapes to be listed in full.
        QString synopsis = names.size() > 1 ? QStringLiteral("-%1, --%2").arg(names.first(), names.last())
                                            : QStringLiteral("--%1 %2").arg(names.first(), option.valueName());
        // The negative width pads on the right: "--level LEVEL" has 13 characters and gets three
        // spaces more, which lines the descriptions up. A synopsis longer than 16 is not cut; it
        // pushes its description to the right.
        text += QStringLiteral("  %1 %2\n").arg(synopsis, -16).arg(option.description());
    }
    text += QStringLiteral("Qt's own options, such as -platform, -display and -style, are accepted as in\n"
                           "any Qt program.\n"
                           "\n"
                           "With --random no window opens and no display is needed: each character is\n"
                           "made as Random character (Ctrl+Shift+R) makes it, from the catalogues of the\n"
                           "current folder, and saved as character-1.htm, character-2.htm ... in FOLDER,\n"
                           "in place of any sheets of those names; the path of each is printed. A party\n"
                           "of five at level 3 in the folder party:\n"
                           "\n"
                           "    wyrmholt --random 5 --level 3 --output party\n"
                           "\n"
                           "--race and --class take names as the main window shows them (Human, Elf,\n"
                           "Gnome, Halfling, Half-Elf; Fighter, Thief, Mage, Priest), in any letter case,\n"
                           "separated by commas, and draw each character among them. --names names each\n"
                           "character with a line of FILE, read as a catalogue is, no name twice while\n"
                           "any is left. --pdf also prints the whole party into one PDF, each character\n"
                           "from a page of its own, on the locale's paper. Without --seed every run makes\n"
                           "a new party; with it, the same seed, options, names, catalogues and locale\n"
                           "make the same sheets byte for byte and a PDF of the same pages, but only\n"
                           "with the same version of the program: another may draw otherwise. Four named\n"
                           "characters of three classes at level 3, printed into one PDF, that the same\n"
                           "command makes again:\n"
                           "\n"
                           "    wyrmholt --random 4 --level 3 --class Fighter,Thief,Priest \\\n"
                           "        --names names.txt --seed 1234 --output party --pdf party.pdf\n");
    text += u'\n' + keyTableText();
    return text;
}

// One line that names what is wrong and one that points to the help, as
// command-line programs do.
int complain(const QString &complaint)
{
    writeToStandardError(QStringLiteral("wyrmholt: %1\nTry 'wyrmholt --help' for more information.\n").arg(complaint));
    return usageError;
}

// The help or the version; standard output that cannot take it is a failure.
int answer(const QString &text)
{
    try {
        writeToStandardOutput(text);
    } catch (const Failure &failure) {
        writeToStandardError(QStringLiteral("wyrmholt: %1\n").arg(reportText(failure.text())));
        return 1;
    }
    return 0;
}

// The parser's sentence as the first line of a complaint: "Missing value
// after '--level'." becomes "missing value after '--level'".
QString complaintFrom(QString sentence)
{
    if (sentence.endsWith(u'.'))
        sentence.chop(1);
    // An empty sentence has no first character to change, so it is returned as it is.
    if (!sentence.isEmpty())
        sentence[0] = sentence[0].toLower();
    return sentence;
}

// An unknown option as it was typed, with its dashes: the parser names it
// without them.
QString typedOption(const QStringList &arguments, const QString &name)
{
    // The first word is the program's name and is passed over. The search ends at "--", since the
    // words after it are arguments even when they begin with a dash.
    for (const QString &argument : arguments.sliced(1)) {
        if (argument == u"--")
            break;
        // The dashes and any "=value" are taken off for the comparison only. For the name
        // "colour", the word "--colour=red" matches and is returned as "--colour", while "-colour"
        // keeps its single dash.
        const QString word = argument.startsWith(u"--") ? argument.mid(2) : argument.mid(1);
        if (argument.startsWith(u'-') && word.section(u'=', 0, 0) == name)
            return argument.section(u'=', 0, 0);
    }
    return QStringLiteral("--") + name;
}

// A count of sheets: decimal digits only, 1 to largestCount.
std::optional<int> sheetCount(const QString &text)
{
    // The digits are checked first because toInt() alone would also take a sign or spaces around
    // the number, such as "+5".
    if (text.isEmpty() || !std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool ok = false;
    const int count = text.toInt(&ok);
    // A number too large for an int passes the digit check but leaves ok false, so it is refused
    // like 0 or 1001.
    if (!ok || count < 1 || count > largestCount)
        return std::nullopt;
    return count;
}

int randomSheets(const RandomSheetsRequest &request, const PartyOrder &party)
{
    // Paths go to standard output and the other messages to standard error, so a script can read
    // the paths without sorting out the rest.
    return writeRandomSheets(request, std::make_shared<SeededRandomSource>(),
                             {[](const QString &path) { writeToStandardOutput(path + u'\n'); },
                              [](const QString &text) { writeToStandardError("wyrmholt: " + text + u'\n'); }},
                             party);
}

} // namespace

std::optional<int> answerCommandLine(int argc, char *argv[])
{
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and exits."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version and exits."));
    const QCommandLineOption random(QStringLiteral("random"),
                                    QStringLiteral("Writes COUNT random characters (1 to 1000) and exits."),
                                    QStringLiteral("COUNT"));
    const QCommandLineOption level(QStringLiteral("level"), QStringLiteral("Their level (1 unless given)."),
                                   QStringLiteral("LEVEL"), QStringLiteral("1"));
    const QCommandLineOption output(QStringLiteral("output"),
                                    QStringLiteral("Their folder, made when missing (default: the current one)."),
                                    QStringLiteral("FOLDER"));
    // An option added to this list gets into the parser, the help and the check that it goes with
    // --random, all at once.
    const QList<QCommandLineOption> withRandom = QList{level, output} + partyOptions();
    const QList<QCommandLineOption> options = QList{help, version, random} + withRandom;
    QCommandLineParser parser;
    // "-platfrom" is then one unknown option, not eight unknown letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(options);

    // Qt's own options are left for the application object, which reads them.
    // Every word keeps its bytes, so that a path names what it was given.
    const QtOptionScan scan = scanQtOptions(argumentTexts(argc, argv));
    if (!scan.error.isEmpty())
        return complain(complaintFrom(scan.error));
    // parse() only reports failure, whereas process() would print its own message and end the
    // program, so the wording and the status stay with complain().
    if (!parser.parse(scan.others)) {
        // Unknown options are looked for first, as they are named the way they were typed; other
        // failures, such as a missing value, use the parser's own sentence.
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return complain(QStringLiteral("unknown option '%1'").arg(typedOption(scan.others, unknown.first())));
        return complain(complaintFrom(parser.errorText()));
    }
    if (!parser.positionalArguments().isEmpty())
        return complain(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
    // The whole command line is checked before anything is answered.
    const std::optional<int> count = sheetCount(parser.value(random));
    if (parser.isSet(random) && !count)
        return complain(QStringLiteral("invalid count '%1' (a whole number from 1 to %2)")
                            .arg(parser.value(random))
                            .arg(largestCount));
    // isSet() looks at what was typed, not at defaults, so the level's default of "1" does not
    // count as given. The check comes before the help is answered: "--help --level 3" gets this
    // complaint, not the help.
    for (const QCommandLineOption &option : withRandom)
        if (parser.isSet(option) && !parser.isSet(random))
            return complain(QStringLiteral("'--%1' goes with '--random'").arg(option.names().first()));
    const PartyOrderReading party = readPartyOrder(parser);
    if (!party.complaint.isEmpty())
        return complain(party.complaint);

    // The order settles which option wins: the help goes before the version, and both before
    // --random, so "--random 5 --help" writes no sheets.
    if (parser.isSet(help))
        return answer(usage(options));
    // WYRMHOLT_VERSION has to be a string literal, as it is joined to its neighbours when
    // compiled.
    if (parser.isSet(version))
        return answer(QStringLiteral("wyrmholt " WYRMHOLT_VERSION "\n"));
    // When their options are missing, the level goes on as "1" and the folder as empty text.
    if (count)
        return randomSheets({*count, parser.value(level), parser.value(output)}, party.order);
    return std::nullopt;
}

} // namespace wyrmholt::ui
