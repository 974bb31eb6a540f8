// The tally report printers: every layout drawn into the recording backend
// (the layouts' own cost, goal under 5 ms a page) and the two-page material
// table into a PDF file.
//
// Run: QT_QPA_PLATFORM=offscreen build/<dir>/bench/report_bench
// Keep the PDFs for a look: REPORT_BENCH_KEEP=/tmp/report (writes
// /tmp/report-portrait.pdf, -landscape.pdf, -weight.pdf, -urubon.pdf and
// -actual.pdf).

#include "ReportBenchSupport.h"
#include "shared/reports/ActualWeightPrint.h"
#include "shared/reports/MaterialTable.h"
#include "shared/reports/WeightTables.h"

#include <QFile>
#include <benchmark/benchmark.h>

using namespace qmv;
using namespace qmv::shared::reports;
using qmv::shared::tally::TallyResult;
using vb::Currency;

namespace {

// Draws the material, weight and actual-weight tables from one prepared tally, into the recording
// backend to time the layouts or into PDF files. A single fixture supplies the session, texts,
// tally and settings to all benchmarks, so a change made to it by one would be seen by those that
// follow. Each material table needs the list of used sizes that fits its orientation, worked out
// before the timed loop. The PDF runs set orientation and paper before drawing and finish each
// document with EndDoc.
struct Fixture : bench::ReportBenchData {
    TallyResult r = bench::fullTally(18, false);
    ReportSettings settings;
    Fixture() { settings.Insatu_ToriJyuu = 1; }
};

Fixture& fixture()
{
    // Built on the first call and kept until the program ends. The helpers call this before their
    // loops, so the cost of building it stays out of the measured time.
    static Fixture f;
    return f;
}

void toRecording(benchmark::State& state, MaterialLayout layout)
{
    Fixture& f = fixture();
    // Both portrait layouts have to be named here: one left out would be drawn with the sizes
    // picked for landscape.
    const bool upright = layout == MaterialLayout::PortraitCount || layout == MaterialLayout::PortraitCountWeight;
    const auto used = upright ? usedSizesPortrait(f.r) : usedSizesLandscape(f.r);
    bench::timePerPage(state, [&](PrintContext& p) { drawZaimeiHyo(f.s, p, layout, f.r, f.texts, f.settings, used); });
}

void BM_MaterialPortraitCount(benchmark::State& s) { toRecording(s, MaterialLayout::PortraitCount); }
void BM_MaterialPortraitWeight(benchmark::State& s) { toRecording(s, MaterialLayout::PortraitCountWeight); }
void BM_MaterialLandscapeCount(benchmark::State& s) { toRecording(s, MaterialLayout::LandscapeCount); }
void BM_MaterialLandscapeWeight(benchmark::State& s) { toRecording(s, MaterialLayout::LandscapeCountWeight); }
BENCHMARK(BM_MaterialPortraitCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaterialPortraitWeight)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaterialLandscapeCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaterialLandscapeWeight)->Unit(benchmark::kMillisecond);

void toPdf(benchmark::State& state, MaterialLayout layout, const char* name)
{
    Fixture& f = fixture();
    // One comparison is enough because the two callers pass only the count-and-weight layouts.
    // Passing PortraitCount would need the wider test used in toRecording.
    const bool upright = layout == MaterialLayout::PortraitCountWeight;
    const auto used = upright ? usedSizesPortrait(f.r) : usedSizesLandscape(f.r);
    const QString file = f.dir.filePath(QStringLiteral("material.pdf"));
    // Every pass writes the same file again, so the last one is left for the copy below. Creating
    // the backend and finishing the document both count in the time.
    for (auto _ : state) {
        PrintContext p(makePdfBackend(file));
        p.Orientation = upright ? Orientation::Portrait : Orientation::Landscape;
        drawZaimeiHyo(f.s, p, layout, f.r, f.texts, f.settings, used);
        p.EndDoc();
    }
    // The table takes two pages, so the helper is told 2 to relate the time to pages.
    bench::pagesPerIteration(state, 2);
    const QString keep = qEnvironmentVariable("REPORT_BENCH_KEEP");
    if (!keep.isEmpty()) {
        const QString target = keep + QStringLiteral("-%1.pdf").arg(QString::fromLatin1(name));
        // QFile::copy does not overwrite, so a file kept from an earlier run has to go first. A
        // target that does not exist makes remove return false, which does no harm. The copying
        // comes after the loop and is not timed.
        QFile::remove(target);
        QFile::copy(file, target);
    }
}

void BM_MaterialPortraitPdf(benchmark::State& s) { toPdf(s, MaterialLayout::PortraitCountWeight, "portrait"); }
void BM_MaterialLandscapePdf(benchmark::State& s) { toPdf(s, MaterialLayout::LandscapeCountWeight, "landscape"); }
BENCHMARK(BM_MaterialPortraitPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaterialLandscapePdf)->Unit(benchmark::kMillisecond);

using OnePage = void (*)(Session&, PrintContext&);

