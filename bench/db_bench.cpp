// Processing-list throughput: 20,000 rows written into 加工テーブル of a
// fresh project database in one transaction, then read back in page order.
// Run by hand: build with -DQMV_BENCH=ON and start ./bench/db_bench.

#include "platform/db/Database.h"
#include "shared/schema/Schema.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 20000;

const QString kInsert = QStringLiteral(
    "INSERT INTO 加工テーブル (行No, 追加No, 頁, 行, 頁行, 部位, 階, 名称, 符号, 通り1, 形状No, 形状Cd, "
    "寸法1, 寸法2, 寸法3, 太さ, 伸切寸, 本数, ヶ所, 合計, 伸定尺, 伸本定, 定尺本, 伸総計, 圧接, 予備2, "
    "予備3) VALUES (?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 1, 0)");

std::vector<QVariantList> listRows()
{
    static const int diameters[] = {10, 13, 16, 19, 22, 25, 29, 32, 35, 38, 41, 51};
    std::vector<QVariantList> rows;
    rows.reserve(kRows);
    for (int n = 1; n <= kRows; ++n) {
        const int page = (n - 1) / 20 + 1;
        const int row = n - (page - 1) * 20;
        const int a = 1000 + (n * 37) % 5000;
        const int b = 300 + (n * 11) % 700;
        const int count = 1 + n % 12;
        const int places = 1 + n % 4;
        rows.push_back({n, page, row, QStringLiteral("%1\r /\r%2").arg(page).arg(row), 1 + n % 10,
                        n % 12, QStringLiteral("大梁"), QStringLiteral("G%1").arg(n % 30),
                        QStringLiteral("A"), 2, n, a, b, 0, diameters[n % 12], a + b, count, places,
                        count * places, 12.0, 12000 / (a + b), QStringLiteral("%1/12.0").arg(12000 / (a + b)),
                        (count * places + 12000 / (a + b) - 1) / (12000 / (a + b))});
    }
    return rows;
}

std::shared_ptr<qmv::Database> freshSiteDatabase(const QTemporaryDir& dir)
{
    auto db = qmv::DatabaseRegistry::openNative(dir.filePath(QStringLiteral("GENBA001.MDB")), true);
    qmv::schema::createMissing(*db, qmv::schema::genbaTables());
    return db;
}

void BM_InsertProcessingList(benchmark::State& state)
{
    const auto rows = listRows();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        auto db = freshSiteDatabase(dir);
        state.ResumeTiming();

        qmv::Transaction tx(*db);
        db->execBatch(kInsert, rows);
        tx.commit();

        state.PauseTiming();
        db.reset();
        qmv::DatabaseRegistry::closeAll();
        state.ResumeTiming();
    }
    state.counters["rows"] = kRows;
    state.counters["rows/s"] = benchmark::Counter(double(kRows) * double(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InsertProcessingList)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReadProcessingList(benchmark::State& state)
{
    QTemporaryDir dir;
    auto db = freshSiteDatabase(dir);
    {
        qmv::Transaction tx(*db);
        db->execBatch(kInsert, listRows());
        tx.commit();
    }
    qint64 lengthSum = 0;
    for (auto _ : state) {
        // The entry grid's read: every column, in page order.
        QSqlQuery q = db->exec(QStringLiteral("SELECT * FROM 加工テーブル ORDER BY 頁, 行"));
        const int cutLength = q.record().indexOf(QStringLiteral("伸切寸"));
        int read = 0;
        while (q.next()) {
            lengthSum += q.value(cutLength).toLongLong();
            ++read;
        }
        if (read != kRows)
            state.SkipWithError("row count differs");
    }
    benchmark::DoNotOptimize(lengthSum);
    state.counters["rows"] = kRows;
    state.counters["rows/s"] = benchmark::Counter(double(kRows) * double(state.iterations()),
                                                  benchmark::Counter::kIsRate);
    db.reset();
    qmv::DatabaseRegistry::closeAll();
}
BENCHMARK(BM_ReadProcessingList)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
