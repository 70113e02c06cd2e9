#include "ui/printing/PrintJob.h"

#include "rules/Failure.h"

#include <QLibrary>
#include <QPrintEngine>
#include <QPrinter>
#include <QStringList>
#include <QVariant>

#include <cups/cups.h>
#include <memory>
#include <optional>

namespace wyrmholt::ui {

namespace {

// How long the server may take to answer the connection.
constexpr int connectMilliseconds = 10000;

// Qt's print dialog keeps the CUPS options its properties and its page set
// choose (pages per sheet, odd or even pages, banners, priority...) in this
// property of the printer's engine, and its own printing passes them to
// CUPS; the key is Qt's, as its print support defines it.
constexpr auto cupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

QString cannotPrint(const QString &printer, const QString &reason)
{
    return QStringLiteral("Cannot print on %1: %2").arg(printer, reason);
}

// The calls of libcups that a job takes. The library is loaded at the first
// job, as Qt's print support loads it only to print: linked in, it and the
// libraries it needs (GnuTLS, Kerberos, Avahi and more) would be loaded and
// started with the program, before its first window, on every start.
struct CupsCalls {
    decltype(&cupsLastErrorString) lastErrorString;
    decltype(&cupsAddOption) addOption;
    decltype(&cupsFreeOptions) freeOptions;
    decltype(&cupsServer) server;
    decltype(&ippPort) port;
    decltype(&cupsEncryption) encryption;
    decltype(&httpConnect2) connect;
    decltype(&httpClose) close;
    decltype(&cupsGetNamedDest) namedDestination;
    decltype(&cupsFreeDests) freeDestinations;
    decltype(&cupsCreateJob) createJob;
    decltype(&cupsStartDocument) startDocument;
    decltype(&cupsWriteRequestData) writeRequestData;
    decltype(&cupsFinishDocument) finishDocument;
    decltype(&cupsCancelJob2) cancelJob;
};

template <typename Call>
bool resolve(QLibrary &library, const char *name, Call &call)
{
    call = reinterpret_cast<Call>(library.resolve(name));
    return call != nullptr;
}

std::optional<CupsCalls> loadCups(QLibrary &library)
{
    CupsCalls calls{};
    const bool resolved = resolve(library, "cupsLastErrorString", calls.lastErrorString)
        && resolve(library, "cupsAddOption", calls.addOption) && resolve(library, "cupsFreeOptions", calls.freeOptions)
        && resolve(library, "cupsServer", calls.server) && resolve(library, "ippPort", calls.port)
        && resolve(library, "cupsEncryption", calls.encryption) && resolve(library, "httpConnect2", calls.connect)
        && resolve(library, "httpClose", calls.close) && resolve(library, "cupsGetNamedDest", calls.namedDestination)
        && resolve(library, "cupsFreeDests", calls.freeDestinations)
        && resolve(library, "cupsCreateJob", calls.createJob)
        && resolve(library, "cupsStartDocument", calls.startDocument)
        && resolve(library, "cupsWriteRequestData", calls.writeRequestData)
        && resolve(library, "cupsFinishDocument", calls.finishDocument)
        && resolve(library, "cupsCancelJob2", calls.cancelJob);
    if (!resolved)
        return std::nullopt;
    return calls;
}

// libcups's calls; throws Failure for this printer where the library cannot
// be loaded.
const CupsCalls &cups(const QString &printer)
{
    static QLibrary library(QStringLiteral("cups"), 2);
    static const std::optional<CupsCalls> calls = loadCups(library);
    if (!calls)
        throw Failure(cannotPrint(printer, QStringLiteral("libcups cannot be loaded (%1)").arg(library.errorString())));
    return *calls;
}

class JobOptions {
public:
    explicit JobOptions(const CupsCalls &cups) : m_cups(cups) {}
    ~JobOptions() { m_cups.freeOptions(m_count, m_options); }
    JobOptions(const JobOptions &) = delete;
    JobOptions &operator=(const JobOptions &) = delete;

    void add(const QByteArray &name, const QByteArray &value)
    {
        m_count = m_cups.addOption(name.constData(), value.constData(), m_count, &m_options);
    }