// One-page weight tables: the time of a page on the recording backend.
void onePage(benchmark::State& state, OnePage draw)
{
    // This call also makes sure the fixture exists before timing starts, since the draw functions
    // fetch it again inside the loop.
    Fixture& f = fixture();
    for (auto _ : state) {
        PrintContext p(std::make_unique<RecordingBackend>());
        draw(f.s, p);
        p.EndDoc();
    }
}

void BM_ComparisonA4T(benchmark::State& s)
{
    // OnePage is a plain function pointer, which only a lambda without captures can become. That
    // is why the fixture is fetched by call here instead of being captured.
    onePage(s, [](Session& ss, PrintContext& p) {
        drawTaihiHyo_A(ss, p, WeightPaper::A4T, fixture().r, fixture().texts, fixture().settings);
    });
}
void BM_ComparisonA4Y(benchmark::State& s)
{
    onePage(s, [](Session& ss, PrintContext& p) {
        drawTaihiHyo_A(ss, p, WeightPaper::ComparisonA4Y, fixture().r, fixture().texts, fixture().settings);
    });
}
void BM_ComparisonB5Y(benchmark::State& s)
{
    onePage(s, [](Session& ss, PrintContext& p) {
        drawTaihiHyo_A(ss, p, WeightPaper::ComparisonB5Y, fixture().r, fixture().texts, fixture().settings);
    });
}
void BM_TallyTableA4Y(benchmark::State& s)
{
    onePage(s, [](Session& ss, PrintContext& p) {
        drawTaihiHyo(ss, p, WeightPaper::A4Y, WeightKind::Tori, fixture().r, fixture().texts, fixture().settings);
    });
}
void BM_UrubonTable(benchmark::State& s)
{
    onePage(s, [](Session& ss, PrintContext& p) { drawUrubonHyo(ss, p, fixture().r, fixture().texts, fixture().settings); });
}
BENCHMARK(BM_ComparisonA4T)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComparisonA4Y)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComparisonB5Y)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TallyTableA4Y)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UrubonTable)->Unit(benchmark::kMillisecond);

// The other families once to PDF, kept for a look when asked.
void BM_KeepOtherFamilies(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString keep = qEnvironmentVariable("REPORT_BENCH_KEEP");
    shared::tally::ActualWeightReport report;
    report.periodStart = QStringLiteral("25/05/01");
    report.periodEnd = QStringLiteral("25/05/31");
    for (int n = 1; n <= 2; ++n) {
        shared::tally::ActualWeightPage page;
        page.pageNo = n;
        // True on the second page only, so the report has one ordinary page and one closing page.
        page.lastPage = n == 2;
        for (int k = 0; k < 10; ++k) {
            // 10 + k runs from 10 to 19, so the day has two digits without padding.
            page.Jitu_GyoKey[k] = QStringLiteral("25/05/%1").arg(10 + k);
            page.Jitu_GyoKai[k] = k;
            for (int d = 0; d < 12; ++d)
                page.weights[d][k] = Currency::fromRaw(int64_t(d + k + 1) * 1234567);
        }
        report.pages.push_back(page);
    }
    // Each entry carries its file suffix, page setup and drawing call. The calls capture the
    // fixture reference and the report by reference, which holds because they run only inside this
    // function. Only the last entry uses the report filled above.
    const struct {
        const char* name;
        int orientation;
        int paper;
        std::function<void(PrintContext&)> draw;
    } families[] = {
        {"weight", Orientation::Portrait, Paper::A4,
         [&](PrintContext& p) { drawTaihiHyo_A(f.s, p, WeightPaper::A4T, f.r, f.texts, f.settings); }},
        {"comparison-a4y", Orientation::Landscape, Paper::A4,
         [&](PrintContext& p) { drawTaihiHyo_A(f.s, p, WeightPaper::ComparisonA4Y, f.r, f.texts, f.settings); }},
        {"urubon", Orientation::Landscape, Paper::A4,
         [&](PrintContext& p) { drawUrubonHyo(f.s, p, f.r, f.texts, f.settings); }},
        {"actual", Orientation::Landscape, Paper::A4,
         [&](PrintContext& p) { drawJituJyuuryo(f.s, p, report, f.texts, f.settings); }},
    };
    for (auto _ : state) {
        for (const auto& family : families) {
            // Without a keep path all families write the same temporary file, each over the one
            // before. With one, each family gets its own file, written directly and not copied
            // afterwards as in toPdf.
            const QString file = keep.isEmpty() ? f.dir.filePath(QStringLiteral("family.pdf"))
                                                : keep + QStringLiteral("-%1.pdf").arg(QString::fromLatin1(family.name));
            // Lives for one family only, so it is destroyed before the next family opens its file,
            // which may have the same name.
            PrintContext p(makePdfBackend(file));
            p.Orientation = family.orientation;
            p.PaperSize = family.paper;
            family.draw(p);
            p.EndDoc();
        }
    }
}
// One pass is enough, as further passes would only write the same files again.
BENCHMARK(BM_KeepOtherFamilies)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
