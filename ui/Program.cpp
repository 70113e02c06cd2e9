#include "ui/Program.h"

#include "ui/ApplicationTitle.h"
#include "ui/Fonts.h"
#include "ui/IconPixels.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <csignal>

namespace wyrmholt::ui {

WindowFontWhileBuilding::WindowFontWhileBuilding() : m_default(QApplication::font())
{
    QApplication::setFont(windowFont(Weight::Regular));
}

void WindowFontWhileBuilding::end() const
{
    QApplication::setFont(m_default);
}

Program::Program()
{
    end();
    Form1.setSecondaryWindows({.nonweapon = &Form3, .weapons = &Form4, .equipment = &Form5, .about = &Form2});
    // Closing the main window ends the program, whatever else is open.
    QObject::connect(&Form1, &TForm1::closed, qApp, &QCoreApplication::quit);
}

void prepareProcess()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

void describeApplication()
{
    // The application name, not the display name: Qt would add the display
    // name to every window caption.
    QApplication::setApplicationName(applicationTitle);
    QApplication::setApplicationVersion(QStringLiteral(WYRMHOLT_VERSION));
    // From pixels made when the program was built: decoding the PNGs cost
    // more than the rest of the icon.
    QIcon icon;
    for (const IconRendering &rendering : iconRenderings())
        icon.addPixmap(QPixmap::fromImage(QImage(reinterpret_cast<const uchar *>(rendering.pixels), rendering.width,
                                                 rendering.height, QImage::Format_ARGB32)));
    QApplication::setWindowIcon(icon);
    // Lets the desktop match the window to its menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.wyrmholt.CharacterGenerator"));
}

} // namespace wyrmholt::ui
