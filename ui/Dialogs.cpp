#include "ui/Dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace wyrmholt::ui {

namespace {

void showBox(QMessageBox::Icon icon, const QString &caption, const QString &text)
{
    // Without a parent the box centres itself on the screen. Its text may
    // quote what the user typed or a catalogue line: never read it as markup.
    QMessageBox box(icon, caption, QString(), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.exec();
}

QtDialogs &defaultDialogs()
{
    static QtDialogs instance;
    return instance;
}

Dialogs *current = nullptr;

} // namespace

void QtDialogs::showPlainMessage(const QString &caption, const QString &text)
{
    showBox(QMessageBox::NoIcon, caption, text);
}

void QtDialogs::showStopMessage(const QString &caption, const QString &text)
{
    showBox(QMessageBox::Critical, caption, text);
}

std::optional<QString> QtDialogs::askSaveFileName(QWidget *parent, const SaveDialogRequest &request)
{
    QFileDialog dialog(parent, request.caption, request.folder, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    // Qt's own dialog, so the default suffix and the missing overwrite prompt
    // behave the same on every desktop.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

Dialogs &dialogs()
{
    return current ? *current : defaultDialogs();
}

Dialogs *installDialogs(Dialogs *replacement)
{
    Dialogs *previous = current;
    current = replacement;
    return previous;
}

} // namespace wyrmholt::ui
