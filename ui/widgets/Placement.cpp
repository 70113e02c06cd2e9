#include "ui/widgets/Placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace wyrmholt::ui {

namespace {

// The start of a span of this length moved just enough to lie within the area;
// a longer span starts where the area does.
int keptWithin(int start, int length, int areaStart, int areaLength)
{
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

QMargins knownFrameMargins(const QWidget &window)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

// The window manager gives a new window the frame it gave the windows already
// shown; with none shown yet, the frame is taken as none.
QMargins expectedFrameMargins(const QWidget &window)
{
    const QMargins known = knownFrameMargins(window);
    if (!known.isNull())
        return known;
    for (const QWindow *shown : QGuiApplication::topLevelWindows())
        if (shown != window.windowHandle() && shown->isVisible() && !shown->frameMargins().isNull())
            return shown->frameMargins();
    return {};
}

} // namespace

QPoint firstFrameTopLeft(FirstPosition position, QSize frame, QRect screen, QRect available)
{
    const QPoint topLeft =
        position.topLeft.value_or(QPoint(std::max(0, screen.x() + (screen.width() - frame.width()) / 2),
                                         std::max(0, screen.y() + (screen.height() - frame.height()) / 2)));
    if (available.isEmpty())
        return topLeft;
    return {keptWithin(topLeft.x(), frame.width(), available.x(), available.width()),
            keptWithin(topLeft.y(), frame.height(), available.y(), available.height())};
}

void FirstPlacement::place(QWidget &window)
{
    const QMargins margins = expectedFrameMargins(window);
    const QSize frame = window.size().grownBy(margins);
    placeFrame(window, frame, margins);
    m_placed = true;
    m_expectedFrame = frame;
}

void FirstPlacement::windowEvent(QWidget &window, const QEvent &event)
{
    switch (event.type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate: frameMayHaveChanged(window); break;
    case QEvent::Hide: m_expectedFrame.reset(); break;
    default: break;
    }
}

void FirstPlacement::frameMayHaveChanged(QWidget &window)
{
    // A window without a frame yet has not been framed by the window manager.
    if (!m_expectedFrame || window.frameGeometry().size() == *m_expectedFrame || knownFrameMargins(window).isNull())
        return;
    m_expectedFrame.reset();
    // Once the event is done: while the native window is being made, Qt may
    // still be placing it.
    QMetaObject::invokeMethod(
        &window, [this, &window] { placeFrame(window, window.frameGeometry().size(), knownFrameMargins(window)); },
        Qt::QueuedConnection);
}

void FirstPlacement::placeFrame(QWidget &window, QSize frame, QMargins margins)
{
    const QScreen *screen = window.screen();
    if (!screen)
        return;
    const QPoint topLeft = firstFrameTopLeft(m_position, frame, screen->geometry(), screen->availableGeometry());
    if (!window.testAttribute(Qt::WA_WState_Created)) {
        // Placed by its frame: the window manager puts the frame's corner there.
        window.move(topLeft);
        return;
    }
    // move() adds the frame's offset as far as it is known yet, which before
    // the window is on the screen may be none; place the window inside the
    // frame instead.
    const QPoint knownOffset = window.geometry().topLeft() - window.pos();
    window.move(topLeft + QPoint(margins.left(), margins.top()) - knownOffset);
}

} // namespace wyrmholt::ui
