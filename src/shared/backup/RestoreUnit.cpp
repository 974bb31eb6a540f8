#include "shared/backup/RestoreUnit.h"

#include "platform/core/DataRoot.h"
#include "platform/core/LockFiles.h"
#include "shared/FileProblems.h"
#include "shared/OpeningLocks.h"
#include "shared/RunLock.h"
#include "shared/backup/BackupMedia.h"
#include "shared/backup/FileSwap.h"
#include "shared/backup/SlotBackup.h"
#include "shared/schema/Schema.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtDebug>

#include <filesystem>
#include <functional>
#include <system_error>

namespace qmv::shared::backup {

namespace fs = std::filesystem;

namespace {

const QString kJournalName = QStringLiteral("restore.~jnl");
const QString kDatabaseStep = QStringLiteral("database");
const QString kFolderStep = QStringLiteral("folder");
const QString kRegisterStep = QStringLiteral("register");
const QString kMarkStep = QStringLiteral("mark");

QString dataFolder()
{
    return QDir::cleanPath(DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\")));
}

QString journalPath()
{
    return dataFolder() + u'/' + kJournalName;
}

fs::path p(const QString& native)
{
    return fs::path(QFile::encodeName(native).toStdString());
}

bool exists(const QString& native)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(p(native), ec));
}

// A step that could not be taken: the text the user is told.
// `text` says it at the end of a run, `detail` names only what failed (a
// start that finishes the run says that).
struct StepError : std::runtime_error {
    StepError(const QString& text, const QString& detail)
        : std::runtime_error(detail.toStdString()), text(text), detail(detail) {}
    explicit StepError(const QString& text) : StepError(text, text) {}
    QString text;
    QString detail;
};

QString cannotReplace(const QString& native)
{
    return QStringLiteral("%1 に書き込めないので、リストアを取り消しました。").arg(QFileInfo(native).fileName());
}

// Every file below a folder (the completion mark left out), by relative
// name, with its size and checksum; nullopt when one cannot be read.
std::optional<QList<PartSum>> manifestOf(const QString& folder)
{
    QList<PartSum> out;
    const QDir base(folder);
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString name = base.relativeFilePath(file);
        if (name == completeMarkName())
            continue;
        auto sum = sumOfFile(file);
        if (!sum)
            return std::nullopt;
        sum->name = name;
        out << *sum;
    }
    return out;
}

bool matches(const QString& folder, const QList<PartSum>& manifest)
{
    for (const PartSum& s : manifest) {
        const auto now = sumOfFile(folder + u'/' + s.name);
        if (!now || now->size != s.size || now->sha256 != s.sha256)
            return false;
    }
    return true;
}

bool fileMatches(const QString& native, const PartSum& expected)
{
    const auto now = sumOfFile(native);
    return now && now->size == expected.size && now->sha256 == expected.sha256;
}

// A name the journal gives must be a plain name of the data folder.
bool plainName(const QString& name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != QLatin1String(".")
           && name != QLatin1String("..");
}

// ------------------------------------------------------------ the journal

struct Journal {
    int32_t slot = 0;
    QByteArray record;
    QByteArray identity;
    QString database;  // native; empty when not part of the restore
    bool databaseHadOld = false;
    PartSum databaseSum;
    QString folder;  // native; empty when not part of the restore
    bool folderHadOld = false;
    QList<PartSum> folderFiles;
    RestoreUnit::MarkStep markStep = RestoreUnit::MarkStep::Keep;
    QString markFile; // native
    QByteArray mark;
    QStringList done;

    bool isDone(const QString& step) const { return done.contains(step); }
    QString title() const { return QFileInfo(database.isEmpty() ? folder : database).fileName(); }
    // The project folder's name of the list ("GENBA005").
    QString listFolder() const { return title().left(8); }

