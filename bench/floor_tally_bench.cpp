// The floor tally on a 20,000-line processing list. Run by hand: build with
// -DQMV_BENCH=ON (Release for figures) and start ./bench/floor_tally_bench.
// Goals on one core: a tally over all floors with the roof, penthouse and
// no-floor rows (classification, row pass, reductions, grid cells) under
// 300 ms; a filter re-run of the unchanged list under 200 ms; the member ×
// floor × diameter table of 84 floors to the recording backend under 1 s.
// The member tally of the same list (classification, row pass with the
// member view, grid cells) under 300 ms. The list is met as the screen's
// first tally leaves it, every line's class and dimension list written; the
// tallies over all floors find every line's pieces per bar changed since
// (the classification writes the classes that follow), the filter re-runs
// the list as it was. After each tally the list is checked whole.

#include "TallyBenchSupport.h"
#include "ZoririBenchSupport.h"

#include "platform/print/PrintContext.h"
#include "shared/Session.h"
#include "shared/reports/FloorReports.h"
#include "shared/tally/FloorTally.h"
#include "shared/tally/MemberTallyRun.h"
#include "shared/tally/Tally.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

using namespace qmv::shared::tally;
namespace reports = qmv::shared::reports;

struct FloorList {
    qmv::bench::BenchDataFolder folder{
        QStringLiteral("INSERT INTO 加工テーブル (行No, 頁, 行, 太さ, 伸定尺, 伸総計, 伸切寸, 合計, 本数, ヶ所, 圧接, "
                       "予備2, 部位, 階, 形状No, 伸本定, 寸法1, 寸法2, ネジ数) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        [](int n) {
            static const int diameters[] = {10, 13, 16, 19, 22, 25, 29, 32, 35, 38, 41, 51};
            static const int urubon[] = {6, 7, 9, 11, 12, 16};
            const uint32_t x = static_cast<uint32_t>(n) * 2654435761u;
            const bool u = n % 40 == 0;
            const int futosa = u ? urubon[(x >> 7) % 6] : diameters[(x >> 7) % 12];
            const double metres = 3.5 + 0.5 * ((x >> 11) % 18);
            const int cut = 500 + static_cast<int>((x >> 3) % 11500);
            const int total = 1 + static_cast<int>((x >> 17) % 40);
            const int floor = -1 + static_cast<int>((x >> 21) % 80);   // -1 .. 78
            return QVariantList{n, (n - 1) / 20 + 1, (n - 1) % 20 + 1, futosa, metres, 1 + total / 3, cut, total,
                                total, n % 9 == 0 ? 2 : 0, u ? 2 : 1, static_cast<int>((x >> 13) % 13), floor,
                                1 + n % 3, 1 + n % 4, cut / 2, 200, n % 17 == 0 ? 2 : 0};
        }};
    std::shared_ptr<qmv::Database> genba = qmv::DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
    qmv::bench::ListFigures figures;
    FloorList()
    {
        rewriteClassesAndDimensions(*genba);
        figures = qmv::bench::ListFigures::of(*genba);
    }
};

FloorList& data()
{
    static FloorList l;
    return l;
}

const FloorRange kAllFloors{-5, 75, true, true, true};

// The grid's cell store, as the screen fills it.
size_t gridCells(const FloorTally& k)
{
    size_t n = 0;
    std::vector<std::array<QVariant, 13>> cells;
    for (const FloorGridRow& r : floorGridRows(k.range)) {
        std::array<QVariant, 13> row;
        row[0] = r.label;
        for (int m = 1; m <= 11; ++m)
            row[size_t(m)] = QVariant::fromValue<qlonglong>(
                r.floor ? k.Jyuuryo_BuiKai[size_t(m)][FloorTally::fi(*r.floor)] : k.Jyuuryo_Bui[size_t(m)]);
        row[12] = QVariant::fromValue<qlonglong>(r.floor ? k.Jyuuryo_Kai[FloorTally::fi(*r.floor)] : k.BuiJyuuryoSou);
        cells.push_back(row);
        ++n;
    }
    return n;
}

void BM_FloorTally_AllFloors(benchmark::State& state)
{
    auto& d = data();
    for (auto _ : state) {
        // Every shape changes, so the classification writes rows each time.
        state.PauseTiming();
        d.genba->exec(QStringLiteral("UPDATE 加工テーブル SET 伸本定 = 伸本定 % 4 + 1"));
        state.ResumeTiming();
        FloorTallyRequest rq;
        rq.range = kAllFloors;
        rq.filter = filterOf(0, 0);
        const auto k = Kai_Jyuuryo_Syukei(*d.genba, rq);
        benchmark::DoNotOptimize(gridCells(*k));
        qmv::bench::checkListWhole(state, *d.genba, d.figures);
    }
}
BENCHMARK(BM_FloorTally_AllFloors)->Unit(benchmark::kMillisecond);

void BM_FloorTally_FilterRerun(benchmark::State& state)
{
    auto& d = data();
    int16_t processing = 0;
    for (auto _ : state) {
        FloorTallyRequest rq;
        rq.range = kAllFloors;
        rq.filter = filterOf(0, processing);
        processing = static_cast<int16_t>((processing + 1) % 5);
        const auto k = Kai_Jyuuryo_Syukei(*d.genba, rq);
        benchmark::DoNotOptimize(gridCells(*k));
        qmv::bench::checkListWhole(state, *d.genba, d.figures);
    }
}
BENCHMARK(BM_FloorTally_FilterRerun)->Unit(benchmark::kMillisecond);

void BM_MemberTally_AllFloors(benchmark::State& state)
{
    auto& d = data();
    for (auto _ : state) {
        state.PauseTiming();
        d.genba->exec(QStringLiteral("UPDATE 加工テーブル SET 伸本定 = 伸本定 % 4 + 1"));
        state.ResumeTiming();
        const auto k = Bui_Jyuuryo_Syukei(*d.genba, kAllFloors, 0, 0, 0);
        const MemberGridCells cells = memberGridCells(k->bui, false);
        benchmark::DoNotOptimize(cells[12][12]);
        qmv::bench::checkListWhole(state, *d.genba, d.figures);
    }
}
BENCHMARK(BM_MemberTally_AllFloors)->Unit(benchmark::kMillisecond);

void BM_MemberFloorDiameterTable_84Floors(benchmark::State& state)
{
    auto& d = data();
    FloorTallyRequest rq;
    rq.range = kAllFloors;
    const auto k = Kai_Jyuuryo_Syukei(*d.genba, rq);
    qmv::Session s;
    reports::FloorPrintInput in;
    in.tally = k.get();
    in.texts.customer = QStringLiteral("ベンチ建設");
    in.texts.shortName = QStringLiteral("ベンチ工事");
    in.texts.year = QStringLiteral("2025");
    in.texts.month = QStringLiteral("6");
    in.texts.day = QStringLiteral("1");
    qmv::Printers::setBackendFactory([](const QString&) { return std::make_unique<qmv::RecordingBackend>(); });
    int pages = 0;
    for (auto _ : state) {
        auto p = qmv::Printers::openContext();
        reports::drawKaiBuiFuto(s, *p, in);
        pages = p->Page();
        p->EndDoc();
    }
    state.counters["pages"] = pages;
    qmv::Printers::resetForTests();
}
BENCHMARK(BM_MemberFloorDiameterTable_84Floors)->Unit(benchmark::kMillisecond);

} // namespace
