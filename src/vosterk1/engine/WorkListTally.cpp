/*
 * Describes to the shared tally engine how the work list is to be counted, runs it and, when
 * asked, adds the figures of the cumulative store. The list is tallied before the store is loaded,
 * so a store that fails to load leaves a complete tally of the list alone. The stored figures go
 * in cell by cell, and the totals are computed anew after them.
 */
#include "vosterk1/engine/WorkListTally.h"

#include "platform/core/SettingsStore.h"
#include "shared/CodeTables.h"
#include "shared/tally/CumulativeStore.h"

#include <algorithm>

namespace qmv::vosterk1 {

using namespace shared::tally;

TallyRequest workListRequest(bool hoopWelds)
{
    TallyRequest r;
    TallyPolicy& p = r.policy;
    // Every steel class and processing class of the list.
    p.steelMeaning = SteelClassMeaning::ChoiceBits;
    p.steelBits = 15;
    p.materialBits = 15;
    p.weld = WeldPartner::Thinner;
    p.cuts = CutRule::AtWeld;
    p.noLength = NoLengthCounts::None;
    p.urubonFittings = false;
    p.urubonNeedsClassWithoutLength = true;
    p.urubonWeldsWithoutLength = false;
    p.urubonLengths = true;
    p.hoopWelds = hoopWelds;
    return r;
}

void addStoredFigures(TallyResult& r, const TallyResult& stored)
{
    for (int d = 0; d < shared::kFutosaCount; ++d) {
        for (int t = 0; t < 18; ++t) {
            r.Syu_TeiHonsu[d][t] += stored.Syu_TeiHonsu[d][t];
            r.Syu_TeiJyuuryo[d][t] += stored.Syu_TeiJyuuryo[d][t];
            r.Syu_ToriJyuuryo[d][t] += stored.Syu_ToriJyuuryo[d][t];
        }
        // A negative weld count in the store reads as none.
        r.Syu_Assetu[d] += std::max<int64_t>(stored.Syu_Assetu[d], 0);
        r.Syu_Setudan[d] += stored.Syu_Setudan[d];
        r.Syu_Nejisu[d] += stored.Syu_Nejisu[d];
        r.Syu_Teityakuban[d] += stored.Syu_Teityakuban[d];
    }
    for (int u = 0; u < kUSize; ++u) {
        r.Syu_UAssetu[u] += stored.Syu_UAssetu[u];
        // For sizes 12 to 17 this field holds a length in metres. Adding two weights that were
        // rounded separately could differ from the weight of the joined length, so the stored
        // weight is not used here.
        if (u >= 12 && u <= 17 && !r.Syu_UTeiJyuuryo[u].isZero()) {
            // Stored length plus the list's, weighed as one length.
            const Currency metres = r.Syu_UTeiJyuuryo[u] + stored.Syu_UTeiJyuuryo[u];
            r.Syu_UTeiJyuuryo[u] = metres;
            // ten-thousandths of a metre × g/m ÷ 1000 = ten-thousandths of a kg.
            const int64_t grams = metres.raw() * shared::unitMassGramsPerMetre(static_cast<int16_t>(u));
            // Adding 500 rounds half up: 1.2345 m is raw 12345, at 100 g/m that makes 1234500, and
            // (1234500 + 500) / 1000 = 1235, which is 0.1235 kg.
            r.Syu_UToriJyuuryo[u] = Currency::fromRaw((grams + 500) / 1000);
        } else {
            r.Syu_UTeiJyuuryo[u] += stored.Syu_UTeiJyuuryo[u];
            r.Syu_UToriJyuuryo[u] += stored.Syu_UToriJyuuryo[u];
        }
    }
    // Has to follow both loops, or the totals would lack the stored figures.
    r.computeTotals();
}

WorkListRun tallyWorkList(Database& workList, bool fromStore, bool hoopWelds)
{
    WorkListRun run;
    run.result = Jyuuryo_Syukei(workList, workListRequest(hoopWelds));
    if (!fromStore)
        return run;
    TallyResult stored;
    run.storeMessage = Load_HozonData(stored, true);
    if (run.storeMessage)
        return run;
    addStoredFigures(run.result, stored);
    return run;
}

WorkListRun tallyWorkList(const Vosterk1App& app)
{
    // An absent setting counts as 1, so hoop welds are counted unless the setting is 0.
    const bool hoopWelds = Settings::GetSettingInt(QStringLiteral("Dador"), QStringLiteral("重量集計"),
                                                   QStringLiteral("溶接フープの圧接数"), 1)
                           != 0;
    WorkListRun run = tallyWorkList(*app.dbWzoririMei, app.HozonFlag != 0, hoopWelds);
    setGradeNames(app.session, run.result);
    return run;
}

} // namespace qmv::vosterk1
