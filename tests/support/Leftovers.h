#pragma once
// What killed runs of the suite's programs leave in a data folder, planted
// for the start-up tests: INI locks of writers that are gone with their
// temporary files, backup locks that name no holder or a holder that is
// gone, a super-journal no journal names any more, and the scratch and
// staging names of a restore stopped before it replaced anything. Beside
// them, what a running program still uses: an INI file it is writing now.

#include "platform/core/DataRoot.h"
#include "platform/core/MessageService.h"
#include "platform/db/Database.h"
#include "shared/ProjectDatabaseName.h"
#include "shared/backup/FileSwap.h"
#include "shared/backup/SlotBackup.h"
#include "support/Children.h"
#include "support/KilledLocks.h"
#include "support/TestEnv.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStringList>

#include <cstring>
#include <memory>
#include <unistd.h>

namespace qmv::test {

namespace leftovers {

// The lock file at args[0] as QLockFile takes it.
inline std::shared_ptr<void> takeTheLockFile(const QStringList& args)
{
    auto lock = std::make_shared<QLockFile>(args.value(0));
    return lock->tryLock(1000) ? lock : nullptr;
}
inline const bool kLockFile = registerHoldJob("lock-file", &takeTheLockFile);

} // namespace leftovers

// Another program that holds a lock file (as QLockFile takes it) until this
// goes.
class LockHeldElsewhere : public HeldElsewhere {
public:
    explicit LockHeldElsewhere(const QString& nativeLockPath)
        : HeldElsewhere("lock-file", {nativeLockPath}, "the program that holds the lock")
    {
    }
};

// A super-journal of a cross-file commit killed before any journal named
// it: it lists journals that are gone, and is older than any commit takes.
inline void leaveSuperJournal(const TempRoot& env, const QString& windowsDatabase, const QString& suffix)
{
    const QString db = env.native(windowsDatabase);
    const QString super = db + QStringLiteral("-mj") + suffix;
    QFile f(super);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QFile::encodeName(db + QStringLiteral("-journal")) + '\0');
    f.write(QFile::encodeName(QFileInfo(db).absolutePath() + QStringLiteral("/ZOREZ.MDB-journal")) + '\0');
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-600), QFileDevice::FileModificationTime));
}

struct PlantedLeftovers {
    // Native paths of what a start must remove, and of what it must keep.
    QStringList gone;
    QStringList kept;
    // The INI write in progress: its lock is held while this lives.
    std::unique_ptr<QLockFile> writing;
};

