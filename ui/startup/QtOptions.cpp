/*
 * Separates the options Qt consumes from the program's own arguments, leaving the list it is given
 * unchanged. scanQtOptions() walks that list, program name included, and asks qtOptionOf() about
 * the arguments up to a "--". The value of a known option is skipped along with it, so that it is
 * not mistaken for an argument of the program.
 */
#include "ui/startup/QtOptions.h"

#include <algorithm>
#include <iterator>

namespace wyrmholt::ui {

namespace {

// Where an option's value stands: nowhere, in the next argument, or there or after "=", as in
// "-style fusion" and "-style=fusion".
enum class Value { None, Next, NextOrAfterEquals };

struct QtOption {
    QLatin1StringView name;
    Value value;
};

using namespace Qt::StringLiterals;

// As Qt 6.4 reads them on Linux. -ncols, -cmap and -sync are X11 options of
// older Qt that Qt 6 leaves unread; they are accepted so that an old habit
// does not stop the program.
constexpr QtOption qtOptions[] = {
    {"platform"_L1, Value::Next},
    {"platformpluginpath"_L1, Value::Next},
    {"platformtheme"_L1, Value::Next},
    {"plugin"_L1, Value::Next},
    {"qmljsdebugger"_L1, Value::NextOrAfterEquals},
    {"qwindowgeometry"_L1, Value::Next},
    {"qwindowicon"_L1, Value::Next},
    {"qwindowtitle"_L1, Value::Next},
    {"reverse"_L1, Value::None},
    {"session"_L1, Value::Next},
    {"testability"_L1, Value::None},
    {"style"_L1, Value::NextOrAfterEquals},
    {"stylesheet"_L1, Value::NextOrAfterEquals},
    {"widgetcount"_L1, Value::None},
    {"display"_L1, Value::Next},
    {"geometry"_L1, Value::Next},
    {"title"_L1, Value::Next},
    {"icon"_L1, Value::Next},
    {"name"_L1, Value::Next},
    {"visual"_L1, Value::Next},
    {"nograb"_L1, Value::None},
    {"dograb"_L1, Value::None},
    {"ncols"_L1, Value::Next},
    {"cmap"_L1, Value::None},
    {"sync"_L1, Value::None},
};

struct Match {
    const QtOption *option;
    // The value came after "=" in the same argument, so the scan must not skip the next one.
    bool valueAttached;
};

std::optional<Match> qtOptionOf(const QString &argument)
{
    // Qt reads "--name" as "-name".
    const QString word = argument.startsWith(u"--") ? argument.mid(2) : argument.mid(1);
    // A lone "-" leaves an empty word and counts as no Qt option.
    if (!argument.startsWith(u'-') || word.isEmpty())
        return std::nullopt;
    for (const QtOption &option : qtOptions) {
        if (word == option.name)
            return Match{&option, false};
        // The "=" must follow the name directly: "-stylesheet=a.qss" also starts with "style", but
        // goes on with "sheet" and so reaches its own entry.
        if (option.value == Value::NextOrAfterEquals && word.startsWith(option.name)
            && word.mid(option.name.size()).startsWith(u'='))
            return Match{&option, true};
    }
    return std::nullopt;
}

} // namespace

QStringList argumentList(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

QtOptionScan scanQtOptions(const QStringList &arguments)
{
    QtOptionScan scan;
    for (auto at = arguments.cbegin(); at != arguments.cend(); ++at) {
        if (at != arguments.cbegin() && *at == u"--") {
            // The "--" is copied too, so that the program's parser also sees where options end.
            std::copy(at, arguments.cend(), std::back_inserter(scan.others));
            break;
        }
        const std::optional<Match> match = at == arguments.cbegin() ? std::nullopt : qtOptionOf(*at);
        if (!match) {
            scan.others << *at;
            continue;
        }
        if (match->option->value == Value::None || match->valueAttached)
            continue;
        if (std::next(at) == arguments.cend()) {
            scan.error = QStringLiteral("Missing value after '%1'.").arg(*at);
            break;
        }
        // Takes the value whatever it looks like: after "-title", even "--" is a value and does
        // not end the scan.
        ++at;
        if (match->option->name == "platform"_L1) {
            scan.platform = *at;
            // Counts the program's name as 0: for "prog -platform xcb" this is 2.
            scan.platformIndex = at - arguments.cbegin();
        } else if (match->option->name == "display"_L1) {
            scan.display = *at;
        }
    }
    return scan;
}

} // namespace wyrmholt::ui
