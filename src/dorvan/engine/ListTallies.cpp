#include "dorvan/engine/ListTallies.h"

#include "platform/core/SettingsStore.h"
#include "platform/db/Database.h"
#include "shared/CodeTables.h"
#include "shared/registered/RegisteredNames.h"
#include "shared/tally/CumulativeStore.h"
#include "shared/tally/TeijyakuChoice.h"

#include <QSqlQuery>

namespace qmv::dorvan {

namespace tally = shared::tally;
namespace list = shared::list;

namespace {

tally::ShapeRows shapeRows(int32_t choice)
{
    return choice == 1 ? tally::ShapeRows::Exclude : choice == 2 ? tally::ShapeRows::Only : tally::ShapeRows::Include;
}

tally::NoLengthCounts byType(int16_t zaishituType)
{
    switch (zaishituType) {
    case 1: return tally::NoLengthCounts::HighStrength;
    case 2: return tally::NoLengthCounts::Both;
    default: return tally::NoLengthCounts::Deformed;
    }
}

// What every list tally of the program takes from its choices: the steel
// classes as a bit set, 13.0 m under its switch, the two shape options
// (asked after outside start modes 1 and 3), the hoops' weld switch;
// couplers and plates under the bar's own size, none from ウルボン rows; a
// partner of no size leaves welds and cuts with the bar.
void commonChoices(const DorvanApp& app, bool hoopWelds, tally::TallyPolicy& p)
{
    p.steelMeaning = tally::SteelClassMeaning::ChoiceBits;
    p.steelBits = app.ZaishituSel;
    p.slot13 = app.Teijyaku13 == 1;
    p.slot13Listed = true;
    p.hoop = shapeRows(app.HoopSel);
    p.anchor = shapeRows(app.TeityakuSel);
    p.hoopWelds = hoopWelds;
    p.fittingsAtOwnSize = true;
    p.partnerFallsBackToOwnSize = true;
    p.urubonFittings = false;
    const bool optionModes = app.SyukeiMode != 1 && app.SyukeiMode != 3;
    p.probeHoop = optionModes;
    p.probeAnchor = optionModes;
}

// The list tallies, which count a few things differently.
enum class ListTallyKind {
    WholeList,     // 一括
    PageRange,     // 頁行別
    PickedNames,   // 登録名
};

// 溶接フープの圧接数 (Dador / 重量集計), read afresh by every tally: false
// leaves the welds of welded closed hoops uncounted.
bool weldHoopSetting()
{
    return Settings::GetSettingInt(QStringLiteral("Dador"), QStringLiteral("重量集計"), QStringLiteral("溶接フープの圧接数"), 1)
        != 0;
}

// The request the program's current choices make for one kind of tally.
tally::TallyRequest tallyRequest(const DorvanApp& app, ListTallyKind kind)
{
    const bool hoopWelds = weldHoopSetting();
    tally::TallyRequest r;
    tally::TallyPolicy& p = r.policy;
    commonChoices(app, hoopWelds, p);
    p.materialBits = app.ZairyouSel;
    p.capInstalled = app.TeiToriKakikae == 1;
    // Couplers only on threaded bars.
    p.couplersThreadedOnly = true;
    const bool optionModes = p.probeAnchor;
    switch (kind) {
    case ListTallyKind::WholeList:
        p.urubonWithLength = app.UrubonSel == 1;
        p.cuts = tally::CutRule::MemberTwoPartner;
        p.noLength = byType(app.ZaishituType);
        break;
    case ListTallyKind::PageRange:
        p.anchorNeedsPresence = true;
        p.urubonFittings = true;
        p.cuts = tally::CutRule::MemberTwoPartner;
        p.noLength = tally::NoLengthCounts::Any;
        p.noLengthCouplersAtWeld = true;
        break;
    case ListTallyKind::PickedNames:
        // The names' hoops are always asked after; their plates not in the
        // hand-over mode 2 either. Both options act whatever the answer.
        p.probeHoop = true;
        p.probeAnchor = optionModes && app.SyukeiMode != 2;
        p.hoopNeedsPresence = false;
        p.hoopExcludedInStatement = true;
        p.anchorNeedsPresence = true;
        p.cuts = tally::CutRule::MemberTwoWeld;
        break;
    }
    return r;
}

} // namespace

QList<int32_t> pickedNames(Database& takeOff)
{
    QList<int32_t> out;
    for (const auto& n : shared::registered::listNames(takeOff))
        if (n.picked && n.hasNumber)
            out << n.number;
    return out;
}

namespace {

void addSpiralWeights(const DorvanApp& app, Database* takeOff, tally::TallyResult& r)
{
    r.Syu_SpiralJyuuryo = {};
    r.Syu_USpiralJyuuryo = {};
    r.Syu_SpiralUmu = 0;
    r.Syu_SpiralJyuuryoSou = {};
    if (app.HoopSel == 2 || app.TeityakuSel == 2 || !takeOff)
        return;
    const bool bitsChosen = app.ZaishituSel >= 1 && app.ZaishituSel <= 15;
    const bool deformed = bitsChosen && (app.ZaishituSel & 1);
    const bool highStrength = bitsChosen && (app.ZaishituSel & 4);
    const bool urubon = app.UrubonSel == 1;
    try {
        if (!takeOff->tableExists(QStringLiteral("スパイラル")))
            return;
        QSqlQuery q = takeOff->exec(
            QStringLiteral("SELECT 材質, 径, SUM(全重量) FROM スパイラル GROUP BY 材質, 径 ORDER BY 材質, 径"));
        while (q.next()) {
            const int64_t kind = q.value(0).toLongLong();
            const tally::Currency weight = tally::Currency::fromVariant(q.value(2));
            if (kind == 1 && deformed) {
                r.Syu_SpiralJyuuryo[0] += weight;
            } else if (kind == 2 && urubon) {
                r.Syu_SpiralJyuuryo[1] += weight;
                const int u = shared::Get_UrubonIndex(static_cast<int16_t>(q.value(1).toLongLong()));
                if (u >= 0)
                    r.Syu_USpiralJyuuryo[u] += weight;
            } else if (kind == 3 && highStrength) {
                r.Syu_SpiralJyuuryo[2] += weight;
            }
        }
    } catch (const std::exception&) {
        // A take-off database without a readable spiral table has no spirals.
        r.Syu_SpiralJyuuryo = {};
        r.Syu_USpiralJyuuryo = {};
    }
    for (auto& w : r.Syu_SpiralJyuuryo)
        w = tally::wholeKg(w);
    r.Syu_SpiralUmu = (r.Syu_SpiralJyuuryo[0] > tally::Currency() ? 1 : 0)
                      | (r.Syu_SpiralJyuuryo[1] > tally::Currency() ? 2 : 0)
                      | (r.Syu_SpiralJyuuryo[2] > tally::Currency() ? 4 : 0);
    r.Syu_SpiralJyuuryoSou = r.Syu_SpiralJyuuryo[0] + r.Syu_SpiralJyuuryo[1] + r.Syu_SpiralJyuuryo[2];
}

} // namespace

ListTallyRun wholeListTally(const DorvanApp& app, Database& project, Database* takeOff)
{
    ListTallyRun run;
    run.result = tally::Jyuuryo_Syukei(project, tallyRequest(app, ListTallyKind::WholeList));
    addSpiralWeights(app, takeOff, run.result);
    if (app.HozonFlag == 0)
        return run;
    // The projects tallied before, then this one added to them.
    tally::TallyResult stored;
    run.storeMessage = tally::Load_HozonData(stored);
    if (run.storeMessage)
        return run;
    auto& r = run.result;
    for (int d = 0; d < tally::kDia; ++d) {
        for (int t = 0; t < tally::kLen; ++t) {
            r.Syu_TeiHonsu[d][t] += stored.Syu_TeiHonsu[d][t];
            r.Syu_TeiJyuuryo[d][t] += stored.Syu_TeiJyuuryo[d][t];
            r.Syu_ToriJyuuryo[d][t] += stored.Syu_ToriJyuuryo[d][t];
        }
        r.Syu_Assetu[d] += stored.Syu_Assetu[d];
        r.Syu_Setudan[d] += stored.Syu_Setudan[d];
    }
    for (int s = 0; s < tally::kSize; ++s) {
        r.Syu_Nejisu[s] += stored.Syu_Nejisu[s];
        r.Syu_Teityakuban[s] += stored.Syu_Teityakuban[s];
    }
    for (int u = 0; u < tally::kUSize; ++u) {
        r.Syu_UAssetu[u] += stored.Syu_UAssetu[u];
        r.Syu_UToriJyuuryo[u] += stored.Syu_UToriJyuuryo[u];
        r.Syu_UTeiJyuuryo[u] += stored.Syu_UTeiJyuuryo[u];
        r.Syu_USpiralJyuuryo[u] += stored.Syu_USpiralJyuuryo[u];
    }
    r.Syu_SpiralJyuuryoSou = {};
    for (int k = 0; k < 3; ++k) {
        r.Syu_SpiralJyuuryo[k] += stored.Syu_SpiralJyuuryo[k];
        r.Syu_SpiralJyuuryoSou += r.Syu_SpiralJyuuryo[k];
        if (r.Syu_SpiralJyuuryo[k] > tally::Currency())
            r.Syu_SpiralUmu |= 1 << k;
    }
    r.computeTotals();
    return run;
}

tally::Outcome<tally::TallyResult> pageRangeTally(const DorvanApp& app, Database& project, tally::PagePosition start,
                                                  tally::PagePosition end)
{
    return tally::Page_Jyuuryo_Syukei(project, start, end,
                                      tallyRequest(app, ListTallyKind::PageRange));
}

tally::TallyResult pickedNamesTally(const DorvanApp& app, Database& project, Database& takeOff)
{
    auto request = tallyRequest(app, ListTallyKind::PickedNames);
    request.policy.scope = shared::list::RowScope::registeredNames(pickedNames(takeOff));
    return tally::Jyuuryo_Syukei(project, request);
}

namespace {

// The tallies' rules with a cut length above 12,000 mm taken as 12,000 mm,
// so a longer piece still gets a stock length (one 12.0 m bar a piece).
list::StandardLengthRules standardLengthRules(Session& s)
{
    list::StandardLengthRules rules = tally::tallyRules(s);
    rules.cutCeiling = 12000;
    return rules;
}

enum class ShapeKind { WholeList, PageRange, PickedNames };

tally::ShapeTallyRequest shapeTallyRequest(DorvanApp& app, ShapeKind kind)
{
    tally::ShapeTallyRequest r;
    r.rules = standardLengthRules(app.session);
    r.knownLength = app.TeijyakuCheck == 1;
    tally::TallyPolicy& p = r.policy;
    commonChoices(app, weldHoopSetting(), p);
    p.cuts = tally::CutRule::MembersFiveAndTwo;
    p.hoopNeedsPresence = kind == ShapeKind::WholeList;
    p.anchorNeedsPresence = kind == ShapeKind::WholeList;
    if (kind == ShapeKind::PickedNames) {
        // The picked names' tally asks after the plates whatever the mode
        // and leaves the hoops' flag to the whole-list screen's tally.
        p.probeHoop = false;
        p.probeAnchor = true;
        r.urubonOptions = false;
    }
    return r;
}

} // namespace

tally::Outcome<tally::TallyResult> wholeListShapeTally(DorvanApp& app, Database& project, int32_t shapeFrom,
                                                       int32_t shapeTo)
{
    auto request = shapeTallyRequest(app, ShapeKind::WholeList);
    request.shapes = std::pair{shapeFrom, shapeTo};
    request.urubonShapes = request.shapes;
    return tally::Keijo_Jyuuryo_Syukei(project, request);
}

tally::Outcome<tally::TallyResult> pageRangeShapeTally(DorvanApp& app, Database& project, tally::PagePosition start,
                                                       tally::PagePosition end)
{
    return tally::Page_Keijo_Jyuuryo_Syukei(project, start, end, shapeTallyRequest(app, ShapeKind::PageRange));
}

tally::Outcome<tally::TallyResult> pickedNamesShapeTally(DorvanApp& app, Database& project, Database& takeOff,
                                                         int32_t shapeFrom, int32_t shapeTo)
{
    auto request = shapeTallyRequest(app, ShapeKind::PickedNames);
    request.policy.scope = shared::list::RowScope::registeredNames(pickedNames(takeOff));
    request.shapes = std::pair{shapeFrom, shapeTo};
    request.urubonShapes = request.shapes;
    return tally::Keijo_Jyuuryo_Syukei(project, request);
}

} // namespace qmv::dorvan
