#pragma once

#include "ui/Program.h"

#include "FakeDialogs.h"

#include <QtTest>
#include <QtWidgets>

#include <memory>

// The whole program in a temporary folder made current, which holds small
// catalogues, with its boxes and save dialog answered by FakeDialogs. The
// main window is shown and active.
class ProgramFixture {
public:
    ProgramFixture()
    {
        QDir::setCurrent(m_folder.path());
        writeCatalogue("prof.txt", "Riding (1a)\nSwordsmithing (2f)\nPicking Locks (1t)\nSpellcraft (2m)\n");
        writeCatalogue("weapon.txt", "spear\ndagger\nAxe\nbow\n");
        writeCatalogue("equip.txt", "Rope (1)\nLantern (2)\nCandle (0.5)\n");
        program = std::make_unique<wyrmholt::ui::Program>();
        program->Form1.show();
        QApplication::setActiveWindow(&program->Form1);
        m_started = QTest::qWaitForWindowActive(&program->Form1);
    }
    ~ProgramFixture()
    {
        program.reset();
        QDir::setCurrent(m_startFolder);
    }
    ProgramFixture(const ProgramFixture &) = delete;
    ProgramFixture &operator=(const ProgramFixture &) = delete;

    bool started() const { return m_started; }

    bool writeCatalogue(const char *name, const QByteArray &bytes) const
    {
        QFile file(filePath(QLatin1String(name)));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    QString filePath(const QString &name) const { return m_folder.filePath(name); }

private:
    QString m_startFolder = QDir::currentPath();
    QTemporaryDir m_folder;

public:
    FakeDialogs fake;
    std::unique_ptr<wyrmholt::ui::Program> program;

private:
    bool m_started = false;
};

// The lines as a list shows them, read from the view's model.
inline QStringList shownLines(const QAbstractItemView *list)
{
    QStringList lines;
    const QAbstractItemModel *model = list->model();
    for (int row = 0; row < model->rowCount(); ++row)
        lines << model->index(row, 0).data().toString();
    return lines;
}

// Where a row is drawn, scrolled into view first.
inline QRect rowRect(QAbstractItemView *list, int row)
{
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    return list->visualRect(index);
}

// Selects a row with a click, as a user does.
inline void clickRow(QAbstractItemView *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowRect(list, row).center());
}
