#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Qt's own command-line options, which the program accepts and leaves for
// the application object.
namespace wyrmholt::ui {

// The command line split into Qt's own options, which QApplication reads
// itself (those of every Qt program and those of its X11 platform), and the
// program's arguments. Qt takes an option's value from the next argument, and
// for -style, -stylesheet and -qmljsdebugger also after "="; a doubled dash
// counts as one.
struct QtOptionScan {
    // The program's name and every argument that is not Qt's.
    QStringList others;
    // The last -platform and -display values, the ones Qt uses, and where
    // that -platform value stands among the arguments.
    std::optional<QString> platform;
    std::optional<QString> display;
    qsizetype platformIndex = -1;
    // Why the command line cannot be used, as the program's own parser words
    // it: a Qt option that needs a value ends it. Empty when it can.
    QString error;
};

// Reads up to a "--", after which everything is the program's.
QtOptionScan scanQtOptions(const QStringList &arguments);

// The command line as the program was given it, in the locale's encoding.
QStringList argumentList(int argc, char *argv[]);

} // namespace wyrmholt::ui
