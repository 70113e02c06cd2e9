#include "ui/FailureReport.h"

#include "rules/Failure.h"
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

void guarded(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const Failure &failure) {
        reportFailure(failure.text());
    } catch (const std::bad_alloc &) {
        reportFailure(QStringLiteral("Out of memory"));
    } catch (const std::exception &error) {
        reportFailure(QString::fromLocal8Bit(error.what()));
    }
}

} // namespace wyrmholt::ui
