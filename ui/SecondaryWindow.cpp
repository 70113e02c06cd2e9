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

} // namespace wyrmholt::ui
