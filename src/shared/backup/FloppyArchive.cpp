#include "shared/backup/FloppyArchive.h"

#include "platform/core/DataRoot.h"
#include "platform/core/IniFile.h"
#include "platform/core/MessageService.h"
#include "platform/db/Database.h"
#include "shared/FileProblems.h"
#include "shared/Lha.h"
#include "shared/OpeningLocks.h"
#include "shared/ProjectDatabaseName.h"
#include "shared/RunLock.h"
#include "shared/backup/FileSwap.h"
#include "shared/backup/RestoreUnit.h"
#include "shared/backup/RestoredTransfers.h"
#include "shared/backup/SlotBackup.h"
#include "shared/schema/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <filesystem>

namespace qmv::shared::backup {

namespace {

const QString kZavuv = QStringLiteral("\\QMV\\DATA\\ZAVUV.INI");
const QString kPackFolder = QStringLiteral("\\QMV\\DATA\\genba.~pk");
const QString kUnpackFolder = QStringLiteral("\\QMV\\DATA\\genba.~rs");
const QString kSiteEntry = QStringLiteral("GENBA.MDB");
const QString kFolderEntry = QStringLiteral("genbabmp.lzh");

bool fail(QString* why, const QString& text)
{
    if (why)
        *why = text;
    return false;
}

// An extracted entry: the archiver may give names back in another case.
QString entryPath(const QString& folder, const QString& name)
{
    for (const QString& e : QDir(folder).entryList(QDir::Files))
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return folder + u'/' + e;
    return folder + u'/' + name;
}

QString freshFolder(const QString& windowsFolder)
{
    const QString native = DataRoot::resolve(windowsFolder);
    QDir(native).removeRecursively();
    QDir().mkpath(native);
    return native;
}

} // namespace

QString mirvelLockPath()
{
    return DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\Mirvel.lock"));
}

bool mirvelRunning()
{
    // Mirvel runs as long as the floppy takes: only a holder that has gone
    // frees its lock, never the lock's age (RunLock.h). A lock taken here is
    // let go at once, so a lock a stopped Mirvel left goes with it.
    RunLock lock(mirvelLockPath());
    return !lock.tryLock();
}

QString handedOverFolder()
{
    const QString name = Ini::GetPrivateProfileString(QStringLiteral("バックアップ"), QStringLiteral("ファイル名"),
                                                      QString(), kZavuv);
    return setFolderOf(name.trimmed() + QStringLiteral(".MDB"));
}

QString packingFailure(const QString& where, const lha::Result& r, const QString& nativeArchive)
{
    logFailure(where, std::runtime_error(r.error.toStdString()));
    QString said = QStringLiteral("LHA 圧縮エラー");
    if (!r.refusal.isEmpty())
        said += QLatin1Char('\r') + r.refusal;
    else if (r.outOfRoom)
        said += QLatin1Char('\r') + QStringLiteral("%1 に書き込めません。").arg(QFileInfo(nativeArchive).fileName())
                + diskFullText(nativeArchive) + QStringLiteral("もう一度操作して下さい。");
    return said;
}

bool packFloppyArchive(const DriveMap& drives, QString* why)
{
    RunLock lock(mirvelLockPath());
    if (!lock.tryLock())
        return fail(why, lock.failure() == RunLock::Failure::Busy
                             ? QStringLiteral("Mirvel は実行中です。")
                             : notWrittenText(QStringLiteral("Mirvel.lock を作れません。"), lock.path(), lock.systemError()));
    const QString folder = handedOverFolder();
    if (folder.isEmpty())
        return fail(why, QStringLiteral("ZAVUV.INI [バックアップ] ファイル名 が工事を指していません。"));
    const QString work = freshFolder(kPackFolder);
    auto done = [&](bool ok, const QString& text = QString()) {
        QDir(work).removeRecursively();
        return ok ? true : fail(why, text);
    };
    const QString record = DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\") + QLatin1String(kRecordFile));
    if (!QFile::copy(record, work + u'/' + QLatin1String(kRecordFile)))
        return done(false, QStringLiteral("%1 を読めません。").arg(QLatin1String(kRecordFile)));
    QStringList files{work + u'/' + QLatin1String(kRecordFile)};
    const QString identity = DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\") + QLatin1String(kIdentityFile));
    if (QFileInfo::exists(identity)) {
        if (!QFile::copy(identity, work + u'/' + QLatin1String(kIdentityFile)))
            return done(false, QStringLiteral("%1 を読めません。").arg(QLatin1String(kIdentityFile)));
        files << work + u'/' + QLatin1String(kIdentityFile);
    }
    try {
        copyDatabaseFile(DataRoot::resolve(DataRoot::dataFile(folder + QStringLiteral(".MDB"))), work + u'/' + kSiteEntry);
    } catch (const std::exception&) {
        return done(false, QStringLiteral("%1.MDB を読めません。").arg(folder));
    }
    files << work + u'/' + kSiteEntry;
    const QStringList projectFiles = filesToBackUp(DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\") + folder));
    if (!projectFiles.isEmpty()) {
        const lha::Result r = lha::create(work + u'/' + kFolderEntry, projectFiles);
        if (!r.ok)
            return done(false, packingFailure(QStringLiteral("フロッピーにバックアップ"), r, work + u'/' + kFolderEntry));
        files << work + u'/' + kFolderEntry;
    }
    QString target, temp;
    try {
        target = drives.resolve(QString::fromLatin1(kFloppyArchive));
        temp = drives.resolve(QStringLiteral("a:\\genba.lzh.~tmp"));
    } catch (const std::exception& e) {
        return done(false, QString::fromStdString(e.what()));
    }
    QFile::remove(temp);
    const lha::Result r = lha::create(temp, files);
    // The archive is read back whole before it replaces the one on the floppy.
    if (!r.ok || !lha::list(temp).ok) {
        QFile::remove(temp);
        return done(false, QStringLiteral("a:\\genba.lzh に書き込めません。"));
    }
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(temp).toStdString(), QFile::encodeName(target).toStdString(), ec);
    if (ec) {
        QFile::remove(temp);
        return done(false, QStringLiteral("a:\\genba.lzh に書き込めません。"));
    }
    return done(true);
}

namespace {

// The slot whose データパス names the project folder; 0 when none or more
// than one does (the restore form then writes the row itself, as always).
int32_t slotOfFolder(Database& torvel, const QString& folder)
{
    int32_t found = 0;
    for (const QVariantMap& r :
         torvel.rows(QStringLiteral("SELECT \"番号\", \"データパス\" FROM \"工事テーブル\" ORDER BY \"番号\""))) {
        if (setFolderOf(r.value(QStringLiteral("データパス")).toString()).compare(folder, Qt::CaseInsensitive) != 0)
            continue;
        if (found != 0)
            return 0;
        found = r.value(QStringLiteral("番号")).toInt();
    }
    return found;
}

// The parts of the floppy archive's copy, unpacked into a work folder.
struct UnpackedArchive {
    std::optional<QByteArray> record;    // KOJFILE.DAT
    std::optional<QByteArray> identity;  // KOJEXT.DAT, where the archive has one
    QString site;                        // the list's database
    QString folderArchive;               // the project folder's files, packed
};

// Unpacks the archive's copy into `work` and checks its parts: what the
// restore says of a part missing or damaged, empty when they are sound.
QString unpackFloppyArchive(const QString& work, UnpackedArchive& out)
{
    const lha::Result r = lha::extract(DataRoot::resolve(QString::fromLatin1(kFloppyArchiveCopy)), work, false);
    if (!r.ok) {
        // The archiver's own words go to the day log.
        logFailure(QStringLiteral("フロッピーから戻す"), std::runtime_error(r.error.toStdString()));
        return damagedMessage(QStringLiteral("genba.lzh"), QStringLiteral("LHA 解凍エラー"));
    }
    const auto bytesOf = [&](const QString& name) -> std::optional<QByteArray> {
        QFile f(entryPath(work, name));
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        return f.readAll();
    };
    out.record = bytesOf(QLatin1String(kRecordFile));
    if (!out.record || !decodeRecord(*out.record))
        return damagedMessage(QStringLiteral("genba.lzh"), QStringLiteral("KOJFILE.DAT がありません"));
    // A damaged KOJEXT.DAT would leave the slot half the old project's.
    out.identity = bytesOf(QLatin1String(kIdentityFile));
    if (out.identity && !decodeIdentity(*out.identity))
        return damagedMessage(QStringLiteral("genba.lzh"), QStringLiteral("KOJEXT.DAT が壊れています"));
    out.site = entryPath(work, kSiteEntry);
    out.folderArchive = entryPath(work, kFolderEntry);
    if (isAccessFile(out.site))
        return damagedMessage(QStringLiteral("genba.lzh"),
                              QStringLiteral("Access のデータベースです。このプログラムでは使えません"));
    if (const std::optional<DbError> problem = checkDatabaseFile(out.site, {QStringLiteral("加工テーブル")})) {
        logFailure(QStringLiteral("フロッピーから戻す"), *problem);
        return damagedMessage(QStringLiteral("genba.lzh"), kNotAList);
    }
    return {};
}

// The project folder's files of the archive staged beside the folder, for
// the unit to put in place with the list: what the restore says when they
// cannot be, empty when staged (or when the archive has none).
QString stageProjectFolder(const QString& folder, const QString& folderArchive, RestoreUnit& unit)
{
    if (!QFileInfo::exists(folderArchive))
        return {};
    const QString projectNative = DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\") + folder);
    recoverFolder(projectNative);
    QString staging;
    try {
        staging = makeStagingFolder(projectNative);
    } catch (const std::exception&) {
        return QStringLiteral("%1 に書き込めません。").arg(folder);
    }
    if (!lha::extract(folderArchive, staging, false).ok) {
        QDir(staging).removeRecursively();
        return damagedMessage(QStringLiteral("genba.lzh"), QStringLiteral("LHA 解凍エラー"));
    }
    removeRunFiles(staging);
    try {
        markComplete(staging);
    } catch (const std::exception&) {
        QDir(staging).removeRecursively();
        return QStringLiteral("%1 に書き込めません。").arg(folder);
    }
    unit.folder = projectNative;
    unit.stagedFolder = staging;
    return {};
}

// The record files in the data folder, the record last: it tells the
// restore form the run succeeded. False when the record cannot be written.
bool writeRecordFiles(const UnpackedArchive& archive)
{
    const QString data = DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\"));
    if (archive.identity)
        writeFileDurably(data + u'/' + QLatin1String(kIdentityFile), *archive.identity);
    return writeFileDurably(data + u'/' + QLatin1String(kRecordFile), *archive.record);
}

} // namespace

bool restoreFloppyArchive(QString* why, const std::function<void()>& releaseTarget, bool* listTaken)
{
    if (listTaken)
        *listTaken = false;
    BackupLock lock;
    if (!lock.held())
        return fail(why, lock.whyNotHeld());
    // A restore stopped earlier is settled before this one starts.
    const Recovery earlier = recoverBackupLeftovers(lock);
    if (!earlier.message.isEmpty())
        std::fprintf(stderr, "%s\n", earlier.message.toLocal8Bit().constData());
    const QString folder = handedOverFolder();
    if (folder.isEmpty())
        return fail(why, QStringLiteral("ZAVUV.INI [バックアップ] ファイル名 が工事を指していません。"));
    // The list is this run's from here to its last rename: no entry has it
    // open, and none can open it until the run ends.
    const auto list = ReplacingHold::forList(folder);
    const auto refused = [&]() {
        if (listTaken)
            *listTaken = true;
        return fail(why, list->refusal({projectInEntryLabel(QString(), folder + QStringLiteral(".MDB"))},
                                       QStringLiteral("リストア")));
    };
    if (!list)
        return fail(why, QStringLiteral("ZAVUV.INI [バックアップ] ファイル名 が工事を指していません。"));
    if (!list->held())
        return refused();
    const QString work = freshFolder(kUnpackFolder);
    auto done = [&](bool ok, const QString& text = QString()) {
        QDir(work).removeRecursively();
        return ok ? true : fail(why, text);
    };
    UnpackedArchive archive;
    if (const QString bad = unpackFloppyArchive(work, archive); !bad.isEmpty())
        return done(false, bad);

    const QString targetWindows = DataRoot::dataFile(folder + QStringLiteral(".MDB"));
    RestoreUnit unit;
    unit.database = DataRoot::resolve(targetWindows);
    unit.stagedDatabase = archive.site;
    if (const QString failed = stageProjectFolder(folder, archive.folderArchive, unit); !failed.isEmpty())
        return done(false, failed);
    std::shared_ptr<Database> torvel;
    try {
        torvel = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel), false);
        unit.slot = slotOfFolder(*torvel, folder);
    } catch (const std::exception& e) {
        discardStaged(unit);
        return done(false, shared::handedOnText(QStringLiteral("フロッピーから戻す"), QStringLiteral("TORVEL.MDB を読めません。"), e));
    }
    unit.record = *archive.record;
    unit.identity = archive.identity.value_or(QByteArray());
    // The lines transferred since the floppy was written, which it brings
    // back untransferred or takes away, kept with the restore as the list's
    // mark: the restore screen says them once this has ended, or the next
    // start when that screen is gone. A floppy of another slot is another
    // list, whose lines share no history with this one's.
    {
        const auto record = decodeRecord(unit.record);
        const bool sameList = record && unit.slot > 0 && record->number == unit.slot;
        RestoredTransfers transfers;
        if (sameList)
            transfers = TransferredLines::read(unit.database).comparedWith(unit.stagedDatabase);
        const QString label =
            projectInEntryLabel(record ? record->name : QString(), folder + QStringLiteral(".MDB"));
        setMarkStep(unit, folder, markAfterRestore(folder, label, transfers, sameList));
    }
    // An opening of an older version, which takes no list lock, shows by its
    // own lock only: it may have come while the archive was unpacked.
    if (!list->stillHeld()) {
        discardStaged(unit);
        QDir(work).removeRecursively();
        return refused();
    }

    if (releaseTarget)
        releaseTarget();
    DatabaseRegistry::release(targetWindows);
    QString failed;
    if (!commitRestore(*list, unit, *torvel, &failed))
        return done(false, failed);
    if (!writeRecordFiles(archive))
        return done(false, QStringLiteral("%1 に書き込めません。").arg(QLatin1String(kRecordFile)));
    return done(true);
}

int runMirvel()
{
    for (const QString& said : recoverBackupLeftovers())
        std::fprintf(stderr, "%s\n", said.toLocal8Bit().constData());
    QString why;
    if (packFloppyArchive(DriveMap::fromSettings(), &why))
        return 0;
    std::fprintf(stderr, "%s\n", why.toLocal8Bit().constData());
    // Nobody waits for Mirvel: what kept the floppy from being written is
    // said to the clerk here, or it would never be read.
    MsgBox(why, Mb::OKOnly | Mb::Exclamation, QStringLiteral("Mirvel"));
    return 1;
}

int runRuvant()
{
    QString why;
    bool listTaken = false;
    if (restoreFloppyArchive(&why, {}, &listTaken))
        return 0;
    std::fprintf(stderr, "%s\n", why.toLocal8Bit().constData());
    return listTaken ? kRuvantListTaken : 1;
}

} // namespace qmv::shared::backup
