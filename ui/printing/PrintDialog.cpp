#include "ui/printing/PrintDialog.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

#include <utility>

namespace wyrmholt::ui {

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

} // namespace wyrmholt::ui
