// Starts a private CUPS server, prints its cupsd's process id and its
// folder on one line, and waits to be killed: the fixture's suite kills it to
// show that the server does not outlive a test that is killed.
#include "support/PrivateCups.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    PrivateCups cups;
    if (!cups.isReady()) {
        std::fprintf(stderr, "%s\n", qPrintable(cups.failure()));
        return 1;
    }
    std::printf("%lld %s\n", static_cast<long long>(cups.serverProcessId()),
                qPrintable(QFileInfo(cups.socketPath()).path()));
    std::fflush(stdout);
    for (;;)
        pause();
}
