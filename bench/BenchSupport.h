#pragma once

#include "ui/Dialogs.h"
#include "ui/Program.h"

#include "support/CurrentFolder.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// Catalogue lines in the shape of each file, numbered in no sorted order so
// that the weapon window has real sorting to do.
QByteArray nonweaponCatalogue(qsizetype lines);
QByteArray weaponCatalogue(qsizetype lines);
QByteArray equipmentCatalogue(qsizetype lines);

// Lines that are none of the catalogue's, for a chosen list.
QStringList chosenLines(qsizetype lines, const QString &tail);

// Call before the application object is made: the windows run on the
// offscreen platform, which warns on every showing that it cannot raise a
// window, and on every box that it cannot pass on size hints; those warnings
// are dropped, nothing else.
void useOffscreenPlatform();

// The one program of a benchmark run, made after the application object and
// living as long as it. Every box the program would show is answered at once;
// the text of a failure it reports is kept.
class BenchProgram {
public:
    BenchProgram();
    ~BenchProgram();
    BenchProgram(const BenchProgram &) = delete;
    BenchProgram &operator=(const BenchProgram &) = delete;

private:
    std::unique_ptr<wyrmholt::ui::Dialogs> m_dialogs;
    wyrmholt::ui::Program m_program;
};

wyrmholt::ui::Program &program();

// The text of the last failure the program reported, cleared by the call.
std::optional<QString> takeReportedFailure();
