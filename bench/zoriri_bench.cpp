// The main program's start: from launch to the main menu (load, master
// upgrade, first activation with the project database check and row rules)
// on a data folder with 500 project slots whose current project holds 20,000
// lines, and one later activation (a return to the menu).
// Run by hand: build with -DQMV_BENCH=ON and start ./bench/zoriri_bench.

#include "ZoririBenchSupport.h"
#include "zoriri/engine/Activation.h"

#include <benchmark/benchmark.h>

namespace {

using qmv::bench::ZoririProgram;

// Project 1's list with its derived fields left empty, so the first start
// has work.
qmv::bench::BenchDataFolder dataFolder()
{
    return qmv::bench::BenchDataFolder(
        QStringLiteral("INSERT INTO 加工テーブル (行No, 頁, 行, 形状No, 太さ, 本数, ヶ所, 圧接) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        [](int n) {
            const int page = (n - 1) / 20 + 1;
            return QVariantList{n, page, n - (page - 1) * 20, 100 + n % 70, (n % 12) * 3 + 10, 1 + n % 12, 1 + n % 4,
                                n % 5 == 0 ? QVariant() : QVariant(n % 3)};
        });
}

void BM_StartUpToMainMenu(benchmark::State& state)
{
    const auto folder = dataFolder();
    for (auto _ : state) {
        ZoririProgram p;
        benchmark::DoNotOptimize(p.app.session.dbGenba.get());
        state.PauseTiming();
        qmv::DatabaseRegistry::closeAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToMainMenu)->Unit(benchmark::kMillisecond);

void BM_MainMenuActivation(benchmark::State& state)
{
    const auto folder = dataFolder();
    ZoririProgram p;
    for (auto _ : state) {
        const auto r = qmv::zoriri::activateStartForm(p.app);
        benchmark::DoNotOptimize(r.ok);
    }
}
BENCHMARK(BM_MainMenuActivation)->Unit(benchmark::kMillisecond);

} // namespace
