// The weight tally and transfer engine on a 20,000-line processing list.
// Run by hand: build with -DQMV_BENCH=ON (Release for figures) and start
// ./bench/tally_bench. Goals: the whole-list tally Jyuuryo_Syukei under
// 20 ms, plan plus commit of a 20,000-line transfer under 250 ms. Each pair
// measures the engine and a naive version of the same work that issues one
// query per row, in the same run, and reports both times and their ratio.
// The list is met as a tally screen's first opening leaves it: every line's
// class and dimension list written, so that a classified tally writes only
// what changed since.

#include "TallyBenchSupport.h"

#include "platform/core/DataRoot.h"
#include "platform/db/Database.h"
#include "qb/CreateDataFolder.h"
#include "shared/CodeTables.h"
#include "shared/Session.h"
#include "shared/StampingHold.h"
#include "shared/list/LineDerived.h"
#include "shared/schema/Schema.h"
#include "shared/tally/ShapeTally.h"
#include "shared/tally/Tally.h"
#include "shared/tally/TeijyakuChoice.h"
#include "shared/tally/Transfer.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace qmv::shared::tally;
using qmv::vb::Currency;
namespace list = qmv::shared::list;
using Clock = std::chrono::steady_clock;

// The fixture numbers its lines from 1 to this value, and the items and rows counters report the
// constant itself, not a count read back from the database.
constexpr int kLines = 20000;

