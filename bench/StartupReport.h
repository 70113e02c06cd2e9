#pragma once

class QWidget;

// Call right after showing the window. Once the window is exposed and the
// event loop is about to wait for the next event, prints the time since
// launch and the peak memory so far, then ends the event loop. The launch
// time, in microseconds since the epoch, comes from WYRMHOLT_PROBE_LAUNCH_US,
// set by the driver right before it starts the probe. Returns false, printing
// why, when that time is missing.
bool reportWhenIdle(QWidget &window);
