#include "ui/Dialogs.h"

#include "ui/ApplicationTitle.h"
#include "ui/printing/PrintDialog.h"
#include "ui/printing/PrintPreviewDialog.h"
#include "ui/printing/PrintProgressDialog.h"
#include "ui/widgets/MessageBox.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>

namespace wyrmholt::ui {

namespace {

void showBox(QMessageBox::Icon icon, const QString &caption, const QString &text)
{
    MessageBox box(icon, caption, text);
    box.exec();
}

QtDialogs &defaultDialogs()
{
    static QtDialogs instance;
    return instance;
}

Dialogs *current = nullptr;

constexpr QSize readableSaveDialogSize(800, 520);

// Qt's dialog starts with fixed column widths that cut sizes, types and dates
// short; its detail view is the tree view that its own form names "treeView".
void showColumnsWhole(QFileDialog &dialog)
{
    auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!view)
        return;
    QHeaderView *header = view->header();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
}

} // namespace

void QtDialogs::showPlainMessage(const QString &caption, const QString &text)
{
    showBox(QMessageBox::NoIcon, caption, text);
}

void QtDialogs::showInformationMessage(const QString &caption, const QString &text)
{
    showBox(QMessageBox::Information, caption, text);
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
    showColumnsWhole(dialog);
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    dialog.resize(readableSaveDialogSize.boundedTo(screen->availableSize() * 0.9));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

bool QtDialogs::askYesNo(QWidget *parent, const QString &caption, const QString &text)
{
    QMessageBox box(QMessageBox::Question, caption, QString(), QMessageBox::Yes | QMessageBox::No, parent);
    // The text may quote a path: never read it as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool QtDialogs::askPrint(QWidget *parent, QPrinter &printer)
{
    PrintDialog dialog(printer, parent, [](QWidget *over, const QString &caption, const QString &question) {
        return dialogs().askYesNo(over, caption, question);
    });
    return dialog.exec() == QDialog::Accepted;
}

void QtDialogs::showPrintPreview(QWidget *parent, QPrinter &printer, const std::function<void(QPrinter &)> &paint,
                                 const std::function<bool(QWidget *parent)> &print)
{
    PrintPreviewDialog preview(printer, parent, paint, print);
    preview.exec();
}

std::unique_ptr<PrintProgress> QtDialogs::showPrintProgress(QWidget *parent, int pages)
{
    return std::make_unique<PrintProgressDialog>(parent, applicationTitle, pages);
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
