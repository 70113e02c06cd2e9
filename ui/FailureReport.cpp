#include "ui/FailureReport.h"

#include "rules/Failure.h"
#include "sheet/StopSignals.h"
#include "ui/ApplicationTitle.h"
#include "ui/Dialogs.h"

#include <exception>
#include <new>

namespace wyrmholt::ui {

QString reportText(const QString &failureText)
{
    if (!failureText.isEmpty() && failureText.back() > u'.')
        return failureText + u'.';
    return failureText;
}

void reportFailure(const QString &failureText)
{
    dialogs().showStopMessage(applicationTitle, reportText(failureText));
}

void reportingFailures(const std::function<void()> &action, const std::function<void(const QString &)> &report)
{
    try {
        action();
    } catch (const Failure &failure) {
        report(failure.text());
    } catch (const StopRequested &) {
        // Given up for the program to end: nothing failed that would matter.
    } catch (const std::bad_alloc &) {
        report(QStringLiteral("Out of memory"));
    } catch (const std::exception &error) {
        report(QString::fromLocal8Bit(error.what()));
    }
}

void guarded(const std::function<void()> &handler)
{
    reportingFailures(handler, reportFailure);
}

} // namespace wyrmholt::ui
