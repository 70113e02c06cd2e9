#include "ui/CommandLine.h"

#include "ui/ActionTable.h"
#include "ui/QtOptions.h"

#include <QCommandLineParser>
#include <QStringList>

#include <cstdio>

namespace wyrmholt::ui {

namespace {

constexpr int usageError = 2;

// Written out here rather than by the parser's own help, which needs an
// application object and so, for this program, a display.
QString usage(const QList<QCommandLineOption> &options)
{
    QString text = QStringLiteral("Usage: wyrmholt [--help | --version]\n"
                                  "Wyrmholt Character Generator builds one character for a tabletop fantasy\n"
                                  "role-playing game and saves it as an HTML sheet or prints it.\n"
                                  "\n"
                                  "The catalogues prof.txt, weapon.txt and equip.txt are read from the current\n"
                                  "folder each time their window opens. A confirmed save moves the current\n"
                                  "folder to the folder of the saved sheet.\n"
                                  "\n"
                                  "Options:\n");
    for (const QCommandLineOption &option : options) {
        const QString names = QStringLiteral("-%1, --%2").arg(option.names().first(), option.names().last());
        text += QStringLiteral("  %1 %2\n").arg(names, -14).arg(option.description());
    }
    text += QStringLiteral("Qt's own options, such as -platform, -display and -style, are accepted as in\n"
                           "any Qt program.\n");
    text += u'\n' + keyTableText();
    return text;
}

void print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

} // namespace

std::optional<int> answerCommandLine(int argc, char *argv[])
{
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and exits."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version and exits."));
    QCommandLineParser parser;
    // "-platfrom" is then one unknown option, not eight unknown letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({help, version});

    // Qt's own options are left for the application object, which reads them.
    const QtOptionScan scan = scanQtOptions(argumentList(argc, argv));
    const bool understood = scan.error.isEmpty() && parser.parse(scan.others);
    if (!understood || !parser.positionalArguments().isEmpty()) {
        const QString error = !scan.error.isEmpty() ? scan.error
            : understood ? QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first())
                         : parser.errorText();
        print(stderr, QStringLiteral("wyrmholt: %1\n\n").arg(error) + usage({help, version}));
        return usageError;
    }
    if (parser.isSet(help)) {
        print(stdout, usage({help, version}));
        return 0;
    }
    if (parser.isSet(version)) {
        print(stdout, QStringLiteral("wyrmholt " WYRMHOLT_VERSION "\n"));
        return 0;
    }
    return std::nullopt;
}

} // namespace wyrmholt::ui
