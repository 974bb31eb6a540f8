#pragma once
// What the report benchmarks share: a data folder with the master database,
// a tally with every diameter and length filled, the heading texts, and the
// time per page of drawings into the recording backend.

#include "platform/core/DataRoot.h"
#include "platform/db/Database.h"
#include "platform/print/PrintContext.h"
#include "qb/CreateDataFolder.h"
#include "shared/Session.h"
#include "shared/reports/ReportTexts.h"
#include "shared/tally/Tally.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace qmv::bench {

// Every diameter over the first `lengths` lengths (18 without the 13.0 m row,
// 19 with it), with welds, couplers and anchor plates; the tally programs'
// extras (cuts, ウルボン sizes, spirals) when `tallyExtras`.
inline shared::tally::TallyResult fullTally(int lengths, bool tallyExtras)
{
    using vb::Currency;
    shared::tally::TallyResult r;
    for (int d = 0; d < 12; ++d) {
        for (int t = 0; t < lengths; ++t) {
            r.Syu_TeiHonsu[d][t] = (d + 1) * (t + 3);
            r.Syu_TeiJyuuryo[d][t] = Currency::fromRaw((d + 1) * (t + 3) * 123456);
        }
        r.Syu_TeiJyuuryoKei[d] = Currency::fromRaw(int64_t(5000 + d * 731) * 10000);
        r.Syu_ToriJyuuryoKei[d] = Currency::fromRaw(int64_t(4900 + d * 700) * 10000);
        r.Syu_Assetu[d] = d * 3;
        r.Syu_Nejisu[d] = d;
        r.Syu_Teityakuban[d] = d % 3;
        r.Syu_SDMei[d] = d < 4 ? QStringLiteral("SD295A") : QStringLiteral("SD345");
        if (tallyExtras)
            r.Syu_Setudan[d] = d;
    }
    r.Syu_NejisuSou = 66;
    r.Syu_TeityakubanSou = 11;
    if (tallyExtras) {
        for (int u = 12; u < 18; ++u) {
            r.Syu_UToriJyuuryo[u] = Currency::fromRaw(int64_t(100 + u) * 10000);
            r.Syu_USpiralJyuuryo[u] = Currency::fromRaw(int64_t(u) * 10000);
            r.Syu_UAssetu[u] = u;
        }
    }
    r.computeTotals();
    if (tallyExtras) {
        r.Syu_SetudanSou = 66;
        r.Syu_SpiralJyuuryoSou = Currency::fromRaw(int64_t(321) * 10000);
    }
    return r;
}

// A fresh data folder with the master database open, and long heading texts.
struct ReportBenchData {
    QTemporaryDir dir;
    Session s;
    shared::reports::HeaderTexts texts{QStringLiteral("丸山建設株式会社"), QStringLiteral("北町三丁目共同住宅新築工事"),
                                       QStringLiteral("北町"), QStringLiteral("生材加工"), QStringLiteral("第二工区"),
                                       QStringLiteral("基礎・地中梁"), QStringLiteral("2025"), QStringLiteral("6"),
                                       QStringLiteral("1")};
    ReportBenchData()
    {
        DataRoot::setRoot(dir.path());
        qb::createDataFolder();
        s.dbTorvel = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"));
    }
};

// Runs `draw` into a fresh recording per iteration and reports ms_per_page.
inline void timePerPage(benchmark::State& state, const std::function<void(PrintContext&)>& draw)
{
    int pages = 0;
    for (auto _ : state) {
        PrintContext p(std::make_unique<RecordingBackend>());
        draw(p);
        p.EndDoc();
        pages += static_cast<RecordingBackend&>(p.backend()).pages();
    }
    state.counters["ms_per_page"] = benchmark::Counter(static_cast<double>(pages) * 1e-3,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// ms_per_page of `pagesPerIteration` pages drawn each iteration.
inline void pagesPerIteration(benchmark::State& state, int pages)
{
    state.counters["ms_per_page"] =
        benchmark::Counter(pages * 1e-3 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace qmv::bench
