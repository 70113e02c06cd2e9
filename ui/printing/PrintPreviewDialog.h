#pragma once

#include <QDialog>

#include <functional>

class QAction;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;

namespace wyrmholt::ui {

// The print preview: Qt's preview of the pages that `paint` paints on the
// printer, with a toolbar of the program's own to turn the pages, zoom, set
// the page up and print. Its Print runs `print`, what Ctrl+P runs (the print
// dialog, then the print), with the preview as the parent of what that
// shows, and closes the preview once that has printed.
class PrintPreviewDialog : public QDialog {
    Q_OBJECT
public:
    PrintPreviewDialog(QPrinter &printer, QWidget *parent, const std::function<void(QPrinter &)> &paint,
                       const std::function<bool(QWidget *parent)> &print);

    QPrintPreviewWidget *pages() const { return m_pages; }
    QAction *printAction() const { return m_print; }

private:
    void showPageNumber();

    QPrintPreviewWidget *m_pages;
    QAction *m_print;
    QLabel *m_pageNumber;
};

} // namespace wyrmholt::ui