// Owns the temporary data folder and the open databases for the whole run. The folder is declared
// first and so destroyed last, after the destructor body has let go of the databases inside it.
struct ListOf20000 {
    QTemporaryDir dir;
    std::shared_ptr<qmv::Database> genba;
    std::shared_ptr<qmv::Database> master;
    qmv::Session s;
    qmv::bench::ListFigures figures;
    ListOf20000()
    {
        // The root has to point at the temporary folder before the data folder is created and the
        // databases are opened by their \QMV\DATA paths.
        qmv::DataRoot::setRoot(dir.path());
        qmv::qb::createDataFolder();
        genba = qmv::DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
        master = qmv::DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"));
        master->exec(QStringLiteral("UPDATE 工事テーブル SET 工事名 = 'ベンチ' WHERE 番号 = 1"));
        static const int diameters[] = {10, 13, 16, 19, 22, 25, 29, 32, 16, 13};
        std::vector<QVariantList> rows;
        // A fixed seed and unsigned arithmetic that wraps at 32 bits give the same list on every
        // run, so figures from two runs can be compared. The values below come from shifted bits
        // because the lowest bits of such a generator repeat after very few steps.
        uint32_t x = 4711;
        for (int n = 1; n <= kLines; ++n) {
            x = x * 1103515245u + 12345u;
            // ウルボン rows (every 50th) in the ウルボン sizes.
            static const int urubon[] = {6, 9, 12, 16};
            const int futosa = n % 50 == 0 ? urubon[(x >> 8) % 4] : diameters[(x >> 8) % 10];
            // Gives 18 lengths in half-metre steps, from 3.5 to 3.5 + 0.5 * 17 = 12.0.
            const double metres = 3.5 + 0.5 * ((x >> 12) % 18);
            const int cut = 500 + static_cast<int>((x >> 4) % 7000);
            const int total = 1 + static_cast<int>((x >> 16) % 40);
            const int yobi2 = (n % 50 == 0) ? 2 : 1;
            // The values stand in the column order of the INSERT below, 18 for 18 placeholders.
            // The total goes in twice, as 合計 and 本数, with ヶ所 fixed at 1. A total of 40 gives 伸総計 =
            // 1 + 40 / 3 = 14 in integer division.
            rows.push_back({n, list::pageOf(n), list::rowOf(n), list::pageRowLabel(n, 0, false), futosa, metres,
                            1 + total / 3, cut, total, total, 1, n % 9 == 0 ? 2 : 0, yobi2, 1 + n % 12, n % 5,
                            1 + static_cast<int>((x >> 20) % 30), cut / 2, 200});
        }
        // One transaction spans the whole batch, and it is committed before the classes and
        // dimensions are rewritten.
        qmv::Transaction tx(*genba);
        genba->execBatch(QStringLiteral("INSERT INTO 加工テーブル (行No, 頁, 行, 頁行, 太さ, 伸定尺, 伸総計, 伸切寸, 合計, "
                                        "本数, ヶ所, 圧接, 予備2, 部位, 階, 形状No, 寸法1, 寸法2) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         rows);
        tx.commit();
        rewriteClassesAndDimensions(*genba);
        // Taken after the rewrite, so the figures describe the list as the benchmarks first meet
        // it. The classified and shape tallies pass them to checkListWhole after each run.
        figures = qmv::bench::ListFigures::of(*genba);
        s.dbGenba = genba;
        s.dbTorvel = master;
        s.CurKojNo = 1;
    }
    ~ListOf20000()
    {
        // The session holds its own shared pointers to both databases, so it is emptied along with
        // the two members before the registry closes everything.
        s = {};
        genba.reset();
        master.reset();
        qmv::DatabaseRegistry::closeAll();
    }
};

// Builds the list on the first call and hands the same one to every benchmark here. They call it
// ahead of their loops, so building is not timed. Changes last: the transfer stamps lines in this
// shared list and is registered after the tallies, which therefore run before it in the default
// order.
ListOf20000& data()
{
    static ListOf20000 l;
    return l;
}

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The same tally, one SELECT per row: the row ids first, then each row.
Currency naiveTally(qmv::Database& db)
{
    std::vector<qlonglong> ids;
    {
        // Lines with no diameter, length or count are dropped here. The inner scope ends this
        // query before the per-row queries start.
        QSqlQuery q = db.exec(QStringLiteral("SELECT _rowid FROM 加工テーブル WHERE 太さ IS NOT NULL AND 伸定尺 IS NOT NULL "
                                             "AND 本数 IS NOT NULL ORDER BY 行No, 追加No"));
        while (q.next())
            ids.push_back(q.value(0).toLongLong());
    }
    TallyResult r;
    Arr<Arr<int64_t, kLen>, kDia> fitted{};
    for (qlonglong id : ids) {
        QSqlQuery q = db.exec(QStringLiteral("SELECT 太さ, 伸定尺, 伸総計, 伸切寸, 合計, 圧接, 予備2 FROM 加工テーブル "
                                             "WHERE _rowid = ?"),
                              {id});
        // Column 6 is 予備2; a value of 2 keeps the line out of the tally.
        if (!q.next() || q.value(6).toInt() == 2)
            continue;
        // Both look-ups turn a stored value into a table index. A negative index means the value
        // has no cell, so it must be caught before the arrays are indexed.
        const int d = qmv::shared::Get_FutosaIndex(static_cast<int16_t>(q.value(0).toInt()));
        const int t = qmv::shared::Get_TeijyakuIndex(q.value(1).toDouble());
        if (d < 0 || t < 0)
            continue;
        r.Syu_TeiHonsu[d][t] += q.value(2).toLongLong();
        r.Syu_TeiJyuuryo[d][t] += Currency::fromLong(q.value(2).toLongLong()) * standardBarWeight(d, t);
        // Cut length times pieces is summed as a 64-bit integer and turned into weight once per
        // cell after the loop. A line cut at 2,000 with 合計 5 adds 10,000.
        fitted[d][t] += q.value(3).toLongLong() * q.value(4).toLongLong();
        r.Syu_Assetu[d] += q.value(5).toLongLong();
    }
    for (int d = 0; d < 12; ++d)
        for (int t = 0; t < kLen; ++t)
            r.Syu_ToriJyuuryo[d][t] = fittedWeight(fitted[d][t], d);
    // Has to follow the loops that fill the cells: nothing else in this function sets the grand
    // total returned below.
    r.computeTotals();
    return r.Syu_TeiJyuuryoSou;
}

// Each iteration runs the engine and then the naive tally on the same unchanged list. Only the
// engine's interval is handed to the benchmark as its time; the naive time goes into its own sum
// and appears only in the counters.
void BM_Jyuuryo_Syukei_vs_naive(benchmark::State& state)
{
    qmv::Database& db = *data().genba;
    double naiveMs = 0;
    double engineMs = 0;
    int runs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const TallyResult r = Jyuuryo_Syukei(db);
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(r.Syu_TeiJyuuryoSou);
        engineMs += ms(t1 - t0);
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        state.PauseTiming();
        const auto n0 = Clock::now();
        benchmark::DoNotOptimize(naiveTally(db));
        naiveMs += ms(Clock::now() - n0);
        ++runs;
        state.ResumeTiming();
    }
    state.counters["engine_ms"] = engineMs / runs;
    state.counters["naive_ms"] = naiveMs / runs;
    // Both sums cover the same iterations, so no division by runs is needed. With 1,500 ms naive
    // against 100 ms engine the ratio is 15; above 1 the engine is faster.
    state.counters["ratio"] = naiveMs / engineMs;
    state.counters["items"] = kLines;
}
BENCHMARK(BM_Jyuuryo_Syukei_vs_naive)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The fixture has already written every line's class and dimensions, so the first iteration meets
// the same prepared list as the later ones.
void BM_Jyuuryo_Syukei_Bunrui(benchmark::State& state)
{
    ListOf20000& l = data();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Jyuuryo_Syukei_Bunrui(*l.genba).Syu_TeiJyuuryoSou);
        qmv::bench::checkListWhole(state, *l.genba, l.figures);
    }
}
BENCHMARK(BM_Jyuuryo_Syukei_Bunrui)->Unit(benchmark::kMillisecond);

