#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class QEvent;
class QWidget;

// Where top-level windows and message boxes go the first time they are shown.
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

// The top left of a frame of this size at its first position on a screen:
// then moved just enough to lie whole on the screen's available area (the
// part that panels leave free). A frame larger than that area keeps its top
// left corner, and so its title bar, on it.
QPoint firstFrameTopLeft(FirstPosition position, QSize frame, QRect screen, QRect available);

// Places a window at its first position, and again, once, when the window
// manager has put a frame of another size than expected around it: the frame
// is known only once the window is on the screen.
class FirstPlacement {
public:
    explicit FirstPlacement(FirstPosition position) : m_position(position) {}

    // Before the window is first shown. Until its native window exists the
    // window manager places the frame itself, so the frame lands at the point
    // even when its size is not known yet.
    void place(QWidget &window);
    // Every event of the window goes through here: while it is first shown,
    // a move, resize or activation may bring the frame's real size; once it is
    // hidden, later showings keep the place it had.
    void windowEvent(QWidget &window, const QEvent &event);
    bool placed() const { return m_placed; }

private:
    void frameMayHaveChanged(QWidget &window);
    void placeFrame(QWidget &window, QSize frame, QMargins margins);

    FirstPosition m_position;
    bool m_placed = false;
    std::optional<QSize> m_expectedFrame;
};

} // namespace wyrmholt::ui