    QByteArray encode() const
    {
        QJsonObject o;
        o.insert(QStringLiteral("slot"), slot);
        o.insert(QStringLiteral("record"), QString::fromLatin1(record.toBase64()));
        o.insert(QStringLiteral("identity"), QString::fromLatin1(identity.toBase64()));
        auto sum = [](const PartSum& s) {
            return QJsonObject{{QStringLiteral("name"), s.name},
                               {QStringLiteral("size"), double(s.size)},
                               {QStringLiteral("sha256"), QString::fromLatin1(s.sha256)}};
        };
        if (!database.isEmpty()) {
            QJsonObject d = sum(databaseSum);
            d.insert(QStringLiteral("target"), QFileInfo(database).fileName());
            d.insert(QStringLiteral("hadOld"), databaseHadOld);
            o.insert(kDatabaseStep, d);
        }
        if (!folder.isEmpty()) {
            QJsonArray files;
            for (const PartSum& s : folderFiles)
                files.append(sum(s));
            o.insert(kFolderStep, QJsonObject{{QStringLiteral("target"), QFileInfo(folder).fileName()},
                                              {QStringLiteral("hadOld"), folderHadOld},
                                              {QStringLiteral("files"), files}});
        }
        if (markStep != RestoreUnit::MarkStep::Keep) {
            QJsonObject m{{QStringLiteral("target"), QFileInfo(markFile).fileName()}};
            if (markStep == RestoreUnit::MarkStep::Write)
                m.insert(QStringLiteral("bytes"), QString::fromLatin1(mark.toBase64()));
            o.insert(kMarkStep, m);
        }
        o.insert(QStringLiteral("done"), QJsonArray::fromStringList(done));
        return QJsonDocument(o).toJson();
    }

    static std::optional<Journal> decode(const QByteArray& bytes)
    {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
        if (error.error != QJsonParseError::NoError || !doc.isObject())
            return std::nullopt;
        const QJsonObject o = doc.object();
        auto sum = [](const QJsonObject& s) {
            return PartSum{s.value(QStringLiteral("name")).toString(), qint64(s.value(QStringLiteral("size")).toDouble()),
                           s.value(QStringLiteral("sha256")).toString().toLatin1()};
        };
        // A step's file in the data folder; empty for a name that is no
        // plain file name there.
        auto targetOf = [](const QJsonObject& step) {
            const QString target = step.value(QStringLiteral("target")).toString();
            return plainName(target) ? dataFolder() + u'/' + target : QString();
        };
        Journal j;
        j.slot = o.value(QStringLiteral("slot")).toInt();
        j.record = QByteArray::fromBase64(o.value(QStringLiteral("record")).toString().toLatin1());
        j.identity = QByteArray::fromBase64(o.value(QStringLiteral("identity")).toString().toLatin1());
        if (o.contains(kDatabaseStep)) {
            const QJsonObject d = o.value(kDatabaseStep).toObject();
            j.database = targetOf(d);
            if (j.database.isEmpty())
                return std::nullopt;
            j.databaseHadOld = d.value(QStringLiteral("hadOld")).toBool();
            j.databaseSum = sum(d);
        }
        if (o.contains(kFolderStep)) {
            const QJsonObject f = o.value(kFolderStep).toObject();
            j.folder = targetOf(f);
            if (j.folder.isEmpty())
                return std::nullopt;
            j.folderHadOld = f.value(QStringLiteral("hadOld")).toBool();
            for (const QJsonValue& v : f.value(QStringLiteral("files")).toArray()) {
                const PartSum s = sum(v.toObject());
                if (s.name.isEmpty() || s.name.contains(QLatin1String("..")))
                    return std::nullopt;
                j.folderFiles << s;
            }
        }
        if (j.database.isEmpty() && j.folder.isEmpty())
            return std::nullopt;
        if (o.contains(kMarkStep)) {
            const QJsonObject m = o.value(kMarkStep).toObject();
            j.markFile = targetOf(m);
            if (j.markFile.isEmpty())
                return std::nullopt;
            j.markStep = m.contains(QStringLiteral("bytes")) ? RestoreUnit::MarkStep::Write : RestoreUnit::MarkStep::Remove;
            j.mark = QByteArray::fromBase64(m.value(QStringLiteral("bytes")).toString().toLatin1());
        }
        for (const QJsonValue& v : o.value(QStringLiteral("done")).toArray())
            j.done << v.toString();
        return j;
    }

