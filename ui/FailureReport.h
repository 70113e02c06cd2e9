#pragma once

#include <QString>

#include <functional>

// The central report of failures: the text it shows, the box it shows it in,
// and the guard that every event handler runs in.
namespace wyrmholt::ui {

// The failure text as the report shows it: a full stop is added unless the
// last character already sorts at or before "." (as ".", "!" and ")" do).
QString reportText(const QString &failureText);

// The one central report: a stop box captioned with the application title.
void reportFailure(const QString &failureText);

// Runs an action; a failure it throws, of any kind, goes to `report` as its
// text and no further. A step given up for a stop signal (StopRequested)
// ends the action without a report.
void reportingFailures(const std::function<void()> &action, const std::function<void(const QString &)> &report);

// Runs an event handler; a failure it throws is reported and goes no further,
// so no exception ever reaches the event loop.
void guarded(const std::function<void()> &handler);

} // namespace wyrmholt::ui
