#pragma once

#include "ui/widgets/Placement.h"

#include <QMessageBox>

// The message box the program shows, and the width its caption needs.
namespace wyrmholt::ui {

// The width a window needs for its caption to be shown whole on a title bar,
// beside the window icon and up to three buttons.
int captionWidth(const QString &caption);

// A box with one OK button, its text shown as plain text, centred on the
// screen by its whole frame and at least as wide as its caption needs, so
// that a window manager does not cut the caption short.
class MessageBox : public QMessageBox {
    Q_OBJECT
public:
    MessageBox(Icon icon, const QString &caption, const QString &text);

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void reserveCaptionWidth();

    FirstPlacement m_placement{FirstPosition::centred()};
};

} // namespace wyrmholt::ui
