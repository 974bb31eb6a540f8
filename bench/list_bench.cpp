// The processing-list line model on a list of 20,000 lines: relabelling and
// renumbering the whole list, inserting a line in the middle, reading every
// line, finding a line by page and row, the previous-line lookups and the
// column checks.
// Run by hand: build with -DQMV_BENCH=ON and start ./bench/list_bench.

#include "platform/core/DataRoot.h"
#include "platform/db/Database.h"
#include "qb/CreateDataFolder.h"
#include "shared/list/ColumnChecks.h"
#include "shared/list/LineDerived.h"
#include "shared/list/ListLookups.h"
#include "shared/list/ListRepository.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace qmv::shared::list;

constexpr int kLines = 20000;

// A data folder whose first project holds kLines complete lines.
struct ListOf20000 {
    QTemporaryDir dir;
    std::shared_ptr<qmv::Database> db;
    ListOf20000()
    {
        qmv::DataRoot::setRoot(dir.path());
        qmv::qb::createDataFolder();
        db = qmv::DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
        std::vector<QVariantList> rows;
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

void BM_LineByPageRow(benchmark::State& state)
{
    ListRepository repo(*list().db);
    int n = 0;
    for (auto _ : state) {
        const int gyo = (n++ * 7919) % kLines + 1;
        benchmark::DoNotOptimize(repo.byPageRow(pageOf(gyo), rowOf(gyo)));
    }
}
BENCHMARK(BM_LineByPageRow)->Unit(benchmark::kMicrosecond);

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
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_ColumnChecks);

} // namespace
