#pragma once

#include "ui/printing/PrintProgress.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QProgressDialog>

#include <functional>

class QAbstractButton;
class QDialogButtonBox;
class QLineEdit;

// Qt's print dialog and print preview as the program shows them, and the
// progress of a print.
namespace wyrmholt::ui {

// Qt's print dialog, except that it never opens the file it offers. Before
// it closes, Qt's dialog checks a chosen file by opening it itself: a pipe
// without a reader freezes the program there, and a dangling symbolic link
// gets its target made and then the link removed. So the field with the
// file's name is left out of that check while it runs, the question whether
// to replace a file is asked here, and the program's own writer is the only
// one to open the file.
class PrintDialog : public QPrintDialog {
    Q_OBJECT
public:
    // Asks the user, over the dialog, whether to replace a file; whether they said yes.
    using ReplaceQuestion = std::function<bool(QWidget *dialog, const QString &caption, const QString &question)>;

    PrintDialog(QPrinter &printer, QWidget *parent, ReplaceQuestion askReplace);

    // Whether the parts of Qt's dialog that this needs are there.
    bool keepsItsCheckOffTheFile() const { return m_fileNameField && m_buttons; }

protected:
    void accept() override;

private:
    void leaveTheFileOutOfTheCheck(QAbstractButton *button);
    void endTheCheck();

    QLineEdit *m_fileNameField;
    QDialogButtonBox *m_buttons;
    ReplaceQuestion m_askReplace;
    bool m_fileLeftOut = false;
};

// Qt's print preview of the pages that `paint` paints, whose Print runs
// `print` (the program's print dialog, writer and job) in place of Qt's own
// print dialog and printing, and closes the preview once that has printed.
class PrintPreviewDialog : public QPrintPreviewDialog {
    Q_OBJECT
public:
    PrintPreviewDialog(QPrinter &printer, QWidget *parent, const std::function<void(QPrinter &)> &paint,
                       const std::function<bool(QWidget *parent)> &print);

    // Whether Print is the program's.
    bool printsThroughTheProgram() const { return m_printAction; }

private:
    QAction *m_printAction;
};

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
