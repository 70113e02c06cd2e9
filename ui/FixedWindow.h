#pragma once

#include <QPoint>
#include <QWidget>

#include <optional>

// Top-level windows of a fixed client size, laid out in client-area pixels,
// and where each goes the first time it is shown.
namespace wyrmholt::ui {

// Where a window goes the first time it is shown; later showings leave it
// where it was, as the user may have moved it.
struct FirstPosition {
    // The whole window, frame included, centred on the whole screen; an edge
    // that would fall off the top or left stays at 0.
    static FirstPosition centred() { return {}; }
    // The whole window, frame included, with its top left at this screen position.
    static FirstPosition at(QPoint topLeft) { return {topLeft}; }

    std::optional<QPoint> topLeft;
};

// A top-level window of fixed client size with a title and a close box only.
class FixedWindow : public QWidget {
    Q_OBJECT
public:
    FixedWindow(const QString &caption, int clientWidth, int clientHeight, FirstPosition firstPosition);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void centreOnScreen();

    FirstPosition m_firstPosition;
    bool m_placed = false;
};

} // namespace wyrmholt::ui
