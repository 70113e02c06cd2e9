#pragma once

#include <QListView>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

// The list box of the selection windows, with the model of its lines and the
// delegate that sizes its rows.
namespace wyrmholt::ui {

// A row shows at most this many characters of its line.
inline constexpr qsizetype shownLineLength = 4000;

// A line as its row shows it: whole, or cut after shownLineLength characters
// (never inside a surrogate pair) and followed by "…".
QString shownText(const QString &line);

class LineModel;

// A list of text lines with at most one selected, shown in the order given.
// Every line is shown whole, not elided: the list scrolls sideways as far as
// its widest line, and a row's tool tip is its line. Only a line longer than
// shownLineLength characters is shown cut, followed by "…"; the list still
// hands it out whole.
class ListBox : public QListView {
    Q_OBJECT
public:
    ListBox(QWidget *parent, QRect geometry, const QFont &font);

    // Shows a newly loaded list of lines in place of all shown ones, and the
    // selection is lost. Given the very list it shows (a copy that shares its
    // data), nothing changes.
    void replaceDroppingSelection(const QStringList &lines);
    // Shows these lines, which usually only add to the shown ones: those are
    // appended and the selection stays. Any other change replaces all lines
    // and loses the selection.
    void appendKeepingSelection(const QStringList &lines);
    // The first selected line, if any.
    std::optional<QString> selectedLine() const;

protected:
    // With nothing selected, the first arrow key selects the line that has
    // the focus frame (the first one after a load) instead of moving past it.
    void keyPressEvent(QKeyEvent *event) override;

private:
    LineModel *m_model;
};

} // namespace wyrmholt::ui