    bool write() const { return writeFileDurably(journalPath(), encode()); }

    // What a step left done is written down; when that fails the files
    // themselves still tell (a part whose staging name is gone is in place).
    void markDone(const QString& step)
    {
        done << step;
        write();
    }
};

// ------------------------------------------------------------ the steps

void putDatabaseInPlace(const Journal& j)
{
    const QString staged = stagedNameOf(j.database);
    const QString old = oldCopyOf(j.database);
    if (!exists(staged))
        return;  // renamed in already
    if (exists(old) && !exists(j.database) && !renameOver(old, j.database))
        throw StepError(cannotReplace(j.database));
    QFile::remove(old);
    if (exists(j.database)) {
        std::error_code ec;
        fs::create_hard_link(p(j.database), p(old), ec);
        if (ec && !QFile::copy(j.database, old))
            throw StepError(cannotReplace(j.database));
    }
    stopPoint("database kept");
    // A journal beside the old file belongs to the old file only: left
    // there, it would be played back into the restored one.
    QFile::remove(j.database + QStringLiteral("-journal"));
    if (!renameOver(staged, j.database))
        throw StepError(cannotReplace(j.database));
}

void putFolderInPlace(const Journal& j)
{
    const QString staging = stagedNameOf(j.folder);
    const QString old = oldCopyOf(j.folder);
    if (!exists(staging))
        return;  // renamed in already
    // The old folder set aside already, an empty one made since is no
    // folder of anybody's.
    if (exists(old) && exists(j.folder))
        QDir().rmdir(j.folder);
    if (exists(j.folder) && exists(old)) {
        const QString name = QFileInfo(j.folder).fileName();
        const QString both = QStringLiteral("%1 と %2 が両方あります。中を確かめて、要らない方を消して下さい。")
                                 .arg(name, QFileInfo(old).fileName());
        throw StepError(both, both);
    }
    // The old folder is only ever set aside, never removed, before the new
    // one is in its place.
    if (exists(j.folder) && !renameOver(j.folder, old))
        throw StepError(cannotReplace(j.folder));
    stopPoint("folder set aside");
    if (!renameOver(staging, j.folder)) {
        if (!exists(j.folder))
            renameOver(old, j.folder);
        throw StepError(cannotReplace(j.folder));
    }
    stopPoint("folder swapped");
    unmarkComplete(j.folder);
}

void writeRegister(const Journal& j, Database& torvel)
{
    const auto record = decodeRecord(j.record);
    if (!record)
        throw StepError(damagedMessage(QLatin1String(kSetRecordFile), QStringLiteral("読めません")));
    std::optional<ProjectIdentity> identity;
    if (!j.identity.isEmpty()) {
        identity = decodeIdentity(j.identity);
        if (!identity)
            throw StepError(damagedMessage(QLatin1String(kIdentityFile), QStringLiteral("壊れています")));
    }
    try {
        Transaction t(torvel);
        writeRegisterRow(torvel, j.slot, *record, identity);
        stopPoint("register written");
        t.commit();
    } catch (const DbError& e) {
        shared::logFailure(QStringLiteral("リストア"), e);
        const QString problem = shared::failureText(e);
        throw StepError(QStringLiteral("工事テーブルに書き込めないので、リストアを取り消しました。\r") + problem,
                        QStringLiteral("工事テーブルに書き込めません。\r") + problem);
    }
}

// The list's mark of what the restore brought back of the lines transferred
// since its set was taken. Written whole or not at all, a link under its
// name replaced, never written through; one that cannot be written keeps
// the restore from nothing (the run that says its box says it from what it
// found).
void putMarkInPlace(const Journal& j)
{
    if (QFileInfo(j.markFile).isSymLink() || j.markStep == RestoreUnit::MarkStep::Remove)
        QFile::remove(j.markFile);
    if (j.markStep == RestoreUnit::MarkStep::Write && !writeFileDurably(j.markFile, j.mark))
        qWarning() << "the restore's mark" << j.markFile << "cannot be written";
}

