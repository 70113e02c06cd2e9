#pragma once

#include "ui/widgets/Placement.h"

#include <QWidget>

// Top-level windows of a fixed client size, laid out in client-area pixels,
// and where each goes the first time it is shown.
namespace wyrmholt::ui {

// A top-level window of fixed client size with a title and a close box only.
class FixedWindow : public QWidget {
    Q_OBJECT
public:
    FixedWindow(const QString &caption, int clientWidth, int clientHeight, FirstPosition firstPosition);

    void setVisible(bool visible) override;

protected:
    bool event(QEvent *event) override;

private:
    FirstPlacement m_placement;
};

} // namespace wyrmholt::ui
