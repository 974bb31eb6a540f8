// Backing a project slot up and restoring it into another slot: a 20,000-line
// site database, alone and with a project folder of 200 files of 100 KB, to
// a folder drive ("d:") and to the floppy folder ("a:", parts of 1.2 MB).
// The peak resident size is printed with each run (maxRSS_MB): the parts are
// copied in blocks, so it does not grow with the size of what is copied.
// Before the option menus' restore program runs, the transferred lines of
// every list are read, and compared with the lists once it has ended: 100
// lists of 10,000 transferred lines each; held_MB is what the lines read
// keep of memory until the program has ended.
// Run by hand: build with -DQMV_BENCH=ON and start ./bench/backup_bench.

#include "ZoririBenchSupport.h"

#include "platform/core/MessageService.h"
#include "shared/ProjectDatabaseName.h"
#include "shared/backup/RestoredTransfers.h"
#include "shared/backup/SlotBackup.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace {

using namespace qmv;
using namespace qmv::shared::backup;

// Every prompt answered with its first button (OK, Yes).
class AnswerEverything : public MessageService {
public:
    AnswerEverything() : m_previous(&MessageService::instance()) { MessageService::setInstance(this); }
    ~AnswerEverything() override { MessageService::setInstance(nullptr); }
    int msgBox(const QString&, int style, const QString&) override
    {
        return (style & 7) == Mb::YesNo || (style & 7) == Mb::YesNoCancel ? Mb::Yes : Mb::OK;
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString& d) override { return d; }
    void beep() override {}

private:
    MessageService* m_previous;
};

bench::BenchDataFolder dataFolder(bool withFolder)
{
    bench::BenchDataFolder folder(
        QStringLiteral("INSERT INTO 加工テーブル (行No, 頁, 行, 形状No, 太さ, 本数, ヶ所, 伸切寸) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        [](int n) {
            const int page = (n - 1) / 20 + 1;
            return QVariantList{n, page, n - (page - 1) * 20, 100 + n % 70, (n % 12) * 3 + 10, 1 + n % 12, 1 + n % 4,
                                1000 + n % 5000};
        });
    if (withFolder) {
        const QString dir = DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\GENBA001"));
        QDir().mkpath(dir);
        QByteArray bytes(100 * 1024, Qt::Uninitialized);
        for (int i = 0; i < 200; ++i) {
            for (int b = 0; b < bytes.size(); ++b)
                bytes[b] = char((b * 131 + i * 17) & 0xff);
            QFile f(dir + QStringLiteral("/pic%1.bmp").arg(i));
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
        }
    }
    return folder;
}

DriveMap drives()
{
    DriveMap m;
    m.set(QStringLiteral("a:"), DataRoot::resolve(QStringLiteral("\\FLOPPY")));
    m.set(QStringLiteral("c:"), DataRoot::root());
    m.set(QStringLiteral("d:"), DataRoot::resolve(QStringLiteral("\\USB")));
    QDir().mkpath(DataRoot::resolve(QStringLiteral("\\USB")));
    return m;
}

void reportMemory(benchmark::State& state)
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    state.counters["maxRSS_MB"] = double(u.ru_maxrss) / 1024.0;
}

const char* driveOf(benchmark::State& state)
{
    return state.range(0) == 0 ? "d:" : "a:";
}

