// Looks up the windows' font, which makes fontconfig read its configuration,
// and with the argument "leak" also loses a list made by the catalogue
// reader: the sanitizer run lets the font library's own leaks pass and still
// reports one in the program's code.
#include "catalogue/CatalogueFile.h"
#include "support/Offscreen.h"
#include "ui/widgets/Fonts.h"

#include <QApplication>
#include <QFontInfo>
#include <QStringList>
#include <cstdio>
#include <cstring>
#include <thread>

int main(int argc, char **argv)
{
    selectOffscreenPlatform();
    QApplication application(argc, argv);
    const QFontInfo font(wyrmholt::ui::windowFont(wyrmholt::ui::Weight::Regular));
    std::printf("window font: %s\n", qPrintable(font.family()));
    if (argc > 1 && std::strcmp(argv[1], "leak") == 0) {
        // Lost on a thread of its own, whose stack is no longer looked at when
        // the leaks are: a copy of the pointer left on the main thread's stack
        // would now and then make the list look reachable.
        std::thread([] {
            const auto *lost = new QStringList(wyrmholt::catalogueLines("Riding (1a)\nSwimming (1a)\n"));
            std::printf("lost a list of %lld lines\n", static_cast<long long>(lost->size()));
        }).join();
    }
    return 0;
}
