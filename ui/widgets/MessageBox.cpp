#include "ui/widgets/MessageBox.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QScreen>

#include <algorithm>

namespace wyrmholt::ui {

int captionWidth(const QString &caption)
{
    const QFontMetrics metrics(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    // Each of the icon and the buttons is about one and a half lines wide.
    return metrics.horizontalAdvance(caption) + 4 * metrics.height() * 3 / 2;
}

MessageBox::MessageBox(Icon icon, const QString &caption, const QString &text)
    : QMessageBox(icon, caption, QString(), QMessageBox::Ok)
{
    // The text may quote what the user typed or a catalogue line: never read it as markup.
    setTextFormat(Qt::PlainText);
    setText(text);
}

void MessageBox::showEvent(QShowEvent *event)
{
    if (!m_placement.placed())
        reserveCaptionWidth();
    // Qt sizes the box here, and guesses a frame to centre it by.
    QMessageBox::showEvent(event);
    if (!m_placement.placed())
        m_placement.place(*this);
}

// Qt sizes the box anew from its layout at every change, so the width goes
// into the layout: a row of no height across all its columns.
void MessageBox::reserveCaptionWidth()
{
    auto *grid = qobject_cast<QGridLayout *>(layout());
    if (!grid)
        return;
    const QMargins margins = contentsMargins() + grid->contentsMargins();
    int width = captionWidth(windowTitle()) - margins.left() - margins.right();
    if (const QScreen *screen = this->screen())
        width = std::min(width, screen->availableGeometry().width() - margins.left() - margins.right());
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

bool MessageBox::event(QEvent *event)
{
    m_placement.windowEvent(*this, *event);
    return QMessageBox::event(event);
}

} // namespace wyrmholt::ui
