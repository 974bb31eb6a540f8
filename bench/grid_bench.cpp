// The entry grid on a processing list of 20,000 lines: open the bound grid,
// move to the last line, edit a cell and commit it (the row is written when
// it is left). Each step's time is printed; run by hand: build with
// -DQMV_BENCH=ON and start ./bench/grid_bench (QT_QPA_PLATFORM=offscreen when
// no display is at hand).

#include "platform/db/Database.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/Form.h"
#include "shared/schema/Schema.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace {

// Times one sitting at the entry grid in three separate spans. fillList stores the list once in a
// temporary database; each pass then builds a new DataControl and DataGrid over it, opens them,
// goes to the last line and edits there. Edits stay in the database, so later passes meet the list
// as earlier ones left it. The pass's own clock yields the printed figures and the counters, while
// the library's time covers the whole pass.
constexpr int kRows = 20000;

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

void fillList(qmv::Database& db)
{
    std::vector<QVariantList> rows;
    rows.reserve(kRows);
    for (int n = 1; n <= kRows; ++n) {
        // Twenty lines make a page: n = 20 gives page 1, row 20, and n = 21 gives page 2, row 1.
        // The last line, 20000, is page 1000, row 20.
        const int page = (n - 1) / 20 + 1;
        const int row = n - (page - 1) * 20;
        rows.push_back({n, page, row, QStringLiteral("%1\r /\r%2").arg(page).arg(row), 1 + n % 10, n % 12,
                        13 + 3 * (n % 5), 1000 + (n * 37) % 5000, 1 + n % 12, 1 + n % 4});
    }
    qmv::Transaction tx(db);
    db.execBatch(QStringLiteral("INSERT INTO 加工テーブル (行No, 追加No, 頁, 行, 頁行, 部位, 階, 太さ, 伸切寸, 本数, ヶ所) "
                                "VALUES (?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 rows);
    tx.commit();
}

void addColumns(qmv::DataGrid& g)
{
    const char* fields[] = {"頁行", "部位", "階", "太さ", "形状Cd", "伸切寸", "本数", "ヶ所", "合計", "定尺本", "伸総計", "圧接"};
    for (const char* f : fields) {
        qmv::GridColumn& c = g.addColumn();
        c.setCaption(QString::fromUtf8(f));
        c.setDataField(QString::fromUtf8(f));
        c.setWidth(900);
    }
    g.Columns(5).setNumberFormat(qmv::FormatTextEvent);
    g.FormatText = [](int, QVariant& v, const QVariant&) {
        if (!v.isNull())
            v = QString::number(v.toDouble(), 'f', 0);
    };
    g.setRowHeight(600);  // three-line page/row cells
}

void BM_GridOnProcessingList(benchmark::State& state)
{
    QTemporaryDir dir;
    auto db = qmv::DatabaseRegistry::openNative(dir.filePath(QStringLiteral("GENBA001.MDB")), true);
    qmv::schema::createMissing(*db, qmv::schema::genbaTables());
    fillList(*db);

    double openMs = 0, lastMs = 0, commitMs = 0;
    int iteration = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        qmv::DataControl dc;
        dc.setDatabase(db);
        dc.setRecordSource(QStringLiteral("加工テーブル"), {QStringLiteral("行No"), QStringLiteral("追加No")});
        qmv::DataGrid grid;
        grid.resize(1200, 700);
        addColumns(grid);
        grid.setDataSource(&dc);
        grid.show();
        QCoreApplication::processEvents();
        const double open = msSince(t0);

        t0 = Clock::now();
        grid.MoveLast();
        QCoreApplication::processEvents();
        const double last = msSince(t0);

        t0 = Clock::now();
        grid.setCol(6);
        // The digit goes 1, 2, 3 and so on with the passes, so a pass never types the value the
        // one before it typed.
        grid.typeText(QString::number(1 + iteration % 9));
        grid.sendKey(qmv::VbKey::Return);
        grid.sendKey(qmv::VbKey::Up);  // leaving the line writes it
        QCoreApplication::processEvents();
        const double commit = msSince(t0);

        // Positions count from 0: the last line is 19999, and Up from there leads to 19998, which
        // is kRows - 2.
        if (dc.RecordCount() != kRows || grid.currentPosition() != kRows - 2)
            state.SkipWithError("grid did not reach the last line");
        std::printf("iteration %d: open %.1f ms (%d rows read), move to last %.1f ms, edit and commit %.1f ms\n",
                    iteration + 1, open, dc.rowsLoaded(), last, commit);
        openMs += open;
        lastMs += last;
        commitMs += commit;
        ++iteration;
    }
    state.counters["open_ms"] = openMs / iteration;
    state.counters["last_ms"] = lastMs / iteration;
    state.counters["commit_ms"] = commitMs / iteration;
    state.counters["rows"] = kRows;
    // The grid and control of the last pass are gone by now, so this drops the function's own hold
    // before the registry closes its databases and the folder is deleted.
    db.reset();
    qmv::DatabaseRegistry::closeAll();
}
BENCHMARK(BM_GridOnProcessingList)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace
