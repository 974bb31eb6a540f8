// pellun's prints of one registered name of 5,000 lines (a project of 20,000
// lines in four names): the detail sheet to PDF, the tag data file and the
// read-sheet list file, each from the marked rows; and the shipping-date
// correction's re-dating on a master of 120,000 daily entries. Goals: under
// 2 s, 0.5 s, 0.2 s and 100 ms.
// Run by hand: build with -DQMV_BENCH=ON and start ./bench/pellun_print_bench.

#include "ZoririBenchSupport.h"

#include "pellun/engine/NamePrints.h"
#include "platform/print/PrintContext.h"
#include "shared/Session.h"
#include "shared/StampingHold.h"
#include "shared/reports/NameDetailSheet.h"
#include "shared/schema/Schema.h"
#include "shared/tally/DailyEntries.h"

#include <benchmark/benchmark.h>

namespace {

using namespace qmv;

// Times pellun's outputs for one registered name, and the re-dating of daily entries, on a
// generated data folder. Four names share the list evenly and only the first is marked, so the
// marked rows are exactly its lines. The three outputs share one path: marked rows are read from
// the session, turned into lines for the wanted kind of output, then printed or written. The
// folder must be built before the session, which opens its databases. The re-dating uses only the
// master database.
constexpr int kNames = 4;

bench::BenchDataFolder printFolder()
{
    // Two columns are fixed at 1 inside the statement, so the callback returns 15 values for 17
    // columns, in the order of the question marks.
    bench::BenchDataFolder folder(
        QStringLiteral("INSERT INTO 加工テーブル (行No, 頁, 行, 形状No, 太さ, 伸切寸, 寸法1, 本数, 合計, 伸定尺, 伸本定, 伸総計, "
                       "予備2, 登録名, 部位, 階, 表示ﾌﾗｸﾞ) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, 1, ?, ?, ?, ?)"),
        [](int n) {
            // With 5,000 lines a name, n = 5000 gives name 1 and n = 5001 gives name 2. The last
            // value below marks the lines of name 1 alone.
            const int name = 1 + (n - 1) / (bench::kListRows / kNames);
            return QVariantList{n, (n - 1) / 20 + 1, (n - 1) % 20 + 1, 1 + n % 60, (n % 12) * 3 + 10, 1000 + n % 5000,
                                1000 + n % 5000, 1 + n % 12, 1 + n % 12, 4.5 + 0.5 * (n % 10), 1 + n % 7, name,
                                1 + n % 5, 1 + n % 9, name == 1 ? 1 : 0};
        });
    return folder;
}

Session printSession()
{
    Session s;
    s.dbGenba = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
    s.dbTorvel = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel));
    s.CurKojNo = 1;
    s.CurKojNa = QStringLiteral("ベンチ工事");
    s.SentakuDBMei = QStringLiteral("GENBA001.MDB");
    return s;
}

void BM_NameDetailSheetToPdf(benchmark::State& state)
{
    auto folder = printFolder();
    Session s = printSession();
    Printers::resetForTests();
    // A made-up printer list keeps the run independent of the printers installed on the machine.
    // It is reset after the loop so that later benchmarks do not inherit it.
    Printers::setInstalledForTests({QStringLiteral("Canon LBP")}, QStringLiteral("Canon LBP"));
    s.SyukeiPrinterName = QStringLiteral("PDF");
    // Taken once before the loop and kept through all passes, so its cost is not measured;
    // numbering the rows needs it.
    const auto hold = shared::holdCurrentList(s, shared::StampingStep::TagPrint);
    for (auto _ : state) {
        const auto rows = pellun::markedRowsInPrintOrder(s);
        const auto lines = pellun::nameLinesFor(s, rows, pellun::NameOutput::DetailSheet, 0);
        pellun::numberSheetRows(*hold, s, lines);
        shared::reports::NameSheetSettings st;
        st.projectName = s.CurKojNa;
        st.memo = QStringLiteral("　");
        shared::reports::printNameDetailSheet(s, lines, st);
        // Shows in the results how many lines were printed, so a run that found no marked rows
        // does not pass for a fast one.
        state.counters["lines"] = static_cast<double>(lines.size());
    }
    Printers::resetForTests();
    state.counters["goal_s"] = 2.0;
}
BENCHMARK(BM_NameDetailSheetToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NameTagData(benchmark::State& state)
{
    auto folder = printFolder();
    Session s = printSession();
    // A fixed time gives every pass the same input.
    const QDateTime now(QDate(2024, 5, 3), QTime(10, 0));
    const auto hold = shared::holdCurrentList(s, shared::StampingStep::TagPrint);
    for (auto _ : state) {
        const auto rows = pellun::markedRowsInPrintOrder(s);
        pellun::writeNameTagData(*hold, s, pellun::nameLinesFor(s, rows, pellun::NameOutput::TagData, 0),
                                 QStringLiteral("　"), now);
    }
    state.counters["goal_s"] = 0.5;
}
BENCHMARK(BM_NameTagData)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_NameReadSheetList(benchmark::State& state)
{
    auto folder = printFolder();
    Session s = printSession();
    // Read once outside the loop, unlike in the two benchmarks above, so this time covers only
    // building the lines and writing the file.
    const auto rows = pellun::markedRowsInPrintOrder(s);
    for (auto _ : state)
        pellun::writeNameReadSheet(s, pellun::nameLinesFor(s, rows, pellun::NameOutput::ReadSheetList, 0),
                                   QStringLiteral("　"));
    state.counters["goal_s"] = 0.2;
}
BENCHMARK(BM_NameReadSheetList)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ShippingDateRedating(benchmark::State& state)
{
    auto folder = printFolder();
    auto torvel = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel));
    std::vector<QVariantList> entries;
    entries.reserve(120000);
    // Projects run from 30 to 69, so project 30 gets every fortieth entry, 3,000 in all. The last
    // value runs from -3 to 76 and then starts again.
    for (int i = 0; i < 120000; ++i)
        entries.push_back({30 + i % 40, QDate(2024, 1, 1).addDays(i % 300).toString(Qt::ISODate), 10, 1 + i % 50,
                           -3 + i % 80});
    {
        auto tx = torvel->transaction();
        torvel->execBatch(QStringLiteral("INSERT INTO T_日報月報 (工事No, 転日付, 太さ, 本数, 行) VALUES (?, ?, ?, ?, ?)"),
                          entries);
        tx.commit();
    }
    shared::tally::DailyEntries daily(*torvel);
    shared::tally::Redating r{7, 78, -3, QDate(2024, 1, 8), QDate(2024, 1, 9)};
    for (auto _ : state) {
        daily.redate(30, r);
        // The two dates change places, so successive passes re-date in opposite directions.
        std::swap(r.from, r.to);
    }
    state.counters["goal_ms"] = 100;
}
BENCHMARK(BM_ShippingDateRedating)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
