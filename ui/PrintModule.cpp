#include "ui/PrintModule.h"

#include "rules/Failure.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <dlfcn.h>

namespace wyrmholt::ui {

namespace {

// Says why the module could not be had, in the loader's words.
Failure unavailable()
{
    return Failure(QStringLiteral("Printing is not available: %1").arg(QString::fromLocal8Bit(::dlerror())));
}

const PrintModule *loadPrintModule()
{
    // From the program's own folder, so that the build and an installation
    // under any prefix each find their own module.
    const QString path =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/" WYRMHOLT_PRINT_MODULE));
    void *const module = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        throw unavailable();
    const auto entry = reinterpret_cast<decltype(&wyrmholtPrintModule)>(::dlsym(module, "wyrmholtPrintModule"));
    if (!entry) {
        const Failure failure = unavailable();
        ::dlclose(module);
        throw failure;
    }
    // Never closed: what it makes lives until the program ends.
    return entry();
}

} // namespace

const PrintModule &printModule()
{
    static const PrintModule *module = nullptr;
    if (!module)
        module = loadPrintModule();
    return *module;
}

} // namespace wyrmholt::ui
