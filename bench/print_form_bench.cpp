// The processing-list print form on a list of 20,000 lines: opening it from
// the second menu until its preview is prepared (picture keys stored, the
// list read, the end rows pictured), and paging down through the preview,
// each page drawing the picture of the row reached, with the mean and the
// worst move. Goal: the preview opens in well under a second and a page
// move stays under 50 ms.
// Run by hand: build with -DQMV_BENCH=ON and start ./bench/print_form_bench.

#include "ZoririBenchSupport.h"
#include "platform/grid/DataGrid.h"
#include "shared/forms/ListPreviewGrid.h"
#include "zoriri/forms/PRTKAKOU.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

namespace {

qmv::bench::BenchDataFolder dataFolder()
{
    return qmv::bench::listDataFolder(40);
}

struct Program : qmv::bench::ZoririProgram {
    Program() { toSecondMenu(); }
    qmv::zoriri::PRTKAKOU* form() const
    {
        return qobject_cast<qmv::zoriri::PRTKAKOU*>(nav.form(QStringLiteral("PRTKAKOU")));
    }
    // The second menu's F2 until the preview has been prepared.
    void open()
    {
        pressUntil(
            qmv::VbKey::F2, [this] { return form() && form()->preview().picturesMade() > 0; },
            "the preview was not prepared");
    }
    void close()
    {
        form()->sendKey(qmv::VbKey::Escape);
        QCoreApplication::processEvents();
    }
};

void BM_OpenPrintFormPreview(benchmark::State& state)
{
    const auto folder = dataFolder();
    Program p;
    qmv::bench::timeOpenings(state, p);
}
BENCHMARK(BM_OpenPrintFormPreview)->Unit(benchmark::kMillisecond);

void BM_PageDownThroughThePreview(benchmark::State& state)
{
    const auto folder = dataFolder();
    Program p;
    p.open();
    qmv::zoriri::PRTKAKOU* f = p.form();
    double worst = 0, total = 0;
    long moves = 0;
    for (auto _ : state) {
        f->preview().grid()->MoveFirst();
        QElapsedTimer t;
        for (int i = 0; i < 400; ++i) {
            t.start();
            f->sendKey(qmv::VbKey::PageDown);
            const double ms = t.nsecsElapsed() / 1e6;
            worst = std::max(worst, ms);
            total += ms;
            ++moves;
        }
    }
    state.counters["mean_ms"] = total / double(std::max(moves, 1L));
    state.counters["worst_ms"] = worst;
    state.counters["pictures"] = f->preview().picturesMade();
}
BENCHMARK(BM_PageDownThroughThePreview)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
