// Bar tags: 2,000 row tags in the A4 ten-up layout (200 sheets, 40 shapes)
// to the built-in PDF printer (goal under 3 s) and on the recording backend
// (the time per tag); the free-layout hand-off of a 20,000-line list, file
// and marks (goal under 1 s).
//
// Run: QT_QPA_PLATFORM=offscreen build/<dir>/bench/tags_bench

#include "ZoririBenchSupport.h"

#include "platform/print/PrintContext.h"
#include "shared/Session.h"
#include "shared/reports/ReportKit.h"
#include "shared/tags/RowTags.h"
#include "shared/tags/TagDataFile.h"
#include "shared/tags/TagRows.h"

#include <QDir>
#include <benchmark/benchmark.h>

using namespace qmv;
using namespace qmv::shared::tags;

namespace {

struct Bench {
    qmv::bench::BenchDataFolder folder = qmv::bench::listDataFolder(40);
    Session s;
    RowTagRun run;
    std::unique_ptr<shared::reports::ShapeDrawings> shapes;
    Bench()
    {
        s.dbGenba = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
        s.dbTorvel = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"));
        s.SentakuDBMei = QStringLiteral("GENBA001.MDB");
        s.CurKojNo = 1;
        run.settings.projectName = QStringLiteral("ベンチ工事");
        run.sentakuDbMei = s.SentakuDBMei;
        run.gradeOf = [this](const ListLine& l) { return gradeText(s, l); };
        shapes = std::make_unique<shared::reports::ShapeDrawings>(s);
        run.drawShape = [this](PrintContext& p, double x, double y, const ListLine& l) {
            shapes->draw(p, x, y, l.keijoNo.value_or(0), dimensions(l));
        };
    }
    std::vector<ListLine> rows(int32_t last)
    {
        return Group_PrintData(*s.dbGenba, {true, 1, last});
    }
};

void BM_TwoThousandTagsToPdf(benchmark::State& state)
{
    Bench b;
    const auto rows = b.rows(2000);
    const QString file = QDir(DataRoot::root()).filePath(QStringLiteral("tags.pdf"));
    int sheets = 0;
    for (auto _ : state) {
        PrintContext p(makePdfBackend(file));
        printRowTags(p, a4TenUpLayout(), b.run, rows, [&sheets](int32_t sheet) { sheets = sheet; });
        p.EndDoc();
    }
    state.counters["sheets"] = sheets;
}
BENCHMARK(BM_TwoThousandTagsToPdf)->Unit(benchmark::kMillisecond);

void BM_TagOnTheRecordingBackend(benchmark::State& state)
{
    Bench b;
    const auto rows = b.rows(2000);
    for (auto _ : state) {
        PrintContext p(std::make_unique<RecordingBackend>());
        printRowTags(p, a4TenUpLayout(), b.run, rows, {});
        p.EndDoc();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(rows.size()));
}
BENCHMARK(BM_TagOnTheRecordingBackend)->Unit(benchmark::kMillisecond);

void BM_FreeLayoutHandOff(benchmark::State& state)
{
    Bench b;
    RecordingProcessRunner runner;
    runner.setInstalled(kTagPrinterProgram);
    const auto rows = b.rows(qmv::bench::kListRows);
    int written = 0;
    for (auto _ : state)
        written = handOffToTagPrinter(b.s, rows, false, 1, 1, QDateTime::currentDateTime());
    state.counters["rows"] = written;
}
BENCHMARK(BM_FreeLayoutHandOff)->Unit(benchmark::kMillisecond);

void BM_PrintRowQuery(benchmark::State& state)
{
    Bench b;
    size_t n = 0;
    for (auto _ : state)
        n = Group_PrintData(*b.s.dbGenba, {}).size();
    state.counters["rows"] = double(n);
}
BENCHMARK(BM_PrintRowQuery)->Unit(benchmark::kMillisecond);

} // namespace
