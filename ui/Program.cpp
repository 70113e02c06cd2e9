#include "ui/Program.h"

#include <QCoreApplication>
#include <QIcon>

namespace wyrmholt::ui {

Program::Program()
{
    Form1.setSecondaryWindows(&Form3, &Form4, &Form5, &Form2);
    // Closing the main window ends the program, whatever else is open.
    QObject::connect(&Form1, &TForm1::closed, qApp, &QCoreApplication::quit);
}

QIcon programIcon()
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/wyrmholt-16.png"), {16, 16});
    icon.addFile(QStringLiteral(":/icons/wyrmholt-32.png"), {32, 32});
    return icon;
}

} // namespace wyrmholt::ui
