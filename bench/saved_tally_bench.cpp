// dorvan's saved tallies: a save, the listing of 200 saved tallies and a
// load, each on a project database made by the creation tool (goal under
// 50 ms each); the floor and member tallies of 4,000 list lines over 40
// floors saved and loaded, and the rebuild of a loaded floor tally alone
// (goal under 50 ms each).
//
// Run: QT_QPA_PLATFORM=offscreen build/<dir>/bench/saved_tally_bench

#include "ReportBenchSupport.h"
#include "dorvan/engine/SavedTallies.h"
#include "dorvan/engine/FloorTallyChoices.h"
#include "shared/tally/MemberTallyRun.h"
#include "shared/tally/SavedTallyTables.h"

using namespace qmv;
using namespace qmv::dorvan;

namespace {

// Times saving, listing, loading and rebuilding tallies on one project database that the
// benchmarks share. The constructor does the untimed work in a fixed order: it stores 200 list
// tallies, fills the list, then computes the floor and member tallies from it and saves one of
// each. The keys kept from those saves are what the loads and the rebuild ask for. Nothing here
// removes what the save benchmarks add.
struct Fixture : bench::ReportBenchData {
    std::shared_ptr<Database> project;
    shared::tally::TallyResult r = bench::fullTally(19, true);
    QDateTime at{QDate(2026, 3, 4), QTime(5, 6, 7)};
    SavedTallyKey last;
    std::unique_ptr<shared::tally::FloorTally> floor, member;
    std::vector<int> gridFloors;
    SavedTallyKey floorKey, memberKey;
    Fixture()
    {
        project = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
        shared::tally::prepareSavedTallyTables(*project);
        // Each tally is stamped a minute earlier than the one before, so last ends as the key of i
        // = 199, stamped 199 minutes before at: 01:47:07 that day.
        for (int i = 0; i < 200; ++i)
            last = saveListTally(*project, r, named(i), at.addSecs(-i * 60));
        fillList();
        shared::tally::FloorTallyRequest rq;
        rq.range = {1, 40, true, true, true};
        rq.policy.classifyFirst = false;
        floor = shared::tally::Kai_Jyuuryo_Syukei(*project, rq);
        // Both tallies use the same request and only memberView differs, so the floor tally has to
        // be computed before this is set.
        rq.policy.memberView = true;
        member = shared::tally::Kai_Jyuuryo_Syukei(*project, rq);
        for (const auto& row : shared::tally::floorGridRows(rq.range, shared::tally::FloorLabelStyle::Storey))
            if (row.floor)
                gridFloors.push_back(*row.floor);
        floorKey = saveFloorTally(*project, *floor, gridFloors, named(4, 4), at.addDays(-1));
        memberKey = saveMemberTally(*project, *member, named(5, 5), at.addDays(-1));
    }
    // 4,000 lines of every deformed size, 3.5 m to 12.0 m, floors 1..40 and
    // the special floors, members 1..11.
    void fillList()
    {
        static const int diameters[] = {10, 13, 16, 19, 22, 25, 29, 32, 35, 38, 41, 51};
        Transaction tx(*project);
        // n alone decides a line, so every run gets the same list. Sizes repeat every 12 lines and
        // lengths every 18, so one size meets three lengths: size 10 falls on n = 12, 24 and 36
        // with 9.5, 6.5 and 3.5 m.
        for (int n = 1; n <= 4000; ++n) {
            const double metres = 3.5 + 0.5 * (n % 18);
            project->exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 頁, 行, 太さ, 伸定尺, 伸総計, 伸切寸, 合計, 本数, "
                                         "ヶ所, 圧接, 予備2, 部位, 階, 形状No) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, 1, ?, ?, 1)"),
                          {n, (n - 1) / 20 + 1, (n - 1) % 20 + 1, diameters[n % 12], metres, 1 + n % 7,
                           int(metres * 1000), 1 + n % 7, 1 + n % 7, n % 5, 1 + n % 11, n % 43 < 40 ? 1 + n % 40 : 36 + n % 43});
        }
        tx.commit();
    }
    static ListTallySave named(int i, int32_t kind = 0)
    {
        ListTallySave w;
        w.name = QStringLiteral("北町 %1").arg(i);
        w.kind = kind;
        w.teijyaku13 = 1;
        return w;
    }
};

// Built on the first call and kept until the program ends. The benchmarks call it before their
// loops, which keeps the set-up out of the times.
Fixture& fixture()
{
    static Fixture f;
    return f;
}

// i moves both the name and the time, by one second a save. The three save benchmarks start one,
// two and three days after at, so their times stay apart for up to 86,400 saves each.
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
void BM_SaveFloorTally(benchmark::State& state)
{
    Fixture& f = fixture();
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            saveFloorTally(*f.project, *f.floor, f.gridFloors, Fixture::named(2000 + i, 4), f.at.addDays(2).addSecs(i)));
        ++i;
    }
}
void BM_LoadFloorTally(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(loadFloorTally(*f.project, f.floorKey));
}
// Only the rebuild is timed. The rows saved under floorKey say which floor, member and size
// combinations exist; their 18 bars values come from the tally still in memory, not from the saved
// columns.
void BM_RebuildLoadedFloorTally(benchmark::State& state)
{
    Fixture& f = fixture();
    shared::tally::FloorTallyBase base;
    base.range = f.floor->range;
    base.gridFloors = f.gridFloors;
    for (const auto& row : f.project->rows(QStringLiteral("SELECT 階, 部位, 太さ FROM 階部位重量集計 WHERE 作成日 = ? "
                                                          "AND 作成時間 = ?"),
                                           {f.floorKey.date, f.floorKey.time})) {
        shared::tally::SavedTallyRow r;
        r.floor = row.value(QStringLiteral("階")).toInt();
        r.member = row.value(QStringLiteral("部位")).toInt();
        r.size = row.value(QStringLiteral("太さ")).toInt();
        for (int t = 0; t < 18; ++t)
            r.bars[size_t(t)] = f.floor->barsByMember(r.size, t, r.floor, r.member);
        base.rows.push_back(r);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(shared::tally::Kai_Jyuuryo_Syukei_Load(base));
}
void BM_SaveMemberTally(benchmark::State& state)
{
    Fixture& f = fixture();
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            saveMemberTally(*f.project, *f.member, Fixture::named(3000 + i, 5), f.at.addDays(3).addSecs(i)));
        ++i;
    }
}
void BM_LoadMemberTally(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(loadMemberTally(*f.project, f.memberKey));
}
BENCHMARK(BM_SaveListTally)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFloorTally)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFloorTally)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildLoadedFloorTally)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveMemberTally)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadMemberTally)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListSavedTallies)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadListTally)->Unit(benchmark::kMillisecond);

} // namespace
