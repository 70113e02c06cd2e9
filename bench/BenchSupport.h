#pragma once

#include "ui/Dialogs.h"
#include "ui/startup/Program.h"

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

// Every box answered at once, the way a user who prints nothing would: No,
// Cancel, no preview; the text of a failure is kept (takeReportedFailure).
class QuietDialogs : public wyrmholt::ui::Dialogs {
public:
    void showPlainMessage(const QString &, const QString &) override {}
    void showInformationMessage(const QString &, const QString &) override {}
    void showStopMessage(const QString &, const QString &text) override;
    std::optional<QString> askSaveFileName(QWidget *, const wyrmholt::ui::SaveDialogRequest &) override
    {
        return std::nullopt;
    }
    bool askYesNo(QWidget *, const QString &, const QString &) override { return false; }
    bool askPrint(QWidget *, QPrinter &) override { return false; }
    void showPrintPreview(QWidget *, QPrinter &, const std::function<void(QPrinter &)> &,
                          const std::function<bool(QWidget *)> &) override
    {}
    // Never shown, never cancelled.
    std::unique_ptr<wyrmholt::ui::PrintProgress> showPrintProgress(QWidget *, int) override;
};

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
