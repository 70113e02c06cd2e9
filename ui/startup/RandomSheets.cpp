#include "ui/startup/RandomSheets.h"

#include "catalogue/PartyNames.h"
#include "catalogue/RandomCharacter.h"
#include "rules/Failure.h"
#include "sheet/FolderMaking.h"
#include "sheet/SheetWriter.h"
#include "sheet/StopSignals.h"
#include "ui/ApplicationTitle.h"
#include "ui/FailureReport.h"
#include "ui/printing/PartyPrintout.h"
#include "ui/startup/ArgumentText.h"

#include <vector>

namespace wyrmholt::ui {

namespace {

// The path as the user gave its folder, so that it is printed as they would
// type it. It stays relative when the folder is: the system finds it from the
// current folder itself, whatever bytes that folder's name holds.
QString sheetPath(const QString &folder, int number)
{
    const QString name = QStringLiteral("character-%1.htm").arg(number);
    if (folder.isEmpty())
        return name;
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// A failure on a path names the path first, as command-line programs do.
void onPath(const QString &path, const std::function<void()> &step)
{
    try {
        step();
    } catch (const Failure &failure) {
        throw Failure(QStringLiteral("%1: %2").arg(path, failure.text()));
    }
}

} // namespace

int writeRandomSheets(const RandomSheetsRequest &request, std::shared_ptr<RandomSource> random,
                      const RandomSheetsOutput &output, const PartyOrder &party)
{
    bool failed = false;
    const auto report = [&](const QString &failureText) {
        failed = true;
        output.failed(reportText(failureText));
    };
    // A generator that cannot be seeded fails like any other step.
    reportingFailures(
        [&] {
            // Read first, so that a file that cannot be read stops the run before any sheet.
            std::optional<PartyNames> names;
            if (!party.namesFile.isEmpty()) {
                // Read by its name as text, which bytes not valid in the
                // locale's encoding would turn into another file's.
                if (argumentBytes(party.namesFile) != party.namesFile.toUtf8())
                    throw Failure(QStringLiteral("Cannot open file %1").arg(quotedInFailure(party.namesFile)));
                names.emplace(party.namesFile, std::make_shared<SeededRandomSource>(), party.order.seed);
            }
            RandomCharacter::Batch batch(std::move(random), report, party.order);
            std::vector<Sheet> printed;
            for (int number = 1; number <= request.count && caughtStopSignal() == 0; ++number) {
                Character character = batch.next(request.level);
                if (names)
                    character.name = names->next();
                // Made once the first character is, so that a bad level makes nothing.
                if (number == 1 && !request.folder.isEmpty())
                    onPath(request.folder, [&] { makeFolderWithParents(argumentBytes(request.folder)); });
                const QString path = sheetPath(request.folder, number);
                onPath(path, [&] { SheetWriter::saveSheet(argumentBytes(path), character); });
                output.written(path);
                if (!party.pdfFile.isEmpty())
                    printed.emplace_back(character);
            }
            if (!party.pdfFile.isEmpty() && caughtStopSignal() == 0) {
                onPath(party.pdfFile, [&] {
                    printPartyPdf(argumentBytes(party.pdfFile), printed,
                                  applicationTitle + QStringLiteral(" " WYRMHOLT_VERSION));
                });
                output.written(party.pdfFile);
            }
        },
        report);
    if (const int signal = caughtStopSignal())
        return 128 + signal;
    return failed ? 1 : 0;
}

} // namespace wyrmholt::ui
