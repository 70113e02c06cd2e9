#include "ui/printing/PrintProgressDialog.h"

#include "ui/widgets/MessageBox.h"

namespace wyrmholt::ui {

namespace {

constexpr int progressDelayMilliseconds = 500;

QString progressText(int done, int pages)
{
    return QStringLiteral("Printed %1 of %2 pages").arg(done).arg(pages);
}

} // namespace

PrintProgressDialog::PrintProgressDialog(QWidget *parent, const QString &caption, int pages)
    : QProgressDialog(progressText(0, pages), QStringLiteral("Cancel"), 0, pages, parent)
{
    setWindowTitle(caption);
    // Wide enough that a window manager does not cut the caption short.
    setMinimumWidth(captionWidth(caption));
    // Modal, so that it takes the Cancel while the print runs.
    setWindowModality(Qt::ApplicationModal);
    setMinimumDuration(progressDelayMilliseconds);
    setValue(0);
}

bool PrintProgressDialog::pagesDone(int done)
{
    setLabelText(progressText(done, maximum()));
    setValue(done);
    return !wasCanceled();
}

} // namespace wyrmholt::ui
