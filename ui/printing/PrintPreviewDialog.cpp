/*
 * Previews a print in a dialog with a toolbar, painting and printing through the two callbacks the
 * caller passes. The preview widget asks for its pages with paintRequested, which runs `paint`;
 * when its state changes it emits previewChanged, which rewrites the page label. The widget, the
 * page setup dialog and the caller share one QPrinter, so paper and orientation changed here stay
 * changed in the caller's printer. That printer is held by reference and must outlive the dialog.
 */
#include "ui/printing/PrintPreviewDialog.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

namespace wyrmholt::ui {

namespace {

constexpr QSize readablePreviewSize(760, 860);

// An action of the toolbar, with the desktop's icon for it where the desktop
// has one, else shown by its text.
QAction *addTool(QToolBar &bar, const QString &icon, const QString &text, const std::function<void()> &run)
{
    QAction *action = bar.addAction(QIcon::fromTheme(icon), text);
    action->setToolTip(text);
    QObject::connect(action, &QAction::triggered, &bar, run);
    return action;
}

} // namespace

PrintPreviewDialog::PrintPreviewDialog(QPrinter &printer, QWidget *parent, const std::function<void(QPrinter &)> &paint,
                                       const std::function<bool(QWidget *parent)> &print)
    : QDialog(parent), m_pages(new QPrintPreviewWidget(&printer, this)), m_print(nullptr),
      m_pageNumber(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Print Preview"));
    auto *bar = new QToolBar(this);
    // `print` gets this dialog as its parent; when it returns false, the preview stays open for
    // another try. The callback is captured by value because the constructor's reference may be
    // gone by the time of a click.
    m_print = addTool(*bar, QStringLiteral("document-print"), QStringLiteral("Print"), [this, print] {
        if (print(this))
            accept();
    });
    m_print->setObjectName(QStringLiteral("print"));
    m_print->setShortcut(QKeySequence::Print);
    addTool(*bar, QStringLiteral("document-page-setup"), QStringLiteral("Page setup"), [this, &printer] {
        QPageSetupDialog setup(&printer, this);
        // The setup dialog changes the printer without telling the preview widget, so the pages
        // have to be asked for again.
        if (setup.exec() == QDialog::Accepted)
            m_pages->updatePreview();
    });
    bar->addSeparator();
    addTool(*bar, QStringLiteral("go-first"), QStringLiteral("First page"), [this] { m_pages->setCurrentPage(1); });
    // On page 1 this asks for page 0, which the widget ignores, so no bound is checked here.
    addTool(*bar, QStringLiteral("go-previous"), QStringLiteral("Previous page"),
            [this] { m_pages->setCurrentPage(m_pages->currentPage() - 1); });
    bar->addWidget(m_pageNumber);
    addTool(*bar, QStringLiteral("go-next"), QStringLiteral("Next page"),
            [this] { m_pages->setCurrentPage(m_pages->currentPage() + 1); });
    addTool(*bar, QStringLiteral("go-last"), QStringLiteral("Last page"),
            [this] { m_pages->setCurrentPage(m_pages->pageCount()); });
    bar->addSeparator();
    addTool(*bar, QStringLiteral("zoom-fit-width"), QStringLiteral("Fit width"), [this] { m_pages->fitToWidth(); });
    addTool(*bar, QStringLiteral("zoom-fit-best"), QStringLiteral("Fit page"), [this] { m_pages->fitInView(); });
    addTool(*bar, QStringLiteral("zoom-in"), QStringLiteral("Zoom in"), [this] { m_pages->zoomIn(); });
    addTool(*bar, QStringLiteral("zoom-out"), QStringLiteral("Zoom out"), [this] { m_pages->zoomOut(); });
    bar->addSeparator();
    addTool(*bar, QStringLiteral("object-rotate-left"), QStringLiteral("Portrait"),
            [this] { m_pages->setPortraitOrientation(); });
    addTool(*bar, QStringLiteral("object-rotate-right"), QStringLiteral("Landscape"),
            [this] { m_pages->setLandscapeOrientation(); });
    bar->addSeparator();
    addTool(*bar, QStringLiteral("window-close"), QStringLiteral("Close"), [this] { reject(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_pages);
    connect(m_pages, &QPrintPreviewWidget::paintRequested, this, [paint](QPrinter *shown) { paint(*shown); });
    connect(m_pages, &QPrintPreviewWidget::previewChanged, this, &PrintPreviewDialog::showPageNumber);
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // At most 90 percent of the available screen each way: with 1366 by 768 available, the bound
    // is 1229 by 691 and the dialog opens at 760 by 691.
    resize(readablePreviewSize.boundedTo(screen->availableSize() * 0.9));
}

void PrintPreviewDialog::showPageNumber()
{
    m_pageNumber->setText(QStringLiteral(" Page %1 of %2 ").arg(m_pages->currentPage()).arg(m_pages->pageCount()));
}

} // namespace wyrmholt::ui
