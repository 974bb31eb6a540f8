// dorvan1's tally reports: every layout with dorvan's variant drawn into the
// recording backend (goal under 5 ms a page) and the two-page landscape
// material sheet into a PDF file, each with the time per page.
//
// Run: QT_QPA_PLATFORM=offscreen build/<dir>/bench/dorvan_report_bench

#include "platform/core/DataRoot.h"
#include "platform/db/Database.h"
#include "platform/print/PrintContext.h"
#include "qb/CreateDataFolder.h"
#include "shared/Session.h"
#include "shared/reports/DorvanReports.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <functional>

using namespace qmv;
using namespace qmv::shared::reports;
using qmv::shared::tally::TallyResult;
using vb::Currency;

namespace {

TallyResult fullTally()
{
    TallyResult r;
    for (int d = 0; d < 12; ++d) {
        for (int t = 0; t < 19; ++t) {
            r.Syu_TeiHonsu[d][t] = (d + 1) * (t + 3);
            r.Syu_TeiJyuuryo[d][t] = Currency::fromRaw((d + 1) * (t + 3) * 123456);
        }
        r.Syu_TeiJyuuryoKei[d] = Currency::fromRaw(int64_t(5000 + d * 731) * 10000);
        r.Syu_ToriJyuuryoKei[d] = Currency::fromRaw(int64_t(4900 + d * 700) * 10000);
        r.Syu_Assetu[d] = d * 3;
        r.Syu_Setudan[d] = d;
        r.Syu_Nejisu[d] = d;
        r.Syu_Teityakuban[d] = d % 3;
        r.Syu_SDMei[d] = d < 4 ? QStringLiteral("SD295A") : QStringLiteral("SD345");
    }
    r.Syu_NejisuSou = 66;
    r.Syu_TeityakubanSou = 11;
    for (int u = 12; u < 18; ++u) {
        r.Syu_UToriJyuuryo[u] = Currency::fromRaw(int64_t(100 + u) * 10000);
        r.Syu_USpiralJyuuryo[u] = Currency::fromRaw(int64_t(u) * 10000);
        r.Syu_UAssetu[u] = u;
    }
    r.computeTotals();
    r.Syu_SetudanSou = 66;
    r.Syu_SpiralJyuuryoSou = Currency::fromRaw(int64_t(321) * 10000);
    return r;
}

struct Fixture {
    QTemporaryDir dir;
    Session s;
    TallyResult r = fullTally();
    HeaderTexts texts{QStringLiteral("丸山建設株式会社"), QStringLiteral("北町三丁目共同住宅新築工事"),
                      QStringLiteral("北町"), QStringLiteral("生材加工"), QStringLiteral("第二工区"),
                      QStringLiteral("基礎・地中梁"), QStringLiteral("2025"), QStringLiteral("6"),
                      QStringLiteral("1")};
    DorvanReportSettings d;
    Fixture()
    {
        DataRoot::setRoot(dir.path());
        qb::createDataFolder();
        s.dbTorvel = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"));
        d.Teijyaku13Umu = 1;
        d.Insatu_GoukeiFlag = 1;
        d.Insatu_ToriJyuuryo = 1;
        d.Suuryou_Title = 3;
        d.Suuryou_TitleText = QStringLiteral("鉄筋数量表");
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

using Draw = std::function<void(Fixture&, PrintContext&)>;

void perPage(benchmark::State& state, const Draw& draw)
{
    Fixture& f = fixture();
    int pages = 0;
    for (auto _ : state) {
        PrintContext p(std::make_unique<RecordingBackend>());
        draw(f, p);
        p.EndDoc();
        pages += static_cast<RecordingBackend&>(p.backend()).pages();
    }
    state.counters["ms_per_page"] = benchmark::Counter(static_cast<double>(pages) * 1e-3,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

Draw sheet(MaterialLayout layout)
{
    return [layout](Fixture& f, PrintContext& p) {
        drawZaimeiHyo(f.s, p, layout, f.r, f.texts, f.d.shared(), dorvan::sheetSizes(f.r, f.d),
                      dorvan::materialVariant(f.r, f.d));
    };
}

Draw comparison(WeightPaper paper)
{
    return [paper](Fixture& f, PrintContext& p) {
        drawTaihiHyo_A(f.s, p, paper, f.r, f.texts, f.d.shared(), dorvan::summaryVariant(f.d));
    };
}

Draw tallyTable(WeightPaper paper, WeightKind kind)
{
    return [paper, kind](Fixture& f, PrintContext& p) {
        drawTaihiHyo(f.s, p, paper, kind, f.r, f.texts, f.d.shared(), dorvan::summaryVariant(f.d));
    };
}

void BM_SheetA4T(benchmark::State& s) { perPage(s, sheet(MaterialLayout::PortraitCountWeight)); }
void BM_SheetA4T2(benchmark::State& s) { perPage(s, sheet(MaterialLayout::PortraitCount)); }
void BM_SheetA4Y(benchmark::State& s) { perPage(s, sheet(MaterialLayout::LandscapeCountWeight)); }
void BM_SheetA4Y2(benchmark::State& s) { perPage(s, sheet(MaterialLayout::LandscapeCount)); }
void BM_TaihiA4T_A(benchmark::State& s) { perPage(s, comparison(WeightPaper::A4T)); }
void BM_TaihiA4Y_A(benchmark::State& s) { perPage(s, comparison(WeightPaper::ComparisonA4Y)); }
void BM_TaihiB5Y_A(benchmark::State& s) { perPage(s, comparison(WeightPaper::ComparisonB5Y)); }
void BM_TaihiA4T_B(benchmark::State& s) { perPage(s, tallyTable(WeightPaper::A4T, WeightKind::Tei)); }
void BM_TaihiA4T_C(benchmark::State& s) { perPage(s, tallyTable(WeightPaper::A4T, WeightKind::Tori)); }
void BM_TaihiA4Y_B(benchmark::State& s) { perPage(s, tallyTable(WeightPaper::A4Y, WeightKind::Tei)); }
void BM_TaihiA4Y_C(benchmark::State& s) { perPage(s, tallyTable(WeightPaper::A4Y, WeightKind::Tori)); }
void BM_TaihiB5Y_B(benchmark::State& s) { perPage(s, tallyTable(WeightPaper::B5Y, WeightKind::Tei)); }
void BM_TaihiB5Y_C(benchmark::State& s) { perPage(s, tallyTable(WeightPaper::B5Y, WeightKind::Tori)); }
void BM_Urubon(benchmark::State& s)
{
    perPage(s, [](Fixture& f, PrintContext& p) { drawUrubonHyo(f.s, p, f.r, f.texts, f.d.shared(), 5); });
}
BENCHMARK(BM_SheetA4T)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SheetA4T2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SheetA4Y)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SheetA4Y2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TaihiA4T_A)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TaihiA4Y_A)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TaihiB5Y_A)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TaihiA4T_B)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TaihiA4T_C)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TaihiA4Y_B)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TaihiA4Y_C)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TaihiB5Y_B)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TaihiB5Y_C)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Urubon)->Unit(benchmark::kMillisecond);

// The two-page landscape sheet into a PDF file.
void BM_SheetA4YPdf(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString file = f.dir.filePath(QStringLiteral("dorvan-landscape.pdf"));
    const auto used = dorvan::sheetSizes(f.r, f.d);
    const auto variant = dorvan::materialVariant(f.r, f.d);
    for (auto _ : state) {
        PrintContext p(makePdfBackend(file));
        p.Orientation = Orientation::Landscape;
        drawZaimeiHyo(f.s, p, MaterialLayout::LandscapeCountWeight, f.r, f.texts, f.d.shared(), used, variant);
        p.EndDoc();
    }
    state.counters["ms_per_page"] =
        benchmark::Counter(2e-3 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SheetA4YPdf)->Unit(benchmark::kMillisecond);

} // namespace
