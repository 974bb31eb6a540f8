/*
 * Builds the stock transfer request of the current registered name and carries it through in one
 * call. The switches and the name policy are filled in first, then the rows are planned and
 * committed under a single hold of the list, and each way out returns the text to show.
 */
#include "pellun/engine/NameTransfer.h"

#include "pellun/PellunApp.h"
#include "shared/HandOff.h"
#include "shared/ModuleLookups.h"
#include "shared/StampingHold.h"
#include "shared/tally/TransferInput.h"

namespace qmv::pellun {

using namespace shared::tally;

TransferSwitches nameTransferSwitches(const PellunApp& app)
{
    TransferSwitches sw;
    sw.NejiTensoFlg = app.NejiTensoFlg;
    // pellun keeps no stock-management log.
    sw.ZorezKanriFlg = 0;
    sw.ZorezDrvName = app.ZorezDrvName;
    return sw;
}

void applyNamePolicy(PellunApp& app, TransferRequest& request, bool byFloor)
{
    RegisteredNamePolicy p;
    p.tourokuMei = app.CurTourokuAN;
    if (byFloor) {
        // A range the caller has set is kept; with neither a range nor an open project database
        // the request goes on without one.
        p.floor = app.TensoKai;
        // The floor transfer is a page transfer over the whole list.
        if (!request.range && app.session.dbGenba)
            request.range = wholeListRange(*app.session.dbGenba, app.CurTourokuAN);
    }
    // Without the take-off database the daily entries still get the number, but no text.
    if (app.session.ShukkabiMode == 1) {
        p.dailyCount = app.CurTourokuAN;
        if (app.dbHiroi)
            p.dailyMemo = shared::Get_TourokuMei(*app.dbHiroi, app.CurTourokuAN);
    }
    request.registeredName = p;
}

QString transferCurrentName(PellunApp& app, int32_t project, int32_t yard, const QString& date)
{
    Session& s = app.session;
    if (!s.dbGenba && !shared::handoff::openCurrentProjectDatabase(s))
        return QStringLiteral("工事のデータベースを開けません。");
    // The list held from before its rows are planned until they are posted.
    const auto hold = shared::holdCurrentList(s, shared::StampingStep::Transfer);
    if (!hold->held())
        return hold->refusal();
    TransferRequest r;
    r.targetProject = project;
    r.yard = yard;
    r.date = date;
    r.switches = nameTransferSwitches(app);
    applyNamePolicy(app, r, false);
    auto plan = planTransfer(s, r);
    if (!plan.ok())
        return plan.message;
    // The commit is given the same hold the plan was made under, so the planned rows and the
    // posted ones belong to one holding.
    return commitTransfer(*hold, s, *plan.value).message;
}

} // namespace qmv::pellun
