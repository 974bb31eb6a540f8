// The main program's start: from launch to the main menu (load, master
// upgrade, first activation with the project database check and row rules)
// on a data folder with 500 project slots whose current project holds 20,000
// lines, and one later activation (a return to the menu).
// Run by hand: build with -DQMV_BENCH=ON and start ./bench/zoriri_bench.

#include "platform/core/DataRoot.h"
#include "platform/core/SettingsStore.h"
#include "platform/db/Database.h"
#include "platform/process/ProcessRunner.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageService.h"
#include "qb/CreateDataFolder.h"
#include "zoriri/ZoririApp.h"
#include "zoriri/ZoririForms.h"
#include "zoriri/engine/Activation.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kRows = 20000;

// A data folder made by the creation tool, with project 1 named and its list
// filled; the derived fields are left empty so the first start has work.
class DataFolder {
public:
    DataFolder()
    {
        qmv::DataRoot::setRoot(m_dir.path());
        qmv::Settings::setStoreFile(m_dir.filePath(QStringLiteral("registry.ini")));
        qmv::qb::createDataFolder();
        auto master = qmv::DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"));
        master->exec(QStringLiteral("UPDATE 工事テーブル SET 工事名 = ? WHERE 番号 = 1"), {QStringLiteral("ベンチ工事")});
        auto site = qmv::DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
        std::vector<QVariantList> rows;
        rows.reserve(kRows);
        for (int n = 1; n <= kRows; ++n) {
            const int page = (n - 1) / 20 + 1;
            rows.push_back({n, page, n - (page - 1) * 20, 100 + n % 70, (n % 12) * 3 + 10, 1 + n % 12, 1 + n % 4,
                            n % 5 == 0 ? QVariant() : QVariant(n % 3)});
        }
        auto tx = site->transaction();
        site->execBatch(QStringLiteral("INSERT INTO 加工テーブル (行No, 頁, 行, 形状No, 太さ, 本数, ヶ所, 圧接) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                        rows);
        tx.commit();
        qmv::DatabaseRegistry::closeAll();
    }

private:
    QTemporaryDir m_dir;
};

// One run of the program up to its main menu.
struct Program {
    qmv::ScriptedMessages msgs;
    qmv::RecordingProcessRunner runner;
    qmv::zoriri::ZoririApp app;
    qmv::Navigator nav;
    Program()
    {
        qmv::zoriri::registerZoririForms(nav, app);
        nav.setOnAllClosed([] {});
        nav.show(QStringLiteral("MAINMENU"));
        if (!nav.current() || nav.current()->formName() != QLatin1String("MAINMENU"))
            std::fprintf(stderr, "the main menu did not come up\n");
    }
};

void BM_StartUpToMainMenu(benchmark::State& state)
{
    DataFolder folder;
    for (auto _ : state) {
        Program p;
        benchmark::DoNotOptimize(p.app.session.dbGenba.get());
        state.PauseTiming();
        qmv::DatabaseRegistry::closeAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToMainMenu)->Unit(benchmark::kMillisecond);

void BM_MainMenuActivation(benchmark::State& state)
{
    DataFolder folder;
    Program p;
    for (auto _ : state) {
        const auto r = qmv::zoriri::activateStartForm(p.app);
        benchmark::DoNotOptimize(r.ok);
    }
}
BENCHMARK(BM_MainMenuActivation)->Unit(benchmark::kMillisecond);

} // namespace
