#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QPrinter;
class QWidget;

// Every modal box, the save dialog and the print dialog go through this one seam, so that window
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
    // A box with a stop icon and one OK button, centred on the screen.
    virtual void showStopMessage(const QString &caption, const QString &text) = 0;
    // The chosen path, or none when the user cancels.
    virtual std::optional<QString> askSaveFileName(QWidget *parent, const SaveDialogRequest &request) = 0;
    // The print dialog for this printer, which keeps the user's choices;
    // whether the user chose to print.
    virtual bool askPrint(QWidget *parent, QPrinter &printer) = 0;
};

// The boxes and dialog the program shows a person.
class QtDialogs final : public Dialogs {
public:
    void showPlainMessage(const QString &caption, const QString &text) override;
    void showStopMessage(const QString &caption, const QString &text) override;
    std::optional<QString> askSaveFileName(QWidget *parent, const SaveDialogRequest &request) override;
    bool askPrint(QWidget *parent, QPrinter &printer) override;
};

Dialogs &dialogs();
// Replaces the dialogs in use and returns the previous ones; the caller keeps ownership.
Dialogs *installDialogs(Dialogs *replacement);

} // namespace wyrmholt::ui
