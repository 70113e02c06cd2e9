#pragma once

#include "ui/printing/PrintProgress.h"

#include <QProgressDialog>

namespace wyrmholt::ui {

// The progress of a print in pages, with Cancel, in a box with this caption,
// shown once the print has taken half a second and looks like going on; while
// it shows, the other windows take no input.
class PrintProgressDialog : public QProgressDialog, public PrintProgress {
    Q_OBJECT
public:
    PrintProgressDialog(QWidget *parent, const QString &caption, int pages);

    bool pagesDone(int done) override;
};

} // namespace wyrmholt::ui
