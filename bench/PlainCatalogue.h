#pragma once

#include <QListView>
#include <QStringList>
#include <QStringListModel>
#include <QWidget>

// The yardstick for catalogue showing: a plain Qt reader. QFile::readAll,
// the text decoded and split at its line ends by the catalogue's rules (a
// zero byte ends the text; CR, LF or CR LF ends a line; a final line end adds
// nothing), for weapons a stable sort with QString::compare ignoring case,
// and the lines shown in a QListView through a QStringListModel, its rows as
// wide as the widest line, each line measured, so that every line is shown
// whole.
QStringList plainCatalogueLines(const QString &fileName, bool sorted);

// A window of the weapon window's size with one list of the catalogue
// list's size and font, uniform item sizes as a long list wants.
class PlainCatalogueWindow {
public:
    PlainCatalogueWindow();

    // Reads the file and shows its lines in place of the ones shown; the
    // window is shown and painted.
    void show(const QString &fileName, bool sorted);
    void hide();

private:
    QWidget m_window;
    QListView *m_list;
    QStringListModel m_model;
};
