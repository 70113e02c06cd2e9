// A failure that quotes a very long text: a level of n characters read by
// "HP", and an equipment line whose price text is n characters long bought
// with ">>". Each click runs the real handler and the central report into the
// real stop box, which is laid out, painted and closed, and the events that
// follow; the yardstick is one copy of the same text, the least that looking
// at it once can cost.
#include "bench/BenchSupport.h"
#include "ui/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

// Shows the real boxes while it lives, each closed as soon as it is painted.
class RealBoxes {
public:
    RealBoxes() : m_previous(wyrmholt::ui::installDialogs(&m_real)) {}
    ~RealBoxes() { wyrmholt::ui::installDialogs(m_previous); }
    RealBoxes(const RealBoxes &) = delete;
    RealBoxes &operator=(const RealBoxes &) = delete;

    // Clicks the button with a box to close on the way; false if none came.
    bool clickThroughBox(QAbstractButton &button)
    {
        bool shown = false;
        QTimer::singleShot(0, [&shown] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                box->repaint();
                box->done(QMessageBox::Ok);
                shown = true;
            }
        });
        button.click();
        QCoreApplication::processEvents();
        return shown;
    }

private:
    wyrmholt::ui::QtDialogs m_real;
    wyrmholt::ui::Dialogs *m_previous;
};

QString longText(qsizetype characters)
{
    return QString(characters, u'x');
}

void perCharacter(benchmark::State &state)
{
    state.SetComplexityN(state.range(0));
    state.counters["characters"] = double(state.range(0));
}

void levelFailure_click(benchmark::State &state)
{
    auto &form = program().Form1;
    form.rollbtn->click();
    program().character.level = longText(state.range(0));
    RealBoxes boxes;
    for (auto _ : state) {
        if (!boxes.clickThroughBox(*form.hpsbtn)) {
            state.SkipWithError("no failure box");
            break;
        }
    }
    program().character.level = QStringLiteral("1");
    perCharacter(state);
}

// With the window shown, closing the box repaints the list and its one long
// line; hidden, only the handler and the report count.
void clickToBuy(benchmark::State &state, bool windowShown)
{
    CurrentTemporaryFolder folder;
    const QByteArray line = "Rope (" + QByteArray(state.range(0), 'x') + ")\n";
    if (!folder.write(QStringLiteral("equip.txt"), line)) {
        state.SkipWithError("cannot write the catalogue");
        return;
    }
    auto &form = program().Form5;
    form.showFromMainWindow();
    QCoreApplication::processEvents();
    form.eqlist1->setCurrentIndex(form.eqlist1->model()->index(0, 0));
    if (!windowShown) {
        form.hide();
        QCoreApplication::processEvents();
    }
    {
        RealBoxes boxes;
        for (auto _ : state) {
            if (!boxes.clickThroughBox(*form.SpeedButton1)) {
                state.SkipWithError("no failure box");
                break;
            }
        }
    }
    form.hide();
    QCoreApplication::processEvents();
    perCharacter(state);
}

void priceFailure_click(benchmark::State &state)
{
    clickToBuy(state, true);
}

void priceFailure_clickHidden(benchmark::State &state)
{
    clickToBuy(state, false);
}

void copyOfTheText(benchmark::State &state)
{
    const QString text = longText(state.range(0));
    for (auto _ : state) {
        QString copy(text.constData(), text.size());
        benchmark::DoNotOptimize(copy.data());
    }
    perCharacter(state);
}

#define TEXT_LENGTHS(name) \
    BENCHMARK(name)->RangeMultiplier(100)->Range(100, 10'000'000)->UseRealTime()->Unit(benchmark::kMillisecond)

TEXT_LENGTHS(levelFailure_click);
TEXT_LENGTHS(priceFailure_click);
TEXT_LENGTHS(priceFailure_clickHidden);
TEXT_LENGTHS(copyOfTheText);

} // namespace
