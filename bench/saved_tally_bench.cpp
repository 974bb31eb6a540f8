// dorvan's saved list tallies: a save, the listing of 200 saved tallies and
// a load, each on a project database made by the creation tool (goal under
// 50 ms each).
//
// Run: QT_QPA_PLATFORM=offscreen build/<dir>/bench/saved_tally_bench

#include "ReportBenchSupport.h"
#include "dorvan/engine/SavedTallies.h"
#include "shared/tally/SavedTallyTables.h"

using namespace qmv;
using namespace qmv::dorvan;

namespace {

struct Fixture : bench::ReportBenchData {
    std::shared_ptr<Database> project;
    shared::tally::TallyResult r = bench::fullTally(19, true);
    QDateTime at{QDate(2026, 3, 4), QTime(5, 6, 7)};
    SavedTallyKey last;
    Fixture()
    {
        project = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
        shared::tally::prepareSavedTallyTables(*project);
        for (int i = 0; i < 200; ++i)
            last = saveListTally(*project, r, named(i), at.addSecs(-i * 60));
    }
    static ListTallySave named(int i)
    {
        ListTallySave w;
        w.name = QStringLiteral("北町 %1").arg(i);
        w.teijyaku13 = 1;
        return w;
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_SaveListTally(benchmark::State& state)
{
    Fixture& f = fixture();
    int i = 0;
    for (auto _ : state) {
        const SavedTallyKey key = saveListTally(*f.project, f.r, Fixture::named(1000 + i), f.at.addDays(1).addSecs(i));
        benchmark::DoNotOptimize(key);
        ++i;
    }
}
void BM_ListSavedTallies(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(listSavedTallies(*f.project, 0));
}
void BM_LoadListTally(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(loadListTally(*f.project, f.last));
}
BENCHMARK(BM_SaveListTally)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListSavedTallies)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadListTally)->Unit(benchmark::kMillisecond);

} // namespace
