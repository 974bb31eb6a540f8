// Leaving the entry form: the unfinished lines at the end of the list are
// removed, the day log and the project database are let go, and the menu
// the form came from comes back.

#include "zoriri/forms/DADOR.h"

#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/MessageService.h"
#include "shared/ListRows.h"
#include "shared/list/ListRepository.h"

namespace qmv::zoriri {

namespace {
const QString kUnfinishedLineLog = QStringLiteral(" は、新規の行何も入力なし。 ");
} // namespace

void DADOR::Dador_End()
{
    if (m_leaving)
        return;
    m_leaving = true;
    DadorState& d = m_app.dador;
    Session& s = m_app.session;
    d.DadorEndSW = 1;
    // The line in hand is stored first, so that the clean-up sees it.
    m_grid->Update();
    writeShownFlags();
    m_grid->setDataSource(nullptr);
    m_dc->close();
    try {
        shared::removeUnfinishedTail(s, kUnfinishedLineLog);
    } catch (const std::exception& e) {
        // The removal is one transaction: the list stays as it was.
        MsgBox(QStringLiteral("入力途中の行を削除できませんでした。一覧はそのままです。") + QLatin1Char('\r')
                   + QString::fromStdString(e.what()),
               Mb::OKOnly | Mb::Exclamation);
    }
    s.DadorLogOpen = 0;
    s.DadorLogPath.clear();
    // The project database is let go for the whole program; the menu shown
    // next opens what it needs.
    m_repo.reset();
    s.dbGenba.reset();

    Navigator& nav = navigator();
    const int16_t mode = s.ShukkabiMode;
    if (nav.isLoaded(QStringLiteral("KEIJO")))
        nav.unload(QStringLiteral("KEIJO"));
    nav.unload(QStringLiteral("DADOR"));
    d.DadorEndSW = 0;
    nav.show(mode == 1 ? QStringLiteral("TNSOMENU") : QStringLiteral("SUBMENU"));
}

} // namespace qmv::zoriri
