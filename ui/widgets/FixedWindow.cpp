/*
 * Gives a top-level window its title, fixed size and font, and leaves its position to m_placement.
 * setVisible() has the window placed when it is about to appear and does not yet count as placed,
 * while event() keeps the placement informed.
 */
#include "ui/widgets/FixedWindow.h"

#include "ui/widgets/Fonts.h"

namespace wyrmholt::ui {

FixedWindow::FixedWindow(const QString &caption, int clientWidth, int clientHeight, FirstPosition firstPosition)
    : QWidget(nullptr,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_placement(firstPosition)
{
    setWindowTitle(caption);
    setFixedSize(clientWidth, clientHeight);
    setFont(windowFont(Weight::Regular));
}

void FixedWindow::setVisible(bool visible)
{
    // Before the native window exists, so that the frame is what is placed.
    if (visible && !isVisible() && !m_placement.placed())
        m_placement.place(*this);
    QWidget::setVisible(visible);
}

bool FixedWindow::event(QEvent *event)
{
    // Told first, and the event then goes on to QWidget in any case.
    m_placement.windowEvent(*this, *event);
    return QWidget::event(event);
}

} // namespace wyrmholt::ui
