// dorvan1's list-tally screens on a 20,000-line processing list: opening the
// whole-list screen JS (the tally and the grid), a re-tally of the shape
// screen KEIJOJS over a typed shape-number range, and the cumulative add of
// two such projects (the pick and the second opening); dorvan1's start to
// its menu and the menu's return from JS. Run by hand: build
// with -DQMV_BENCH=ON (Release for figures) and start
// ./bench/dorvan_tally_screen_bench. Goals on one core: JS opens in under
// 500 ms; a KEIJOJS re-tally under 100 ms; the cumulative add of two
// projects under 1 s.

#include "ZoririBenchSupport.h"

#include "dorvan/DorvanApp.h"
#include "dorvan/DorvanForms.h"
#include "platform/ui/TextBox.h"
#include "shared/forms/TallyScreen.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

using qmv::Form;
namespace VbKey = qmv::VbKey;

qmv::bench::BenchDataFolder& folder()
{
    static qmv::bench::BenchDataFolder f(
        QStringLiteral("INSERT INTO 加工テーブル (行No, 頁, 行, 太さ, 伸定尺, 伸総計, 伸切寸, 合計, 本数, ヶ所, 圧接, "
                       "圧接太さ, 予備2, 形状No, 伸本定, 寸法1, 寸法2) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, 0, ?, ?, ?, ?, ?)"),
        [](int n) {
            static const int sizes[] = {10, 13, 16, 19, 22, 25, 29, 32, 35, 38, 41, 51, 6, 9, 16};
            static const int shapes[] = {1, 5, 87, 138, 143, 146, 175, 21};
            const uint32_t x = static_cast<uint32_t>(n) * 2654435761u;
            const int size = sizes[(x >> 7) % 15];
            const double metres = 3.5 + 0.5 * ((x >> 11) % 18);
            const int cut = 500 + static_cast<int>((x >> 3) % 11500);
            const int total = 1 + static_cast<int>((x >> 17) % 40);
            return QVariantList{n,      (n - 1) / 20 + 1, (n - 1) % 20 + 1, size, metres, 1 + total / 3, cut, total,
                                total,  n % 9 == 0 ? 2 : 0, size < 10 ? 2 : n % 7 == 0 ? 3 : 1,
                                shapes[(x >> 5) % 8], 1 + n % 3, cut / 2, 200};
        });
    static const bool second = [] {
        // Project 2: a copy of project 1, for the cumulative add.
        QFile::copy(qmv::DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB")),
                    qmv::DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\GENBA002.MDB")));
        auto master = qmv::DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"));
        master->exec(QStringLiteral("UPDATE 工事テーブル SET 工事名 = ? WHERE 番号 = 2"), {QStringLiteral("ベンチ工事2")});
        return true;
    }();
    Q_UNUSED(second);
    return f;
}

struct Dorvan1 {
    qmv::ScriptedMessages msgs;
    qmv::RecordingProcessRunner runner;
    qmv::dorvan::DorvanApp app;
    qmv::Navigator nav;
    Dorvan1()
    {
        msgs.setOnUnexpected([](const QString&) {});
        qmv::dorvan::registerDorvanForms(nav, app, QString());
        nav.setOnAllClosed([] {});
        nav.show(QStringLiteral("JSMENU"));
        if (!nav.form(QStringLiteral("JSMENU")))
            std::fprintf(stderr, "the tally menu did not come up\n");
    }
    qmv::shared::TallyScreen* screen(const char* name) const
    {
        return qobject_cast<qmv::shared::TallyScreen*>(nav.form(QString::fromLatin1(name)));
    }
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    void fromMenu(int vbKey)
    {
        nav.form(QStringLiteral("JSMENU"))->sendKey(vbKey);
        settle();
    }
};

void BM_OpenWholeListScreen(benchmark::State& state)
{
    folder();
    Dorvan1 p;
    for (auto _ : state) {
        p.fromMenu(VbKey::F1);
        state.PauseTiming();
        if (!p.screen("JS") || !p.screen("JS")->result())
            std::fprintf(stderr, "JS did not tally\n");
        p.screen("JS")->sendKey(VbKey::Escape);
        Dorvan1::settle();
        state.ResumeTiming();
    }
    state.counters["goal_ms"] = 500;
}
BENCHMARK(BM_OpenWholeListScreen)->Unit(benchmark::kMillisecond)->Iterations(5);

// dorvan1's start to its menu: the start's writes into the list (the
// saved-tally tables, the later columns, the rewrite of the lines) and the
// menu's first activation.
void BM_Dorvan1Start(benchmark::State& state)
{
    folder();
    for (auto _ : state) {
        Dorvan1 p;
        benchmark::DoNotOptimize(p.nav.form(QStringLiteral("JSMENU")));
    }
}
BENCHMARK(BM_Dorvan1Start)->Unit(benchmark::kMillisecond)->Iterations(5);

// The menu's return from the whole-list screen: JS ends, and the menu's
// activation rewrites the steel classes, slit bars and anchor plates.
void BM_MenuReturnFromWholeList(benchmark::State& state)
{
    folder();
    Dorvan1 p;
    for (auto _ : state) {
        state.PauseTiming();
        p.fromMenu(VbKey::F1);
        if (!p.screen("JS"))
            std::fprintf(stderr, "JS did not open\n");
        state.ResumeTiming();
        p.screen("JS")->sendKey(VbKey::Escape);
        Dorvan1::settle();
    }
}
BENCHMARK(BM_MenuReturnFromWholeList)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ShapeScreenRetally(benchmark::State& state)
{
    folder();
    Dorvan1 p;
    p.fromMenu(VbKey::F5);
    auto* s = p.screen("KEIJOJS");
    if (!s) {
        state.SkipWithError("KEIJOJS did not open");
        return;
    }
    auto* start = s->control<qmv::TextBox>(QStringLiteral("txtStartKeijouNo"));
    auto* end = s->control<qmv::TextBox>(QStringLiteral("txtEndKeijouNo"));
    bool narrow = false;
    for (auto _ : state) {
        narrow = !narrow;
        start->setText(QStringLiteral("1"));
        end->setText(narrow ? QStringLiteral("87") : QStringLiteral("175"));
        end->setFocus();
        s->sendKey(VbKey::Return);
    }
    state.counters["goal_ms"] = 100;
}
BENCHMARK(BM_ShapeScreenRetally)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CumulativeAddOfTwoProjects(benchmark::State& state)
{
    folder();
    Dorvan1 p;
    for (auto _ : state) {
        p.fromMenu(VbKey::F1);
        p.screen("JS")->sendKey(VbKey::F6);
        Dorvan1::settle();
        Form* pick = p.nav.form(QStringLiteral("BACKUP2"));
        if (!pick) {
            state.SkipWithError("the project pick did not open");
            return;
        }
        pick->control<qmv::TextBox>(QStringLiteral("txtKojNo"))->setText(QStringLiteral("2"));
        pick->sendKey(VbKey::F1);
        Dorvan1::settle();
        state.PauseTiming();
        if (!p.screen("JS") || p.app.HozonFlag != 0)
            std::fprintf(stderr, "the cumulative add did not complete\n");
        p.screen("JS")->sendKey(VbKey::Escape);
        Dorvan1::settle();
        state.ResumeTiming();
    }
    state.counters["goal_ms"] = 1000;
}
BENCHMARK(BM_CumulativeAddOfTwoProjects)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
