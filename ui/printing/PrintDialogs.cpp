#include "ui/printing/PrintDialogs.h"

#include "ui/widgets/MessageBox.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>

#include <utility>

namespace wyrmholt::ui {

namespace {

constexpr int progressDelayMilliseconds = 500;

QString progressText(int done, int pages)
{
    return QStringLiteral("Printed %1 of %2 pages").arg(done).arg(pages);
}

// The toolbar's Print of Qt's preview, found by its text as Qt itself
// translates it: it has no name of its own.
QAction *printActionOf(QPrintPreviewDialog &preview)
{
    const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction *action : preview.findChildren<QAction *>())
        if (action->text() == print)
            return action;
    return nullptr;
}

} // namespace

PrintDialog::PrintDialog(QPrinter &printer, QWidget *parent, ReplaceQuestion askReplace)
    : QPrintDialog(&printer, parent),
      // The field as Qt's own form of the dialog names it, and the dialog's
      // own button box: this constructor is the only place that reaches into
      // Qt's dialog.
      m_fileNameField(findChild<QLineEdit *>(QStringLiteral("filename"))),
      m_buttons(findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly)),
      m_askReplace(std::move(askReplace))
{
    if (!keepsItsCheckOffTheFile())
        return;
    // Qt checks the file when the box says accepted, which it says right
    // after clicked; its check ends before this later connection runs.
    connect(m_buttons, &QDialogButtonBox::clicked, this, &PrintDialog::leaveTheFileOutOfTheCheck);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &PrintDialog::endTheCheck);
}

// Qt's check opens the file only while its field can be edited. An empty
// name stays in the check: there is nothing to open, and Qt says what is wrong.
void PrintDialog::leaveTheFileOutOfTheCheck(QAbstractButton *button)
{
    if (m_buttons->buttonRole(button) == QDialogButtonBox::AcceptRole && m_fileNameField->isEnabled()
        && !m_fileNameField->text().isEmpty()) {
        m_fileNameField->setEnabled(false);
        m_fileLeftOut = true;
    }
}

void PrintDialog::endTheCheck()
{
    if (m_fileLeftOut)
        m_fileNameField->setEnabled(true);
    m_fileLeftOut = false;
}

void PrintDialog::accept()
{
    const bool toFile = m_fileLeftOut;
    endTheCheck();
    if (toFile) {
        // A relative name is taken from the home folder, as Qt's dialog takes it.
        const QString path = QDir::home().absoluteFilePath(m_fileNameField->text());
        m_fileNameField->setText(path);
        const QFileInfo file(path);
        if (file.exists() && !file.isDir()
            && !m_askReplace(this, windowTitle(),
                             QStringLiteral("%1 already exists.\nDo you want to overwrite it?").arg(path)))
            return;
    }
    QPrintDialog::accept();
}

PrintPreviewDialog::PrintPreviewDialog(QPrinter &printer, QWidget *parent, const std::function<void(QPrinter &)> &paint,
                                       const std::function<bool(QWidget *parent)> &print)
    : QPrintPreviewDialog(&printer, parent), m_printAction(printActionOf(*this))
{
    connect(this, &QPrintPreviewDialog::paintRequested, this, [paint](QPrinter *preview) { paint(*preview); });
    if (!m_printAction)
        return;
    disconnect(m_printAction, &QAction::triggered, this, nullptr);
    connect(m_printAction, &QAction::triggered, this, [this, print] {
        if (print(this))
            accept();
    });
}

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
