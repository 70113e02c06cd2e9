// Shows that the plain-widget floor draws what the program draws: the grab of
// each of the five windows as the program starts (the main window also shown
// and active, its name box holding the focus) is compared pixel for pixel
// with the grab of the same window built plainly (bench/PlainWindows.h).
// Prints one row per window and exits 1 when any pixel differs.
#include "bench/BenchSupport.h"
#include "bench/PlainWindows.h"

#include <QApplication>
#include <QImage>

#include <cstdio>

namespace {

long long differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return -1;
    long long count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

QImage grabbedActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    const QImage image = window.grab().toImage();
    window.hide();
    QApplication::processEvents();
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    BenchProgram instance;
    const PlainWindows plain = buildPlainWindows();
    wyrmholt::ui::Program &p = program();
    QWidget *const windows[] = {&p.Form1, &p.Form3, &p.Form2, &p.Form4, &p.Form5};
    const char *const names[] = {"main", "nonweapon", "About", "weapons", "equipment"};

    bool same = true;
    std::printf("| Window | Size | Pixels that differ |\n|---|---|---:|\n");
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const QImage mine = windows[i]->grab().toImage();
        const long long differ = differingPixels(mine, plain[i]->grab().toImage());
        std::printf("| %s | %dx%d | %lld |\n", names[i], mine.width(), mine.height(), differ);
        same = same && differ == 0;
    }
    const long long active = differingPixels(grabbedActive(p.Form1), grabbedActive(*plain.front()));
    std::printf("| main, shown and active | | %lld |\n", active);
    return same && active == 0 ? 0 : 1;
}
