#include "support/ProgramSuite.h"

#include <QApplication>
#include <QtTest>
#include <map>

using namespace wyrmholt::ui;

ProgramSuite::ProgramSuite(std::vector<CurrentTemporaryFolder::File> catalogues) : m_catalogues(std::move(catalogues))
{}

QWidget *ProgramSuite::windowNamed(const QString &name) const
{
    const std::map<QString, QWidget *> windows{{"Form1", &program->Form1},
                                               {"Form2", &program->Form2},
                                               {"Form3", &program->Form3},
                                               {"Form4", &program->Form4},
                                               {"Form5", &program->Form5}};
    return windows.at(name);
}

void ProgramSuite::init()
{
    folder = std::make_unique<CurrentTemporaryFolder>();
    QVERIFY(folder->isReady());
    for (const CurrentTemporaryFolder::File &catalogue : m_catalogues)
        QVERIFY(folder->write(catalogue.name, catalogue.bytes));
    fake = std::make_unique<FakeDialogs>();
    restartProgram();
}

void ProgramSuite::restartProgram()
{
    program.reset();
    startFolder = QDir::currentPath();
    program = std::make_unique<Program>();
    program->Form1.show();
    QApplication::setActiveWindow(&program->Form1);
    QVERIFY(QTest::qWaitForWindowActive(&program->Form1));
}

void ProgramSuite::cleanup()
{
    program.reset();
    fake.reset();
    folder.reset();
}
