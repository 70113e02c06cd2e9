// The window benchmarks need an application object; they run on the
// offscreen platform, and every box the program would show is answered at once.
#include "bench/BenchSupport.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <utility>

namespace {

std::optional<QString> reportedFailure;
wyrmholt::ui::Program *running = nullptr;

class QuietDialogs final : public wyrmholt::ui::Dialogs {
public:
    void showPlainMessage(const QString &, const QString &) override {}
    void showStopMessage(const QString &, const QString &text) override { reportedFailure = text; }
    std::optional<QString> askSaveFileName(QWidget *, const wyrmholt::ui::SaveDialogRequest &) override
    {
        return std::nullopt;
    }
};

// The offscreen platform warns on every showing that it cannot raise a
// window, and on every box that it cannot pass on size hints; nothing else is
// held back.
QtMessageHandler standardHandler = nullptr;

void dropRaiseWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message != QLatin1String("This plugin does not support raise()")
        && message != QLatin1String("This plugin does not support propagateSizeHints()") && standardHandler)
        standardHandler(type, context, message);
}

} // namespace

wyrmholt::ui::Program &program()
{
    return *running;
}

std::optional<QString> takeReportedFailure()
{
    return std::exchange(reportedFailure, std::nullopt);
}

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    standardHandler = qInstallMessageHandler(dropRaiseWarning);
    QApplication app(argc, argv);
    QuietDialogs quiet;
    wyrmholt::ui::installDialogs(&quiet);
    wyrmholt::ui::Program instance;
    running = &instance;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
