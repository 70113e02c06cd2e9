#pragma once

#include <QFont>
#include <QLabel>
#include <QPoint>
#include <QString>

// The labels of the windows.
namespace wyrmholt::ui {

// A label that grows and shrinks with its text, so that no caption is clipped.
// The text is shown as plain text.
class FitLabel : public QLabel {
    Q_OBJECT
public:
    FitLabel(QWidget *parent, const QString &caption, QPoint position, const QFont &font);
    // Takes the place of QLabel::setText, which would leave the label at its
    // old size.
    void setText(const QString &caption);
};

} // namespace wyrmholt::ui
