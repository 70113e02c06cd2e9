#include "ui/widgets/FitLabel.h"

namespace wyrmholt::ui {

FitLabel::FitLabel(QWidget *parent, const QString &caption, QPoint position, const QFont &font) : QLabel(parent)
{
    // Labels show names, levels and counts as typed, never as markup.
    setTextFormat(Qt::PlainText);
    // The font first, so that the text is laid out once, in its own face.
    setFont(font);
    QLabel::setText(caption);
    move(position);
    adjustSize();
}

void FitLabel::setText(const QString &caption)
{
    QLabel::setText(caption);
    adjustSize();
}

} // namespace wyrmholt::ui
