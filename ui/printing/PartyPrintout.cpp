#include "ui/printing/PartyPrintout.h"

#include "rules/Failure.h"
#include "sheet/FileReplacement.h"
#include "sheet/StopSignals.h"
#include "ui/printing/SheetPrinter.h"
#include "ui/printing/SheetPrintout.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include <memory>

namespace wyrmholt::ui {

namespace {

QtMessageHandler passedOn = nullptr;

// Outside a desktop session Qt notes that it makes a runtime folder of its
// own; a batch that works says nothing but its paths.
void withoutRuntimeFolderNote(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!message.startsWith(u"QStandardPaths: XDG_RUNTIME_DIR not set"))
        passedOn(type, context, message);
}

// Fonts and their metrics need an application object of the GUI kind; the
// offscreen platform gives one without any X server or Wayland compositor,
// whatever platform the environment names.
std::unique_ptr<QGuiApplication> paintingApplication()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return nullptr;
    static int argc = 3;
    static char program[] = "wyrmholt";
    static char platformOption[] = "-platform";
    static char offscreen[] = "offscreen";
    static char *argv[] = {program, platformOption, offscreen, nullptr};
    passedOn = qInstallMessageHandler(withoutRuntimeFolderNote);
    auto application = std::make_unique<QGuiApplication>(argc, argv);
    qInstallMessageHandler(passedOn);
    return application;
}

QByteArray partyPdf(const std::vector<Sheet> &sheets, const QString &creator)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(localePageLayout());
        writer.setTitle(QStringLiteral("Party of %1").arg(sheets.size()));
        writer.setCreator(creator);
        QPainter painter;
        if (!painter.begin(&writer))
            throw Failure(QStringLiteral("Cannot make the PDF"));
        for (std::size_t i = 0; i < sheets.size(); ++i) {
            // A large party takes seconds to paint; a stop signal need not wait for it.
            if (caughtStopSignal() != 0)
                throw StopRequested();
            const SheetPages pages(sheets[i], writer);
            for (qsizetype page = 0; page < pages.pageCount(); ++page) {
                if (i > 0 || page > 0)
                    writer.newPage();
                pages.paintPage(painter, page);
            }
        }
    }
    return buffer.data();
}

} // namespace

void printPartyPdf(const QByteArray &path, const std::vector<Sheet> &sheets, const QString &creator)
{
    const std::unique_ptr<QGuiApplication> application = paintingApplication();
    replaceFileContents(path, partyPdf(sheets, creator));
}

} // namespace wyrmholt::ui
