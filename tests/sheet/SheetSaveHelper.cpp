// Saves the sheet of a fresh character to the path given, so that a test can
// do it as another user: prints the failure text and exits with 1 on failure.
#include "rules/Failure.h"
#include "sheet/SheetWriter.h"

#include <QString>
#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    try {
        wyrmholt::SheetWriter::saveSheet(QString::fromLocal8Bit(argv[1]), wyrmholt::Character{});
    } catch (const wyrmholt::Failure &failure) {
        std::fputs(failure.what(), stdout);
        return 1;
    }
    return 0;
}