// Everything not yet done, in order, then the old parts and the journal go.
void finishForward(Journal& j, const std::function<Database&()>& torvel)
{
    if (!j.database.isEmpty() && !j.isDone(kDatabaseStep)) {
        putDatabaseInPlace(j);
        stopPoint("database swapped");
        j.markDone(kDatabaseStep);
    }
    if (!j.folder.isEmpty() && !j.isDone(kFolderStep)) {
        putFolderInPlace(j);
        j.markDone(kFolderStep);
    }
    if (j.slot > 0 && !j.isDone(kRegisterStep)) {
        writeRegister(j, torvel());
        stopPoint("register committed");
        j.markDone(kRegisterStep);
    }
    if (j.markStep != RestoreUnit::MarkStep::Keep && !j.isDone(kMarkStep)) {
        putMarkInPlace(j);
        stopPoint("mark written");
        j.markDone(kMarkStep);
    }
    if (!j.database.isEmpty())
        QFile::remove(oldCopyOf(j.database));
    if (!j.folder.isEmpty() && exists(j.folder)) {
        unmarkComplete(j.folder);  // a run stopped right after the rename left it
        removeTree(oldCopyOf(j.folder));
    }
    stopPoint("old parts removed");
    QFile::remove(journalPath());
}

// Whether every part not yet in place is staged whole: then the restore can
// be finished. A part already renamed in is checked where it is now.
bool canFinish(const Journal& j)
{
    if (!j.database.isEmpty() && !j.isDone(kDatabaseStep)) {
        const QString staged = stagedNameOf(j.database);
        if (!fileMatches(exists(staged) ? staged : j.database, j.databaseSum))
            return false;
    }
    if (!j.folder.isEmpty() && !j.isDone(kFolderStep)) {
        const QString staging = stagedNameOf(j.folder);
        if (exists(staging)) {
            if (!isMarkedComplete(staging) || !matches(staging, j.folderFiles))
                return false;
        } else if (!QFileInfo(j.folder).isDir() || !matches(j.folder, j.folderFiles)) {
            return false;
        }
    }
    return true;
}

// Puts every old part back and removes what was staged. The register row
// is written last, so it is never to be undone here: once it is written,
// nothing is left staged and the restore is finished instead. False when a
// rename failed (the journal then stays for another try).
bool putBack(const Journal& j)
{
    bool ok = true;
    if (!j.database.isEmpty()) {
        const QString staged = stagedNameOf(j.database);
        const QString old = oldCopyOf(j.database);
        if (exists(staged)) {
            if (exists(old)) {
                if (exists(j.database))
                    QFile::remove(old);
                else
                    ok = renameOver(old, j.database) && ok;
            }
            QFile::remove(staged);
        } else if (exists(old)) {
            QFile::remove(j.database + QStringLiteral("-journal"));
            ok = renameOver(old, j.database) && ok;
        } else if (!j.databaseHadOld) {
            QFile::remove(j.database);
        }
    }
    if (!j.folder.isEmpty()) {
        const QString staging = stagedNameOf(j.folder);
        const QString old = oldCopyOf(j.folder);
        if (exists(staging)) {
            bool back = true;
            if (exists(old)) {
                // Set aside already: it comes back, in place of an empty
                // folder made since; beside one holding files it waits.
                if (exists(j.folder))
                    QDir().rmdir(j.folder);
                back = !exists(j.folder) && renameOver(old, j.folder);
            }
            if (back)
                removeTree(staging);
            ok = back && ok;
        } else if (exists(j.folder)) {
            // The restored folder steps aside (under its staging name) before
            // the old one comes back; it goes only once that is in place.
            if (exists(old) || !j.folderHadOld) {
                if (renameOver(j.folder, staging)) {
                    if (exists(old) && !renameOver(old, j.folder)) {
                        renameOver(staging, j.folder);
                        ok = false;
                    } else {
                        removeTree(staging);
                    }
                } else {
                    ok = false;
                }
            }
        } else if (exists(old)) {
            ok = renameOver(old, j.folder) && ok;
        }
    }
    if (ok)
        QFile::remove(journalPath());
    return ok;
}