    int count() const { return m_count; }
    cups_option_t *options() const { return m_options; }

private:
    const CupsCalls &m_cups;
    int m_count = 0;
    cups_option_t *m_options = nullptr;
};

const char *sides(const QPrinter &printer)
{
    switch (printer.duplex()) {
    case QPrinter::DuplexNone: break;
    case QPrinter::DuplexAuto:
        return printer.pageLayout().orientation() == QPageLayout::Portrait ? "two-sided-long-edge"
                                                                           : "two-sided-short-edge";
    case QPrinter::DuplexLongSide: return "two-sided-long-edge";
    case QPrinter::DuplexShortSide: return "two-sided-short-edge";
    }
    return "one-sided";
}

// The options Qt's own printing would give the job, over the defaults the
// user keeps for the printer (lpoptions) and its instance.
void addChosenOptions(JobOptions &options, const QPrinter &printer, const cups_dest_t *destination)
{
    if (destination)
        for (int i = 0; i < destination->num_options; ++i)
            options.add(destination->options[i].name, destination->options[i].value);
    options.add("media", printer.pageLayout().pageSize().key().toUtf8());
    if (printer.copyCount() > 1) {
        options.add("copies", QByteArray::number(printer.copyCount()));
        options.add("Collate", printer.collateCopies() ? "True" : "False");
    }
    options.add("sides", sides(printer));
    if (printer.pageLayout().orientation() == QPageLayout::Landscape)
        options.add("landscape", "");
    const QStringList chosen = printer.printEngine()->property(cupsOptionsKey).toStringList();
    for (qsizetype i = 0; i + 1 < chosen.size(); i += 2)
        options.add(chosen[i].toUtf8(), chosen[i + 1].toUtf8());
}

// The title as the job's name, which may hold at most 255 bytes: cut short
// between characters where it is longer.
QByteArray jobName(const QString &title)
{
    constexpr qsizetype longest = 255;
    QByteArray name;
    for (qsizetype at = 0; at < title.size();) {
        const qsizetype length = title.at(at).isHighSurrogate() && at + 1 < title.size() ? 2 : 1;
        const QByteArray character = title.sliced(at, length).toUtf8();
        if (name.size() + character.size() > longest)
            break;
        name += character;
        at += length;
    }
    return name;
}

} // namespace

void sendPrintJob(const QPrinter &printer, const QString &title, const QByteArray &pdf)
{
    const QString name = printer.printerName();
    // A printer's instance ("office/draft") is its queue with options of its own.
    const QByteArray queue = name.section(u'/', 0, 0).toUtf8();
    const QByteArray instance = name.section(u'/', 1).toUtf8();
    const CupsCalls &calls = cups(name);
    const auto lastCupsError = [&calls] { return QString::fromUtf8(calls.lastErrorString()); };

    // libcups keeps no telling reason for a connection that fails (a
    // missing socket reads "Host is down"), so the failure names the server.
    const std::unique_ptr<http_t, void (*)(http_t *)> server(calls.connect(calls.server(), calls.port(), nullptr,
                                                                           AF_UNSPEC, calls.encryption(), 1,
                                                                           connectMilliseconds, nullptr),
                                                             calls.close);
    if (!server)
        throw Failure(cannotPrint(
            name, QStringLiteral("the print server %1 cannot be reached").arg(QString::fromUtf8(calls.server()))));

    const auto freeDestination = [&calls](cups_dest_t *dest) { calls.freeDestinations(1, dest); };
    const std::unique_ptr<cups_dest_t, decltype(freeDestination)> destination(
        calls.namedDestination(server.get(), queue.constData(), instance.isEmpty() ? nullptr : instance.constData()),
        freeDestination);
    JobOptions options(calls);
    addChosenOptions(options, printer, destination.get());

    const QByteArray jobTitle = jobName(title);
    const int job =
        calls.createJob(server.get(), queue.constData(), jobTitle.constData(), options.count(), options.options());
    if (job == 0)
        throw Failure(cannotPrint(name, lastCupsError()));
    const bool sent =
        calls.startDocument(server.get(), queue.constData(), job, jobTitle.constData(), CUPS_FORMAT_PDF, 1)
            == HTTP_STATUS_CONTINUE
        && calls.writeRequestData(server.get(), pdf.constData(), std::size_t(pdf.size())) == HTTP_STATUS_CONTINUE
        && calls.finishDocument(server.get(), queue.constData()) <= IPP_STATUS_OK_CONFLICTING;
    if (!sent) {
        const QString reason = lastCupsError();
        calls.cancelJob(server.get(), queue.constData(), job, 0);
        throw Failure(cannotPrint(name, reason));
    }
}

} // namespace wyrmholt::ui
