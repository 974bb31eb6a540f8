// The tally report printers: every layout drawn into the recording backend
// (the layouts' own cost, goal under 5 ms a page) and the two-page material
// table into a PDF file.
//
// Run: QT_QPA_PLATFORM=offscreen build/<dir>/bench/report_bench
// Keep the PDFs for a look: REPORT_BENCH_KEEP=/tmp/material (writes
// /tmp/material-portrait.pdf and /tmp/material-landscape.pdf).

#include "platform/core/DataRoot.h"
#include "platform/print/PrintContext.h"
#include "shared/Session.h"
#include "shared/reports/MaterialTable.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace qmv;
using namespace qmv::shared::reports;
using qmv::shared::tally::TallyResult;
using vb::Currency;

namespace {

TallyResult fullTally()
{
    TallyResult r;
    for (int d = 0; d < 12; ++d) {
        for (int t = 0; t < 18; ++t) {
            r.Syu_TeiHonsu[d][t] = (d + 1) * (t + 3);
            r.Syu_TeiJyuuryo[d][t] = Currency::fromRaw((d + 1) * (t + 3) * 123456);
        }
        r.Syu_TeiJyuuryoKei[d] = Currency::fromRaw(int64_t(5000 + d * 731) * 10000);
        r.Syu_ToriJyuuryoKei[d] = Currency::fromRaw(int64_t(4900 + d * 700) * 10000);
        r.Syu_Assetu[d] = d * 3;
        r.Syu_Nejisu[d] = d;
        r.Syu_Teityakuban[d] = d % 3;
        r.Syu_SDMei[d] = d < 4 ? QStringLiteral("SD295A") : QStringLiteral("SD345");
    }
    r.Syu_NejisuSou = 66;
    r.Syu_TeityakubanSou = 11;
    r.computeTotals();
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
    ReportSettings settings;
    Fixture()
    {
        DataRoot::setRoot(dir.path());
        settings.Insatu_ToriJyuu = 1;
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void toRecording(benchmark::State& state, MaterialLayout layout)
{
    Fixture& f = fixture();
    const bool upright = layout == MaterialLayout::PortraitCount || layout == MaterialLayout::PortraitCountWeight;
    const auto used = upright ? usedSizesPortrait(f.r) : usedSizesLandscape(f.r);
    int pages = 0;
    for (auto _ : state) {
        PrintContext p(std::make_unique<RecordingBackend>());
        drawZaimeiHyo(f.s, p, layout, f.r, f.texts, f.settings, used);
        p.EndDoc();
        pages += static_cast<RecordingBackend&>(p.backend()).pages();
    }
    state.counters["ms_per_page"] = benchmark::Counter(static_cast<double>(pages) * 1e-3,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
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
    const bool upright = layout == MaterialLayout::PortraitCountWeight;
    const auto used = upright ? usedSizesPortrait(f.r) : usedSizesLandscape(f.r);
    const QString file = f.dir.filePath(QStringLiteral("material.pdf"));
    for (auto _ : state) {
        PrintContext p(makePdfBackend(file));
        p.Orientation = upright ? Orientation::Portrait : Orientation::Landscape;
        drawZaimeiHyo(f.s, p, layout, f.r, f.texts, f.settings, used);
        p.EndDoc();
    }
    state.counters["ms_per_page"] =
        benchmark::Counter(2e-3 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    const QString keep = qEnvironmentVariable("REPORT_BENCH_KEEP");
    if (!keep.isEmpty()) {
        const QString target = keep + QStringLiteral("-%1.pdf").arg(QString::fromLatin1(name));
        QFile::remove(target);
        QFile::copy(file, target);
    }
}

void BM_MaterialPortraitPdf(benchmark::State& s) { toPdf(s, MaterialLayout::PortraitCountWeight, "portrait"); }
void BM_MaterialLandscapePdf(benchmark::State& s) { toPdf(s, MaterialLayout::LandscapeCountWeight, "landscape"); }
BENCHMARK(BM_MaterialPortraitPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaterialLandscapePdf)->Unit(benchmark::kMillisecond);

} // namespace
