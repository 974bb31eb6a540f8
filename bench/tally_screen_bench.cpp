// Opening the whole-list tally screen JS on a 20,000-line processing list:
// the project database opened, the classified tally (classification
// included) and the grid's cell table filled. Run by hand: build with
// -DQMV_BENCH=ON (Release for figures) and start ./bench/tally_screen_bench.
// Goal on one core: under 500 ms an opening.

#include "ZoririBenchSupport.h"

#include "shared/forms/TallyScreen.h"

#include <benchmark/benchmark.h>

namespace {

qmv::bench::BenchDataFolder dataFolder()
{
    return qmv::bench::BenchDataFolder(
        QStringLiteral("INSERT INTO 加工テーブル (行No, 頁, 行, 太さ, 伸定尺, 伸総計, 伸切寸, 合計, 本数, ヶ所, 圧接, "
                       "予備2, 形状No, 伸本定, 寸法1, 寸法2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?)"),
        [](int n) {
            static const int diameters[] = {10, 13, 16, 19, 22, 25, 29, 32, 35, 38, 41, 51};
            static const int urubon[] = {6, 7, 9, 11, 12, 16};
            const uint32_t x = static_cast<uint32_t>(n) * 2654435761u;
            const bool u = n % 40 == 0;
            const int futosa = u ? urubon[(x >> 7) % 6] : diameters[(x >> 7) % 12];
            const double metres = 3.5 + 0.5 * ((x >> 11) % 18);
            const int cut = 500 + static_cast<int>((x >> 3) % 11500);
            const int total = 1 + static_cast<int>((x >> 17) % 40);
            return QVariantList{n,      (n - 1) / 20 + 1, (n - 1) % 20 + 1, futosa,    metres, 1 + total / 3,
                                cut,    total,            total,             n % 9 == 0 ? 2 : 0, u ? 2 : n % 7 == 0 ? 3 : 1,
                                1 + n % 40, 1 + n % 4,    cut / 2,           200};
        });
}

struct Program : qmv::bench::ZoririProgram {
    qmv::shared::TallyScreen* form() const
    {
        return qobject_cast<qmv::shared::TallyScreen*>(nav.form(QStringLiteral("JS")));
    }
    void open()
    {
        nav.hide(nav.current()->formName());
        nav.show(QStringLiteral("JS"));
        if (!form() || !form()->result())
            std::fprintf(stderr, "the tally screen did not tally\n");
    }
    void close()
    {
        form()->sendKey(qmv::VbKey::Escape);
        QCoreApplication::processEvents();
    }
};

void BM_OpenWholeListTally(benchmark::State& state)
{
    const auto folder = dataFolder();
    Program p;
    qmv::bench::timeOpenings(state, p);
    state.counters["goal_ms"] = 500;
}
BENCHMARK(BM_OpenWholeListTally)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
