// Dador on a data folder of 500 slots whose current project holds 20,000
// lines: the start up to the start form (start-up and first activation), and
// one return to the start form (layout already checked: the pass over the
// list and the clearing of the tag marks), beside a row-by-row version of
// the same pass measured in the same run. Goals: start under 1 s, one
// activation under 200 ms.
// Run by hand: build with -DQMV_BENCH=ON and start ./bench/dador_start_bench.

#include "ZoririBenchSupport.h"
#include "dador/DadorApp.h"
#include "dador/DadorForms.h"
#include "dador/engine/DadorStartUp.h"
#include "dador/engine/SingleCopy.h"

#include <QDir>

#include <benchmark/benchmark.h>

#include <string>

namespace {

qmv::bench::BenchDataFolder& dataFolder()
{
    static qmv::bench::BenchDataFolder folder = qmv::bench::listDataFolder(70);
    return folder;
}

struct Dador {
    qmv::ScriptedMessages msgs;
    qmv::RecordingProcessRunner runner;
    qmv::dador::DadorApp app;
    qmv::Navigator nav;
    bool started = false;   // the start form came up
    Dador()
    {
        qmv::dador::setSingleCopyFolder(QDir::tempPath());
        qmv::dador::registerDadorForms(nav, app);
        nav.setOnAllClosed([] {});
        nav.show(QStringLiteral("SUBMENU"));
        started = nav.current() && nav.current()->formName() == QLatin1String("SUBMENU");
    }
    // Stops the benchmark with an error when Dador did not start (another
    // copy holds the single-copy lock, say): what would be timed then is
    // the refusal, not the start or the pass over the list.
    bool startedOrStop(benchmark::State& state) const
    {
        if (started)
            return true;
        const QString said = msgs.texts().join(QLatin1Char('/'));
        const std::string what = "Dador did not start" + (said.isEmpty() ? std::string() : ": " + said.toStdString());
        state.SkipWithError(what.c_str());
        return false;
    }
    ~Dador()
    {
        nav.endProgram();
        app.shared.endProgram();
        qmv::DatabaseRegistry::closeAll();
    }
};

void BM_StartToStartForm(benchmark::State& state)
{
    dataFolder();
    for (auto _ : state) {
        auto* d = new Dador;
        state.PauseTiming();
        const bool started = d->startedOrStop(state);
        delete d;
        if (!started)
            break;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToStartForm)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Activation(benchmark::State& state)
{
    dataFolder();
    Dador d;
    if (!d.startedOrStop(state))
        return;
    for (auto _ : state) {
        auto step = qmv::dador::activate(d.app);
        benchmark::DoNotOptimize(step);
    }
}
BENCHMARK(BM_Activation)->Unit(benchmark::kMillisecond)->Iterations(10);

// The same pass one row at a time: read every line in 行No order, work out
// its derived fields and write it back, in one transaction.
void BM_ActivationRowByRow(benchmark::State& state)
{
    dataFolder();
    Dador d;
    if (!d.startedOrStop(state))
        return;
    auto db = qmv::DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
    for (auto _ : state) {
        auto tx = db->transaction();
        const auto rows = db->rows(QStringLiteral("SELECT 行No, 伸切寸, 階, 部位, 太さ, 予備2, 形状No, 本数, ヶ所 FROM 加工テーブル "
                                                  "ORDER BY 行No"));
        const qint64 n = rows.empty() ? 0 : rows.back().value(QStringLiteral("行No")).toLongLong() + 1;
        for (const QVariantMap& r : rows) {
            const qint64 gyo = r.value(QStringLiteral("行No")).toLongLong();
            int cls = r.value(QStringLiteral("予備2")).toInt();
            const int size = r.value(QStringLiteral("太さ")).toInt();
            if (cls == 0)
                cls = 1;
            if (size == 6 || size == 7 || size == 9 || size == 11 || size == 12)
                cls = 2;
            else if (cls == 2 && size != 16)
                cls = 1;
            const int shape = r.value(QStringLiteral("形状No")).toInt();
            const int count = r.value(QStringLiteral("本数")).toInt() * r.value(QStringLiteral("ヶ所")).toInt();
            const int plates = (shape == 143 || shape == 146) ? 2 * count : (shape == 138 || shape == 140) ? count : 0;
            db->exec(QStringLiteral("UPDATE 加工テーブル SET 予備2 = ?, 形状Cd = ?, 名称Cd = ?, 定着板数 = ?, "
                                    "階 = COALESCE(階, 78), 部位 = COALESCE(部位, 0), エフ印刷マーク = 0 WHERE 行No = ?"),
                     {cls, n - gyo, n - gyo, plates, gyo});
        }
        tx.commit();
    }
}
BENCHMARK(BM_ActivationRowByRow)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
