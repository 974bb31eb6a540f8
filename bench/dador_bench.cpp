// The processing-list entry form on a list of 20,000 lines: opening it from
// the second menu up to the member box having the focus (with the flag reset
// and the start-up pictures), and moving row by row through the whole list
// (Down in the page/row column while editing, and data-control moves), with
// the mean and the worst move; and confirming the quantity boxes of a new
// line (checks, standard length, the line stored as the grid moves on).
// Run by hand: build with -DQMV_BENCH=ON and start ./bench/dador_bench.

#include "ZoririBenchSupport.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "zoriri/forms/DADOR.h"
#include "zoriri/forms/placeholders/KEIJO.h"

#include <QApplication>
#include <QElapsedTimer>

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
    qmv::zoriri::DADOR* dador() const
    {
        return qobject_cast<qmv::zoriri::DADOR*>(nav.form(QStringLiteral("DADOR")));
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
    qmv::zoriri::DADOR* f = p.dador();
    auto* bui = f->control<qmv::TextBox>(QStringLiteral("txtBui"));
    qmv::deliverKey(bui, qmv::VbKey::F1);  // editing registered lines
    qmv::DataGrid* grid = f->grid();
    double worst = 0;
    double total = 0;
    long moves = 0;
    for (auto _ : state) {
        grid->setCol(qmv::zoriri::DADOR::PosPageRow);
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
    moveThroughList(state, [](qmv::zoriri::DADOR& f) {
        f.grid()->sendKey(qmv::VbKey::Down, 0, true);
        f.grid()->flush();
    });
}
BENCHMARK(BM_DownInPageRowColumn)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_DataControlMoveNext(benchmark::State& state)
{
    moveThroughList(state, [](qmv::zoriri::DADOR& f) {
        f.dataControl()->MoveNext();
        f.grid()->flush();
    });
}
BENCHMARK(BM_DataControlMoveNext)->Unit(benchmark::kMillisecond)->Iterations(1);

// Types into the box that has the focus and presses Enter; false when the
// focus is not in `box`.
bool typeInto(qmv::zoriri::DADOR& f, const char* box, const QString& text)
{
    auto* t = f.control<qmv::TextBox>(QString::fromUtf8(box));
    if (f.focusWidget() != t) {
        std::fprintf(stderr, "the focus is not in %s\n", box);
        return false;
    }
    t->setText(text);
    qmv::deliverKey(t, qmv::VbKey::Return);
    QCoreApplication::processEvents();
    return true;
}

// The places box (checks, product, standard length) and the 本/定 box
// (closing the line: the grid stores it and opens the next), one sample each.
void BM_ConfirmQuantityBoxes(benchmark::State& state)
{
    const auto folder = dataFolder();
    Program p;
    qmv::zoriri::KEIJO::setScript([] {
        qmv::zoriri::KeijoAnswer a;
        a.keijoNo = 2;
        a.sunpo[0] = 2000;
        a.kirisun = 2000;
        return std::optional<qmv::zoriri::KeijoAnswer>(a);
    });
    p.open();
    qmv::zoriri::DADOR& f = *p.dador();
    // Per box: total and worst milliseconds.
    double total[2] = {0, 0};
    double worst[2] = {0, 0};
    long samples = 0;
    auto timed = [&](int which, const char* box, const QString& text) {
        QElapsedTimer t;
        t.start();
        const bool ok = typeInto(f, box, text);
        const double ms = t.nsecsElapsed() / 1e6;
        worst[which] = std::max(worst[which], ms);
        total[which] += ms;
        return ok;
    };
    for (auto _ : state) {
        state.PauseTiming();
        bool ok = typeInto(f, "txtBui", QStringLiteral("1")) && typeInto(f, "txtKai", QStringLiteral("2"));
        if (ok) {
            qmv::deliverKey(f.focusWidget(), qmv::VbKey::Divide);
            QCoreApplication::processEvents();
            ok = typeInto(f, "txtFutosa", QStringLiteral("13"));
        }
        if (ok) {
            f.grid()->setFocus();
            f.grid()->setCol(qmv::zoriri::DADOR::PosKirisun);
            f.grid()->flush();
            QCoreApplication::processEvents();
            ok = typeInto(f, "txtKirisun", QStringLiteral("2000")) && typeInto(f, "txtHonsu", QStringLiteral("4"));
        }
        state.ResumeTiming();
        if (!ok || !timed(0, "txtKasho", QStringLiteral("2")) || !timed(1, "txtHontei", QStringLiteral("6"))) {
            state.SkipWithError("the line could not be typed");
            break;
        }
        ++samples;
    }
    const double n = double(std::max(samples, 1L));
    state.counters["places_mean_ms"] = total[0] / n;
    state.counters["places_worst_ms"] = worst[0];
    state.counters["close_mean_ms"] = total[1] / n;
    state.counters["close_worst_ms"] = worst[1];
    qmv::zoriri::KEIJO::setScript({});
}
BENCHMARK(BM_ConfirmQuantityBoxes)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace
