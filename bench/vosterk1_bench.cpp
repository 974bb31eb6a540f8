// vosterk1 on a 20,000-row work list. Run by hand: build with -DQMV_BENCH=ON
// (Release for figures) and start ./bench/vosterk1_bench. Goals on one core:
// the tally of the work list under 20 ms; opening the material table (the
// start with its tally, the grid filled) under 300 ms. The engine's scan
// alone and the run from a cumulative store are timed beside the tally, so
// the share of the shared engine and of the store read shows in the figures.

#include "ZoririBenchSupport.h"

#include "platform/core/DataRoot.h"
#include "platform/core/MessageService.h"
#include "shared/tally/CumulativeStore.h"
#include "vosterk1/Vosterk1Forms.h"
#include "vosterk1/Vosterk1Main.h"
#include "vosterk1/engine/WorkListTally.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace {

struct WorkList {
    qmv::bench::BenchDataFolder folder{
        QStringLiteral("INSERT INTO 加工テーブル (行No, 頁, 行, 太さ, 伸定尺, 伸総計, 伸切寸, 合計, 本数, ヶ所, 圧接, "
                       "圧接太さ, 予備2, 形状No, ネジ数, 切断) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?)"),
        [](int n) {
            static const int sizes[] = {10, 13, 16, 19, 22, 25, 29, 32, 35, 38, 41, 51, 6, 9, 16};
            const uint32_t x = static_cast<uint32_t>(n) * 2654435761u;
            const int size = sizes[(x >> 7) % 15];
            const double metres = 3.5 + 0.5 * ((x >> 11) % 19) + (n % 97 == 0 ? 0.1 : 0.0);
            const int cut = 500 + static_cast<int>((x >> 3) % 11500);
            const int total = 1 + static_cast<int>((x >> 17) % 40);
            return QVariantList{n, (n - 1) / 20 + 1, (n - 1) % 20 + 1, size, metres, 1 + total / 3, cut, total, total,
                                n % 9 == 0 ? 2 : 0, n % 11 == 0 ? 13 : 0, size < 10 ? 2 : 1, n % 13 == 0 ? 87 : 1,
                                n % 7 == 0 ? 1 : 0, n % 5 == 0 ? 1 : 0};
        }};
    // The work list has the project database's row layout: a copy of it.
    bool copied = QFile::copy(qmv::DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB")),
                              qmv::DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"))
                                  .replace(QStringLiteral("GENBA001.MDB"), QStringLiteral("WzoririMei.mdb"),
                                           Qt::CaseInsensitive));
    std::shared_ptr<qmv::Database> work = qmv::DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\WzoririMei.mdb"));
};

WorkList& data()
{
    static WorkList l;
    return l;
}

void BM_Vosterk1Tally(benchmark::State& state)
{
    auto& d = data();
    size_t left = 0;
    for (auto _ : state) {
        auto run = qmv::vosterk1::tallyWorkList(*d.work, false, true);
        left = run.result.unplaced.size();
        benchmark::DoNotOptimize(run);
    }
    state.counters["left_out"] = static_cast<double>(left);
}
BENCHMARK(BM_Vosterk1Tally)->Unit(benchmark::kMillisecond);

// The shared engine under vosterk1's request, without vosterk1's part.
void BM_Vosterk1TallyEngineOnly(benchmark::State& state)
{
    auto& d = data();
    const auto request = qmv::vosterk1::workListRequest(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(qmv::shared::tally::Jyuuryo_Syukei(*d.work, request));
}
BENCHMARK(BM_Vosterk1TallyEngineOnly)->Unit(benchmark::kMillisecond);

// HozonFlag on: the work list's figures added to a full store.
void BM_Vosterk1TallyFromStore(benchmark::State& state)
{
    auto& d = data();
    qmv::shared::tally::Save_HozonData(qmv::vosterk1::tallyWorkList(*d.work, false, true).result);
    bool refused = false;
    for (auto _ : state) {
        auto run = qmv::vosterk1::tallyWorkList(*d.work, true, true);
        refused = run.storeMessage.has_value();
        benchmark::DoNotOptimize(run);
    }
    // The other figures run without a store.
    qmv::shared::tally::deleteHozonStore();
    if (refused)
        state.SkipWithError("the store was refused");
}
BENCHMARK(BM_Vosterk1TallyFromStore)->Unit(benchmark::kMillisecond);

void BM_Vosterk1OpenZaimei(benchmark::State& state)
{
    data();
    qmv::ScriptedMessages msgs;
    msgs.setOnUnexpected([](const QString&) {});
    for (auto _ : state) {
        qmv::vosterk1::Vosterk1App app;
        qmv::Navigator nav;
        qmv::vosterk1::registerVosterk1Forms(nav, app);
        qmv::vosterk1::startVosterk1(nav, app);
        nav.unload(QStringLiteral("ZAIMEI"));
    }
}
BENCHMARK(BM_Vosterk1OpenZaimei)->Unit(benchmark::kMillisecond);

} // namespace
