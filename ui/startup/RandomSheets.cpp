#include "ui/startup/RandomSheets.h"

#include "catalogue/RandomCharacter.h"
#include "sheet/SheetWriter.h"
#include "ui/FailureReport.h"

#include <QFileInfo>

namespace wyrmholt::ui {

namespace {

// The path as the user gave its folder, so that it is printed as they would type it.
QString sheetPath(const QString &folder, int number)
{
    const QString name = QStringLiteral("character-%1.htm").arg(number);
    if (folder.isEmpty())
        return name;
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

} // namespace

int writeRandomSheets(const RandomSheetsRequest &request, std::shared_ptr<RandomSource> random,
                      const RandomSheetsOutput &output)
{
    bool failed = false;
    const auto report = [&](const QString &failureText) {
        failed = true;
        output.failed(reportText(failureText));
    };
    // A generator that cannot be seeded fails like any other step.
    reportingFailures(
        [&] {
            RandomCharacter::Batch batch(std::move(random), report);
            for (int number = 1; number <= request.count; ++number) {
                const Character character = batch.next(request.level);
                const QString path = sheetPath(request.folder, number);
                SheetWriter::saveSheet(QFileInfo(path).absoluteFilePath(), character);
                output.written(path);
            }
        },
        report);
    return failed ? 1 : 0;
}

} // namespace wyrmholt::ui
