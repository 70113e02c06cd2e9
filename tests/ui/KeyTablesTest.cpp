#include "ui/ActionTable.h"

#include "support/FileContents.h"

#include <QRegularExpression>
#include <QtTest>

using namespace wyrmholt::ui;

namespace {

// One row of a key table: window, keys, action and what it does.
using Row = QStringList;

QList<Row> tableInTheCode()
{
    QList<Row> rows;
    for (const ActionDefinition &action : actionTable())
        rows << Row{windowHeading(action.window), keyNames(action), actionLabel(action), action.effect};
    return rows;
}

// The rows of the table under the README's "Keys" heading, without its head.
QList<Row> readmeTable(const QString &readme)
{
    const qsizetype from = readme.indexOf(QLatin1String("\n## Keys\n"));
    const qsizetype to = readme.indexOf(QLatin1String("\n## "), from + 1);
    QList<Row> rows;
    for (const QString &line : readme.mid(from, to - from).split(u'\n')) {
        if (!line.startsWith(u"| ") || line.startsWith(u"| Window |"))
            continue;
        Row cells = line.mid(2, line.size() - 4).split(QLatin1String(" | "));
        rows << cells;
    }
    return rows;
}

// A man page macro's arguments run together, as .BR shows them: "Return, Enter".
QString macroText(const QString &line)
{
    static const QRegularExpression argument(QStringLiteral("\"([^\"]*)\"|(\\S+)"));
    QString text;
    auto matches = argument.globalMatch(line.section(u' ', 1));
    while (matches.hasNext()) {
        const QRegularExpressionMatch m = matches.next();
        text += m.hasCaptured(1) ? m.captured(1) : m.captured(2);
    }
    return text;
}

// The KEYS section of the man page: its subsections are the windows, each
// tagged paragraph a key and its "Action: what it does." line.
QList<Row> manTable(const QString &page)
{
    const qsizetype from = page.indexOf(QLatin1String("\n.SH KEYS\n"));
    const qsizetype to = page.indexOf(QLatin1String("\n.SH "), from + 1);
    const QStringList lines = page.mid(from, to - from).split(u'\n');
    QList<Row> rows;
    QString window;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].startsWith(QLatin1String(".SS ")))
            window = lines[i].sliced(4);
        if (!lines[i].startsWith(QLatin1String(".TP")) || i + 2 >= lines.size())
            continue;
        const QString text = lines[i + 2];
        const qsizetype colon = text.indexOf(QLatin1String(": "));
        rows << Row{window, macroText(lines[i + 1]), text.first(colon), text.sliced(colon + 2).chopped(1)};
    }
    return rows;
}

QString sourceFile(const char *path)
{
    return QString::fromUtf8(fileBytes(QStringLiteral(WYRMHOLT_SOURCE_DIR "/") + QLatin1String(path)));
}

} // namespace

// The README and the manual page carry the program's own key table.
class KeyTablesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readmeCarriesTheTable() { QCOMPARE(readmeTable(sourceFile("README.md")), tableInTheCode()); }

    void manualPageCarriesTheTable() { QCOMPARE(manTable(sourceFile("packaging/wyrmholt.6.in")), tableInTheCode()); }

    // The names of keys as every table, tool tip and the usage spell them.
    void keyNames_data()
    {
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QString>("name");
        QTest::newRow("Escape") << QKeySequence(Qt::Key_Escape) << "Escape";
        QTest::newRow("Ctrl+Delete") << QKeySequence(Qt::CTRL | Qt::Key_Delete) << "Ctrl+Delete";
        QTest::newRow("Shift+F10") << QKeySequence(Qt::SHIFT | Qt::Key_F10) << "Shift+F10";
        QTest::newRow("Menu") << QKeySequence(Qt::Key_Menu) << "Menu";
        QTest::newRow("Ctrl+1") << QKeySequence(Qt::CTRL | Qt::Key_1) << "Ctrl+1";
        QTest::newRow("Enter") << QKeySequence(Qt::Key_Enter) << "Enter";
    }
    void keyNames()
    {
        QFETCH(QKeySequence, key);
        QFETCH(QString, name);
        QCOMPARE(keyName(key), name);
    }
};

QTEST_GUILESS_MAIN(KeyTablesTest)
#include "KeyTablesTest.moc"
