#include "ui/startup/Program.h"

#include "sheet/StopSignals.h"
#include "ui/ApplicationTitle.h"
#include "ui/widgets/Fonts.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include <csignal>

namespace wyrmholt::ui {

WindowFontWhileBuilding::WindowFontWhileBuilding() : m_default(QApplication::font())
{
    QApplication::setFont(windowFont(Weight::Regular));
}

void WindowFontWhileBuilding::restoreDefaultFont() const
{
    QApplication::setFont(m_default);
}

Program::Program()
{
    restoreDefaultFont();
    Form1.setSecondaryWindows({.nonweapon = &Form3, .weapons = &Form4, .equipment = &Form5, .about = &Form2});
    // Closing the main window ends the program, whatever else is open.
    QObject::connect(&Form1, &TForm1::closed, qApp, &QCoreApplication::quit);
    if (stopSignalDescriptor() >= 0) {
        m_stopSignals = std::make_unique<QSocketNotifier>(stopSignalDescriptor(), QSocketNotifier::Read);
        // The descriptor stays readable: one close is enough.
        QObject::connect(m_stopSignals.get(), &QSocketNotifier::activated, &Form1, [this] {
            m_stopSignals->setEnabled(false);
            Form1.close();
        });
    }
}

void prepareProcess()
{
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
}

void describeApplication()
{
    // The application name, not the display name: Qt would add the display
    // name to every window caption.
    QApplication::setApplicationName(applicationTitle);
    QApplication::setApplicationVersion(QStringLiteral(WYRMHOLT_VERSION));
    // Read as PNG outright: guessing the format would load every image
    // format plugin installed.
    QIcon icon;
    for (const QString &path : {QStringLiteral(":/icons/wyrmholt-16.png"), QStringLiteral(":/icons/wyrmholt-32.png")}) {
        QImageReader reader(path, "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    QApplication::setWindowIcon(icon);
    // Lets the desktop match the window to its menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.wyrmholt.CharacterGenerator"));
}

} // namespace wyrmholt::ui