Database& masterDatabase(std::shared_ptr<Database>& holder)
{
    if (!holder)
        holder = DatabaseRegistry::open(QString::fromLatin1(schema::kTorvel), false);
    return *holder;
}

} // namespace

QString stagedNameOf(const QString& nativeTarget)
{
    return stagingFolderOf(nativeTarget);
}

void discardStaged(const RestoreUnit& unit)
{
    if (!unit.stagedDatabase.isEmpty())
        QFile::remove(unit.stagedDatabase);
    if (!unit.database.isEmpty())
        QFile::remove(stagedNameOf(unit.database));
    if (!unit.stagedFolder.isEmpty())
        removeTree(unit.stagedFolder);
}

QString listFolderOf(const RestoreUnit& unit)
{
    return QFileInfo(unit.database.isEmpty() ? unit.folder : unit.database).fileName().left(8);
}

bool commitRestore(const ReplacingHold& list, const RestoreUnit& unit, Database& torvel, QString* why)
{
    auto refuse = [&](const QString& text) {
        discardStaged(unit);
        if (why)
            *why = text;
        return false;
    };
    // A list not in this run's hands may be open in an entry: nothing of it
    // is replaced.
    if (!list.holdsList(listFolderOf(unit))) {
        qWarning() << "a restore of" << listFolderOf(unit) << "without its list's lock";
        return refuse(
            list.held()
                ? QStringLiteral("%1 の一覧を押さえていないので、リストアを取り消しました。").arg(listFolderOf(unit))
                : list.refusal(QStringList(), QStringLiteral("リストア")));
    }
    Journal j;
    j.slot = unit.slot;
    j.record = unit.record;
    j.identity = unit.identity;
    j.markStep = unit.markStep;
    j.markFile = unit.markFile;
    j.mark = unit.mark;
    if (!unit.database.isEmpty()) {
        // The staged copy carries its target's name, so the journal needs
        // only the target.
        const QString staged = stagedNameOf(unit.database);
        if (unit.stagedDatabase != staged) {
            QFile::remove(staged);
            if (!renameOver(unit.stagedDatabase, staged))
                return refuse(cannotReplace(unit.database));
        }
        const auto sum = sumOfFile(stagedNameOf(unit.database));
        if (!sum)
            return refuse(cannotReplace(unit.database));
        j.database = unit.database;
        j.databaseHadOld = exists(unit.database);
        j.databaseSum = *sum;
    }
    if (!unit.folder.isEmpty()) {
        if (unit.stagedFolder != stagedNameOf(unit.folder) || !isMarkedComplete(unit.stagedFolder))
            return refuse(cannotReplace(unit.folder));
        const auto files = manifestOf(unit.stagedFolder);
        if (!files)
            return refuse(cannotReplace(unit.folder));
        j.folder = unit.folder;
        j.folderHadOld = exists(unit.folder);
        j.folderFiles = *files;
    }
    if (!j.write())
        return refuse(QStringLiteral("%1 に書き込めないので、リストアを取り消しました。").arg(kJournalName));
    stopPoint("journal written");
    try {
        finishForward(j, [&torvel]() -> Database& { return torvel; });
    } catch (const StepError& e) {
        putBack(j);
        if (why)
            *why = e.text;
        return false;
    }
    return true;
}

bool restorePending()
{
    return exists(journalPath());
}

namespace {

std::optional<Journal> readJournal()
{
    QFile f(journalPath());
    return f.open(QIODevice::ReadOnly) ? Journal::decode(f.readAll()) : std::nullopt;
}

} // namespace

bool restorePendingFor(const QString& folder)
{
    if (!restorePending())
        return false;
    const auto j = readJournal();
    return j && j->listFolder().compare(folder, Qt::CaseInsensitive) == 0;
}

