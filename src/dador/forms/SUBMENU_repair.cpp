// The start form's repair of the side databases (Shift, Ctrl or Alt + F10).

#include "dador/engine/Repair.h"
#include "dador/forms/SUBMENU.h"
#include "platform/core/MessageService.h"

#include <QLabel>

namespace qmv::dador {

void SUBMENU::repairDatabases()
{
    if (MsgBox(kRepairQuestion, Mb::YesNo | Mb::Question) != Mb::Yes)
        return;
    auto* wait1 = control<QLabel>(QStringLiteral("Matimsg1"));
    auto* wait2 = control<QLabel>(QStringLiteral("Matimsg2"));
    wait1->show();
    wait2->show();
    wait1->repaint();
    wait2->repaint();
    const RepairOutcomes outcomes = repairSideDatabases(m_app.session);
    wait1->hide();
    wait2->hide();
    MsgBox(repairReport(outcomes), Mb::OKOnly);
}

} // namespace qmv::dador
