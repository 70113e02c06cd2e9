#include "ui/widgets/ListBox.h"
#include "ui/widgets/Fonts.h"

#include "support/ProgramSuite.h"
#include "support/WindowTestSupport.h"

#include <QtTest>

using namespace wyrmholt;
using namespace wyrmholt::ui;
using namespace windowtest;

namespace {

// A visible list of the weapon window's size with these lines.
struct ShownList {
    explicit ShownList(const QStringList &lines)
    {
        list->appendKeepingSelection(lines);
        window.show();
    }
    QWidget window;
    ListBox *list = new ListBox(&window, {0, 24, 161, 177}, windowFont(Weight::Regular));
};

// The room a row's text has: its rectangle less the margins the style keeps.
int textRoom(ListBox *list, int row)
{
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    return rowRect(list, row).width() - 2 * margin;
}

const QString longLine = QStringLiteral("Ancient history of the northern kingdoms and their wars (1a)");

} // namespace

class ListBoxTest : public ProgramSuite {
    Q_OBJECT
public:
    explicit ListBoxTest() : ProgramSuite(shortCatalogues()) {}

private:
    struct Window {
        SecondaryWindow *window;
        QWidget *mainButton;
        ListBox *catalogue;
        QWidget *take;
        ListBox *chosen;
        QWidget *ok;
    };
    Window window(const QString &name)
    {
        Program &p = *program;
        if (name == u"Form3")
            return {&p.Form3, p.Form1.profbut, p.Form3.proflist, p.Form3.addprofbut, p.Form3.ListBox2, p.Form3.okbut};
        if (name == u"Form4")
            return {&p.Form4,       p.Form1.SpeedButton2, p.Form4.weaplist1,
                    p.Form4.addbut, p.Form4.weaplist2,    p.Form4.SpeedButton3};
        return {&p.Form5,        p.Form1.SpeedButton3, p.Form5.eqlist1, p.Form5.SpeedButton1,
                p.Form5.eqlist2, p.Form5.SpeedButton3};
    }

private Q_SLOTS:
    void everyCatalogueLoadLosesTheSelection_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("reloaded");
        QTest::addColumn<QString>("line");
        std::map<QString, QByteArray> first;
        for (const CurrentTemporaryFolder::File &file : shortCatalogues())
            first[file.name] = file.bytes;
        const QByteArray prof = first["prof.txt"], weapon = first["weapon.txt"], equip = first["equip.txt"];
        QTest::newRow("nonweapon, grown at its end") << "Form3"
                                                     << "prof.txt" << prof + "Swim (1f)\n"
                                                     << "Riding (1a)";
        QTest::newRow("nonweapon, unchanged") << "Form3"
                                              << "prof.txt" << prof << "Riding (1a)";
        QTest::newRow("nonweapon, other lines") << "Form3"
                                                << "prof.txt" << QByteArray("Riding (1a)\n") << "Riding (1a)";
        QTest::newRow("weapons, grown at its end") << "Form4"
                                                   << "weapon.txt" << weapon + "zweihander\n"
                                                   << "dagger";
        QTest::newRow("weapons, unchanged") << "Form4"
                                            << "weapon.txt" << weapon << "dagger";
        QTest::newRow("equipment, grown at its end") << "Form5"
                                                     << "equip.txt" << equip + "Tent (5)\n"
                                                     << "Rope (1)";
        QTest::newRow("equipment, unchanged") << "Form5"
                                              << "equip.txt" << equip << "Rope (1)";
    }
    void everyCatalogueLoadLosesTheSelection()
    {
        QFETCH(QString, window);
        QFETCH(QString, file);
        QFETCH(QByteArray, reloaded);
        QFETCH(QString, line);
        const Window w = this->window(window);
        openWindow(w.window, w.mainButton);
        selectLine(w.catalogue, line);
        QTest::mouseClick(w.ok, Qt::LeftButton);

        QVERIFY(folder->write(file, reloaded));
        QTest::mouseClick(w.mainButton, Qt::LeftButton);
        QVERIFY(w.window->isVisible());
        QVERIFY(!w.catalogue->selectedLine());
        QVERIFY(w.catalogue->selectionModel()->selectedIndexes().isEmpty());
        QTest::mouseClick(w.take, Qt::LeftButton);
        QCOMPARE(shownLines(w.chosen), QStringList());
        QVERIFY(fake->stopMessages.empty());
    }

    void takingKeepsTheCatalogueSelection()
    {
        const Window w = window(QStringLiteral("Form4"));
        QTest::mouseClick(w.mainButton, Qt::LeftButton);
        clickRow(w.catalogue, 1);
        QTest::mouseClick(w.take, Qt::LeftButton);
        QTest::mouseClick(w.take, Qt::LeftButton);
        QCOMPARE(shownLines(w.chosen), (QStringList{"bow", "bow"}));
    }

    void chosenListKeepsItsSelectionWhileItGrows()
    {
        ShownList shown({"Rope (1)"});
        clickRow(shown.list, 0);
        shown.list->appendKeepingSelection({"Rope (1)", "Tent (5)"});
        QCOMPARE(shownLines(shown.list), (QStringList{"Rope (1)", "Tent (5)"}));
        QCOMPARE(shown.list->selectedLine(), std::optional<QString>(QStringLiteral("Rope (1)")));
        shown.list->appendKeepingSelection({"Tent (5)"});
        QVERIFY(!shown.list->selectedLine());
    }

    void everyLineIsShownWhole_data()
    {
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("then");
        QTest::newRow("loaded at once") << QStringList() << QStringList{"Axe", longLine, "bow"};
        QTest::newRow("appended later") << QStringList{"Axe"} << QStringList{"Axe", longLine, "bow"};
        QTest::newRow("first line the longest") << QStringList() << QStringList{longLine, "Axe"};
        QTest::newRow("replaced, first line the longest") << QStringList{"Axe", "bow"} << QStringList{longLine, "Axe"};
    }
    void everyLineIsShownWhole()
    {
        QFETCH(QStringList, first);
        QFETCH(QStringList, then);
        ShownList shown(first);
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        shown.list->appendKeepingSelection(then);
        QCoreApplication::processEvents();
        ListBox *list = shown.list;
        const int row = int(then.indexOf(longLine));
        const QFontMetrics metrics(list->font());
        QCOMPARE(list->textElideMode(), Qt::ElideNone);
        QVERIFY2(textRoom(list, row) >= metrics.horizontalAdvance(longLine),
                 qPrintable(QString::number(textRoom(list, row))));
        QCOMPARE(shownLines(list).at(row), longLine);
        // Scrolled to its right end, the list shows the end of the longest line.
        QScrollBar *sideways = list->horizontalScrollBar();
        QVERIFY(sideways->maximum() > 0);
        sideways->setValue(sideways->maximum());
        QVERIFY(list->visualRect(list->model()->index(row, 0)).right() <= list->viewport()->width() + 1);
    }

    void toolTipShowsTheLineAsText_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("plain") << QStringLiteral("Riding (1a)");
        QTest::newRow("markup") << QStringLiteral("<b>Sword</b> & <img src=\"x.png\"> (1f)");
        QTest::newRow("spaces kept") << QStringLiteral("  two  spaces  ");
    }
    void toolTipShowsTheLineAsText()
    {
        QFETCH(QString, line);
        ShownList shown({line});
        const QString tip = shown.list->model()->index(0, 0).data(Qt::ToolTipRole).toString();
        // The tool tip label takes such a text as markup and shows its text.
        QVERIFY(Qt::mightBeRichText(tip));
        QTextDocument document;
        document.setHtml(tip);
        QCOMPARE(document.toPlainText(), line);
    }

    void veryLongLinesAreShownCut_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("shown");
        const qsizetype limit = shownLineLength;
        const QString full(limit, u'x');
        QTest::newRow("at the limit") << full << full;
        QTest::newRow("one more") << full + u'y' << full + u'…';
        const QString face = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two UTF-16 units
        QTest::newRow("pair across the limit") << QString(limit - 1, u'x') + face << QString(limit - 1, u'x') + u'…';
        QTest::newRow("pair before the limit")
            << QString(limit - 2, u'x') + face + u'z' << QString(limit - 2, u'x') + face + u'…';
    }
    void veryLongLinesAreShownCut()
    {
        QFETCH(QString, line);
        QFETCH(QString, shown);
        ShownList list({line});
        QCOMPARE(shownLines(list.list), QStringList{shown});
        clickRow(list.list, 0);
        QCOMPARE(list.list->selectedLine(), std::optional<QString>(line));
    }

    void aVeryLongLineIsTakenWhole()
    {
        const QString line = QStringLiteral("Lore (1a) ") + QString(200'000, u'x');
        QVERIFY(folder->write(QStringLiteral("prof.txt"), line.toUtf8()));
        const Window w = window(QStringLiteral("Form3"));
        QTest::mouseClick(w.mainButton, Qt::LeftButton);
        clickRow(w.catalogue, 0);
        QTest::mouseClick(w.take, Qt::LeftButton);
        QCOMPARE(program->character.nonweaponChosen, QStringList{line});
        QCOMPARE(shownLines(w.chosen).value(0).size(), shownLineLength + 1);
    }
};

QTEST_MAIN(ListBoxTest)
#include "ListBoxTest.moc"
