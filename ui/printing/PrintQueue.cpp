#include "ui/printing/PrintQueue.h"

#include "rules/Failure.h"

#include <QLibrary>
#include <QUrl>

#include <cups/cups.h>
#include <optional>

namespace wyrmholt::ui {

namespace {

QString cannotPrint(const QString &printer, const QString &reason)
{
    return QStringLiteral("Cannot print on %1: %2").arg(printer, reason);
}

// The calls of libcups the program makes itself. The library is loaded at
// the first print, as Qt loads its own print support only to print: linked
// in, it and the libraries it needs (GnuTLS, Kerberos, Avahi and more) would
// be loaded and started with the program, before its first window, on every
// start. It is loaded by the soname of the library the program is built
// against (WYRMHOLT_CUPS_SONAME), on which the package depends.

struct CupsCalls {
    decltype(&cupsLastError) lastError;
    decltype(&cupsLastErrorString) lastErrorString;
    decltype(&cupsServer) server;
    decltype(&ippNewRequest) newRequest;
    decltype(&ippAddString) addString;
    decltype(&cupsDoRequest) doRequest;
    decltype(&ippFindAttribute) findAttribute;
    decltype(&ippGetBoolean) getBoolean;
    decltype(&ippGetInteger) getInteger;
    decltype(&ippGetString) getString;
    decltype(&ippDelete) deleteMessage;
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
    const bool resolved = resolve(library, "cupsLastError", calls.lastError)
        && resolve(library, "cupsLastErrorString", calls.lastErrorString)
        && resolve(library, "cupsServer", calls.server) && resolve(library, "ippNewRequest", calls.newRequest)
        && resolve(library, "ippAddString", calls.addString) && resolve(library, "cupsDoRequest", calls.doRequest)
        && resolve(library, "ippFindAttribute", calls.findAttribute)
        && resolve(library, "ippGetBoolean", calls.getBoolean) && resolve(library, "ippGetInteger", calls.getInteger)
        && resolve(library, "ippGetString", calls.getString) && resolve(library, "ippDelete", calls.deleteMessage);
    if (!resolved)
        return std::nullopt;
    return calls;
}

// libcups's calls; throws Failure for this printer where the library cannot
// be loaded.
const CupsCalls &cups(const QString &printer)
{
    // By its name in plain bytes, as the packaging test finds it in the program.
    static QLibrary library(QString::fromLatin1(WYRMHOLT_CUPS_SONAME));
    static const std::optional<CupsCalls> calls = loadCups(library);
    if (!calls)
        throw Failure(cannotPrint(printer, QStringLiteral("libcups cannot be loaded (%1)").arg(library.errorString())));
    return *calls;
}

// What the server said of the last request on this thread. libcups keeps no
// telling words for a server it cannot reach (a missing socket reads "Host
// is down"), so that failure names the server.
QString lastServerWords(const CupsCalls &calls)
{
    if (calls.lastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
        return QStringLiteral("the print server %1 cannot be reached").arg(QString::fromUtf8(calls.server()));
    return QString::fromUtf8(calls.lastErrorString());
}

bool failed(ipp_status_t status)
{
    return status >= IPP_STATUS_REDIRECTION_OTHER_SITE;
}

} // namespace

QueueState queueState(const QString &printer)
{
    const CupsCalls &calls = cups(printer);
    // An instance ("office/draft") is its queue with options of its own.
    const QByteArray uri = "ipp://localhost/printers/" + QUrl::toPercentEncoding(printer.section(u'/', 0, 0));
    ipp_t *request = calls.newRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    calls.addString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
    // Takes the request and frees it.
    ipp_t *answer = calls.doRequest(CUPS_HTTP_DEFAULT, request, "/");
    if (!answer || failed(calls.lastError())) {
        calls.deleteMessage(answer);
        throw Failure(cannotPrint(printer, lastServerWords(calls)));
    }
    QueueState state;
    if (ipp_attribute_t *accepting = calls.findAttribute(answer, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
        state.acceptingJobs = calls.getBoolean(accepting, 0);
    if (ipp_attribute_t *shown = calls.findAttribute(answer, "printer-state", IPP_TAG_ENUM))
        state.stopped = calls.getInteger(shown, 0) == IPP_PSTATE_STOPPED;
    if (ipp_attribute_t *message = calls.findAttribute(answer, "printer-state-message", IPP_TAG_TEXT))
        state.reason = QString::fromUtf8(calls.getString(message, 0, nullptr)).trimmed();
    calls.deleteMessage(answer);
    return state;
}

void checkJobSent(const QString &printer, const QueueState &queue)
{
    const CupsCalls &calls = cups(printer);
    if (!failed(calls.lastError()))
        return;
    QString words = lastServerWords(calls);
    if (!queue.reason.isEmpty())
        words += QStringLiteral(" The queue's reason: ") + queue.reason;
    throw Failure(cannotPrint(printer, words));
}

} // namespace wyrmholt::ui
