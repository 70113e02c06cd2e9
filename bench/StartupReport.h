#pragma once

#include <optional>

class QWidget;

// The launch time, in microseconds since the epoch, from
// WYRMHOLT_PROBE_LAUNCH_US, which the driver sets right before it starts the
// probe; none, printing why, when it is missing.
std::optional<long long> launchTime();

// Call right after showing the window. Once the window is exposed and the
// event loop is about to wait for the next event, prints the time since
// launch and the peak memory so far, then ends the event loop.
void reportWhenIdle(QWidget &window, long long launchedAt);
