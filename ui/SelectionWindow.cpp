#include "ui/SelectionWindow.h"

#include "ui/TableAction.h"

#include <utility>

namespace wyrmholt::ui {

void SelectionWindow::joinControls(ListBox *catalogue, ListBox *chosen, Button take, Button clear, Button ok)
{
    setTabOrder(catalogue, chosen);
    setFirstControl(catalogue);
    take.button->bindAction(addTableAction(this, ActionId::Take, std::move(take.handler), catalogue));
    clear.button->bindAction(addTableAction(this, ActionId::Clear, std::move(clear.handler)));
    ok.button->bindAction(addTableAction(this, ActionId::Ok, std::move(ok.handler)));
}

} // namespace wyrmholt::ui
