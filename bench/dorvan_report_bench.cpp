// dorvan1's tally reports: every layout with dorvan's variant drawn into the
// recording backend (goal under 5 ms a page) and the two-page landscape
// material sheet into a PDF file, each with the time per page.
//
// Run: QT_QPA_PLATFORM=offscreen build/<dir>/bench/dorvan_report_bench

#include "ReportBenchSupport.h"
#include "shared/reports/DorvanReports.h"

#include <functional>

using namespace qmv;
using namespace qmv::shared::reports;
using qmv::shared::tally::TallyResult;
using vb::Currency;

namespace {

// Inputs shared by the report benchmarks: the base supplies the session, texts and folder used
// below, r holds the tally to be drawn, and d the settings from which the sheet sizes and both
// variants are derived. Changing a value here shifts the timings of several layouts at once.
struct Fixture : bench::ReportBenchData {
    TallyResult r = bench::fullTally(19, true);
    DorvanReportSettings d;
    Fixture()
    {
        d.Teijyaku13Umu = 1;
        d.Insatu_GoukeiFlag = 1;
        d.Insatu_ToriJyuuryo = 1;
        d.Suuryou_Title = 3;
        d.Suuryou_TitleText = QStringLiteral("鉄筋数量表");
    }
};

Fixture& fixture()
{
    // Built on the first call and kept until the program ends, so whichever benchmark runs first
    // constructs it. The reference is mutable: a draw that altered r or d would change what the
    // later benchmarks measure.
    static Fixture f;
    return f;
}

using Draw = std::function<void(Fixture&, PrintContext&)>;

void perPage(benchmark::State& state, const Draw& draw)
{
    // Fetched before the timing helper is entered, which keeps construction of the tally out of
    // the measured draws.
    Fixture& f = fixture();
    // Captures by reference, so this callback must not outlive the call; the Draw passed in is
    // usually a temporary that dies when perPage returns.
    bench::timePerPage(state, [&](PrintContext& p) { draw(f, p); });
}

Draw sheet(MaterialLayout layout)
{
    // The layout is captured by value because sheet() has returned by the time the draw runs. The
    // fixture comes in as an argument, so making a Draw does not build it.
    return [layout](Fixture& f, PrintContext& p) {
        // Sizes and variant are worked out again on each draw and count towards its cost, unlike
        // in the PDF benchmark, which prepares them once.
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
    // Paper and kind vary independently: A4T with Tori, for example, gives BM_TaihiA4T_C. The
    // variant is the same one the comparison draw uses.
    return [paper, kind](Fixture& f, PrintContext& p) {
        drawTaihiHyo(f.s, p, paper, kind, f.r, f.texts, f.d.shared(), dorvan::summaryVariant(f.d));
    };
}

void BM_SheetA4T(benchmark::State& s) { perPage(s, sheet(MaterialLayout::PortraitCountWeight)); }
void BM_SheetA4T2(benchmark::State& s) { perPage(s, sheet(MaterialLayout::PortraitCount)); }
void BM_SheetA4Y(benchmark::State& s) { perPage(s, sheet(MaterialLayout::LandscapeCountWeight)); }
void BM_SheetA4Y2(benchmark::State& s) { perPage(s, sheet(MaterialLayout::LandscapeCount)); }
void BM_TaihiA4T_A(benchmark::State& s) { perPage(s, comparison(WeightPaper::A4T)); }
// The comparison has its own landscape paper values, while A4T serves both it and the tally
// tables.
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
    // Prepared ahead of the loop, so the iterations cover only the context, the drawing and the
    // file output.
    const auto used = dorvan::sheetSizes(f.r, f.d);
    const auto variant = dorvan::materialVariant(f.r, f.d);
    for (auto _ : state) {
        // A new context each time, writing to the same path, so the folder holds one PDF however
        // many iterations run.
        PrintContext p(makePdfBackend(file));
        // Set before drawing starts, to match the landscape layout passed below.
        p.Orientation = Orientation::Landscape;
        drawZaimeiHyo(f.s, p, MaterialLayout::LandscapeCountWeight, f.r, f.texts, f.d.shared(), used, variant);
        // Inside the loop, so that ending the document is part of the measured time.
        p.EndDoc();
    }
    // The page count is a fixed 2, not read from the context; if the layout came to fill 3 pages,
    // the time per page would be wrong until this is changed.
    bench::pagesPerIteration(state, 2);
}
BENCHMARK(BM_SheetA4YPdf)->Unit(benchmark::kMillisecond);

} // namespace
