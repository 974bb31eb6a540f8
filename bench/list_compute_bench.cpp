// The line model's computations: the standard-length choice, one line at a
// time, and the cut lengths of a 20,000-line processing list.
// Run by hand: build with -DQMV_BENCH=ON (Release for figures) and start
// ./bench/list_compute_bench. The choice should reach 1,000,000 lines a second on
// one core (items_per_second).

#include "shared/Formula.h"
#include "shared/list/CutLength.h"
#include "shared/list/StandardLength.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using qmv::vb::Currency;
namespace list = qmv::shared::list;

constexpr int kLines = 20000;

struct Line {
    int32_t cut;
    Currency quantity;
    int32_t diameter;
};

// Lines spread over every path: whole stock bars, one bar, and mostly the
// candidate search, which is the slow one.
std::vector<Line> sampleLines()
{
    static const int32_t diameters[] = {10, 13, 16, 19, 22, 25, 29, 32, 6, 9};
    std::vector<Line> lines;
    lines.reserve(4096);
    uint32_t x = 12345;
    for (int i = 0; i < 4096; ++i) {
        x = x * 1103515245u + 12345u;
        const int32_t cut = 300 + static_cast<int32_t>((x >> 8) % 11700);
        const int64_t count = 1 + static_cast<int64_t>((x >> 4) % 60);
        lines.push_back({cut, Currency::fromLong(count), diameters[(x >> 20) % 10]});
    }
    return lines;
}

void choose(benchmark::State& state, bool lossFirst)
{
    const std::vector<Line> lines = sampleLines();
    list::StandardLengthRules rules;
    rules.lossFirst = lossFirst;
    rules.allowance = 50;
    size_t i = 0;
    for (auto _ : state) {
        const Line& l = lines[i++ & 4095];
        auto r = list::chooseStandardLength(l.cut, l.quantity, l.diameter, rules);
        benchmark::DoNotOptimize(r.bars);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_StandardLengthLengthFirst(benchmark::State& state) { choose(state, false); }
BENCHMARK(BM_StandardLengthLengthFirst);

void BM_StandardLengthLossFirst(benchmark::State& state) { choose(state, true); }
BENCHMARK(BM_StandardLengthLossFirst);

// The cut lengths of a whole list: 20,000 lines over a few dozen shapes, as
// a list is entered, one evaluator for the form.
void BM_CutLengths20000Lines(benchmark::State& state)
{
    const QStringList formulas = {
        QStringLiteral("A"),
        QStringLiteral("A+B-2*Z"),
        QStringLiteral("A+B+C-4*Z"),
        QStringLiteral("=A+B+C+D-6*Z"),
        QStringLiteral("(A+B)*2+10*Z"),
        QStringLiteral("C=A-B:A+B+C-4*Z"),
        QStringLiteral("A+B+C+D+E-8*Z"),
        QStringLiteral("2*(A+B)+12*Z"),
        QStringLiteral("A+B*R/2"),
        QStringLiteral("A+(B+C)*2-6*Z"),
    };
    std::vector<list::CutLengthInput> lines(kLines);
    for (int i = 0; i < kLines; ++i) {
        list::CutLengthInput& in = lines[static_cast<size_t>(i)];
        in.formulaList = formulas[i % formulas.size()];
        in.dimensions = {double(900 + i % 700), double(300 + i % 200), double(150 + i % 50), 250, 120};
        in.diameter = (i % 3 == 0) ? 13 : 16;
    }
    qmv::shared::KeisanSikiM ev;
    for (auto _ : state) {
        int64_t sum = 0;
        for (const auto& in : lines)
            sum += list::roundCutLengthToTens(list::cutLength(ev, in).value);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_CutLengths20000Lines)->Unit(benchmark::kMillisecond);

} // namespace
