// A 100-page report of 60 text items and 40 ruled lines a page, drawn through
// the printer context into a PDF file (and, for comparison, into the
// recording backend, which is the context's own cost).
//
// Run: QT_QPA_PLATFORM=offscreen build/<dir>/bench/print_bench
// Keep the PDF for a look: PRINT_BENCH_KEEP=/tmp/report.pdf

#include "platform/print/PrintContext.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace qmv;

namespace {

constexpr int kPages = 100;
constexpr int kTextsPerPage = 60;
constexpr int kLinesPerPage = 40;

const QString kSizes[] = {QStringLiteral("D 10"), QStringLiteral("D 13"), QStringLiteral("D 16"),
                          QStringLiteral("D 19"), QStringLiteral("D 22"), QStringLiteral("D 25")};

// A material-table-like page: a title, a ruled grid and right-aligned values.
void drawReport(PrintContext& p)
{
    p.setFontName(QStringLiteral("ＭＳ ゴシック"));
    for (int page = 1; page <= kPages; ++page) {
        p.setFontSize(18);
        p.setFontBold(true);
        p.CurrentX = 3500;
        p.CurrentY = 500;
        p.Print(QStringLiteral("材  料  明  細  表"));
        p.setFontBold(false);
        p.setFontSize(10);
        p.CurrentX = 9000;
        p.CurrentY = 500;
        p.Print(QStringLiteral("%1 頁").arg(page));

        const double top = 1500, pitch = 330, left = 500, right = 10500;
        p.DrawWidth = 3;
        for (int k = 0; k < kLinesPerPage - 6; ++k)
            p.Line(left, top + k * pitch, right, top + k * pitch);
        p.DrawWidth = 1;
        for (int c = 0; c < 6; ++c)
            p.Line(left + c * 2000, top, left + c * 2000, top + (kLinesPerPage - 7) * pitch);

        // 58 more texts: 29 cells of a size label and its value, right-aligned,
        // three cells to a row.
        for (int i = 0; i < kTextsPerPage - 2; ++i) {
            const int cell = i / 2, row = cell / 3, block = cell % 3;
            p.CurrentY = top + row * pitch + 60;
            if (i % 2 == 0) {
                p.CurrentX = left + block * 3333 + 80;
                p.Print(kSizes[cell % 6]);
            } else {
                const QString value = QStringLiteral("%1").arg((page * 7919 + i * 104729) % 1000000).rightJustified(9);
                p.CurrentX = left + block * 3333 + 3250 - p.TextWidth(value);
                p.Print(value);
            }
        }
        if (page < kPages)
            p.NewPage();
    }
    p.EndDoc();
}

void BM_ReportToPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString keep = qEnvironmentVariable("PRINT_BENCH_KEEP");
    const QString file = keep.isEmpty() ? dir.filePath(QStringLiteral("report.pdf")) : keep;
    for (auto _ : state) {
        PrintContext p(makePdfBackend(file));
        drawReport(p);
    }
    state.counters["pages/s"] = benchmark::Counter(double(kPages) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["ops/s"] = benchmark::Counter(double(kPages) * (kTextsPerPage + kLinesPerPage) * state.iterations(),
                                                 benchmark::Counter::kIsRate);
    state.counters["pdf_kB"] = double(QFileInfo(file).size()) / 1024.0;
}
BENCHMARK(BM_ReportToPdf)->Unit(benchmark::kMillisecond);

void BM_ReportRecorded(benchmark::State& state)
{
    for (auto _ : state) {
        PrintContext p(std::make_unique<RecordingBackend>());
        drawReport(p);
        benchmark::DoNotOptimize(p.Page());
    }
    state.counters["pages/s"] = benchmark::Counter(double(kPages) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReportRecorded)->Unit(benchmark::kMillisecond);

} // namespace