void BM_Keijo_Jyuuryo_Syukei(benchmark::State& state)
{
    ListOf20000& l = data();
    ShapeTallyRequest req;
    // The rules are read from the session once, ahead of the loop, and stay out of the measured
    // time. The rest of the request keeps its defaults.
    req.rules = tallyRules(l.s);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Keijo_Jyuuryo_Syukei(*l.genba, req).value->Syu_TeiJyuuryoSou);
        qmv::bench::checkListWhole(state, *l.genba, l.figures);
    }
}
BENCHMARK(BM_Keijo_Jyuuryo_Syukei)->Unit(benchmark::kMillisecond);

// The naive transfer: one UPDATE per row for the stamps, one look-up per
// daily-entry key and per stock cell, each its own statement.
void naiveTransfer(ListOf20000& l, const TransferPlan& plan)
{
    auto zorez = qmv::DatabaseRegistry::open(QString::fromLatin1(qmv::schema::kZorez));
    // The naive version also gathers its stamps in one transaction, so the comparison shows the
    // cost of a statement per row, not of a commit per row.
    qmv::Transaction tx(*l.genba);
    for (const PlannedRow& r : plan.rows)
        l.genba->exec(QStringLiteral("UPDATE 加工テーブル SET 転日付 = ?, 頁行 = ? WHERE _rowid = ?"),
                      {plan.dateText, list::pageRowLabel(r.gyoNo, r.yobi1, true), qlonglong(r.rowId)});
    tx.commit();
    qmv::Transaction tm(*l.master);
    for (int d = 0; d < 12; ++d) {
        // Inserts a daily row only where the key has none. A later pass with the same date finds
        // the rows of the first and only looks them up.
        const QVariant id = l.master->scalar(
            QStringLiteral("SELECT rowid FROM T_日報月報 WHERE 工事No = ? AND 加工場コード = ? AND 太さ = ? AND 転日付 = ?"),
            {1, 1, qmv::shared::Get_Futosa(static_cast<int16_t>(d)), plan.date});
        if (id.isNull())
            l.master->exec(QStringLiteral("INSERT INTO T_日報月報 (工事No, 加工場コード, 太さ, 転日付, 重量) VALUES (?, ?, ?, ?, ?)"),
                           {1, 1, qmv::shared::Get_Futosa(static_cast<int16_t>(d)), plan.date,
                            qlonglong(plan.sums.Syu_TeiJyuuryoKei[d].raw())});
    }
    tm.commit();
    qmv::Transaction tz(*zorez);
    // Runs 12 * 18 = 216 look-ups a pass, whatever the list holds; an insert follows only for
    // cells with bars.
    for (int d = 0; d < 12; ++d)
        for (int t = 0; t < 18; ++t) {
            zorez->scalar(QStringLiteral("SELECT COUNT(*) FROM T_出庫 WHERE 工事No = ? AND 太さ = ? AND 定尺 = ?"),
                          {1, d, t});
            if (plan.sums.Syu_TeiHonsu[d][t] > 0)
                zorez->exec(QStringLiteral("INSERT INTO T_出庫 (工事No, 太さ, 定尺, 本数) VALUES (?, ?, ?, ?)"),
                            {1, d, t, qlonglong(plan.sums.Syu_TeiHonsu[d][t])});
        }
    tz.commit();
}

// The engine plans and commits under one date, then a second plan under the next day's date feeds
// the naive transfer. That plan is made before n0, so naive_ms covers applying a plan, while
// engine_ms covers planning and committing.
void BM_Transfer_plan_commit_vs_naive(benchmark::State& state)
{
    ListOf20000& l = data();
    TransferSwitches sw;
    double planMs = 0;
    double naiveMs = 0;
    double engineMs = 0;
    int runs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        auto plan = Do_STenso(l.s, 1, 1, QStringLiteral("2024/5/3"), sw);
        planMs += ms(Clock::now() - t0);
        // The hold is a temporary that lives to the end of this full statement, so it spans the
        // whole commit. Taking it counts in the engine's time.
        const TransferOutcome out =
            commitTransfer(*qmv::shared::holdCurrentList(l.s, qmv::shared::StampingStep::Transfer), l.s, *plan.value);
        const auto t1 = Clock::now();
        if (!out.committed)
            state.SkipWithError(out.message.toStdString().c_str());
        engineMs += ms(t1 - t0);
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        state.PauseTiming();
        auto again = Do_STenso(l.s, 1, 1, QStringLiteral("2024/5/4"), sw);
        const auto n0 = Clock::now();
        naiveTransfer(l, *again.value);
        naiveMs += ms(Clock::now() - n0);
        ++runs;
        state.ResumeTiming();
    }
    state.counters["engine_ms"] = engineMs / runs;
    state.counters["naive_ms"] = naiveMs / runs;
    state.counters["ratio"] = naiveMs / engineMs;
    // Planning starts at the same t0 as the engine's time, so it is a part of engine_ms. With 200
    // ms engine and 80 ms plan, hold and commit took 120 ms.
    state.counters["plan_ms"] = planMs / runs;
    state.counters["rows"] = kLines;
}
BENCHMARK(BM_Transfer_plan_commit_vs_naive)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