Recovery recoverRestore()
{
    using Kind = Recovery::Kind;
    if (!restorePending())
        return {};
    auto j = readJournal();
    if (!j) {
        // Without the journal nobody can tell which parts belong together:
        // everything stays as it is, for the user to look at.
        return {Kind::Pending,
                QStringLiteral("前回のリストアの記録 %1 が読めないので、途中のファイル（.~new、.~old）をそのままにしました。")
                    .arg(kJournalName),
                QString()};
    }
    const QString title = j->title();
    const QString folder = j->listFolder().toUpper();
    // Finished or undone, the list is replaced as by the run itself: never
    // under an entry that opened it after the run stopped.
    // A journal naming no project's list names one no entry opens.
    const auto list = ReplacingHold::forList(j->listFolder());
    if (list && !list->held()) {
        if (!list->inEntry().isEmpty())
            return {Kind::Pending,
                    QStringLiteral("前回のリストア（%1）が途中で止まっています。%1 "
                                   "はいま入力中なので、入力を終了してから、次に起動したときに続けます。")
                        .arg(title),
                    folder};
        return {Kind::Pending,
                QStringLiteral("前回のリストア（%1）が途中で止まっています。").arg(title) + QLatin1Char('\r')
                    + list->refusal(QStringList(), QStringLiteral("リストア")),
                folder};
    }
    if (!canFinish(*j)) {
        if (putBack(*j))
            return {Kind::PutBack, QStringLiteral("前回のリストア（%1）が途中で止まっていたので、元に戻しました。").arg(title),
                    folder};
        return {Kind::Pending,
                QStringLiteral("前回のリストア（%1）が途中で止まっています。元に戻せませんでした。\r次に起動したときにもう一度試します。")
                    .arg(title),
                folder};
    }
    std::shared_ptr<Database> torvel;
    try {
        finishForward(*j, [&torvel]() -> Database& { return masterDatabase(torvel); });
    } catch (const std::exception& e) {
        const auto* step = dynamic_cast<const StepError*>(&e);
        return {Kind::Pending,
                QStringLiteral("前回のリストア（%1）を最後まで済ませられません。\r%2\r次に起動したときにもう一度続けます。")
                    .arg(title, step ? step->detail : shared::handedOnText(QStringLiteral("リストア"), QString(), e)),
                folder};
    }
    return {Kind::Finished, QStringLiteral("前回のリストア（%1）が途中で止まっていたので、最後まで済ませました。").arg(title),
            folder};
}

// ------------------------------------------------------------ the lock

BackupLock::BackupLock() : m_lock(std::make_unique<RunLock>(DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\BACKUP.lock"))))
{
    m_lock->tryLock();
}

BackupLock::~BackupLock() = default;

bool BackupLock::held() const
{
    return m_lock->held();
}

QString BackupLock::whyNotHeld() const
{
    if (m_lock->failure() == RunLock::Failure::Busy) {
        // Held only by lines that name a computer never judged from here:
        // said with that computer, and how to clear it once it no longer
        // runs the suite.
        if (const auto elsewhere = LockFiles::holderElsewhere(m_lock->path())) {
            const QString again = QStringLiteral("もう一度実行して下さい。");
            return QStringLiteral("%1のプログラムが %2 からバックアップかリストアをしています。")
                       .arg(computerOf(*elsewhere), heldSince(*elsewhere))
                   + QLatin1Char('\r') + QStringLiteral("終わってから") + again + QLatin1Char('\r')
                   + clearElsewhereLockText(m_lock->path(), again);
        }
        return backupBusyMessage();
    }
    return notWrittenText(QStringLiteral("BACKUP.lock を作れないので、バックアップもリストアもできません。"), m_lock->path(),
                          m_lock->systemError());
}

QString backupBusyMessage()
{
    return QStringLiteral("他のプログラムがバックアップかリストアをしています。終わってからもう一度実行して下さい。");
}

} // namespace qmv::shared::backup
