#pragma once
// The processing-list entry form under the benchmarks: typing a box, the
// shape window answered, and the timing of the quantity boxes of a new line
// (the same whichever program's profile the form runs under).

#include "platform/grid/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/TextBox.h"
#include "shared/forms/entry/DADOR.h"
#include "support/AnsweringShapeWindow.h"
#include "shared/forms/entry/KEIJO.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

namespace qmv::bench {

// Types into the box that has the focus and presses Enter; false when the
// focus is not in `box`.
inline bool typeInto(shared::DADOR& f, const char* box, const QString& text)
{
    auto* t = f.control<TextBox>(QString::fromUtf8(box));
    if (f.focusWidget() != t) {
        std::fprintf(stderr, "the focus is not in %s\n", box);
        return false;
    }
    t->setText(text);
    deliverKey(t, VbKey::Return);
    QCoreApplication::processEvents();
    return true;
}

// The program's shape window registered on `nav` in place of its own,
// answering shape 2 of 2000 mm as soon as it shows; registered after the
// program's forms, and living as long as the navigator. `configure` sets up
// each window as the program does.
struct ShapeWindowAnswered {
    ShapeWindowAnswered(Navigator& nav, const shared::entry::EntryContext& context,
                        std::function<void(shared::KEIJO&)> configure = {})
    {
        test::answerShapeWindow(nav, context, answer, std::move(configure));
    }
    ShapeWindowAnswered(const ShapeWindowAnswered&) = delete;
    ShapeWindowAnswered& operator=(const ShapeWindowAnswered&) = delete;
    test::ShapeAnswer answer = [] {
        shared::KeijoAnswer a;
        a.keijoNo = 2;
        a.sunpo[0] = 2000;
        a.kirisun = 2000;
        return std::optional<shared::KeijoAnswer>(a);
    };
};

// With the member box of a new line in focus: per iteration types a line up
// to its quantity untimed, then times the places box (checks, product,
// standard length) and the 本/定 box (closing the line: the grid stores it
// and opens the next), one sample each, kept as mean and worst counters.
inline void timeQuantityBoxes(benchmark::State& state, shared::DADOR& f)
{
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
            deliverKey(f.focusWidget(), VbKey::Divide);
            QCoreApplication::processEvents();
            ok = typeInto(f, "txtFutosa", QStringLiteral("13"));
        }
        if (ok) {
            // The shape window answers and hands on to the cut length.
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
}

} // namespace qmv::bench
