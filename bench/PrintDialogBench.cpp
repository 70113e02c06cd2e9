// The time from Ctrl+P in the main window to the print dialog shown: with no
// printer (the dialog offers a PDF file) and with a print server of the
// tests' own and its one queue. The first Ctrl+P of a main window also makes
// its printer, which asks the print server for its printers; a later one
// opens the dialog on that printer. A figure, with no goal.
#include "bench/BenchSupport.h"
#include "support/PrivateCups.h"

#include "ui/Dialogs.h"
#include "ui/startup/Program.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The real print dialog, closed as soon as it shows, with the time from the
// start of the key press until then; every other box is answered at once.
class TimedPrintDialog final : public QuietDialogs {
public:
    bool askPrint(QWidget *parent, QPrinter &printer) override
    {
        // Runs once the dialog's own event loop does, with the dialog shown.
        QTimer::singleShot(0, [this] {
            shownAfter = pressed.nsecsElapsed();
            if (QWidget *dialog = QApplication::activeModalWidget())
                dialog->close();
        });
        return wyrmholt::ui::QtDialogs().askPrint(parent, printer);
    }

    QElapsedTimer pressed;
    qint64 shownAfter = -1;
};

class InstalledDialogs {
public:
    InstalledDialogs() : m_previous(wyrmholt::ui::installDialogs(&dialogs)) {}
    ~InstalledDialogs() { wyrmholt::ui::installDialogs(m_previous); }
    TimedPrintDialog dialogs;

private:
    wyrmholt::ui::Dialogs *m_previous;
};

// Seconds from Ctrl+P to the dialog shown, or none when it did not show.
std::optional<double> pressCtrlP(wyrmholt::ui::Program *program, TimedPrintDialog &dialogs)
{
    if (!program)
        return std::nullopt;
    QApplication::setActiveWindow(&program->Form1);
    dialogs.shownAfter = -1;
    dialogs.pressed.start();
    QTest::keyClick(program->Form1.nameedit, Qt::Key_P, Qt::ControlModifier);
    if (dialogs.shownAfter < 0)
        return std::nullopt;
    return double(dialogs.shownAfter) / 1e9;
}

// A new program with its main window shown and active; none if it never becomes active.
std::unique_ptr<wyrmholt::ui::Program> shownProgram()
{
    auto program = std::make_unique<wyrmholt::ui::Program>();
    program->Form1.show();
    QApplication::setActiveWindow(&program->Form1);
    if (!QTest::qWaitForWindowActive(&program->Form1))
        return nullptr;
    return program;
}

// Each round a new main window, whose first Ctrl+P makes its printer.
void measureFirst(benchmark::State &state)
{
    InstalledDialogs installed;
    for (auto _ : state) {
        const auto program = shownProgram();
        const std::optional<double> seconds = pressCtrlP(program.get(), installed.dialogs);
        if (!seconds) {
            state.SkipWithError("the print dialog did not show");
            return;
        }
        state.SetIterationTime(*seconds);
    }
}

// One main window, whose printer is made before the first round.
void measureLater(benchmark::State &state)
{
    InstalledDialogs installed;
    const auto program = shownProgram();
    pressCtrlP(program.get(), installed.dialogs);
    for (auto _ : state) {
        const std::optional<double> seconds = pressCtrlP(program.get(), installed.dialogs);
        if (!seconds) {
            state.SkipWithError("the print dialog did not show");
            return;
        }
        state.SetIterationTime(*seconds);
    }
}

// The main window's print server: none, or the tests' own.
template <void (*measure)(benchmark::State &)>
void withTestQueue(benchmark::State &state)
{
    const PrivateCups cups;
    if (!cups.isReady()) {
        state.SkipWithError(qPrintable(cups.failure()));
        return;
    }
    measure(state);
}

void printDialog_noPrinter_firstCtrlP(benchmark::State &state)
{
    measureFirst(state);
}
void printDialog_noPrinter_laterCtrlP(benchmark::State &state)
{
    measureLater(state);
}
void printDialog_testQueue_firstCtrlP(benchmark::State &state)
{
    withTestQueue<measureFirst>(state);
}
void printDialog_testQueue_laterCtrlP(benchmark::State &state)
{
    withTestQueue<measureLater>(state);
}
BENCHMARK(printDialog_noPrinter_firstCtrlP)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(printDialog_noPrinter_laterCtrlP)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(printDialog_testQueue_firstCtrlP)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(printDialog_testQueue_laterCtrlP)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

} // namespace
