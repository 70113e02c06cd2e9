#include "bench/BenchSupport.h"

#include "support/Offscreen.h"

#include <utility>

namespace {

// A permutation of 0 .. lines-1 for the sizes measured, which 7919 does not divide.
QByteArray scrambled(qsizetype i, qsizetype lines)
{
    return QByteArray::number((i * 7919) % lines);
}

} // namespace

QByteArray nonweaponCatalogue(qsizetype lines)
{
    static const char groups[] = "ftmpa";
    QByteArray bytes;
    for (qsizetype i = 0; i < lines; ++i)
        bytes += "Lore of " + scrambled(i, lines) + " (" + QByteArray::number(1 + i % 3) + groups[i % 5] + ")\n";
    return bytes;
}

QByteArray weaponCatalogue(qsizetype lines)
{
    static const char *const kinds[] = {"sword", "Axe", "bow", "Mace", "spear", "Dagger", "flail"};
    QByteArray bytes;
    for (qsizetype i = 0; i < lines; ++i)
        bytes += QByteArray(kinds[i % 7]) + ' ' + scrambled(i, lines) + ", long\n";
    return bytes;
}

QByteArray equipmentCatalogue(qsizetype lines)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < lines; ++i)
        bytes += "Item " + scrambled(i, lines) + ", sturdy (" + QByteArray::number(i % 150) + ".5)\n";
    return bytes;
}

QStringList chosenLines(qsizetype lines, const QString &tail)
{
    QStringList chosen;
    chosen.reserve(lines);
    for (qsizetype i = 0; i < lines; ++i)
        chosen.append(QStringLiteral("Chosen %1 %2").arg(i).arg(tail));
    return chosen;
}

namespace {

std::optional<QString> reportedFailure;
wyrmholt::ui::Program *running = nullptr;

QtMessageHandler standardHandler = nullptr;

void dropRaiseWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message != QLatin1String("This plugin does not support raise()")
        && message != QLatin1String("This plugin does not support propagateSizeHints()") && standardHandler)
        standardHandler(type, context, message);
}

// The dialogs must be in place before the windows are made.
wyrmholt::ui::Dialogs *installed(wyrmholt::ui::Dialogs *dialogs)
{
    wyrmholt::ui::installDialogs(dialogs);
    return dialogs;
}

} // namespace

namespace {

class UnshownProgress final : public wyrmholt::ui::PrintProgress {
public:
    bool pagesDone(int) override { return true; }
};

} // namespace

void QuietDialogs::showStopMessage(const QString &, const QString &text)
{
    reportedFailure = text;
}

std::unique_ptr<wyrmholt::ui::PrintProgress> QuietDialogs::showPrintProgress(QWidget *, int)
{
    return std::make_unique<UnshownProgress>();
}

void useOffscreenPlatform()
{
    selectOffscreenPlatform();
    standardHandler = qInstallMessageHandler(dropRaiseWarning);
}

BenchProgram::BenchProgram() : m_dialogs(installed(new QuietDialogs))
{
    running = &m_program;
}

BenchProgram::~BenchProgram()
{
    running = nullptr;
}

wyrmholt::ui::Program &program()
{
    return *running;
}

std::optional<QString> takeReportedFailure()
{
    return std::exchange(reportedFailure, std::nullopt);
}
