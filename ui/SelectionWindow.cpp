#include "ui/SelectionWindow.h"

namespace wyrmholt::ui {

void SelectionWindow::joinControls(ListBox *catalogue, SpeedButton *take, ListBox *chosen, SpeedButton *ok)
{
    setTabOrder(catalogue, chosen);
    setFirstControl(catalogue);
    take->setAccessibleName(QStringLiteral("Take"));
    take->addKeys({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}, catalogue);
    ok->addKeys({QKeySequence(Qt::Key_Escape)});
}

} // namespace wyrmholt::ui
