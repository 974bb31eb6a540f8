#include "dorvan/engine/ListTallies.h"

#include "shared/tally/CumulativeStore.h"
#include "shared/registered/RegisteredNames.h"

namespace qmv::dorvan {

shared::tally::TallyRequest tallyRequest(const DorvanApp& app)
{
    shared::tally::TallyRequest r;
    r.policy.slot13 = app.Teijyaku13 == 1;
    return r;
}

QList<int32_t> pickedNames(Database& takeOff)
{
    QList<int32_t> out;
    for (const auto& n : shared::registered::listNames(takeOff))
        if (n.picked && n.hasNumber)
            out << n.number;
    return out;
}

ListTallyRun wholeListTally(const DorvanApp& app, Database& project)
{
    ListTallyRun run;
    run.result = shared::tally::Jyuuryo_Syukei(project, tallyRequest(app));
    if (app.HozonFlag == 0)
        return run;
    // The projects tallied before, then this one added to them.
    shared::tally::TallyResult stored;
    run.storeMessage = shared::tally::Load_HozonData(stored);
    if (run.storeMessage)
        return run;
    auto& r = run.result;
    for (int d = 0; d < shared::tally::kDia; ++d) {
        for (int t = 0; t < shared::tally::kLen; ++t) {
            r.Syu_TeiHonsu[d][t] += stored.Syu_TeiHonsu[d][t];
            r.Syu_TeiJyuuryo[d][t] += stored.Syu_TeiJyuuryo[d][t];
            r.Syu_ToriJyuuryo[d][t] += stored.Syu_ToriJyuuryo[d][t];
        }
        r.Syu_Assetu[d] += stored.Syu_Assetu[d];
        r.Syu_Setudan[d] += stored.Syu_Setudan[d];
    }
    for (int s = 0; s < shared::tally::kSize; ++s) {
        r.Syu_Nejisu[s] += stored.Syu_Nejisu[s];
        r.Syu_Teityakuban[s] += stored.Syu_Teityakuban[s];
    }
    for (int u = 0; u < shared::tally::kUSize; ++u) {
        r.Syu_UAssetu[u] += stored.Syu_UAssetu[u];
        r.Syu_UToriJyuuryo[u] += stored.Syu_UToriJyuuryo[u];
        r.Syu_UTeiJyuuryo[u] += stored.Syu_UTeiJyuuryo[u];
    }
    r.computeTotals();
    return run;
}

shared::tally::TallyResult pickedNamesTally(const DorvanApp& app, Database& project, Database& takeOff)
{
    auto request = tallyRequest(app);
    request.policy.scope = shared::list::RowScope::registeredNames(pickedNames(takeOff));
    return shared::tally::Jyuuryo_Syukei(project, request);
}

} // namespace qmv::dorvan
