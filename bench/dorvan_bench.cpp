// The weight-tally programs on a 20,000-line processing list with 200
// registered names. Run by hand: build with -DQMV_BENCH=ON (Release for
// figures) and start ./bench/dorvan_bench. Goals on one core: the start-up's
// rewrite of the list under 300 ms; a menu activation's refresh under 100 ms,
// printed beside a refresh that stores line by line; the per-name weights
// under 100 ms; the whole-list tally under 20 ms and the by-shape tally under
// 50 ms, with the program's choices and options in play.

#include "ZoririBenchSupport.h"

#include "dorvan/engine/ListRewrite.h"
#include "dorvan/engine/ListTallies.h"
#include "shared/registered/RegisteredNames.h"

#include <benchmark/benchmark.h>

namespace {

struct NamedList {
    qmv::bench::BenchDataFolder folder{
        QStringLiteral("INSERT INTO 加工テーブル (行No, 頁, 行, 太さ, 伸定尺, 伸総計, 伸切寸, 合計, 本数, ヶ所, 圧接, "
                       "圧接太さ, 予備2, 部位, 名称, 形状No, 伸本定, 寸法1, 寸法2, 登録名) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?)"),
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
                                shapes[(x >> 5) % 8], 1 + n % 3, cut / 2, 200, 1 + n % 200};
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

} // namespace
