/*
 * Moves a project's list and its folder between the data folder and sets of part files on a drive,
 * both ways. A backup works from a private file (a database copy or an LHA archive), cuts it into
 * checksummed parts in a staging folder, reads them back and swaps the folder in whole. A restore
 * joins the parts into scratch files, checks them, gathers the replacements in a RestoreUnit and
 * commits them together. The scratch names are fixed and shared, so the runs depend on the
 * BackupLock that SlotBackup holds. writeRecordFiles must have succeeded before a backup, since
 * writeSet copies the files it leaves.
 */
#include "shared/backup/SlotBackup.h"

#include "platform/core/DataRoot.h"
#include "platform/core/DiskSpace.h"
#include "platform/core/MessageService.h"
#include "shared/FileProblems.h"
#include "shared/Lha.h"
#include "shared/OpeningLocks.h"
#include "shared/ProjectDatabaseName.h"
#include "shared/backup/FileSwap.h"
#include "shared/backup/FloppyArchive.h"
#include "shared/backup/RestoreUnit.h"
#include "shared/backup/RestoredTransfers.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <map>

namespace qmv::shared::backup {

namespace {

// Bytes per read and write in writeSet and joinSet, and so also the distance between two calls of
// pump(): a part of 25,000 bytes goes in blocks of 10,000, 10,000 and 5,000, with a pump before
// each.
constexpr qint64 kBlock = 10000;
const QString kDataFolder = QStringLiteral("\\QMV\\DATA\\");
// Kept apart from scratchDatabase(): backupDatabase still needs this copy of the list while
// linesOfSet joins the old set into the scratch database.
const QString kSourceCopy = QStringLiteral("\\QMV\\DATA\\kbackup.~src");
// A set's archive is joined under this name and renamed to folderArchive() once it is whole, so a
// join that breaks off leaves no half archive under the final name.
const QString kArchiveScratch = QStringLiteral("\\QMV\\DATA\\genbabmp.~lz");

QString dataNative(const QString& name)
{
    return DataRoot::resolve(kDataFolder + name);
}

// Gives back the button chosen, which matters only where `style` asks a question, as in
// backupDatabase.
int say(const QString& text, int style = Mb::OKOnly)
{
    return MsgBox(text, style, QString());
}

QString cannotRead(const QString& name)
{
    return QStringLiteral("%1 を読めません。").arg(name);
}

QString cannotWrite(const QString& name)
{
    return QStringLiteral("%1 に書き込めません。").arg(name);
}

// The same for a file whose write ran out of room on its disk: where, and
// what to do.
QString cannotWrite(const QString& name, const QString& nativePath, bool outOfRoom)
{
    if (!outOfRoom)
        return cannotWrite(name);
    return cannotWrite(name) + QLatin1Char('\r') + diskFullText(nativePath) + QStringLiteral("もう一度操作して下さい。");
}

// The same for a file written whole that could not be: why (the disk full,
// the file or folder read-only, the folder another user's) and what to do.
QString cannotWrite(const QString& name, const QString& nativePath, int systemError)
{
    // This overload differs from the one above by the type of its last argument alone: a bool says
    // whether the disk was full, an int is the system's error code. Passing a code where a bool is
    // meant, or the reverse, compiles and picks the other text.
    return notWrittenText(cannotWrite(name) + QLatin1Char('\r'), nativePath, systemError);
}

std::optional<QByteArray> readAll(const QString& native)
{
    // nullopt means that the file could not be opened; an empty file gives an empty array. Callers
    // that need content must therefore decode or measure what they get.
    QFile f(native);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

QVariant column(const QVariantMap& row, const QString& name)
{
    // A column the register does not have gives a null QVariant, the same as a NULL in it, and so
    // reads as 0 or "" once converted.
    return row.value(name);
}

// The lines of the processing list in a database file, read on a
// connection of its own; nullopt when the file holds no such list.
std::optional<qint64> processingLines(const QString& native)
{
    // Qt knows connections by name, so each call takes a fresh number; a repeated name would
    // replace the connection that already bears it.
    static int connection = 0;
    try {
        Database db(native, QStringLiteral("backup-lines-%1").arg(++connection));
        // A missing table and an empty one are different answers: nullopt here, 0 below.
        // backupDatabase asks its question about an empty list for 0 alone.
        if (!db.tableExists(QStringLiteral("加工テーブル")))
            return std::nullopt;
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル")).toLongLong();
    } catch (const DbError&) {
        return std::nullopt;
    }
}

} // namespace

// ---------------------------------------------------------------- register

std::optional<RegisterRow> readRegisterRow(Database& torvel, int32_t slotNo)
{
    // SELECT * and not a list of names: a register that lacks one of the columns read below still
    // gives its row, where naming the column would fail the whole query.
    const auto rows = torvel.rows(QStringLiteral("SELECT * FROM \"工事テーブル\" WHERE \"番号\" = ?"), {slotNo});
    if (rows.empty())
        return std::nullopt;
    const QVariantMap& r = rows.front();
    // A value outside 16 bits becomes 0 instead of being cut down to some other number: 40000
    // reads as 0, where a plain cast would give -25536. NULL and text that is no number also end
    // as 0.
    auto int16 = [&](const QString& name) {
        const qint64 v = column(r, name).toLongLong();
        return v < -32768 || v > 32767 ? int16_t(0) : int16_t(v);
    };
    RegisterRow row;
    row.slotNo = slotNo;
    row.record.number = int16(QStringLiteral("番号"));
    row.record.name = column(r, QStringLiteral("工事名")).toString();
    row.record.dataPath = column(r, QStringLiteral("データパス")).toString();
    const QVariant customer = column(r, QStringLiteral("取引先コード"));
    // The record holds the customer code as text, so NULL is written out as "0"; writeRegisterRow
    // turns the text back into a number.
    row.record.customer = customer.isNull() ? QStringLiteral("0") : QString::number(customer.toLongLong());
    // Grades are paired with their columns by position. The order of gradeColumns() and the count
    // of 12 must stay the same here and in writeRegisterRow, or a restored slot gets its grades in
    // the wrong columns.
    for (int i = 0; i < 12; ++i)
        row.record.grades[size_t(i)] = int16(gradeColumns().at(i));
    row.record.supplyForm = int16(QStringLiteral("支給形態"));
    row.identity.longName = column(r, QStringLiteral("長い工事名"));
    row.identity.split = column(r, QStringLiteral("工事名区切り文字数"));
    row.identity.makerNo = column(r, QStringLiteral("メーカーNo"));
    row.identity.siteNo = column(r, QStringLiteral("現場番号"));
    row.identity.foremanNo = column(r, QStringLiteral("職長番号"));
    row.identity.tagColourRight = column(r, QStringLiteral("Efu色右"));
    row.identity.tagColourLeft = column(r, QStringLiteral("Efu色左"));
    row.identity.shapePattern = column(r, QStringLiteral("形状パターン"));
    return row;
}

// Writes a record, and the identity if there is one, over an existing slot. The number and the
// data path are left out on purpose of the SET list: the slot keeps its own, even when the record
// comes from the set of another slot. Without an identity its columns are not touched.
bool writeRegisterRow(Database& torvel, int32_t slotNo, const ProjectRecord& record,
                      const std::optional<ProjectIdentity>& identity)
{
    const QString table = QStringLiteral("工事テーブル");
    QStringList sets;
    QVariantList params;
    // Column and value are added together or not at all, so the placeholders and `params` stay in
    // step when a register lacks a column.
    auto add = [&](const QString& col, const QVariant& v) {
        if (!torvel.columnExists(table, col))
            return;
        sets << Database::quote(col) + QStringLiteral(" = ?");
        params << v;
    };
    add(QStringLiteral("工事名"), record.name);
    bool ok = false;
    // Spaces round the code are dropped and text that is no whole number counts as 0: " 123 "
    // gives 123, "12a" gives 0.
    const qint64 customer = record.customer.trimmed().toLongLong(&ok);
    add(QStringLiteral("取引先コード"), ok ? customer : 0);
    for (int i = 0; i < 12; ++i)
        add(gradeColumns().at(i), int(record.grades[size_t(i)]));
    add(QStringLiteral("支給形態"), int(record.supplyForm));
    if (identity) {
        add(QStringLiteral("長い工事名"), identity->longName);
        add(QStringLiteral("工事名区切り文字数"), identity->split);
        add(QStringLiteral("メーカーNo"), identity->makerNo);
        add(QStringLiteral("現場番号"), identity->siteNo);
        add(QStringLiteral("職長番号"), identity->foremanNo);
        add(QStringLiteral("Efu色右"), identity->tagColourRight);
        add(QStringLiteral("Efu色左"), identity->tagColourLeft);
        add(QStringLiteral("形状パターン"), identity->shapePattern);
    }
    // Last in `params`, as its placeholder is the last one, in the WHERE clause.
    params << slotNo;
    QSqlQuery q = torvel.exec(QStringLiteral("UPDATE \"工事テーブル\" SET ") + sets.join(QStringLiteral(", "))
                                  + QStringLiteral(" WHERE \"番号\" = ?"),
                              params);
    // False when no row has this number: the slot is updated, not created.
    return q.numRowsAffected() > 0;
}

// Puts the outcome of markAfterRestore into the unit, so that the mark is written or removed with
// the restore's other parts and not in a step of its own that a stop could separate from them.
void setMarkStep(RestoreUnit& unit, const QString& folder, const MarkAfterRestore& mark)
{
    unit.markFile = restoredMarkPath(folder);
    // Emptied for all three steps, so that bytes are in the unit only when the step is Write.
    unit.mark.clear();
    switch (mark.step) {
    case MarkAfterRestore::Step::Keep:
        unit.markStep = RestoreUnit::MarkStep::Keep;
        break;
    case MarkAfterRestore::Step::Write:
        unit.markStep = RestoreUnit::MarkStep::Write;
        unit.mark = mark.mark.encode();
        break;
    case MarkAfterRestore::Step::Remove:
        unit.markStep = RestoreUnit::MarkStep::Remove;
        break;
    }
}

// Tells an Access file by the 15 characters that begin at byte 4 of its header, "Standard Jet DB"
// or "Standard ACE DB". A file too short for them, or one that cannot be opened, is answered with
// false and left to the database check that follows in stageDatabase.
bool isAccessFile(const QString& nativePath)
{
    QFile f(nativePath);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(32);
    return head.mid(4, 15) == QByteArrayLiteral("Standard Jet DB")
           || head.mid(4, 15) == QByteArrayLiteral("Standard ACE DB");
}

const QString kNotAList = QStringLiteral("データベースとして読めないか、加工テーブルがありません");

// `why` stands in brackets on a line of its own; \r is the line break within a message box.
QString damagedMessage(const QString& name, const QString& why)
{
    return QStringLiteral("%1 が正しくないのでリストアできません。\r(%2)").arg(name, why);
}

// ---------------------------------------------------------------- engine

SlotBackup::SlotBackup(Database& torvel, DriveMap drives, std::function<void()> pump)
    : m_torvel(torvel), m_drives(std::move(drives)), m_pump(std::move(pump)), m_lock(std::make_unique<BackupLock>())
{
}

// Defaulted here, where BackupLock is a complete type, as the unique_ptr needs to delete it. The
// lock object lives as long as the SlotBackup, so one lock covers a whole series of backups or
// restores.
SlotBackup::~SlotBackup() = default;

QString SlotBackup::scratchDatabase()
{
    // Used for two joins, the set being restored (stageDatabase) and the old set being counted
    // (linesOfSet). Both delete what is there first, so nothing may be kept under this name across
    // calls of them.
    return QStringLiteral("\\qmv\\data\\kbackup.mdb");
}

QString SlotBackup::folderArchive()
{
    return QStringLiteral("\\qmv\\data\\genbabmp.lzh");
}

void SlotBackup::pump() const
{
    // The callback may be left empty; long copies then run without giving the caller a turn.
    if (m_pump)
        m_pump();
}

namespace {

// What stopped backup and restore runs left in the data folder, the caller
// holding the backup lock: a restore is finished or undone first, then the
// scratch files and staging names go. Returns what the user is told.
Recovery recoverLocked()
{
    // Comes before the deletions because stageDatabase hands a restore its new list under
    // scratchDatabase(), one of the names removed next.
    const Recovery said = recoverRestore();
    for (const QString& scratch : {SlotBackup::scratchDatabase(), kSourceCopy, kArchiveScratch})
        QFile::remove(DataRoot::resolve(scratch));
    // The floppy programs' working folders.
    if (!mirvelRunning())
        removeTree(DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\genba.~pk")));
    removeTree(DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\genba.~rs")));
    // A restore that could not be settled keeps its staging names.
    if (restorePending())
        return said;
    const QDir dir(DataRoot::resolve(kDataFolder));
    for (const QString& name : dir.entryList({QStringLiteral("*.~old"), QStringLiteral("*.~new")},
                                             QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Both suffixes have five characters: "GENBA001.MDB.~old" belongs to "GENBA001.MDB",
        // "GENBA001.~new" to "GENBA001". A further suffix of another length would need its own cut
        // here.
        const QString target = dir.filePath(name.left(name.size() - 5));
        if (QFileInfo(dir.filePath(name)).isDir())
            recoverFolder(target);
        else if (name.endsWith(QLatin1String(".~new")))
            QFile::remove(dir.filePath(name));  // staged, never put in place
        else
            recoverFile(target);
    }
    return said;
}

} // namespace

Recovery recoverBackupLeftovers(const BackupLock& held)
{
    // Without the lock nothing is touched: the scratch files and staging names may belong to a run
    // that another program has under way, and deleting them would break it.
    return held.held() ? recoverLocked() : Recovery();
}

namespace {

// What a screen or a start says of what stopped runs left: the restore
// finished or undone, with the box it owed in the same one, and the boxes
// restores owe whose runs stopped once they were in place.
QStringList saidWithOwedWords(const Recovery& said, const BackupLock& held)
{
    QStringList out;
    // takeOwedWords may be called under the lock only, so without it the boxes stay owed in their
    // marks for a later start.
    if (!held.held())
        return said.message.isEmpty() ? QStringList() : QStringList{said.message};
    // Taking a word removes it from its mark. What this function returns must therefore be shown
    // by the caller, or the clerk does not hear of it.
    std::vector<OwedWord> owed = takeOwedWords();
    QString first = said.message;
    // A restore finished now says what it brought back in the same box.
    if (said.kind == Recovery::Kind::Finished) {
        // Folder names are compared without regard to case, as Windows does: "genba001" and
        // "GENBA001" are one list.
        const auto it = std::find_if(owed.begin(), owed.end(), [&](const OwedWord& w) {
            return w.folder.compare(said.folder, Qt::CaseInsensitive) == 0;
        });
        if (it != owed.end()) {
            first += QStringLiteral("\r\r") + it->text;
            // Erased so that the loop below does not say it a second time; the text has been
            // copied by then, as erasing ends the iterator.
            owed.erase(it);
        }
    }
    if (!first.isEmpty())
        out << first;
    for (const OwedWord& w : owed)
        out << QStringLiteral("前回のリストア（%1.MDB）は最後まで済みましたが、そのお知らせをする前にプログラムが止まりました。")
                       .arg(w.folder)
                   + QStringLiteral("\r\r") + w.text;
    return out;
}

} // namespace

QStringList recoverBackupLeftovers()
{
    // The lock is held until the words are gathered. The recovery runs first, as an argument of
    // the call: a restore it finishes leaves an owed box in its mark, which takeOwedWords then
    // finds and joins to the message.
    const BackupLock lock;
    return saidWithOwedWords(recoverBackupLeftovers(lock), lock);
}

bool SlotBackup::sayIfLockNotHeld() const
{
    // True means that the user has been told and the caller should stop; false means that the lock
    // is held and nothing was said.
    if (m_lock->held())
        return false;
    say(m_lock->whyNotHeld(), Mb::Exclamation);
    return true;
}

bool SlotBackup::recoverDataFolder()
{
    const Recovery said = recoverBackupLeftovers(*m_lock);
    for (const QString& text : saidWithOwedWords(said, *m_lock))
        say(text, Mb::Exclamation);
    // True only for a restore that was finished just now: a list and its register row may then
    // differ from what the caller read earlier. One that was undone gives false, though its
    // message was shown.
    return said.kind == Recovery::Kind::Finished;
}

QString SlotBackup::setFolderNative(const QString& drive, const QString& folder) const
{
    // An exception from resolving the drive is left to the caller: writeSet and restoreSlot turn
    // it into a message, backupDatabase takes it as "no lines known", and findSets passes it on.
    return m_drives.resolve(drive + QStringLiteral("\\") + QLatin1String(kBackupFolder) + u'\\' + folder);
}

// Leaves the slot's record and identity in the data folder, from where writeSet copies them into
// the set. It has to be run for the same row before backupDatabase or backupFolder, or the set
// would carry the record of whichever slot was written last.
Outcome SlotBackup::writeRecordFiles(const RegisterRow& row)
{
    QByteArray record, identity;
    try {
        // Both are encoded before either is written, so a character that cannot be stored leaves
        // the two files of the previous run as they were.
        record = encodeRecord(row.record);
        identity = encodeIdentity(row.identity);
    } catch (const RecordError& e) {
        say(QStringLiteral("工事テーブルの %1 にファイルに書けない文字（\" など）があるのでバックアップできません。")
                .arg(e.field),
            Mb::Exclamation);
        return Outcome::Failed;
    }
    // The identity file belongs to the record: either failing is said as
    // the record's, with why.
    int error = 0;
    if (!writeFileDurably(dataNative(QLatin1String(kIdentityFile)), identity, &error)
        || !writeFileDurably(dataNative(QLatin1String(kRecordFile)), record, &error)) {
        say(cannotWrite(QLatin1String(kRecordFile), dataNative(QLatin1String(kRecordFile)), error), Mb::Exclamation);
        return Outcome::Failed;
    }
    return Outcome::Done;
}

// Writes one kind of set: settle the old set folder, make a staging folder beside it, bring over
// what this run does not write, write and sync the parts, read them back, and swap. The set
// already there is replaced only in the last step, so a failure or Cancel before it leaves the old
// backup usable. An empty source writes nothing and gives Nothing.
Outcome SlotBackup::writeSet(SetKind kind, const QString& drive, const QString& folder, const QString& sourceNative,
                             bool promptAlways)
{
    QString setNative, staging;
    try {
        setNative = setFolderNative(drive, folder);
        // A swap that stopped halfway is settled first; otherwise the set to carry over might
        // still lie under its staging name.
        recoverFolder(setNative);
        staging = makeStagingFolder(setNative);
    } catch (const std::exception&) {
        say(cannotWrite(drive + QStringLiteral("\\qmvback\\") + folder), Mb::Exclamation);
        return Outcome::Failed;
    }
    // One way out for both endings: an empty text is the user's Cancel and shows no box, any other
    // text is said and counts as Failed. The staging folder goes in both cases.
    auto fail = [&](const QString& text) {
        removeTree(staging);
        if (!text.isEmpty())
            say(text, Mb::Exclamation);
        return text.isEmpty() ? Outcome::Cancelled : Outcome::Failed;
    };

    QFile src(sourceNative);
    if (!src.open(QIODevice::ReadOnly))
        return fail(cannotRead(QFileInfo(sourceNative).fileName()));
    const qint64 length = src.size();
    const qint64 size = partSize(drive);
    // The count is fixed from the size at the start and goes into the information file with every
    // part, so the source must not change while it is read; both callers pass a private file.
    const int parts = partCount(length, size);
    if (parts == 0) {
        removeTree(staging);
        if (kind == SetKind::Folder)
            say(QStringLiteral("手書きzevのデータがありませんでした。"), Mb::OKOnly);
        return Outcome::Nothing;
    }

    try {
        // The list and the project folder of one project share a set folder. The other kind's
        // parts have to come along, or the swap would drop them. The names given here are the ones
        // this run writes itself; QFile::copy below refuses to overwrite, so they must not be in
        // the staging folder already.
        carryOver(setNative, staging,
                  {setStem(kind) + u'.', QLatin1String(kSetRecordFile), QLatin1String(kIdentityFile)});
    } catch (const std::exception&) {
        return fail(cannotWrite(drive + QStringLiteral("\\qmvback\\") + folder));
    }
    // Every medium of a set carries the record file.
    if (!QFile::copy(dataNative(QLatin1String(kRecordFile)), staging + u'/' + QLatin1String(kSetRecordFile)))
        return fail(cannotRead(QLatin1String(kRecordFile)));
    const QString identity = dataNative(QLatin1String(kIdentityFile));
    // The identity file is optional: a missing one is passed over, but one that exists and cannot
    // be copied ends the run, as the set would otherwise look like one made without it.
    if (QFileInfo::exists(identity) && !QFile::copy(identity, staging + u'/' + QLatin1String(kIdentityFile)))
        return fail(cannotRead(QLatin1String(kIdentityFile)));

    // With one part on a drive other than a: the prompt is left out, unless the caller wants it in
    // any case: backupDatabase does, backupFolder does not.
    const bool ask = promptAlways || drive == QLatin1String("a:") || parts > 1;
    QCryptographicHash whole(QCryptographicHash::Sha256);
    QList<PartSum> sums;
    QByteArray buf(kBlock, Qt::Uninitialized);
    // A failure while the parts are written starts the set again from the
    // prompt for part 1, where the user may give up; without a prompt (a
    // single part on a hard disk) it would only fail again, so it ends.
    for (;;) {
        bool prompted = false;
        bool cancelled = false;
        QString failure;
        // Every attempt starts from the first byte, so the running hash and the list of sums start
        // over with it; keeping them would list the parts of a failed attempt twice and spoil the
        // sum of the whole.
        whole.reset();
        sums.clear();
        try {
            if (!src.seek(0))
                throw std::runtime_error("seek");
            for (int k = 0; k < parts && failure.isEmpty(); ++k) {
                if (ask) {
                    prompted = true;
                    const QString prompt =
                        QStringLiteral("%1個中%2番目のメディアを入れて下さい（ハードディスクならそのままＯＫ）").arg(parts).arg(k + 1);
                    if (MsgBox(prompt, Mb::OKCancel, MessageService::programTitle()) == Mb::Cancel) {
                        cancelled = true;
                        break;
                    }
                }
                const QString name = partFileName(kind, k);
                int error = 0;
                if (!writeFileDurably(staging + u'/' + informationFileName(kind), encodeInformation(kind, parts),
                                      &error)) {
                    failure = cannotWrite(informationFileName(kind), setNative + u'/' + informationFileName(kind),
                                          error);
                    break;
                }
                // Set before the work and cleared once the part is safely on the disk: any break
                // in between, and any exception, leaves the loop with a reason. More exact texts
                // replace this one where the cause is known.
                failure = cannotWrite(name);
                // All parts are full but the last, which takes the rest: 2,500,000 bytes in 3
                // parts of 1,000,000 leave 2,500,000 - 2 × 1,000,000 = 500,000 for part 3.
                const qint64 partLength = k == parts - 1 ? length - qint64(parts - 1) * size : size;
                QFile part(staging + u'/' + name);
                if (!part.open(QIODevice::WriteOnly | QIODevice::Truncate))
                    break;
                QCryptographicHash h(QCryptographicHash::Sha256);
                qint64 left = partLength;
                while (left > 0) {
                    pump();
                    const qint64 want = qMin(left, kBlock);
                    const qint64 n = src.read(buf.data(), want);
                    // `want` does not go past the size measured at the start, so fewer bytes mean
                    // a read error or a source that has shrunk, not a normal end.
                    if (n != want) {
                        failure = cannotRead(QFileInfo(sourceNative).fileName());
                        break;
                    }
                    if (part.write(buf.constData(), n) != n) {
                        failure = cannotWrite(name, setNative + u'/' + name, SystemInfo::isOutOfRoom(part));
                        break;
                    }
                    h.addData(QByteArrayView(buf.constData(), n));
                    whole.addData(QByteArrayView(buf.constData(), n));
                    left -= n;
                }
                // Bytes are left over only when the loop above broke off; its failure text is
                // already set, and this break carries it out of the loop over the parts.
                if (left > 0)
                    break;
                // Flush hands Qt's buffer to the system, the sync after it has the system write it
                // to the disk. The order matters, and both need the file still open.
                if (!part.flush()) {
                    failure = cannotWrite(name, setNative + u'/' + name, SystemInfo::isOutOfRoom(part));
                    break;
                }
                if (!syncFile(part.handle())) {
                    failure = cannotWrite(name, setNative + u'/' + name, SystemInfo::isOutOfRoom(errno));
                    break;
                }
                part.close();
                sums.push_back({name, partLength, h.result().toHex()});
                stopPoint("part written");
                failure.clear();
            }
        } catch (const std::exception&) {
            // A reason found before the exception is the better one and stays; the failed seek,
            // for instance, comes here without any.
            if (failure.isEmpty())
                failure = cannotWrite(setStem(kind));
        }
        // Must come before the test for an empty failure: a Cancel at the prompt leaves `failure`
        // empty too and would otherwise pass as a finished set.
        if (cancelled)
            return fail(QString());
        if (failure.isEmpty())
            break;
        if (!prompted)
            return fail(failure);
        say(failure, Mb::Exclamation);
        // Only this kind's parts go, which frees their room for the next attempt; files carried
        // over from the old set stay in the staging folder.
        for (const QString& old : QDir(staging).entryList({setStem(kind) + QStringLiteral(".0*")}, QDir::Files))
            QFile::remove(staging + u'/' + old);
    }
    src.close();
    // The entry "*" stands for the whole file, its length and hash over all parts; joinSet looks
    // it up under the same name.
    sums.push_back({QStringLiteral("*"), length, whole.result().toHex()});
    if (int error = 0; !writeFileDurably(staging + u'/' + checksumFileName(kind), encodeChecksums(sums), &error))
        return fail(cannotWrite(checksumFileName(kind), setNative + u'/' + checksumFileName(kind), error));
    stopPoint("checksums written");
    // What was written is read back before it replaces anything.
    for (const PartSum& s : sums) {
        // "*" names no file, so there is nothing to read back for it.
        if (s.name == QLatin1String("*"))
            continue;
        const auto back = sumOfFile(staging + u'/' + s.name, m_pump);
        if (!back || back->size != s.size || back->sha256 != s.sha256)
            return fail(cannotWrite(s.name));
    }
    stopPoint("set checked");
    try {
        // The mark comes after the read-back and before the swap: a run that stops earlier leaves
        // a staging folder without it, which shows that its content was not finished.
        markComplete(staging);
        stopPoint("set complete");
        swapFolder(staging, setNative);
    } catch (const std::exception&) {
        return fail(cannotWrite(drive + QStringLiteral("\\qmvback\\") + folder));
    }
    say(kind == SetKind::Database ? QStringLiteral("バックアップできました。")
                                  : QStringLiteral("手書きzevのバックアップできました。"),
        Mb::OKOnly);
    return Outcome::Done;
}

// Counts the lines of a set already on the drive by joining its parts into the scratch database,
// without a prompt and without looking at the checksums: the number serves a question to the user,
// not a restore. nullopt when the set has no readable information file, a part is missing or the
// joined file holds no list.
std::optional<qint64> SlotBackup::linesOfSet(const QString& setNative)
{
    recoverFolder(setNative);
    const auto infoBytes = readAll(setNative + u'/' + informationFileName(SetKind::Database));
    const auto info = infoBytes ? decodeInformation(*infoBytes) : std::nullopt;
    if (!info || info->parts < 1)
        return std::nullopt;
    const QString scratch = DataRoot::resolve(scratchDatabase());
    QFile::remove(scratch);
    bool whole = true;
    {
        // The block closes the file before processingLines opens it; until then the last bytes may
        // still be in Qt's buffer.
        QFile out(scratch);
        whole = out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (int k = 0; whole && k < info->parts; ++k) {
            // A set spread over several floppies is not all here: not read.
            const auto part = readAll(setNative + u'/' + partFileName(SetKind::Database, k));
            whole = part && out.write(*part) == part->size();
        }
    }
    const std::optional<qint64> lines = whole ? processingLines(scratch) : std::nullopt;
    QFile::remove(scratch);
    return lines;
}

// Copies the list first and works from the copy alone: the line count, the parts and the checksums
// all describe the same moment, however long the user takes over the media prompts.
Outcome SlotBackup::backupDatabase(const QString& drive, const RegisterRow& row)
{
    if (!m_lock->held()) {
        say(m_lock->whyNotHeld(), Mb::Exclamation);
        return Outcome::Failed;
    }
    const QString folder = setFolderOf(row.record.dataPath);
    if (folder.isEmpty()) {
        say(QStringLiteral("[ %1 ]は現場データベースの名前ではありません。").arg(row.record.dataPath), Mb::Exclamation);
        return Outcome::Failed;
    }
    const QString source = DataRoot::resolve(DataRoot::dataFile(row.record.dataPath.trimmed()));
    // A folder of the name is said by the copy below as what it is.
    if (!QFileInfo::exists(source)) {
        say(cannotRead(row.record.dataPath.trimmed()), Mb::Exclamation);
        return Outcome::Failed;
    }
    const QString copy = DataRoot::resolve(kSourceCopy);
    QFile::remove(copy);
    try {
        copyDatabaseFile(source, copy);
    } catch (const std::exception& e) {
        QFile::remove(copy);
        // Held, damaged or not to be opened by this user is the project
        // file's own state, said as such; a copy that cannot be written is
        // the work folder's, not the file's.
        const auto* db = dynamic_cast<const DbError*>(&e);
        // The cast gives null for an exception that is no DbError, which then counts as a failure
        // of the copy and not of the project file.
        const bool ofTheFile = db
                               && (db->kind == DbError::Kind::Busy || db->kind == DbError::Kind::Damaged
                                   || db->kind == DbError::Kind::Denied || db->kind == DbError::Kind::NotAFile);
        const QString lead = cannotRead(row.record.dataPath.trimmed());
        if (db && db->kind == DbError::Kind::Full) {
            // The copy filled the data folder's disk: the file is whole.
            logFailure(QStringLiteral("バックアップ"), e);
            say(cannotWrite(QFileInfo(copy).fileName(), copy, true), Mb::Exclamation);
        } else {
            say(ofTheFile ? handedOnText(QStringLiteral("バックアップ"), lead, e) : lead, Mb::Exclamation);
            if (!ofTheFile)
                logFailure(QStringLiteral("バックアップ"), e);
        }
        return Outcome::Failed;
    }
    // An empty list does not take the place of a set that holds lines
    // unless the user says so (a project file made again from the template
    // would otherwise cost the only copy of its lines).
    if (processingLines(copy).value_or(-1) == 0) {
        std::optional<qint64> held;
        try {
            held = linesOfSet(setFolderNative(drive, folder));
        } catch (const std::exception&) {
            held.reset();  // the drive cannot be read: the run says so below
        }
        // Asked only when the old set is known to hold lines: 0 lines now against 120 in the set
        // asks, against 0 or an unknown count it goes on. The preselected button is No, so a hasty
        // Enter keeps the old set.
        if (held.value_or(0) > 0
            && say(QStringLiteral("[ %1 ] の一覧には行がありません（0 行）。").arg(row.record.dataPath.trimmed())
                       + QLatin1Char('\r')
                       + QStringLiteral("%1 ドライブのバックアップには %2 行あります。").arg(drive).arg(*held)
                       + QLatin1Char('\r') + QStringLiteral("0 行の一覧でバックアップを置き換えますか？"),
                   Mb::YesNo | Mb::Question | Mb::DefaultButton2)
                   != Mb::Yes) {
            QFile::remove(copy);
            return Outcome::Cancelled;
        }
    }
    const Outcome out = writeSet(SetKind::Database, drive, folder, copy, true);
    QFile::remove(copy);
    return out;
}

bool SlotBackup::projectFolderHasFiles(const QString& dataPath) const
{
    const QString folder = setFolderOf(dataPath);
    if (folder.isEmpty())
        return false;
    // Goes by the same list of files that backupFolder packs, so a folder with nothing but lock
    // and temporary files counts as empty here too.
    return !filesToBackUp(dataNative(folder)).isEmpty();
}

Outcome SlotBackup::backupFolder(const QString& drive, const RegisterRow& row)
{
    const QString folder = setFolderOf(row.record.dataPath);
    // Tested before the lock, so a project without such files passes quietly even when the lock is
    // not held.
    if (folder.isEmpty() || !projectFolderHasFiles(row.record.dataPath))
        return Outcome::Nothing;
    if (!m_lock->held()) {
        say(m_lock->whyNotHeld(), Mb::Exclamation);
        return Outcome::Failed;
    }
    QFile::remove(DataRoot::resolve(folderArchive()));
    // Every file of the folder but the locks and temporary names of the
    // programs running now: a backup restored later would bring them back
    // as if an entry had the list open.
    const lha::Result packed = lha::create(DataRoot::resolve(folderArchive()), filesToBackUp(dataNative(folder)));
    if (!packed.ok) {
        say(packingFailure(QStringLiteral("バックアップ"), packed, DataRoot::resolve(folderArchive())), Mb::OKOnly);
        return Outcome::Failed;
    }
    // The archive stays in the data folder after the set is written; the next folder backup or
    // restore deletes it before putting its own there.
    return writeSet(SetKind::Folder, drive, folder, DataRoot::resolve(folderArchive()), false);
}

// ---------------------------------------------------------------- restore

std::vector<SlotBackup::FoundSet> SlotBackup::findSets(const QString& drive)
{
    const QString base = m_drives.resolve(drive + QStringLiteral("\\"));
    // A drive that is not ready is an exception, while a ready drive without sets gives an empty
    // list, so the caller can tell the two apart.
    if (!QFileInfo(base).isDir())
        throw PathError(("drive not ready: " + drive).toStdString());
    std::vector<FoundSet> out;
    // The search goes by the register and not by the folders on the drive: a set whose folder
    // belongs to no slot is not found.
    const auto rows = m_torvel.rows(
        QStringLiteral("SELECT \"番号\", \"データパス\" FROM \"工事テーブル\" ORDER BY \"番号\""));
    for (const QVariantMap& r : rows) {
        const QString folder = setFolderOf(r.value(QStringLiteral("データパス")).toString());
        if (folder.isEmpty())
            continue;
        const QString setNative = setFolderNative(drive, folder);
        // A set another program is writing now is read as it stands.
        if (m_lock->held())
            recoverFolder(setNative);
        const auto bytes = readAll(setNative + u'/' + QLatin1String(kSetRecordFile));
        if (!bytes)
            continue;
        const auto record = decodeRecord(*bytes);
        if (!record)
            continue;
        // Number and name are those stored in the set when it was made, which may differ from what
        // the register says of the slot today.
        out.push_back({record->number, record->name});
    }
    return out;
}

// Joins the parts of a set into `targetNative`, asking for each medium in turn and checking each
// part as it is read. It returns the reason of a failure instead of showing it, and leaves a
// partly written target behind on Cancel or failure: the caller says the one and deletes the
// other.
SlotBackup::JoinResult SlotBackup::joinSet(SetKind kind, const QString& drive, const QString& setNative,
                                           const QString& targetNative)
{
    QFile out(targetNative);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {Outcome::Failed, cannotWrite(QFileInfo(targetNative).fileName())};
    std::map<QString, PartSum> sums;
    // Checksums are optional. Without the file, or without an entry for a name, the map gives
    // nothing and the comparison is passed over. Names are put in lower case on both sides, as a
    // medium may show them in another case.
    if (const auto bytes = readAll(setNative + u'/' + checksumFileName(kind)))
        for (const PartSum& s : decodeChecksums(*bytes))
            sums[s.name.toLower()] = s;
    auto expected = [&](const QString& name) -> const PartSum* {
        const auto it = sums.find(name.toLower());
        return it == sums.end() ? nullptr : &it->second;
    };

    const QString title = MessageService::programTitle();
    const bool floppy = drive == QLatin1String("a:");
    // -1 until an information file has been read; the prompt can then give the number of the part
    // but no total.
    int parts = -1;
    QCryptographicHash whole(QCryptographicHash::Sha256);
    qint64 total = 0;
    QByteArray buf(kBlock, Qt::Uninitialized);
    for (int k = 0;; ++k) {
        const QString prompt =
            parts < 1 ? QStringLiteral("%1番目を入れてください").arg(k + 1)
            : floppy  ? QStringLiteral("%1枚中%2番目のフロッピーを入れてください").arg(parts).arg(k + 1)
                      : QStringLiteral("%1個中%2番目のメディアを入れてください（ハードディスクならばそのままＯＫ）")
                           .arg(parts)
                           .arg(k + 1);
        if (MsgBox(prompt, Mb::OKCancel, title) == Mb::Cancel)
            return {Outcome::Cancelled, {}};
        const QString name = partFileName(kind, k);
        const QString partNative = setNative + u'/' + name;
        while (!QFileInfo(partNative).isFile()) {
            // A missing first part means that the set holds no project folder. It counts as
            // Cancelled and not as Failed, so restoreSlot goes on and restores the list alone.
            if (kind == SetKind::Folder && k == 0) {
                MsgBox(QStringLiteral("手書きzev形状データはありません！！"), Mb::OKOnly, title);
                return {Outcome::Cancelled, {}};
            }
            if (MsgBox(QStringLiteral("%1番目でエラーです。入れ直すかキャンセルして下さい。").arg(k + 1), Mb::OKCancel,
                       title)
                == Mb::Cancel)
                return {Outcome::Cancelled, {}};
        }
        // Read again for every part, because another medium may be in the drive by now; writeSet
        // writes it with each part.
        const auto infoBytes = readAll(setNative + u'/' + informationFileName(kind));
        const auto info = infoBytes ? decodeInformation(*infoBytes) : std::nullopt;
        if (info) {
            parts = info->parts;
        } else if (MsgBox(informationFileName(kind)
                              + QStringLiteral("が見つかりません。強行しますか？(その場合最後ではキャンセルしてください。)"),
                          Mb::YesNo, title)
                   == Mb::No) {
            return {Outcome::Cancelled, {}};
        }

        QFile part(partNative);
        if (!part.open(QIODevice::ReadOnly))
            return {Outcome::Failed, damagedMessage(name, QStringLiteral("読めません"))};
        QCryptographicHash h(QCryptographicHash::Sha256);
        qint64 partTotal = 0;
        while (true) {
            pump();
            const qint64 n = part.read(buf.data(), kBlock);
            if (n < 0)
                return {Outcome::Failed, damagedMessage(name, QStringLiteral("読めません"))};
            if (n == 0)
                break;
            if (out.write(buf.constData(), n) != n)
                return {Outcome::Failed, cannotWrite(QFileInfo(targetNative).fileName())};
            h.addData(QByteArrayView(buf.constData(), n));
            whole.addData(QByteArrayView(buf.constData(), n));
            partTotal += n;
        }
        // Catches a read that ended early without an error, also for sets that have no checksums
        // to compare.
        if (partTotal != part.size())
            return {Outcome::Failed, damagedMessage(name, QStringLiteral("最後まで読めません"))};
        // Compared at once, before the next medium is asked for, so the message can name the part
        // that is bad.
        if (const PartSum* s = expected(name); s && (s->size != partTotal || s->sha256 != h.result().toHex()))
            return {Outcome::Failed, damagedMessage(name, QStringLiteral("チェックサムが合いません"))};
        total += partTotal;
        stopPoint("part joined");
        if (k + 1 == parts)
            break;
    }
    // The sum over everything also covers a part that has no entry of its own in the checksum
    // file.
    if (const PartSum* s = expected(QStringLiteral("*")); s && (s->size != total || s->sha256 != whole.result().toHex()))
        return {Outcome::Failed, damagedMessage(setStem(kind), QStringLiteral("チェックサムが合いません"))};
    // Done promises that the joined file is on the disk, since the restore builds on it and
    // replaces the live data with it.
    if (!out.flush() || !syncFile(out.handle()))
        return {Outcome::Failed, cannotWrite(QFileInfo(targetNative).fileName())};
    out.close();
    return {Outcome::Done, {}};
}

// Joins and checks the list of a set without touching the live one. Record and identity are looked
// at first, so a set that cannot be used is refused before the user changes any media.
Outcome SlotBackup::stageDatabase(RestoreUnit& unit, const QString& drive, const QString& setNative,
                                  int32_t targetSlot, const QString& dataPath)
{
    const auto recordBytes = readAll(setNative + u'/' + QLatin1String(kSetRecordFile));
    if (!recordBytes || !decodeRecord(*recordBytes)) {
        say(damagedMessage(QLatin1String(kSetRecordFile), QStringLiteral("ありません")), Mb::Exclamation);
        return Outcome::Failed;
    }
    // The rest of the register row comes from KOJEXT.DAT when the set has
    // one; a damaged one would leave the slot half the old project's.
    QByteArray identity;
    const QString identityNative = setNative + u'/' + QLatin1String(kIdentityFile);
    if (QFileInfo::exists(identityNative)) {
        const auto bytes = readAll(identityNative);
        if (!bytes || !decodeIdentity(*bytes)) {
            say(damagedMessage(QLatin1String(kIdentityFile), QStringLiteral("壊れています")), Mb::Exclamation);
            return Outcome::Failed;
        }
        identity = *bytes;
    }

    const QString scratch = DataRoot::resolve(scratchDatabase());
    QFile::remove(scratch);
    const JoinResult joined = joinSet(SetKind::Database, drive, setNative, scratch);
    // As in writeSet, an empty text means a Cancel and shows no box. The scratch database goes
    // either way, so a refused set leaves nothing that looks staged.
    auto drop = [&](const QString& text) {
        QFile::remove(scratch);
        if (!text.isEmpty())
            say(text, Mb::Exclamation);
        return text.isEmpty() ? Outcome::Cancelled : Outcome::Failed;
    };
    if (joined.outcome != Outcome::Done)
        return drop(joined.outcome == Outcome::Failed ? joined.why : QString());
    // Asked before the general check, so that the user of an Access file gets the real reason and
    // not the text for a damaged one.
    if (isAccessFile(scratch))
        return drop(damagedMessage(setStem(SetKind::Database),
                                   QStringLiteral("Access のデータベースです。このプログラムでは使えません")));
    if (const std::optional<DbError> problem = checkDatabaseFile(scratch, {QStringLiteral("加工テーブル")})) {
        logFailure(QStringLiteral("リストア"), *problem);
        return drop(damagedMessage(setStem(SetKind::Database), kNotAList));
    }
    // Filled in only after the last check: a set that was refused or cancelled leaves the unit as
    // it came, and restoreSlot judges by unit.empty() whether there is anything to restore.
    unit.slot = targetSlot;
    unit.record = *recordBytes;
    unit.identity = identity;
    unit.database = DataRoot::resolve(DataRoot::dataFile(dataPath));
    unit.stagedDatabase = scratch;
    return Outcome::Done;
}

// Joins the archive of a set and unpacks it into a staging folder beside the project folder, which
// itself stays as it is until the commit. On success the unit owns the staging folder, and
// discardStaged clears it if the run is given up later.
Outcome SlotBackup::stageFolder(RestoreUnit& unit, const QString& drive, const QString& setNative,
                                const QString& dataPath)
{
    const QString scratch = DataRoot::resolve(kArchiveScratch);
    QFile::remove(scratch);
    const JoinResult joined = joinSet(SetKind::Folder, drive, setNative, scratch);
    if (joined.outcome != Outcome::Done) {
        QFile::remove(scratch);
        if (joined.outcome == Outcome::Failed)
            say(joined.why, Mb::Exclamation);
        return joined.outcome;
    }
    const QString archive = DataRoot::resolve(folderArchive());
    // QFile::rename does not overwrite, so an archive of an earlier run has to go first.
    QFile::remove(archive);
    if (!QFile::rename(scratch, archive)) {
        QFile::remove(scratch);
        say(cannotWrite(QStringLiteral("genbabmp.lzh")), Mb::Exclamation);
        return Outcome::Failed;
    }
    const QString folder = setFolderOf(dataPath);
    const QString project = dataNative(folder);
    // An earlier swap of this folder that stopped halfway is settled before a new staging folder
    // is made beside it.
    recoverFolder(project);
    QString staging;
    try {
        staging = makeStagingFolder(project);
    } catch (const std::exception&) {
        say(cannotWrite(folder), Mb::Exclamation);
        return Outcome::Failed;
    }
    const lha::Result r = lha::extract(archive, staging, false);
    if (!r.ok) {
        removeTree(staging);
        MsgBox(QStringLiteral("LHA 解凍エラー"), Mb::OKOnly, MessageService::programTitle());
        return Outcome::Failed;
    }
    // Done before the folder is marked complete, so that what carries the mark is exactly what
    // will be put in place.
    removeRunFiles(staging);
    stopPoint("folder extracted");
    try {
        markComplete(staging);
    } catch (const std::exception&) {
        removeTree(staging);
        say(cannotWrite(folder), Mb::Exclamation);
        return Outcome::Failed;
    }
    unit.folder = project;
    unit.stagedFolder = staging;
    return Outcome::Done;
}

// Restores the set of `sourceNo` into `targetSlot`, which need not be the same slot. Nothing live
// changes before commitRestore; each way out before it leaves list, folder and register as they
// were. The caller brings the hold on the target list, `wantFolder` asks whether the project
// folder is wanted too, and `releaseTarget` has the caller let go of the list's file.
Outcome SlotBackup::restoreSlot(ReplacingHold& list, const QString& drive, int32_t sourceNo, int32_t targetSlot,
                                const std::function<bool()>& wantFolder, const std::function<void()>& releaseTarget)
{
    const auto target = readRegisterRow(m_torvel, targetSlot);
    // A slot that does not exist or has no database gives Nothing without a box.
    if (!target || target->record.dataPath.trimmed().isEmpty())
        return Outcome::Nothing;
    const QString dataPath = target->record.dataPath.trimmed();
    if (setFolderOf(dataPath).isEmpty()) {
        say(QStringLiteral("[ %1 ]は現場データベースの名前ではありません。").arg(dataPath), Mb::Exclamation);
        return Outcome::Failed;
    }
    if (!m_lock->held()) {
        say(m_lock->whyNotHeld(), Mb::Exclamation);
        return Outcome::Failed;
    }
    // The list is the screen's from before its first question to the last
    // rename here: no entry has it open, and none can open it until the
    // run ends.
    const QStringList project{projectInEntryLabel(target->record.name, dataPath)};
    // Two refusals: a hold that is there but belongs to another list, and no hold at all, for
    // which the hold itself knows the reason.
    if (!list.holdsList(setFolderOf(dataPath))) {
        say(list.held() ? QStringLiteral("%1 の一覧を押さえていないので、リストアを取り消しました。").arg(dataPath)
                        : list.refusal(project, QStringLiteral("リストア")),
            Mb::Exclamation);
        return Outcome::Failed;
    }
    QString setNative;
    try {
        setNative = setFolderNative(drive, setFolderOfSlot(sourceNo));
    } catch (const std::exception& e) {
        say(QString::fromStdString(e.what()), Mb::Exclamation);
        return Outcome::Failed;
    }
    recoverFolder(setNative);

    // Everything is joined and checked first; nothing is replaced until the
    // user has answered every question and every part is whole.
    RestoreUnit unit;
    // Only Failed ends the run. After a Cancel the unit has no database, and the folder can still
    // be restored by itself.
    if (stageDatabase(unit, drive, setNative, targetSlot, dataPath) == Outcome::Failed)
        return Outcome::Failed;
    // The order of the conditions counts: the user is asked about the folder only once the list
    // has been dealt with. If the folder then fails, the list already staged is discarded too, so
    // the two are not restored by halves.
    if (wantFolder && wantFolder() && stageFolder(unit, drive, setNative, dataPath) == Outcome::Failed) {
        discardStaged(unit);
        return Outcome::Failed;
    }
    // Both kinds were cancelled or not wanted.
    if (unit.empty())
        return Outcome::Cancelled;
    // An opening of an older version, which takes no list lock, shows by its
    // own lock only: it may have come while the sets were joined.
    if (!list.stillHeld()) {
        discardStaged(unit);
        say(list.refusal(project, QStringLiteral("リストア")), Mb::Exclamation);
        return Outcome::Failed;
    }
    // The lines transferred since the set was taken, which it brings back
    // untransferred or takes away: read while the list is this run's,
    // before it goes, and kept with the restore as the list's mark, so that
    // whichever program finishes the restore says it. A set of another slot
    // is another list, whose lines share no history with this one's.
    RestoredTransfers transfers;
    const QString folder = setFolderOf(dataPath);
    const auto setRecord = decodeRecord(unit.record);
    // Named after the project in the set, which is the name the slot bears once the restore is in
    // place; the target's present name serves when the set's record was not staged.
    const QString label = projectInEntryLabel(setRecord ? setRecord->name : target->record.name, dataPath);
    if (!unit.database.isEmpty()) {
        const bool sameList = sourceNo == targetSlot;
        // For the set of another slot `transfers` stays at zero, so no warning is shown;
        // markAfterRestore gets `sameList` and decides what becomes of the old list's mark.
        if (sameList)
            transfers = TransferredLines::read(unit.database).comparedWith(unit.stagedDatabase);
        // Prepared before the commit, because the mark is one of the parts that commitRestore puts
        // in place.
        setMarkStep(unit, folder, markAfterRestore(folder, label, transfers, sameList));
        // The program's own connections to the list have to be closed before the commit, since
        // Windows does not let a file be replaced while it is open. This comes after the
        // comparison above, which still reads the old file.
        if (releaseTarget)
            releaseTarget();
        DatabaseRegistry::release(DataRoot::dataFile(dataPath));
    }
    QString why;
    if (!commitRestore(list, unit, m_torvel, &why)) {
        say(why, Mb::Exclamation);
        return Outcome::Failed;
    }
    stopPoint("restore in place");
    QString warning;
    if (transfers.any()) {
        warning = restoredTransfersWarning({{folder, label, transfers}});
        // Said here, the box is no start's to say again.
        takeOwedWord(folder);
    }
    // The end of the restore and its warning share one box, so the clerk cannot close the good
    // news and miss what has to be done about the transferred lines.
    if (warning.isEmpty())
        MsgBox(QStringLiteral("リストアを終了しました。"), Mb::OKOnly, MessageService::programTitle());
    else
        MsgBox(QStringLiteral("リストアを終了しました。\r\r") + warning, Mb::OKOnly | Mb::Exclamation,
               MessageService::programTitle());
    return Outcome::Done;
}

} // namespace qmv::shared::backup
