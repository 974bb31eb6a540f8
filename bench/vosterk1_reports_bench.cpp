// vosterk1's reports: the four material layouts and the ウルボン table with
// vosterk1's variant drawn into the recording backend (goal under 5 ms a
// page), each with the time per page.
//
// Run: QT_QPA_PLATFORM=offscreen build/<dir>/bench/vosterk1_reports_bench

#include "ReportBenchSupport.h"
#include "shared/reports/Vosterk1Reports.h"

#include <functional>

using namespace qmv;
using namespace qmv::shared::reports;
using qmv::shared::tally::TallyResult;

namespace {

// Input common to the five benchmarks, so their times per page compare on the same tally, texts
// and settings.
struct Fixture : bench::ReportBenchData {
    TallyResult r = bench::fullTally(18, true);
    Vosterk1ReportSettings v;
    // The sheet sizes and variants are derived from these settings, so a value changed here can
    // change what is drawn and shift the figures.
    Fixture()
    {
        v.ToriJyuuryo_Inji = 1;
        v.Nejisu_Nyuryoku = 1;
        v.Teityakuban_Nyuryoku = 1;
        v.Setudan_Nyuryoku = 1;
        v.Memo_InsatuIchi = QStringLiteral("0");
        texts.memo1 = QStringLiteral("第一工区");
        texts.memo2 = QStringLiteral("第二工区");
        texts.memo3 = QStringLiteral("第三工区");
    }
};

// Built on the first call, before that benchmark's timing helper starts; later benchmarks get the
// same object, so a change made to it would carry over to them.
Fixture& fixture()
{
    static Fixture f;
    return f;
}

// Sizes and variant are worked out once, ahead of timePerPage, which keeps their cost out of the
// page time; f.v.shared() sits inside the lambda and is evaluated again at each call.
void sheet(benchmark::State& state, MaterialLayout layout)
{
    Fixture& f = fixture();
    const auto used = vosterk1::sheetSizes(layout, f.r, f.v);
    const auto variant = vosterk1::materialVariant(layout, f.r, f.v);
    bench::timePerPage(state, [&](PrintContext& p) {
        drawZaimeiHyo(f.s, p, layout, f.r, f.texts, f.v.shared(), used, variant);
    });
}

void BM_Vosterk1SheetA4T(benchmark::State& s) { sheet(s, MaterialLayout::PortraitCountWeight); }
void BM_Vosterk1SheetA4T2(benchmark::State& s) { sheet(s, MaterialLayout::PortraitCount); }
void BM_Vosterk1SheetA4Y(benchmark::State& s) { sheet(s, MaterialLayout::LandscapeCountWeight); }
void BM_Vosterk1SheetA4Y2(benchmark::State& s) { sheet(s, MaterialLayout::LandscapeCount); }
// Unlike the sheets, the variant here depends on the settings alone, and std::nullopt is passed
// instead of a size list.
void BM_Vosterk1Urubon(benchmark::State& state)
{
    Fixture& f = fixture();
    const auto variant = vosterk1::summaryVariant(f.v);
    bench::timePerPage(state, [&](PrintContext& p) {
        drawUrubonHyo(f.s, p, f.r, f.texts, f.v.shared(), std::nullopt, variant);
    });
}
BENCHMARK(BM_Vosterk1SheetA4T)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Vosterk1SheetA4T2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Vosterk1SheetA4Y)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Vosterk1SheetA4Y2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Vosterk1Urubon)->Unit(benchmark::kMillisecond);

} // namespace
