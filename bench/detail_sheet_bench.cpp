// The processing detail sheet of a 20,000-line list that forms 2,000 groups:
// the work-column rewrites and the grouped query (goal under 0.5 s), and the
// whole raw-bars-first print — rewrites, grouping, a standard length per group
// under one rule set, about 100 pages drawn to PDF (goal under 2 s).
//
// Run: QT_QPA_PLATFORM=offscreen build/<dir>/bench/detail_sheet_bench
// Keep the PDF for a look: DETAIL_BENCH_KEEP=/tmp/detail.pdf

#include "ZoririBenchSupport.h"

#include "platform/print/PrintContext.h"
#include "shared/Session.h"
#include "shared/reports/DetailSheet.h"
#include "shared/tally/Tally.h"
#include "shared/tally/TeijyakuChoice.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

using namespace qmv;
using namespace qmv::shared::reports;

namespace {

constexpr int kGroups = 2000;

// Line n belongs to group n mod 2,000: 8 diameters × 5 shapes × 50 cut lengths.
qmv::bench::BenchDataFolder dataFolder()
{
    return qmv::bench::BenchDataFolder(
        QStringLiteral("INSERT INTO 加工テーブル (行No, 頁, 行, 太さ, 形状No, 伸切寸, 寸法1, 寸法2, 本数, ヶ所, 合計, "
                       "伸本定, 予備2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        [](int n) {
            static const int diameters[] = {10, 13, 16, 19, 22, 25, 29, 32};
            static const int shapes[] = {1, 11, 21, 31, 41};
            const int g = n % kGroups;
            const int page = (n - 1) / 20 + 1;
            const int cut = 1000 + (g / 40) * 100;
            const int pieces = 1 + n % 7;
            return QVariantList{n, page, n - (page - 1) * 20, diameters[g % 8], shapes[(g / 8) % 5], cut,
                                cut / 2, cut / 4, pieces, 1, pieces, 6000 / cut, g % 97 == 0 ? 3 : 0};
        });
}

struct Bench {
    qmv::bench::BenchDataFolder folder = dataFolder();
    Session s;
    Bench()
    {
        s.dbGenba = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
        s.dbTorvel = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"));
        s.CurKojNa = QStringLiteral("ベンチ工事");
    }
    // The work columns as a list comes from the entry form: not yet written.
    void clearWorkColumns() { s.dbGenba->exec(QStringLiteral("UPDATE 加工テーブル SET 予備3 = NULL, 予備5 = NULL")); }
    std::vector<DetailGroup> group()
    {
        shared::tally::rewriteClassesAndDimensions(*s.dbGenba);
        return Group_PrintData_Yuusen(*s.dbGenba, std::nullopt);
    }
};

void BM_RewritesAndGrouping(benchmark::State& state)
{
    Bench b;
    size_t groups = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.clearWorkColumns();
        state.ResumeTiming();
        groups = b.group().size();
    }
    state.counters["groups"] = double(groups);
}
BENCHMARK(BM_RewritesAndGrouping)->Unit(benchmark::kMillisecond);

void BM_WholePrintToPdf(benchmark::State& state)
{
    Bench b;
    const QString file = QDir(DataRoot::root()).filePath(QStringLiteral("detail.pdf"));
    DetailSheetSettings settings;
    settings.KakouchoJyuuryo = 1;
    settings.projectName = b.s.CurKojNa;
    int pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.clearWorkColumns();
        state.ResumeTiming();
        const auto plan = planDetailSheet(b.group(), 0, shared::tally::tallyRules(b.s));
        PrintContext p(makePdfBackend(file));
        drawDetailSheet(b.s, p, plan, settings, [&pages](int page) { pages = page; });
        p.EndDoc();
        if (!plan.unprintable.empty())
            state.SkipWithError("groups without a standard length");
    }
    state.counters["pages"] = pages;
    const QString keep = qEnvironmentVariable("DETAIL_BENCH_KEEP");
    if (!keep.isEmpty()) {
        QFile::remove(keep);
        QFile::copy(file, keep);
    }
}
BENCHMARK(BM_WholePrintToPdf)->Unit(benchmark::kMillisecond);

} // namespace
