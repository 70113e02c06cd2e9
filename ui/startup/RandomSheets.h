#pragma once

#include "rules/RandomSource.h"
#include "ui/startup/PartyOrder.h"

#include <QString>

#include <functional>
#include <memory>

// Random characters' sheets written without the windows, as
// "wyrmholt --random" writes them.
namespace wyrmholt::ui {

struct RandomSheetsRequest {
    int count = 1;
    QString level = QStringLiteral("1");
    // Where the sheets go, as argumentText() of the bytes given; empty for
    // the current folder. Made, with its parents, when it is missing.
    QString folder;
};

// What a run tells: the path of each sheet written, as soon as it is, and
// each failure in the words of the central report, a failure on a path with
// the path first ("party/character-3.htm: File access denied."). A failure
// that `written` throws stops the run like any other.
struct RandomSheetsOutput {
    std::function<void(const QString &path)> written;
    std::function<void(const QString &reportedText)> failed;
};

// Makes `count` characters one after another, as the main window's Random
// character makes them, from `random` seeded once for the run and from the
// catalogues of the current folder, read once; each is saved as Save saves a
// sheet, to character-1.htm, character-2.htm ... in the folder, with an empty
// name and the level given. A level that cannot be read stops the run before
// any sheet is written; so does the first sheet that cannot be written, since
// the rest would fail alike. The party's order narrows the draws, seeds them
// and names the characters (see PartyOrder); a names file that cannot be read
// stops the run before any sheet too. The PDF of the whole party, when asked
// for, is printed once every sheet is written, and its path told last. A stop
// signal ends the run once the sheet being written is whole, or given up
// (StopRequested, from a save or from `written`), and then no PDF is printed;
// a PDF being painted when the signal comes is given up.
// Returns the exit status: 128 plus the number of the stop signal caught, else
// 0 when nothing failed, else 1.
int writeRandomSheets(const RandomSheetsRequest &request, std::shared_ptr<RandomSource> random,
                      const RandomSheetsOutput &output, const PartyOrder &party = {});

} // namespace wyrmholt::ui
