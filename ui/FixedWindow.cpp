#include "ui/FixedWindow.h"

#include "ui/Fonts.h"

#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace wyrmholt::ui {

FixedWindow::FixedWindow(const QString &caption, int clientWidth, int clientHeight, FirstPosition firstPosition)
    : QWidget(nullptr,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_firstPosition(firstPosition)
{
    setWindowTitle(caption);
    setFixedSize(clientWidth, clientHeight);
    setFont(windowFont(Weight::Regular));
}

void FixedWindow::showEvent(QShowEvent *event)
{
    if (!m_placed) {
        // move() on a top-level widget places its frame, as the window positions are meant.
        if (m_firstPosition.topLeft)
            move(*m_firstPosition.topLeft);
        else
            centreOnScreen();
        m_placed = true;
    }
    QWidget::showEvent(event);
}

void FixedWindow::centreOnScreen()
{
    // The frame is known only once the native window exists.
    if (!windowHandle())
        create();
    const QScreen *screen = this->screen();
    if (!screen)
        return;
    const QRect whole = screen->geometry();
    const QSize outer = frameGeometry().size();
    const int left = std::max(0, whole.x() + (whole.width() - outer.width()) / 2);
    const int top = std::max(0, whole.y() + (whole.height() - outer.height()) / 2);
    move(left, top);
}

} // namespace wyrmholt::ui