void backupOnce(SlotBackup& engine, const QString& drive, bool withFolder)
{
    const auto row = readRegisterRow(*DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB")), 1);
    engine.writeRecordFiles(*row);
    engine.backupDatabase(drive, *row);
    if (withFolder)
        engine.backupFolder(drive, *row);
}

void BM_Backup(benchmark::State& state)
{
    const bool withFolder = state.range(1) != 0;
    const auto folder = dataFolder(withFolder);
    AnswerEverything answers;
    auto torvel = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"));
    SlotBackup engine(*torvel, drives());
    for (auto _ : state)
        backupOnce(engine, QString::fromLatin1(driveOf(state)), withFolder);
    reportMemory(state);
    DatabaseRegistry::closeAll();
}
BENCHMARK(BM_Backup)->ArgNames({"floppy", "folder"})->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

void BM_RestoreIntoAnotherSlot(benchmark::State& state)
{
    const bool withFolder = state.range(1) != 0;
    const auto folder = dataFolder(withFolder);
    AnswerEverything answers;
    auto torvel = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"));
    SlotBackup engine(*torvel, drives());
    const QString drive = QString::fromLatin1(driveOf(state));
    backupOnce(engine, drive, withFolder);
    for (auto _ : state)
        engine.restoreSlot(*qmv::shared::ReplacingHold::forList(qmv::shared::setFolderOfSlot(2)), drive, 1, 2,
                           [withFolder] { return withFolder; });
    reportMemory(state);
    DatabaseRegistry::closeAll();
}
BENCHMARK(BM_RestoreIntoAnotherSlot)->ArgNames({"floppy", "folder"})->Args({0, 0})->Args({1, 0})->Args({0, 1})
    ->Args({1, 1})->Unit(benchmark::kMillisecond);

// 100 slots, each with a list of 10,000 lines, all transferred.
constexpr int kLists = 100;
constexpr int kTransferredLines = 10000;

bench::BenchDataFolder transferredLists()
{
    bench::BenchDataFolder folder(
        QStringLiteral("INSERT INTO 加工テーブル (行No, 頁, 行, 形状No, 太さ, 本数, ヶ所, 伸切寸, 伸定尺, 伸総計, 合計, "
                       "圧接, 予備2, 転日付) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        [](int n) {
            const int page = (n - 1) / 20 + 1;
            return QVariantList{n,           page,       n - (page - 1) * 20, 100 + n % 70, (n % 12) * 3 + 10,
                                1 + n % 12,  1 + n % 4,  1000 + n % 5000,     6.0 + n % 3,  1 + n % 5,
                                2 + n % 7,   n % 3,      1,                   QStringLiteral("2024/01/31")};
        });
    auto site = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"));
    // The list cut to the size asked for.
    site->exec(QStringLiteral("DELETE FROM 加工テーブル WHERE 行No > ?"), {kTransferredLines});
    DatabaseRegistry::closeAll();
    auto torvel = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"));
    for (int slot = 2; slot <= kLists; ++slot) {
        const QString name = QStringLiteral("GENBA%1.MDB").arg(slot, 3, 10, QLatin1Char('0'));
        DataRoot::copyFile(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"), QStringLiteral("\\QMV\\DATA\\") + name, true);
        torvel->exec(QStringLiteral("UPDATE 工事テーブル SET データパス = ?, 工事名 = ? WHERE 番号 = ?"),
                     {name, QStringLiteral("工事%1").arg(slot), slot});
    }
    DatabaseRegistry::closeAll();
    return folder;
}

// The resident size now, in MB.
double residentMB()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_ReadBeforeRestoreProgram(benchmark::State& state)
{
    const auto folder = transferredLists();
    auto torvel = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"));
    double held = 0;
    for (auto _ : state) {
        const double before = residentMB();
        auto lists = transferredLinesOfEveryList(*torvel);
        held = std::max(held, residentMB() - before);
        if (lists.size() != size_t(kLists)) {
            state.SkipWithError("not every list was read");
            break;
        }
        benchmark::DoNotOptimize(lists);
    }
    state.counters["held_MB"] = held;
    DatabaseRegistry::closeAll();
}
BENCHMARK(BM_ReadBeforeRestoreProgram)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CompareAfterRestoreProgram(benchmark::State& state)
{
    const auto folder = transferredLists();
    auto torvel = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"));
    const auto lists = transferredLinesOfEveryList(*torvel);
    for (auto _ : state)
        benchmark::DoNotOptimize(restoredTransfersOf(lists));
    DatabaseRegistry::closeAll();
}
BENCHMARK(BM_CompareAfterRestoreProgram)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
