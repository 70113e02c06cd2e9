#pragma once

#include "rules/Character.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

#include <QFont>
#include <QSocketNotifier>

#include <memory>

// The program as a whole: the one character and its five windows, made in
// their order with the window font in place, and the settings of the process
// and of the application made once at start.
namespace wyrmholt::ui {

// While the windows are built, the application's font is the window font, so
// that no control lays out its text in Qt's default font first (a face no
// window shows); restoreDefaultFont() makes Qt's default the application's
// again, which message boxes and the save dialog keep. A base of Program, so that it is in place before any window.
class WindowFontWhileBuilding {
public:
    WindowFontWhileBuilding();
    void restoreDefaultFont() const;

private:
    QFont m_default;
};

// The one character and the five windows, created in the order main window,
// nonweapon proficiencies, About, weapon proficiencies, equipment. They all
// live until the program ends; only the main window is shown at start. Once
// stop signals are caught (catchStopSignals), one ends the program as Exit
// does, when the event loop runs next: after any save in progress.
class Program : private WindowFontWhileBuilding {
public:
    Program();

    Character character;
    TForm1 Form1{character};
    TForm3 Form3{character};
    TForm2 Form2;
    TForm4 Form4{character};
    TForm5 Form5{character};

private:
    std::unique_ptr<QSocketNotifier> m_stopSignals;
};

// Settings of the process that hold before any handler runs; called first
// thing at start. A write past the file-size limit then fails with EFBIG, and
// one to a pipe whose reader has left with EPIPE, which the save reports,
// instead of killing the program with SIGXFSZ or SIGPIPE.
void prepareProcess();

// Names the application, its version, icon and desktop entry; called once,
// right after the application object is made.
void describeApplication();

} // namespace wyrmholt::ui
