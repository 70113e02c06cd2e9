#pragma once

#include "ui/printing/PrintProgress.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QPrinter;
class QWidget;

// Every modal box, the save dialog and the print dialogs go through this one seam, so that window
// tests can answer them without a person.
namespace wyrmholt::ui {

struct SaveDialogRequest {
    QString caption;
    QString folder;
    QString fileName;
    QString filter;
    QString defaultSuffix;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A box with no icon and one OK button, centred on the screen.
    virtual void showPlainMessage(const QString &caption, const QString &text) = 0;
    // A box with an information icon and one OK button, centred on the screen.
    virtual void showInformationMessage(const QString &caption, const QString &text) = 0;
    // A box with a stop icon and one OK button, centred on the screen.
    virtual void showStopMessage(const QString &caption, const QString &text) = 0;
    // The chosen path, or none when the user cancels.
    virtual std::optional<QString> askSaveFileName(QWidget *parent, const SaveDialogRequest &request) = 0;
    // A question with the buttons Yes and No, No the default; whether the user said Yes.
    virtual bool askYesNo(QWidget *parent, const QString &caption, const QString &text) = 0;
    // The print dialog for this printer, which keeps the user's choices;
    // whether the user chose to print. It opens no file itself: where it
    // prints to a file, the program writes it, once the user has said Yes
    // (askYesNo) to replacing one that is there.
    virtual bool askPrint(QWidget *parent, QPrinter &printer) = 0;
    // The print preview of the pages `paint` paints on the printer, until the
    // user closes it. Its own Print runs `print` (what Ctrl+P runs) with the
    // preview as the parent of what that shows; the preview closes once that
    // has printed.
    virtual void showPrintPreview(QWidget *parent, QPrinter &printer, const std::function<void(QPrinter &)> &paint,
                                  const std::function<bool(QWidget *parent)> &print) = 0;
    // The progress of a print of this many pages, shown once the print has
    // taken half a second and looks like going on.
    virtual std::unique_ptr<PrintProgress> showPrintProgress(QWidget *parent, int pages) = 0;
};

// The boxes and dialog the program shows a person.
class QtDialogs final : public Dialogs {
public:
    void showPlainMessage(const QString &caption, const QString &text) override;
    void showInformationMessage(const QString &caption, const QString &text) override;
    void showStopMessage(const QString &caption, const QString &text) override;
    std::optional<QString> askSaveFileName(QWidget *parent, const SaveDialogRequest &request) override;
    bool askYesNo(QWidget *parent, const QString &caption, const QString &text) override;
    bool askPrint(QWidget *parent, QPrinter &printer) override;
    void showPrintPreview(QWidget *parent, QPrinter &printer, const std::function<void(QPrinter &)> &paint,
                          const std::function<bool(QWidget *parent)> &print) override;
    std::unique_ptr<PrintProgress> showPrintProgress(QWidget *parent, int pages) override;
};

Dialogs &dialogs();
// Replaces the dialogs in use and returns the previous ones; the caller keeps ownership.
Dialogs *installDialogs(Dialogs *replacement);

} // namespace wyrmholt::ui
