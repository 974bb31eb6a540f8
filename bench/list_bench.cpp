// The processing-list line model on a list of 20,000 lines: relabelling and
// renumbering the whole list, inserting a line in the middle, reading every
// line, finding a line by page and row, the previous-line lookups and the
// column checks; the row operations of the entry form (renumbering with its
// doubled-line check, deleting and inserting line 1, copying, deleting and
// re-dating 1,000 lines).
// Run by hand: build with -DQMV_BENCH=ON and start ./bench/list_bench.

#include "platform/core/DataRoot.h"
#include "platform/db/Database.h"
#include "qb/CreateDataFolder.h"
#include "shared/list/ColumnChecks.h"
#include "shared/list/LineDerived.h"
#include "shared/list/ListLookups.h"
#include "shared/list/ListRepository.h"
#include "shared/list/RowOperations.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace qmv::shared::list;

// All the benchmarks here but the column checks work on one shared list, built on the first call
// to list() and kept until the program ends. The early ones time ListRepository and PreviousLine
// directly; the later ones go through RowOperations laid over a repository. Since nothing rebuilds
// the list in between, a step that adds or removes lines is undone within the same pass, which
// brings the count back to kLines.
constexpr int kLines = 20000;

// A data folder whose first project holds kLines complete lines.
struct ListOf20000 {
    // Declared first, so it is destroyed last: the folder goes only after the destructor body has
    // closed the databases in it.
    QTemporaryDir dir;
    std::shared_ptr<qmv::Database> db;
    ListOf20000()
    {
        // The root comes first, so that the data folder is created in the temporary directory and
        // the open below finds its project there.
        qmv::DataRoot::setRoot(dir.path());
        qmv::qb::createDataFolder();
        db = qmv::DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
        std::vector<QVariantList> rows;
        // Every seventh line (7, 14, 21 and so on) gets a date, and the same test is passed to its
        // label; the others get a null date. The standard length 伸定尺 is not filled, which
        // BM_RowOpsRedate1000Lines makes up for.
        for (int n = 1; n <= kLines; ++n)
            rows.push_back({n, pageOf(n), rowOf(n), pageRowLabel(n, 0, n % 7 == 0), n % 7 == 0 ? "2024/01/02" : QVariant(),
                            13, 3000, 7, 1, 7, 0});
        qmv::Transaction tx(*db);
        db->execBatch(QStringLiteral("INSERT INTO 加工テーブル (行No, 頁, 行, 頁行, 転日付, 太さ, 伸切寸, 本数, ヶ所, 合計, 予備1) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      rows);
        tx.commit();
    }
    ~ListOf20000()
    {
        db.reset();
        qmv::DatabaseRegistry::closeAll();
    }
};

ListOf20000& list()
{
    // Benchmarks call this ahead of their loops, so building the list is not timed. The library
    // may call a benchmark several times to settle the number of passes, and those calls all meet
    // this same object.
    static ListOf20000 l;
    return l;
}

void BM_RelabelWholeList(benchmark::State& state)
{
    ListRepository repo(*list().db);
    for (auto _ : state)
        repo.relabel();
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_RelabelWholeList)->Unit(benchmark::kMillisecond);

void BM_RenumberWholeList(benchmark::State& state)
{
    ListRepository repo(*list().db);
    for (auto _ : state)
        repo.renumber();
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_RenumberWholeList)->Unit(benchmark::kMillisecond);

void BM_InsertAndDeleteMidList(benchmark::State& state)
{
    ListRepository repo(*list().db);
    for (auto _ : state) {
        // Removal goes by the row id that insertAt returned, so it takes out the added line
        // whatever its number. Both steps are timed: the figure is for the pair.
        const ListLine l = repo.insertAt(kLines / 2, ListLine());
        repo.remove({l.rowId});
    }
}
BENCHMARK(BM_InsertAndDeleteMidList)->Unit(benchmark::kMillisecond);

void BM_ReadEveryLine(benchmark::State& state)
{
    ListRepository repo(*list().db);
    for (auto _ : state)
        benchmark::DoNotOptimize(repo.lines().size());
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ReadEveryLine)->Unit(benchmark::kMillisecond);

void BM_PreviousLineAndLastNumber(benchmark::State& state)
{
    ListRepository repo(*list().db);
    PreviousLine prev(repo);
    int n = 0;
    for (auto _ : state) {
        const int gyo = (n++ * 7919) % kLines + 2;
        benchmark::DoNotOptimize(prev.Get_PrevHonsu(gyo));
        benchmark::DoNotOptimize(prev.Last_IndexNo());
    }
}
BENCHMARK(BM_PreviousLineAndLastNumber)->Unit(benchmark::kMicrosecond);

void BM_ColumnChecks(benchmark::State& state)
{
    ListLine line;
    applyNumber(line, 5);
    line.kirisun = 3000;
    line.honsu = 7;
    line.kasho = 1;
    line.goukei = 7;
    CheckContext ctx;
    for (auto _ : state) {
        benchmark::DoNotOptimize(checkCell(line, ListField::Kirisun, QStringLiteral("3.5"), ctx));
        benchmark::DoNotOptimize(checkCell(line, ListField::Honsu, QStringLiteral("12"), ctx));
        benchmark::DoNotOptimize(checkCell(line, ListField::TeijyakuHon, QStringLiteral("10"), ctx));
        benchmark::DoNotOptimize(checkCell(line, ListField::Futosa, QStringLiteral("16"), ctx));
    }
    // Each pass makes four checks, so the rate is per check and not per pass.
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_ColumnChecks);

// The row operations. Each leaves the list as it found it (what one step
// adds the next takes away, untimed), so they can run in any order.

void BM_RowOpsRenumberWithDoubledCheck(benchmark::State& state)
{
    ListRepository repo(*list().db);
    RowOperations ops(repo);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ops.doubledLines());
        ops.renumber();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_RowOpsRenumberWithDoubledCheck)->Unit(benchmark::kMillisecond);

void BM_RowOpsDeleteLineOne(benchmark::State& state)
{
    ListRepository repo(*list().db);
    RowOperations ops(repo);
    for (auto _ : state) {
        state.PauseTiming();
        // The id is fetched anew each pass, since the line deleted in the pass before is gone and
        // another now holds number 1.
        const int64_t first = repo.byNumber(1)->rowId;
        state.ResumeTiming();
        ops.deleteLine(first);
        state.PauseTiming();
        // The blank line brings the count back to kLines, which the span benchmarks below need for
        // their start at kLines + 1.
        repo.insertAt(1, ListLine());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RowOpsDeleteLineOne)->Unit(benchmark::kMillisecond);

void BM_RowOpsInsertBeforeLineOne(benchmark::State& state)
{
    ListRepository repo(*list().db);
    RowOperations ops(repo);
    for (auto _ : state) {
        state.PauseTiming();
        const int64_t first = repo.byNumber(1)->rowId;
        state.ResumeTiming();
        const auto added = ops.insertBefore(first);
        state.PauseTiming();
        repo.remove({added->rowId});
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RowOpsInsertBeforeLineOne)->Unit(benchmark::kMillisecond);

void BM_RowOpsCopy1000Lines(benchmark::State& state)
{
    ListRepository repo(*list().db);
    RowOperations ops(repo);
    for (auto _ : state) {
        ops.copySpan({1001, 2000});
        state.PauseTiming();
        // The copies stand behind the last line: 1001 to 2000 is 1,000 lines with both ends
        // counted, so they are numbers 20001 to 21000. This holds only if the list has exactly
        // kLines lines when the copy starts.
        ops.deleteSpan({kLines + 1, kLines + 1000});
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RowOpsCopy1000Lines)->Unit(benchmark::kMillisecond);

void BM_RowOpsDelete1000Lines(benchmark::State& state)
{
    ListRepository repo(*list().db);
    RowOperations ops(repo);
    for (auto _ : state) {
        state.PauseTiming();
        // Copies are made to be deleted, so the fixture's own lines survive every pass.
        ops.copySpan({1001, 2000});
        state.ResumeTiming();
        ops.deleteSpan({kLines + 1, kLines + 1000});
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RowOpsDelete1000Lines)->Unit(benchmark::kMillisecond);

void BM_RowOpsRedate1000Lines(benchmark::State& state)
{
    // Only complete lines take a date; the fixture's lines get their
    // standard length here.
    list().db->exec(QStringLiteral("UPDATE 加工テーブル SET 伸定尺 = 5.5 WHERE 伸定尺 IS NULL"));
    ListRepository repo(*list().db);
    RowOperations ops(repo);
    for (auto _ : state)
        benchmark::DoNotOptimize(ops.stampSpan({5001, 6000}, QStringLiteral("24/05/01"), 7));
    // The dates stay in the list after the run; each pass stamps the same span with the same date
    // again.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RowOpsRedate1000Lines)->Unit(benchmark::kMillisecond);

} // namespace
