#include "ui/SecondaryWindow.h"

#include "ui/FailureReport.h"

#include <QScopeGuard>

namespace wyrmholt::ui {

void SecondaryWindow::runRule(const std::function<void()> &rule)
{
    const auto refresh = qScopeGuard([this] { showCharacter(); });
    rule();
}

void SecondaryWindow::showFromMainWindow()
{
    if (isVisible())
        return;
    guarded([this] { FormShow(); });
    show();
    raise();
    activateWindow();
    if (m_firstControl)
        m_firstControl->setFocus();
}

void SelectionWindow::joinControls(ListBox *catalogue, SpeedButton *take, ListBox *chosen, SpeedButton *ok)
{
    setTabOrder(catalogue, chosen);
    setFirstControl(catalogue);
    take->setAccessibleName(QStringLiteral("Take"));
    take->addKeys({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}, catalogue);
    ok->addKeys({QKeySequence(Qt::Key_Escape)});
}

} // namespace wyrmholt::ui
