#include "support/FileContents.h"
#include "support/ProgramSuite.h"
#include "support/WindowTestSupport.h"

#include <QtTest>

using namespace wyrmholt::ui;
using namespace windowtest;

// Ctrl+P through the real main window of a program whose printing module
// cannot be loaded: the suite runs from a folder where the build puts no
// module. The failure box says why; nothing is printed and the program goes on.
class PrintWithoutModuleTest : public ProgramSuite {
    Q_OBJECT
public:
    PrintWithoutModuleTest() : ProgramSuite(shortCatalogues()) {}

private:
    // Where the program looks for its module, from its own folder.
    static QString modulePath()
    {
        return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/" WYRMHOLT_PRINT_MODULE));
    }

    void print() { QTest::keyClick(program->Form1.nameedit, Qt::Key_P, Qt::ControlModifier); }

private Q_SLOTS:
    void aModuleThatCannotBeLoadedIsReported_data()
    {
        // The module's bytes; none: no file at all.
        QTest::addColumn<QByteArray>("module");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << QByteArray() << "cannot open shared object file: No such file or directory";
        QTest::newRow("not a shared object") << QByteArray(128, 'x') << "invalid ELF header";
    }
    void aModuleThatCannotBeLoadedIsReported()
    {
        QFETCH(QByteArray, module);
        QFETCH(QString, reason);
        QFile::remove(modulePath());
        if (!module.isEmpty()) {
            QVERIFY(QDir().mkpath(QFileInfo(modulePath()).path()));
            QVERIFY(writeBytes(modulePath(), module));
        }
        // Each print tries the module again.
        print();
        print();
        QFile::remove(modulePath());

        const QString text = QStringLiteral("Printing is not available: %1: %2.").arg(modulePath(), reason);
        QCOMPARE(fake->stopTexts(), QStringList(2, text));
        QVERIFY(fake->printRequests.empty());
        QCOMPARE(folderEntries(startFolder), (QStringList{"equip.txt", "prof.txt", "weapon.txt"}));
        QVERIFY(program->Form1.isVisible());
    }
};

QTEST_MAIN(PrintWithoutModuleTest)
#include "PrintWithoutModuleTest.moc"
