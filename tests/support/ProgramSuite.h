#pragma once

#include "support/CurrentFolder.h"
#include "support/FakeDialogs.h"
#include "support/Offscreen.h"

#include "ui/startup/Program.h"

#include <QString>
#include <memory>
#include <vector>

// What every test of a window suite starts from: a fresh current folder with
// the suite's catalogues in it, the boxes answered by FakeDialogs, and a new
// program with its main window shown and active. All of it goes after the test.
class ProgramSuite : public OffscreenSuite {
    Q_OBJECT
protected:
    explicit ProgramSuite(std::vector<CurrentTemporaryFolder::File> catalogues = {});

    // Ends the program, if one runs, and starts a new one in the current
    // folder, with its main window shown and active.
    void restartProgram();

    // One of the five windows by its name, "Form1" to "Form5".
    QWidget *windowNamed(const QString &name) const;

    std::unique_ptr<CurrentTemporaryFolder> folder;
    std::unique_ptr<FakeDialogs> fake;
    std::unique_ptr<wyrmholt::ui::Program> program;
    // The folder that was current when the program started.
    QString startFolder;

private Q_SLOTS:
    void init();
    void cleanup();

private:
    std::vector<CurrentTemporaryFolder::File> m_catalogues;
};
