// Processing-list throughput: 20,000 rows written into 加工テーブル of a
// fresh project database in one transaction, then read back in page order,
// through a query and through the list repository beside SQLite's own
// interface.
// Run by hand: build with -DQMV_BENCH=ON and start ./bench/db_bench.

#include "platform/db/Database.h"
#include "shared/list/ListRepository.h"
#include "shared/schema/Schema.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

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

// The same, holding the whole list, written in one transaction.
std::shared_ptr<qmv::Database> filledSiteDatabase(const QTemporaryDir& dir)
{
    auto db = freshSiteDatabase(dir);
    qmv::Transaction tx(*db);
    db->execBatch(kInsert, listRows());
    tx.commit();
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
    auto db = filledSiteDatabase(dir);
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

// Every value of one row where SQLite keeps it: what any reader of the row
// has to pay at least.
int64_t readRowInPlace(sqlite3_stmt* stmt, int columns)
{
    int64_t seen = 0;
    for (int c = 0; c < columns; ++c) {
        switch (sqlite3_column_type(stmt, c)) {
        case SQLITE_INTEGER: seen += sqlite3_column_int64(stmt, c); break;
        case SQLITE_FLOAT: seen += static_cast<int64_t>(sqlite3_column_double(stmt, c)); break;
        case SQLITE_TEXT:
            seen += *sqlite3_column_text(stmt, c);
            seen += sqlite3_column_bytes(stmt, c);
            break;
        case SQLITE_BLOB: seen += sqlite3_column_bytes(stmt, c); break;
        default: break;
        }
    }
    return seen;
}

// The list repository's read of the whole list beside the same statement
// stepped through SQLite's C interface on a connection of its own with the
// same page cache, on the same file, each warm, in the same iteration; the
// counters give both times and the ratio.
void BM_ReadListBesideSqlite(benchmark::State& state)
{
    QTemporaryDir dir;
    auto db = filledSiteDatabase(dir);
    // ListRepository::lines() of the whole list runs this statement.
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE (1 = 1) ORDER BY %2, %3, %4")
                            .arg(qmv::Database::quote(QStringLiteral("加工テーブル")),
                                 qmv::Database::quote(QStringLiteral("頁")), qmv::Database::quote(QStringLiteral("行")),
                                 qmv::Database::quote(QStringLiteral("_rowid")));
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(dir.filePath(QStringLiteral("GENBA001.MDB")).toUtf8().constData(), &raw, SQLITE_OPEN_READONLY,
                        nullptr)
        != SQLITE_OK) {
        state.SkipWithError("cannot open the file through SQLite");
        sqlite3_close(raw);
        return;
    }
    sqlite3_exec(raw, "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    sqlite3_prepare_v2(raw, text.constData(), static_cast<int>(text.size()), &stmt, nullptr);
    const int columns = sqlite3_column_count(stmt);
    auto readDirectly = [&] {
        int64_t seen = 0;
        int rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            seen += readRowInPlace(stmt, columns);
            ++rows;
        }
        sqlite3_reset(stmt);
        benchmark::DoNotOptimize(seen);
        return rows;
    };
    qmv::shared::list::ListRepository repo(*db);
    // Both warm: the pages in each connection's cache.
    readDirectly();
    benchmark::DoNotOptimize(repo.lines().size());

    double direct = 0, lines = 0;
    QElapsedTimer t;
    for (auto _ : state) {
        t.start();
        const int rows = readDirectly();
        direct += double(t.nsecsElapsed());
        t.start();
        const size_t read = repo.lines().size();
        lines += double(t.nsecsElapsed());
        if (rows != kRows || read != size_t(kRows))
            state.SkipWithError("row count differs");
    }
    const double n = double(state.iterations());
    state.counters["columns"] = columns;
    state.counters["sqlite_ms"] = direct / n / 1e6;
    state.counters["lines_ms"] = lines / n / 1e6;
    state.counters["ratio"] = direct > 0 ? lines / direct : 0;
    sqlite3_finalize(stmt);
    sqlite3_close(raw);
    db.reset();
    qmv::DatabaseRegistry::closeAll();
}
BENCHMARK(BM_ReadListBesideSqlite)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
