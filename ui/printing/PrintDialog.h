#pragma once

#include <QPrintDialog>

#include <functional>

class QAbstractButton;
class QDialogButtonBox;
class QLineEdit;

namespace wyrmholt::ui {

// Qt's print dialog, except that it never opens the file it offers. Before
// it closes, Qt's dialog checks a chosen file by opening it itself: a pipe
// without a reader freezes the program there, and a dangling symbolic link
// gets its target made and then the link removed. So the field with the
// file's name is left out of that check while it runs, the question whether
// to replace a file is asked here, and the program's own writer is the only
// one to open the file. This is the only place where the program reaches
// into one of Qt's dialogs (DialogsTest holds it to a pipe without a reader).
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

} // namespace wyrmholt::ui
