// Looks up the windows' font, which makes fontconfig read its configuration,
// and with the argument "leak" also loses lists made by the catalogue
// reader: the sanitizer run lets the font library's own leaks pass and still
// reports one in the program's code.
#include "catalogue/CatalogueFile.h"
#include "support/Offscreen.h"
#include "ui/Fonts.h"

#include <QApplication>
#include <QFontInfo>
#include <QStringList>
#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    selectOffscreenPlatform();
    QApplication application(argc, argv);
    const QFontInfo font(wyrmholt::ui::windowFont(wyrmholt::ui::Weight::Regular));
    std::printf("window font: %s\n", qPrintable(font.family()));
    if (argc > 1 && std::strcmp(argv[1], "leak") == 0) {
        // LeakSanitizer scans the stack and the registers for pointers, and a
        // stale copy of the last one may still be there at exit: of many lost
        // lists, that can hide one at most.
        constexpr int lists = 64;
        qsizetype lines = 0;
        for (int i = 0; i < lists; ++i)
            lines += (new QStringList(wyrmholt::catalogueLines("Riding (1a)\nSwimming (1a)\n")))->size();
        std::printf("lost %d lists of %lld lines in all\n", lists, static_cast<long long>(lines));
    }
    return 0;
}