inline PlantedLeftovers plantLeftovers(const TempRoot& env)
{
    PlantedLeftovers p;
    const QString data = env.native(QStringLiteral("\\QMV\\DATA"));
    auto plant = [&](QStringList& list, const QString& windowsPath, const QByteArray& bytes) {
        env.writeFile(windowsPath, bytes);
        list << env.native(windowsPath);
    };
    // INI files whose writers were killed: the lock and the half-written copy.
    leaveLockOfAKilledProgram(data + QStringLiteral("/ZAVUV.INI.lock"));
    p.gone << data + QStringLiteral("/ZAVUV.INI.lock");
    plant(p.gone, QStringLiteral("\\QMV\\DATA\\ZAVUV.INI.~tmp-4242-0badf00d"), "[データ]\r\n選択");
    plant(p.gone, QStringLiteral("\\QMV\\PROGRAMS.INI.~tmp-4243-00c0ffee"), "[");
    plant(p.gone, QStringLiteral("\\QMV\\DATA\\GENBA001\\steel.ini.~tmp-4244-0000beef"), "[");
    // A write in progress keeps its lock and its temporary file.
    p.writing = std::make_unique<QLockFile>(data + QStringLiteral("/KEIJO_UPDATE.INI.lock"));
    p.writing->setStaleLockTime(0);
    EXPECT_TRUE(p.writing->tryLock(0));
    p.kept << data + QStringLiteral("/KEIJO_UPDATE.INI.lock");
    plant(p.kept, QStringLiteral("\\QMV\\DATA\\KEIJO_UPDATE.INI.~tmp-4245-00000001"), "[");
    // Not an INI file's lock.
    plant(p.kept, QStringLiteral("\\QMV\\DATA\\other.lock"), "1\n");
    // The backup lock of a start stopped between making the file and naming
    // itself in it an hour ago, the lock of a Mirvel that was killed, and the
    // temporary name a lock's holder had not yet linked into place.
    leaveEmptyLock(data + QStringLiteral("/BACKUP.lock"), 3600);
    p.gone << data + QStringLiteral("/BACKUP.lock");
    leaveLockOfAKilledProgram(data + QStringLiteral("/Mirvel.lock"));
    p.gone << data + QStringLiteral("/Mirvel.lock");
    plant(p.gone, QStringLiteral("\\QMV\\DATA\\BACKUP.lock.~tmp-%1-0c0ffee0").arg(endedProcessId()), "1\n");
    // A cross-file commit killed early.
    leaveSuperJournal(env, QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"), QStringLiteral("0A1B2C9D3"));
    p.gone << data + QStringLiteral("/GENBA001.MDB-mj0A1B2C9D3");
    // A restore stopped while it joined and unpacked its sets.
    plant(p.gone, QStringLiteral("\\QMV\\DATA\\kbackup.mdb"), "half joined");
    plant(p.gone, QStringLiteral("\\QMV\\DATA\\genbabmp.~lz"), "half joined");
    plant(p.gone, QStringLiteral("\\QMV\\DATA\\GENBA003.MDB.~new"), "joined");
    plant(p.gone, QStringLiteral("\\QMV\\DATA\\GENBA003.~new\\pic0.bmp"), "unpacked");
    p.gone << data + QStringLiteral("/GENBA003.~new");
    plant(p.gone, QStringLiteral("\\QMV\\DATA\\genba.~rs\\GENBA.MDB"), "unpacked");
    p.gone << data + QStringLiteral("/genba.~rs");
    return p;
}

// What should have gone and is still there, and what should have stayed
// and is gone.
inline QStringList misplacedLeftovers(const PlantedLeftovers& p)
{
    QStringList out;
    for (const QString& f : p.gone)
        if (QFileInfo::exists(f))
            out << QStringLiteral("still there: ") + f;
    for (const QString& f : p.kept)
        if (!QFileInfo::exists(f))
            out << QStringLiteral("removed: ") + f;
    return out;
}

// Thrown at a stop point: the run ends there as if the program were killed.
struct KilledHere {};

// Runs `run` stopped at the first pass of `step` as if its program were
// killed there: nothing of the run's own clean-up runs. False when the run
// never came there.
template <typename Run> bool runStoppedAt(const char* step, Run&& run)
{
    bool stopped = false;
    shared::backup::setStopPoint([&](const char* at) {
        if (!stopped && std::strcmp(at, step) == 0) {
            stopped = true;
            throw KilledHere{};
        }
    });
    try {
        run();
    } catch (const KilledHere&) {
    }
    shared::backup::setStopPoint({});
    return stopped;
}

// Slot `from` (its site database marked with a table 目印, its project folder
// holding a picture) backed up to `driveFolder` and restored into slot `to`,
// the restore stopped at `step` as if its program were killed there. Every
// box of the runs is answered OK (Yes to the folder question). False when
// the restore never came to the step.
inline bool restoreStoppedAt(const TempRoot& env, const QString& driveFolder, int from, int to, const char* step)
{
    using namespace shared::backup;
    auto name = [](int slot) { return QStringLiteral("GENBA%1").arg(slot, 3, 10, QLatin1Char('0')); };
    for (int slot : {from, to}) {
        const QString db = QStringLiteral("\\QMV\\DATA\\") + name(slot) + QStringLiteral(".MDB");
        if (!DataRoot::exists(db))
            DataRoot::copyFile(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"), db, false);
        env.writeFile(QStringLiteral("\\QMV\\DATA\\") + name(slot) + QStringLiteral("\\pic.bmp"), name(slot).toLatin1());
    }
    auto torvel = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"));
    torvel->exec(QStringLiteral("UPDATE 工事テーブル SET 工事名 = ? WHERE 番号 = ?"), {QStringLiteral("復元元の現場"), from});
    const QString source = QStringLiteral("\\QMV\\DATA\\") + name(from) + QStringLiteral(".MDB");
    DatabaseRegistry::open(source)->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS 目印 (x INTEGER)"));
    DatabaseRegistry::release(source);

    ScriptedMessages boxes;
    for (int i = 0; i < 12; ++i)
        boxes.answer(Mb::OK);
    DriveMap drives;
    drives.set(QStringLiteral("d:"), driveFolder);
    QDir().mkpath(driveFolder);
    {
        SlotBackup engine(*torvel, drives);
        const auto row = readRegisterRow(*torvel, from);
        EXPECT_EQ(engine.writeRecordFiles(*row), Outcome::Done);
        EXPECT_EQ(engine.backupDatabase(QStringLiteral("d:"), *row), Outcome::Done);
        EXPECT_EQ(engine.backupFolder(QStringLiteral("d:"), *row), Outcome::Done);
    }
    const bool stopped = runStoppedAt(step, [&] {
        SlotBackup engine(*torvel, drives);
        engine.restoreSlot(*qmv::shared::ReplacingHold::forList(qmv::shared::setFolderOfSlot(to)), QStringLiteral("d:"),
                           from, to, [] { return true; });
    });
    DatabaseRegistry::closeAll();
    return stopped;
}

// Slot `slot`'s list, `lines` lines more in it, backed up to `driveFolder`,
// then every line transferred, then its own set restored into it, the
// restore stopped at `step` as if its program were killed there: the set
// brings the lines back untransferred while the stock keeps them, and the
// restore owes the clerk its word. Every box of the runs is answered OK.
// Returns the lines that come back untransferred; -1 when the restore never
// came to the step.
inline int restoreOfTransferredLinesStoppedAt(const QString& driveFolder, int slot, int lines, const char* step)
{
    using namespace shared::backup;
    const QString name = QStringLiteral("GENBA%1").arg(slot, 3, 10, QLatin1Char('0'));
    const QString db = QStringLiteral("\\QMV\\DATA\\") + name + QStringLiteral(".MDB");
    if (!DataRoot::exists(db))
        DataRoot::copyFile(QStringLiteral("\\QMV\\DATA\\GENBA001.MDB"), db, false);
    auto torvel = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"));
    torvel->exec(QStringLiteral("UPDATE 工事テーブル SET 工事名 = ? WHERE 番号 = ?"), {QStringLiteral("北棟"), slot});
    {
        auto list = DatabaseRegistry::open(db);
        for (int i = 1; i <= lines; ++i)
            list->exec(QStringLiteral("INSERT INTO 加工テーブル (行No, 頁, 行, 太さ, 伸定尺, 本数, 伸総計, 伸切寸, 合計) "
                                      "VALUES (?, 1, ?, 13, 7.0, 1, 2, 1500, 2)"),
                       {i, i});
    }
    ScriptedMessages boxes;
    for (int i = 0; i < 12; ++i)
        boxes.answer(Mb::OK);
    DriveMap drives;
    drives.set(QStringLiteral("d:"), driveFolder);
    QDir().mkpath(driveFolder);
    {
        SlotBackup engine(*torvel, drives);
        const auto row = readRegisterRow(*torvel, slot);
        EXPECT_EQ(engine.writeRecordFiles(*row), Outcome::Done);
        EXPECT_EQ(engine.backupDatabase(QStringLiteral("d:"), *row), Outcome::Done);
    }
    const int back = DatabaseRegistry::open(db)
                         ->scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル WHERE 転日付 IS NULL"))
                         .toInt();
    DatabaseRegistry::open(db)->exec(QStringLiteral("UPDATE 加工テーブル SET 転日付 = '2024/01/31'"));
    DatabaseRegistry::release(db);
    const bool stopped = runStoppedAt(step, [&] {
        SlotBackup engine(*torvel, drives);
        engine.restoreSlot(*qmv::shared::ReplacingHold::forList(name), QStringLiteral("d:"), slot, slot,
                           [] { return false; });
    });
    DatabaseRegistry::closeAll();
    return stopped ? back : -1;
}

// Whether slot `to` is wholly the slot restoreStoppedAt backed up: its
// database, its register row and its project folder.
inline QStringList slotNotWhollyRestored(const TempRoot& env, int from, int to)
{
    auto name = [](int slot) { return QStringLiteral("GENBA%1").arg(slot, 3, 10, QLatin1Char('0')); };
    QStringList out;
    const QString db = QStringLiteral("\\QMV\\DATA\\") + name(to) + QStringLiteral(".MDB");
    if (!DatabaseRegistry::open(db)->tableExists(QStringLiteral("目印")))
        out << QStringLiteral("database");
    DatabaseRegistry::release(db);
    const QVariant rowName = DatabaseRegistry::open(QStringLiteral("\\QMV\\DATA\\TORVEL.MDB"))
                                 ->scalar(QStringLiteral("SELECT 工事名 FROM 工事テーブル WHERE 番号 = ?"), {to});
    if (rowName.toString() != QStringLiteral("復元元の現場"))
        out << QStringLiteral("register row");
    if (env.readFile(QStringLiteral("\\QMV\\DATA\\") + name(to) + QStringLiteral("\\pic.bmp")) != name(from).toLatin1())
        out << QStringLiteral("folder");
    return out;
}

} // namespace qmv::test
