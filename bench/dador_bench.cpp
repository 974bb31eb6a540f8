// The processing-list entry form on a list of 20,000 lines: opening it from
// the second menu up to the member box having the focus (with the flag reset
// and the start-up pictures), and moving row by row through the whole list
// (Down in the page/row column while editing, and data-control moves), with
// the mean and the worst move; and confirming the quantity boxes of a new
// line (checks, standard length, the line stored as the grid moves on);
// and opening the shape window on a line and leaving it; and repainting the
// list at its first lines, with their pictures.
// Run by hand: build with -DQMV_BENCH=ON and start ./bench/dador_bench.

#include "EntryBenchSupport.h"
#include "ZoririBenchSupport.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "shared/forms/entry/DADOR.h"
#include "shared/forms/entry/KEIJO.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRows = qmv::bench::kListRows;

// Project 1's list of complete lines.
qmv::bench::BenchDataFolder dataFolder()
{
    return qmv::bench::listDataFolder(70);
}

// The program up to its second menu.
struct Program : qmv::bench::ZoririProgram {
    Program() { toSecondMenu(); }
    qmv::shared::DADOR* dador() const
    {
        return qobject_cast<qmv::shared::DADOR*>(nav.form(QStringLiteral("DADOR")));
    }
    // The second menu's F3 until the member box has the focus.
    void open()
    {
        pressUntil(
            qmv::VbKey::F3,
            [this] {
                auto* f = dador();
                return f && f->focusWidget() == f->control<QWidget>(QStringLiteral("txtBui"));
            },
            "the member box did not get the focus");
    }
    void close()
    {
        dador()->Dador_End();
        QCoreApplication::processEvents();
    }
};

void BM_OpenDadorToMemberBox(benchmark::State& state)
{
    const auto folder = dataFolder();
    Program p;
    qmv::bench::timeOpenings(state, p);
}
BENCHMARK(BM_OpenDadorToMemberBox)->Unit(benchmark::kMillisecond);

// Moves through the whole list one row at a time; reports the mean and the
// worst move.
template <typename Move>
void moveThroughList(benchmark::State& state, Move move)
{
    const auto folder = dataFolder();
    Program p;
    p.open();
    qmv::shared::DADOR* f = p.dador();
    auto* bui = f->control<qmv::TextBox>(QStringLiteral("txtBui"));
    qmv::deliverKey(bui, qmv::VbKey::F1);  // editing registered lines
    qmv::DataGrid* grid = f->grid();
    double worst = 0;
    double total = 0;
    long moves = 0;
    for (auto _ : state) {
        grid->setCol(qmv::shared::DADOR::PosPageRow);
        grid->MoveFirst();
        grid->flush();
        QElapsedTimer t;
        for (int i = 1; i < kRows; ++i) {
            t.start();
            move(*f);
            const double ms = t.nsecsElapsed() / 1e6;
            worst = std::max(worst, ms);
            total += ms;
            ++moves;
        }
    }
    state.counters["mean_ms"] = total / double(std::max(moves, 1L));
    state.counters["worst_ms"] = worst;
    state.counters["moves"] = double(moves);
}

void BM_DownInPageRowColumn(benchmark::State& state)
{
    moveThroughList(state, [](qmv::shared::DADOR& f) {
        f.grid()->sendKey(qmv::VbKey::Down, 0, true);
        f.grid()->flush();
    });
}
BENCHMARK(BM_DownInPageRowColumn)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_DataControlMoveNext(benchmark::State& state)
{
    moveThroughList(state, [](qmv::shared::DADOR& f) {
        f.dataControl()->MoveNext();
        f.grid()->flush();
    });
}
BENCHMARK(BM_DataControlMoveNext)->Unit(benchmark::kMillisecond)->Iterations(1);

// The shape window opened on a registered line from editing, as the list
// enters the line's shape column, and left with Esc: its activation (the
// line's shape and dimensions, its place beside the line) and the moves of
// its showing.
void BM_OpenShapeWindow(benchmark::State& state)
{
    const auto folder = dataFolder();
    Program p;
    p.open();
    qmv::shared::DADOR* f = p.dador();
    qmv::deliverKey(f->control<qmv::TextBox>(QStringLiteral("txtBui")), qmv::VbKey::F1); // editing registered lines
    QCoreApplication::processEvents();
    for (auto _ : state) {
        f->grid()->setCol(qmv::shared::DADOR::PosShape);
        f->grid()->flush();
        QCoreApplication::processEvents();
        qmv::Form* shape = p.nav.form(QStringLiteral("KEIJO"));
        if (!shape || !shape->isVisible()) {
            state.SkipWithError("the shape window did not open");
            break;
        }
        shape->sendKey(qmv::VbKey::Escape);
        QCoreApplication::processEvents();
        if (shape->isVisible()) {
            state.SkipWithError("Esc did not leave the shape window");
            break;
        }
    }
}
BENCHMARK(BM_OpenShapeWindow)->Unit(benchmark::kMillisecond)->Iterations(20);

// The list repainted at its first lines, whose pictures the opening drew:
// the picture of every row in view looked up and drawn, as each paint of
// the list does.
void BM_RepaintListWithPictures(benchmark::State& state)
{
    const auto folder = dataFolder();
    Program p;
    p.open();
    qmv::shared::DADOR* f = p.dador();
    qmv::deliverKey(f->control<qmv::TextBox>(QStringLiteral("txtBui")), qmv::VbKey::F1); // editing registered lines
    QCoreApplication::processEvents();
    f->grid()->MoveFirst();
    f->grid()->flush();
    QCoreApplication::processEvents();
    if (!f->grid()->cellPicture(0, qmv::shared::DADOR::PosShape)) {
        state.SkipWithError("the first line shows no picture");
        return;
    }
    QWidget* list = f->grid()->view()->viewport();
    for (auto _ : state)
        list->repaint();
}
BENCHMARK(BM_RepaintListWithPictures)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_ConfirmQuantityBoxes(benchmark::State& state)
{
    const auto folder = dataFolder();
    Program p;
    qmv::bench::ShapeWindowAnswered shapes(p.nav, p.app.entryContext());
    p.open();
    qmv::bench::timeQuantityBoxes(state, *p.dador());
}
BENCHMARK(BM_ConfirmQuantityBoxes)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace
