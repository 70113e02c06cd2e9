#pragma once

#include "catalogue/RandomCharacter.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>

// The options of --random that order a party: its seed, its races and
// classes, its names and its printout.
namespace wyrmholt::ui {

struct PartyOrder {
    RandomCharacter::Order order;
    // The file of names; empty for characters without a name.
    QString namesFile;
    // The PDF the whole party is printed into; empty for none.
    QString pdfFile;
};

// The options, in the order the help lists them.
QList<QCommandLineOption> partyOptions();

// The order as the parsed command line gives it; `complaint` names the value
// that cannot be used, and is empty when every one can.
struct PartyOrderReading {
    PartyOrder order;
    QString complaint;
};
PartyOrderReading readPartyOrder(const QCommandLineParser &parser);

} // namespace wyrmholt::ui
