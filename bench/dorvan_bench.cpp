// The weight-tally programs on a 20,000-line processing list with 200
// registered names, over floors -1 to 75 with the roof, penthouse and
// no-floor rows. Run by hand: build with -DQMV_BENCH=ON (Release for
// figures) and start ./bench/dorvan_bench. Goals on one core: the start-up's
// rewrite of the list under 300 ms; a menu activation's refresh under 100 ms,
// printed beside a refresh that stores line by line; the per-name weights
// under 100 ms; the whole-list tally under 20 ms and the by-shape tally under
// 50 ms, with the program's choices and options in play. dorvan1's floor
// tally and member tally over every floor, each under 300 ms, on the engine
// and through their screens (KAIJS, BUIJS); a filter re-run under 200 ms;
// the floor × member × diameter table of the floor tally to the recording
// backend under 1 s.

#include "ZoririBenchSupport.h"

#include "dorvan/DorvanForms.h"
#include "dorvan/engine/ListRewrite.h"
#include "dorvan/engine/ListTallies.h"
#include "dorvan/forms/FloorTallies.h"
#include "platform/core/SettingsStore.h"
#include "platform/print/PrintContext.h"
#include "platform/ui/TextBox.h"
#include "shared/forms/BUIJS.h"
#include "shared/forms/FloorTallyForm.h"
#include "shared/forms/KAIJS.h"
#include "shared/registered/RegisteredNames.h"
#include "shared/reports/FloorReports.h"
#include "shared/tally/MemberTallyRun.h"

#include <benchmark/benchmark.h>

