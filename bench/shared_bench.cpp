// Shared routines: the cut-length formula evaluator on a typical shape list
// (two assignment formulas and a final formula), the own-company block and a
// shape picture, each drawn to the recording printer; and the settings
// file's writes, one that repeats what the file says and one that changes it;
// a look at a lock file nobody holds; a menu's look at its list's locks and
// a stamping step's take of the list.
// Run by hand: build with -DQMV_BENCH=ON and start ./bench/shared_bench.

#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "platform/core/LockFiles.h"
#include "platform/core/SettingsStore.h"
#include "platform/db/Database.h"
#include "platform/print/PrintContext.h"
#include "shared/Formula.h"
#include "shared/JisyaBlock.h"
#include "shared/OpeningLocks.h"
#include "shared/Session.h"
#include "shared/ShapePicture.h"
#include "shared/StampingHold.h"
#include "shared/schema/Schema.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QString kGothic = QStringLiteral("ＭＳ ゴシック");

void BM_KeisanSiki(benchmark::State& state)
{
    qmv::shared::KeisanSikiM ev;
    const QString list = QStringLiteral("k=z*4:h=(a-b)/2:a+b+c+2*k+h-z#2");
    const QStringList names = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
    std::vector<double> values = {1200, 450, 300, 0, 0, 0, 0, 0, 0, 0};
    int n = 0;
    for (auto _ : state) {
        values[0] = 1200 + (n++ & 63);
        auto r = ev.Keisan_Siki(list, 13, names, values);
        benchmark::DoNotOptimize(r.result);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KeisanSiki);

void BM_KeisanSikiFinalOnly(benchmark::State& state)
{
    qmv::shared::KeisanSikiM ev;
    const QString list = QStringLiteral("a+b+c-2*z");
    const QStringList names = {"a", "b", "c"};
    const std::vector<double> values = {1200, 450, 300};
    for (auto _ : state) {
        auto r = ev.Keisan_Siki(list, 16, names, values);
        benchmark::DoNotOptimize(r.result);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KeisanSikiFinalOnly);

struct Root {
    QTemporaryDir dir;
    Root()
    {
        qmv::DataRoot::setRoot(dir.path());
        qmv::Settings::setStoreFile(dir.filePath(QStringLiteral("registry.ini")));
        const QString ini = QStringLiteral("\\QMV\\DATA\\ZAVUV.INI");
        const std::pair<const char*, const char*> keys[] = {
            {"会社名", "鉄筋工業株式会社"}, {"名称1", "本社"}, {"住所1", "東京都千代田区丸の内１－２－３"},
            {"住所2", "鉄筋ビル５階"}, {"TEL1", "03-1234-5678"}, {"FAX1", "03-1234-5670"},
            {"MAIL1", "info@example.jp"}, {"名称2", "工場"}, {"住所3", "埼玉県川口市１－１"},
            {"TEL3", "048-123-4567"}};
        for (const auto& [k, v] : keys)
            qmv::Ini::WritePrivateProfileString(QStringLiteral("自社名"), QString::fromUtf8(k), QString::fromUtf8(v), ini);
    }
};

void BM_PrintJisya(benchmark::State& state)
{
    Root root;
    qmv::Session s;
    for (auto _ : state) {
        qmv::PrintContext p(std::make_unique<qmv::RecordingBackend>());
        qmv::shared::Print_Jisya(s, p, 6000, 1000, kGothic, kGothic, kGothic, QVariant(2), 0, 10);
        benchmark::DoNotOptimize(p.CurrentY);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrintJisya)->Iterations(10000)->Unit(benchmark::kMicrosecond);

void BM_ShapePicture(benchmark::State& state)
{
    Root root;
    qmv::Session s;
    s.dbTorvel = qmv::DatabaseRegistry::open(QString::fromLatin1(qmv::schema::kTorvel), true);
    qmv::schema::createMissing(*s.dbTorvel, qmv::schema::torvelTables());
    const char* lines[] = {" LINE  500,3000,500,1000,0,", " LINE  500,1000,7500,1000,0,",
                           " LINE  7500,1000,7500,3000,0,", " CIRC  500,1000,200,0,3.14,4.71",
                           " SIZE  1,200,2000", " SIZE  2,4000,800", " SIZE  3,7700,2000", " CHAR  3500,3500,ｺ型"};
    int inner = 1;
    for (const char* l : lines)
        s.dbTorvel->exec(QStringLiteral("INSERT INTO 形状テーブル (形状コード, 内部コード, 形状データ) VALUES (?, ?, ?)"),
                         {3, inner++, QString::fromUtf8(l)});
    s.KeijouGentenX = 3050;
    const std::array<int32_t, 10> dims = {450, 2400, 450, 0, 0, 0, 0, 0, 0, 0};
    for (auto _ : state) {
        qmv::PrintContext p(std::make_unique<qmv::RecordingBackend>());
        qmv::shared::Print_GroupKeijouImage(s, p, 3, dims);
        benchmark::DoNotOptimize(p.CurrentY);
    }
    s.dbTorvel.reset();
    qmv::DatabaseRegistry::closeAll();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ShapePicture)->Iterations(10000)->Unit(benchmark::kMicrosecond);

// Most writes of a setting store what the file already says.
void BM_IniWriteOfTheStoredValue(benchmark::State& state)
{
    Root root;
    const QString ini = QStringLiteral("\\QMV\\DATA\\ZAVUV.INI");
    for (auto _ : state)
        benchmark::DoNotOptimize(
            qmv::Ini::WritePrivateProfileString(QStringLiteral("自社名"), QStringLiteral("会社名"), QStringLiteral("鉄筋工業株式会社"), ini));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IniWriteOfTheStoredValue)->Unit(benchmark::kMicrosecond);

// A write that changes the file: locked, written beside it and renamed over
// it, in a data folder that holds as many other files as the argument says
// (a shop's folder holds its lists, their pictures and the programs' files).
// Each write is one call of writeNewValue, a fixed number of them, so the
// writes alone can be counted by instructions (bench/compare.sh
// --instructions '*writeNewValue*').
[[gnu::noinline]] bool writeNewValue(const QString& ini, int n)
{
    return qmv::Ini::WritePrivateProfileString(QStringLiteral("データ"), QStringLiteral("選択ＤＢ名"),
                                               QStringLiteral("GENBA%1.MDB").arg(n % 500 + 1, 3, 10, QLatin1Char('0')),
                                               ini);
}

void BM_IniWriteOfANewValue(benchmark::State& state)
{
    Root root;
    const QString ini = QStringLiteral("\\QMV\\DATA\\ZAVUV.INI");
    const QDir data(qmv::DataRoot::resolve(QStringLiteral("\\QMV\\DATA")));
    for (int i = 0; i < state.range(0); ++i) {
        QFile other(data.filePath(QStringLiteral("FILE%1.DAT").arg(i, 4, 10, QLatin1Char('0'))));
        if (!other.open(QIODevice::WriteOnly)) {
            state.SkipWithError("the other files cannot be made");
            return;
        }
    }
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(writeNewValue(ini, ++n));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IniWriteOfANewValue)->Arg(0)->Arg(100)->Arg(1000)->Iterations(200)->Unit(benchmark::kMicrosecond);

// A look at a lock file that names a holder nobody holds it for, as a
// stamping step's and a restore's looks at the openings' locks of a list, a
// take over a stopped holder's lock and a start's clean-up make it. Its
// lines name a holder of this machine (/0), one in a container on this
// machine with a machine id and host name of its own (/1), and one on
// another machine (/2). Each look is one call of lookAtLeftLock, a fixed
// number of them (bench/compare.sh --instructions '*lookAtLeftLock*').
[[gnu::noinline]] qmv::LockFiles::Verdict lookAtLeftLock(const QString& path)
{
    return qmv::LockFiles::lookAt(path);
}

void BM_LookAtALockNobodyHolds(benchmark::State& state)
{
    Root root;
    const QByteArray here = QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId();
    const QByteArray named[] = {here, "container-host\nc0ffee00c0ffee00c0ffee00c0ffee00",
                                "other-host\nanother-machine"};
    const QByteArray boot[] = {QSysInfo::bootUniqueId(), QSysInfo::bootUniqueId(), "another-boot"};
    const auto which = size_t(state.range(0));
    const QString path = qmv::DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\BACKUP.lock"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write("4242\nzoriri\n" + named[which] + '\n' + boot[which] + '\n') <= 0
        || !f.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime)) {
        state.SkipWithError("the lock file cannot be written");
        return;
    }
    f.close();
    for (auto _ : state)
        benchmark::DoNotOptimize(lookAtLeftLock(path));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LookAtALockNobodyHolds)->Arg(0)->Arg(1)->Arg(2)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// The look a menu's pass and an entry's opening make at the list's locks
// before they read anything (listInHandNow), one at each return to a menu:
// with the list's lock files there and nobody holding them (/0), while an
// entry has the list open (/1), and while a step has it in hand (/2). Each
// look is one call of lookAtTheList (bench/compare.sh --instructions
// '*lookAtTheList*').
[[gnu::noinline]] bool lookAtTheList(const QString& folder)
{
    return qmv::shared::listInHandNow(folder);
}

void BM_ListLook(benchmark::State& state)
{
    Root root;
    const QString folder = QStringLiteral("\\QMV\\DATA\\GENBA001");
    QDir().mkpath(qmv::DataRoot::resolve(folder));
    std::unique_ptr<qmv::shared::OpeningHold> entry;
    std::unique_ptr<qmv::shared::StampingHold> step;
    {
        QString why;
        // Made once, as the first opening makes them.
        if (!qmv::shared::OpeningHold::take(folder, QStringLiteral("GENBA001.MDB"), &why)) {
            state.SkipWithError("the list's locks cannot be made");
            return;
        }
    }
    if (state.range(0) == 1) {
        QString why;
        entry = qmv::shared::OpeningHold::take(folder, QStringLiteral("GENBA001.MDB"), &why);
    } else if (state.range(0) == 2) {
        step = std::make_unique<qmv::shared::StampingHold>(qmv::shared::StampingStep::Transfer,
                                                           QStringLiteral("GENBA001.MDB"), QStringLiteral("北棟"));
    }
    if ((state.range(0) == 1 && !entry) || (state.range(0) == 2 && !step->held())) {
        state.SkipWithError("the list is not held as the case says");
        return;
    }
    const bool inHand = state.range(0) == 2;
    for (auto _ : state) {
        if (lookAtTheList(folder) != inHand) {
            state.SkipWithError("the look says otherwise");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ListLook)->Arg(0)->Arg(1)->Arg(2)->Iterations(5000)->Unit(benchmark::kMicrosecond);

// A stamping step's take of the list and its let-go, nobody else holding
// it: the kind's lock and the list's, alone, and the look at the openings'
// own locks of the project folder.
void BM_StampingTake(benchmark::State& state)
{
    Root root;
    QDir().mkpath(qmv::DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\GENBA001")));
    for (auto _ : state) {
        qmv::shared::StampingHold hold(qmv::shared::StampingStep::Transfer, QStringLiteral("GENBA001.MDB"),
                                       QStringLiteral("北棟"));
        if (!hold.held()) {
            state.SkipWithError("the list is not taken");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StampingTake)->Iterations(5000)->Unit(benchmark::kMicrosecond);

} // namespace
