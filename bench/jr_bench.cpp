// The weight-calculation entry on a list of 20,000 lines: opening it from
// the main menu until the cursor waits on the new line, committing the cells
// of a new line (each Enter checked, the standard length chosen, the line
// stored as the next one opens), deleting and inserting a line (the lines
// behind it renumbered) and copying 1,000 lines behind the last (the list
// renumbered). Each prints its time; the copies grow the list as they run.
// Run by hand: build with -DQMV_BENCH=ON and start ./bench/jr_bench.

#include "ZoririBenchSupport.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "zoriri/engine/entry/WeightEntry.h"
#include "zoriri/forms/JR.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

namespace {

using qmv::zoriri::JR;
namespace entry = qmv::zoriri::entry;

qmv::bench::BenchDataFolder dataFolder()
{
    return qmv::bench::BenchDataFolder(
        QStringLiteral("INSERT INTO 加工テーブル (行No, 追加No, 頁, 行, 頁行, 部位, 階, 名称, 符号, 部階名符, 太さ, 伸切寸, "
                       "本数, ヶ所, 合計, 定尺本, 伸定尺, 伸本定, 伸総計, 圧接, 予備2) "
                       "VALUES (?, 0, ?, ?, ?, 1, 2, ?, ?, ?, ?, ?, ?, ?, ?, '1/6.0', 6, 1, ?, 0, 1)"),
        [](int n) {
            const int page = (n - 1) / 20 + 1;
            const int row = n - (page - 1) * 20;
            const int honsu = 1 + n % 12;
            const int kasho = 1 + n % 4;
            return QVariantList{n, page, row, QStringLiteral("%1\r /\r%2").arg(page).arg(row), QStringLiteral("FG%1").arg(n % 50),
                                QStringLiteral("C%1").arg(n % 30), QStringLiteral("基礎・2 階\rFG\rC"), 10 + 3 * (n % 12),
                                1000 + n % 5000, honsu, kasho, honsu * kasho, honsu * kasho};
        });
}

struct Program : qmv::bench::ZoririProgram {
    JR* jr() const { return qobject_cast<JR*>(nav.form(QStringLiteral("JR"))); }
    // The main menu's key 1 until the cursor waits in the diameter of the new line.
    bool open()
    {
        nav.current()->sendKey(qmv::VbKey::D0 + 1);
        for (int i = 0; i < 100; ++i) {
            if (JR* f = jr(); f && f->grid()->AddNewMode() > 0 && f->grid()->Col() == entry::JrFutosa)
                return true;
            QCoreApplication::processEvents();
        }
        std::fprintf(stderr, "the weight-calculation entry did not come up\n");
        return false;
    }
    void close()
    {
        if (JR* f = jr())
            f->JR_End();
        QCoreApplication::processEvents();
    }
};

void BM_OpenJrToNewLine(benchmark::State& state)
{
    const auto folder = dataFolder();
    Program p;
    for (auto _ : state) {
        if (!p.open()) {
            state.SkipWithError("not opened");
            break;
        }
        state.PauseTiming();
        p.close();
        if (!qmv::bench::listIsWhole(state))
            break;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenJrToNewLine)->Unit(benchmark::kMillisecond);

// Each Enter of a new line's cells, and the last one that stores the line;
// the mean and the worst commit.
void BM_CommitLineCells(benchmark::State& state)
{
    const auto folder = dataFolder();
    Program p;
    if (!p.open()) {
        state.SkipWithError("not opened");
        return;
    }
    qmv::DataGrid* grid = p.jr()->grid();
    double worst = 0;
    double total = 0;
    long commits = 0;
    const QString typed[] = {QStringLiteral("19"), QStringLiteral("2400"), QStringLiteral("7"), QStringLiteral("3"),
                             QString(), QStringLiteral("2")};
    for (auto _ : state) {
        for (const QString& t : typed) {
            if (!t.isEmpty())
                grid->typeText(t);
            QElapsedTimer timer;
            timer.start();
            grid->sendKey(qmv::VbKey::Return);
            grid->flush();
            QCoreApplication::processEvents();
            const double ms = timer.nsecsElapsed() / 1e6;
            worst = std::max(worst, ms);
            total += ms;
            ++commits;
        }
    }
    state.counters["mean_ms"] = total / double(std::max(commits, 1L));
    state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_CommitLineCells)->Unit(benchmark::kMillisecond)->Iterations(20);

// A form-level key on line 10 of the list, its question answered Yes.
void rowKey(benchmark::State& state, int vbKey, bool ask)
{
    const auto folder = dataFolder();
    Program p;
    if (!p.open()) {
        state.SkipWithError("not opened");
        return;
    }
    JR* f = p.jr();
    for (auto _ : state) {
        state.PauseTiming();
        f->grid()->CancelUpdate();
        f->grid()->setBookmark(f->grid()->bookmarkAt(9));
        f->grid()->setCol(entry::JrPageRow);
        f->grid()->flush();
        if (ask)
            p.msgs.answer(qmv::Mb::Yes);
        state.ResumeTiming();
        f->Form_KeyDown(vbKey, 0);
        QCoreApplication::processEvents();
    }
}

void BM_DeleteLine(benchmark::State& state)
{
    rowKey(state, qmv::VbKey::Delete, true);
}
BENCHMARK(BM_DeleteLine)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_InsertLine(benchmark::State& state)
{
    rowKey(state, qmv::VbKey::Insert, false);
}
BENCHMARK(BM_InsertLine)->Unit(benchmark::kMillisecond)->Iterations(10);

// Pages 1 to 50 (1,000 lines) copied behind the last line, as they are.
void BM_Copy1000Lines(benchmark::State& state)
{
    const auto folder = dataFolder();
    Program p;
    if (!p.open()) {
        state.SkipWithError("not opened");
        return;
    }
    JR* f = p.jr();
    auto box = [f](const char* name) { return f->control<qmv::TextBox>(QString::fromUtf8(name)); };
    for (auto _ : state) {
        state.PauseTiming();
        f->grid()->CancelUpdate();
        f->grid()->setCol(entry::JrPageRow);
        f->grid()->flush();
        f->Form_KeyDown(qmv::VbKey::F4, 0);
        box("txtStartPage")->setText(QStringLiteral("1"));
        box("txtStartGyo")->setText(QStringLiteral("1"));
        box("txtEndPage")->setText(QStringLiteral("50"));
        box("txtEndGyo")->setText(QStringLiteral("20"));
        p.msgs.answer(qmv::Mb::No);
        state.ResumeTiming();
        qmv::deliverKey(box("txtEndGyo"), qmv::VbKey::Return);
        QCoreApplication::processEvents();
    }
    state.counters["lines"] = double(f->dataControl()->RecordCount());
}
BENCHMARK(BM_Copy1000Lines)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