namespace {

struct NamedList {
    qmv::bench::BenchDataFolder folder{
        QStringLiteral("INSERT INTO 加工テーブル (行No, 頁, 行, 太さ, 伸定尺, 伸総計, 伸切寸, 合計, 本数, ヶ所, 圧接, "
                       "圧接太さ, 予備2, 部位, 名称, 形状No, 伸本定, 寸法1, 寸法2, 登録名, 階) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        [](int n) {
            static const int sizes[] = {10, 13, 16, 19, 22, 25, 29, 32, 35, 38, 41, 51, 6, 9, 16};
            static const int shapes[] = {1, 5, 87, 138, 143, 146, 175, 21};
            const uint32_t x = static_cast<uint32_t>(n) * 2654435761u;
            const int size = sizes[(x >> 7) % 15];
            const double metres = 3.5 + 0.5 * ((x >> 11) % 20);  // 13.0 m and 13.5 m now and then
            const int cut = 500 + static_cast<int>((x >> 3) % 11500);
            const int total = 1 + static_cast<int>((x >> 17) % 40);
            return QVariantList{n, (n - 1) / 20 + 1, (n - 1) % 20 + 1, size, metres, 1 + total / 3, cut, total, total,
                                n % 9 == 0 ? 2 : 0, size < 10 ? 2 : 1, static_cast<int>((x >> 13) % 13),
                                n % 50 == 0 ? QStringLiteral("縦ｽﾘｯﾄ筋　") : QStringLiteral("主筋"),
                                shapes[(x >> 5) % 8], 1 + n % 3, cut / 2, 200, 1 + n % 200,
                                -1 + static_cast<int>((x >> 21) % 80)};  // 76 R, 77 PH, 78 no floor
        }};
    std::shared_ptr<qmv::Database> genba = qmv::DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
};

NamedList& data()
{
    static NamedList l;
    return l;
}

void BM_StartRewrite(benchmark::State& state)
{
    auto& d = data();
    int mode = -1;
    for (auto _ : state) {
        // Alternate the modes so that the classes change each time.
        mode = mode == -1 ? 1 : -1;
        qmv::dorvan::rewriteListAtStart(*d.genba, mode);
    }
}
BENCHMARK(BM_StartRewrite)->Unit(benchmark::kMillisecond);

void BM_ActivationRefresh(benchmark::State& state)
{
    auto& d = data();
    for (auto _ : state) {
        state.PauseTiming();
        d.genba->exec(QStringLiteral("UPDATE 加工テーブル SET 定着板数 = NULL WHERE 行No % 3 = 0"));
        state.ResumeTiming();
        qmv::dorvan::refreshListAtActivation(*d.genba, -1);
    }
}
BENCHMARK(BM_ActivationRefresh)->Unit(benchmark::kMillisecond);

// The same refresh as the older programs made it: every line read and
// stored one by one.
void BM_ActivationRefreshLineByLine(benchmark::State& state)
{
    auto& d = data();
    for (auto _ : state) {
        state.PauseTiming();
        d.genba->exec(QStringLiteral("UPDATE 加工テーブル SET 定着板数 = NULL WHERE 行No % 3 = 0"));
        state.ResumeTiming();
        const auto rows = d.genba->rows(QStringLiteral("SELECT _rowid_ AS id, 太さ, 予備2, 形状No, 本数, ヶ所 FROM 加工テーブル "
                                                       "ORDER BY 頁, 行"));
        auto tx = d.genba->transaction();
        for (const QVariantMap& r : rows) {
            const int size = r.value(QStringLiteral("太さ")).toInt();
            int steel = r.value(QStringLiteral("予備2")).toInt();
            if (size == 6 || size == 7 || size == 9 || size == 11 || size == 12)
                steel = 2;
            else if (steel == 2 && size != 16)
                steel = 1;
            const int shape = r.value(QStringLiteral("形状No")).toInt();
            const qlonglong bars = r.value(QStringLiteral("本数")).toLongLong() * r.value(QStringLiteral("ヶ所")).toLongLong();
            const qlonglong plates = shape == 143 || shape == 146 ? 2 * bars
                                     : (shape == 138 || shape == 140 || (shape >= 144 && shape <= 147) || shape == 161
                                        || (shape >= 164 && shape <= 169) || shape == 175 || shape == 176)
                                         ? bars
                                         : 0;
            d.genba->exec(QStringLiteral("UPDATE 加工テーブル SET 予備2 = ?, 定着板数 = ? WHERE _rowid_ = ?"),
                          {steel, plates, r.value(QStringLiteral("id"))});
        }
        tx.commit();
    }
}
BENCHMARK(BM_ActivationRefreshLineByLine)->Unit(benchmark::kMillisecond);

void BM_NameWeights(benchmark::State& state)
{
    auto& d = data();
    qmv::shared::registered::NameWeightPolicy policy;
    policy.capInstalled = true;
    policy.slot13 = true;
    for (auto _ : state) {
        const auto w = qmv::shared::registered::computeNameWeights(*d.genba, policy);
        benchmark::DoNotOptimize(w.size());
    }
}
BENCHMARK(BM_NameWeights)->Unit(benchmark::kMillisecond);

// The program's state for the list tallies: 13 m on, the cap on, a steel
// choice and the hoop option that make every rule and probe work.
qmv::dorvan::DorvanApp& tallyApp()
{
    static qmv::dorvan::DorvanApp app;
    static const bool once = [] {
        app.Teijyaku13 = 1;
        app.TeiToriKakikae = 1;
        app.ZaishituSel = 7;
        app.HoopSel = 1;
        app.ZaishituType = 2;
        return true;
    }();
    (void)once;
    return app;
}

void BM_WholeListTally(benchmark::State& state)
{
    auto& d = data();
    for (auto _ : state) {
        const auto run = qmv::dorvan::wholeListTally(tallyApp(), *d.genba);
        benchmark::DoNotOptimize(run.result.Syu_TeiJyuuryoSou);
    }
}
BENCHMARK(BM_WholeListTally)->Unit(benchmark::kMillisecond);

void BM_ShapeTally(benchmark::State& state)
{
    auto& d = data();
    for (auto _ : state) {
        const auto r = qmv::dorvan::wholeListShapeTally(tallyApp(), *d.genba, 1, 999);
        benchmark::DoNotOptimize(r.ok());
    }
}
BENCHMARK(BM_ShapeTally)->Unit(benchmark::kMillisecond);

// dorvan1's floor and member tallies. The program's state as the screens
// leave it after their opening: every steel class but ウルボン, every
// material, both shape options on 含む.
namespace tally = qmv::shared::tally;

const tally::FloorRange kAllFloors{-1, 75, true, true, true};

qmv::dorvan::DorvanApp& floorApp()
{
    static qmv::dorvan::DorvanApp app;
    static const bool once = [] {
        app.session.dbGenba = data().genba;
        app.ZaishituSel = 15;
        app.ZairyouSel = 15;
        app.ZaishituType = 3;
        return true;
    }();
    (void)once;
    return app;
}

std::unique_ptr<tally::FloorTally> floorRun(bool member)
{
    auto& app = floorApp();
    const auto context = qmv::dorvan::dorvanFloorTallyContext(app, member);
    const auto policy = member ? tally::memberTallyPolicy() : tally::FloorTallyPolicy{};
    return tally::Kai_Jyuuryo_Syukei(*data().genba, qmv::shared::floorTallyRequest(context, kAllFloors, 0, policy));
}

void BM_FloorTally_AllFloors(benchmark::State& state)
{
    for (auto _ : state) {
        const auto k = floorRun(false);
        benchmark::DoNotOptimize(k->BuiJyuuryoSou);
    }
    state.counters["goal_ms"] = 300;
}
BENCHMARK(BM_FloorTally_AllFloors)->Unit(benchmark::kMillisecond);

// The steel-class and material choices changed between runs of the
// unchanged list.
void BM_FloorTally_FilterRerun(benchmark::State& state)
{
    auto& app = floorApp();
    static const std::pair<int16_t, int16_t> choices[] = {{15, 15}, {1, 15}, {0, 15}, {12, 5}, {3, 8}};
    size_t i = 0;
    for (auto _ : state) {
        app.ZaishituSel = choices[i].first;
        app.ZairyouSel = choices[i].second;
        i = (i + 1) % std::size(choices);
        const auto k = floorRun(false);
        benchmark::DoNotOptimize(k->BuiJyuuryoSou);
    }
    app.ZaishituSel = 15;
    app.ZairyouSel = 15;
    state.counters["goal_ms"] = 200;
}
BENCHMARK(BM_FloorTally_FilterRerun)->Unit(benchmark::kMillisecond);

void BM_MemberTally_AllFloors(benchmark::State& state)
{
    for (auto _ : state) {
        const auto k = floorRun(true);
        const tally::MemberGridCells cells = tally::memberGridCells(k->bui, false);
        benchmark::DoNotOptimize(cells[12][12]);
    }
    state.counters["goal_ms"] = 300;
}
BENCHMARK(BM_MemberTally_AllFloors)->Unit(benchmark::kMillisecond);

void BM_FloorMemberDiameterTable_AllFloors(benchmark::State& state)
{
    const auto k = floorRun(false);
    qmv::Session s;
    qmv::shared::reports::FloorPrintInput in;
    in.tally = k.get();
    in.texts.customer = QStringLiteral("ベンチ建設");
    in.texts.shortName = QStringLiteral("ベンチ工事");
    in.texts.year = QStringLiteral("2025");
    in.texts.month = QStringLiteral("6");
    in.texts.day = QStringLiteral("1");
    qmv::Printers::setBackendFactory([](const QString&) { return std::make_unique<qmv::RecordingBackend>(); });
    int pages = 0;
    for (auto _ : state) {
        auto p = qmv::Printers::openContext();
        qmv::shared::reports::drawKaiBuiFuto(s, *p, in);
        pages = p->Page();
        p->EndDoc();
    }
    state.counters["pages"] = pages;
    state.counters["goal_ms"] = 1000;
    qmv::Printers::resetForTests();
}
BENCHMARK(BM_FloorMemberDiameterTable_AllFloors)->Unit(benchmark::kMillisecond);

// The screens: every registered floor (F2) and a run (F1) with the roof,
// penthouse and no-floor rows asked in, the grid filled; 階変更 (F3) between
// runs is not timed.
bool tallied(qmv::Form* form)
{
    if (auto* floor = qobject_cast<qmv::shared::KAIJS*>(form))
        return floor->tally() && floor->tally()->range.noFloor;
    auto* member = qobject_cast<qmv::shared::BUIJS*>(form);
    return member && member->tally() && member->tally()->range.noFloor;
}

void screenRuns(benchmark::State& state, const char* name)
{
    data();
    qmv::ScriptedMessages msgs;
    msgs.setOnUnexpected([](const QString&) {});
    qmv::Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("重量集計"), QStringLiteral("階別集計定取"),
                               QStringLiteral("0"));
    qmv::dorvan::DorvanApp app;
    app.session.SentakuDBMei = QStringLiteral("GENBA001.MDB");
    app.session.dbTorvel = qmv::DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"));
    qmv::Navigator nav;
    qmv::dorvan::registerDorvanForms(nav, app, QString());
    nav.setOnAllClosed([] {});
    nav.show(QString::fromLatin1(name));
    qmv::Form* form = nav.current();
    if (!form || form->objectName() != QString::fromLatin1(name)) {
        state.SkipWithError("the screen did not open");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i)
            msgs.answer(qmv::Mb::Yes);
        form->sendKey(qmv::VbKey::F2);
        form->sendKey(qmv::VbKey::F1);
        state.PauseTiming();
        if (!tallied(form))
            std::fprintf(stderr, "%s did not tally\n", name);
        msgs.clear();
        form->sendKey(qmv::VbKey::F3);
        state.ResumeTiming();
    }
    state.counters["goal_ms"] = 300;
    nav.endProgram();
}

void BM_FloorScreen_AllFloors(benchmark::State& state) { screenRuns(state, "KAIJS"); }
BENCHMARK(BM_FloorScreen_AllFloors)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MemberScreen_AllFloors(benchmark::State& state) { screenRuns(state, "BUIJS"); }
BENCHMARK(BM_MemberScreen_AllFloors)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
