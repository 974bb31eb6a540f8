/*
 * Works out what a restore did to list lines that had already been transferred to stock, so users
 * can be warned before the same steel is transferred twice. The transferred lines are read as row
 * ids with digests before the restore, and the same files are compared with them afterwards. What
 * differs becomes a warning text and a mark, a small JSON file in the data folder named after the
 * project folder. The mark carries a one-time message still owed to the user and the rows that the
 * transfer screens go on noting. Settling removes it once none of its rows is untransferred. Row
 * id vectors are kept sorted throughout, because they are looked up by binary search.
 */
#include "shared/backup/RestoredTransfers.h"

#include "platform/core/DataRoot.h"
#include "platform/db/Database.h"
#include "platform/db/RowScan.h"
#include "shared/OpeningLocks.h"
#include "shared/ProjectDatabaseName.h"
#include "shared/backup/FileSwap.h"
#include "shared/list/LineDerived.h"
#include "shared/tally/Transfer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStringList>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qmv::shared::backup {

namespace {

const QString kList = QStringLiteral("加工テーブル");
const QString kMarkSuffix = QStringLiteral(".restored");

// Columns 0 _rowid, then what the digest covers: 1 転日付, ネジ転日付, and
// what a transfer posts a line from (one list with the transfer's own
// selection).
constexpr int kFirstDigested = 1;

// Builds the SELECT whose column positions the readers rely on: 0 the row id, 1 the transfer date,
// the digested rest after that. A missing column is selected as NULL instead of being left out, so
// the positions stay the same and an older file gives the same digest as a newer one holding Null
// there.
QString selectionOf(Database& db, bool transferredOnly)
{
    QStringList columns{QStringLiteral("_rowid"), QStringLiteral("転日付")};
    QStringList digested{QStringLiteral("ネジ転日付")};
    digested << tally::postedColumns();
    // A list of an older version may lack a column the programs add at their
    // start; its lines hold nothing there.
    for (const QString& name : digested)
        columns << (db.columnExists(kList, name) ? Database::quote(name) : QStringLiteral("NULL"));
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(columns.join(u','), Database::quote(kList));
    if (transferredOnly)
        sql += QStringLiteral(" WHERE 転日付 IS NOT NULL AND 転日付 <> ''");
    return sql;
}

// The stamps and figures of the scan's line in one number. A number that is
// whole counts as the whole number whether stored as an integer or as a
// real (7 and 7.0 are one length); a Null differs from every value, the
// empty text among them.
uint64_t digestOf(const RowScan& scan)
{
    // Each value stirred in after a mark of its kind (splitmix64's finaliser).
    uint64_t h = 0x5eed;
    // The kind goes in before the value, so an integer 0, a Null and a real with the same bits
    // give different input. Each round also depends on the h before it, so two values that change
    // places between columns change the digest.
    const auto stir = [&h](uint64_t kind, uint64_t value) {
        for (uint64_t v : {kind, value}) {
            h ^= v;
            h += 0x9e3779b97f4a7c15ULL;
            h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ULL;
            h = (h ^ (h >> 27)) * 0x94d049bb133111ebULL;
            h ^= h >> 31;
        }
    };
    for (int i = kFirstDigested; i < scan.columnCount(); ++i) {
        int64_t whole = 0;
        switch (scan.integer(i, whole)) {
        case RowScan::Kind::Null:
            stir(1, 0);
            break;
        case RowScan::Kind::Integer:
            stir(2, uint64_t(whole));
            break;
        case RowScan::Kind::Real: {
            const double d = scan.toDouble(i);
            // Below 1e15 a whole double converts to int64_t exactly, so 7.0 is stirred as kind 2,
            // value 7, just like a stored integer 7. Fractions such as 7.5, larger values,
            // infinities and NaN go in by their raw bits as kind 3; the bound also keeps the cast
            // within range.
            if (std::trunc(d) == d && std::abs(d) < 1e15) {
                stir(2, uint64_t(int64_t(d)));
            } else {
                uint64_t bits = 0;
                std::memcpy(&bits, &d, sizeof bits);
                stir(3, bits);
            }
            break;
        }
        case RowScan::Kind::Text:
        case RowScan::Kind::Blob: {
            const QByteArrayView text = scan.text(i);
            // The seed is fixed, so the same bytes give the same number in the reading before the
            // restore and in the one after it. Text and blob share kind 4: equal bytes count as
            // equal whichever way they are stored.
            stir(4, uint64_t(qHashBits(text.data(), size_t(text.size()), 0x5eed)));
            break;
        }
        }
    }
    return h;
}

// Whether a transfer date is a date, the last answer kept: the lines of a
// list are stamped a few days over.
class TransferDates {
public:
    bool transferred(QByteArrayView date)
    {
        // An empty date is answered before the kept one is looked at, so the initial empty m_last
        // with its false never stands for a real answer.
        if (date.isEmpty())
            return false;
        if (date != QByteArrayView(m_last)) {
            // The view does not own its bytes, so the date is copied to be compared with the next
            // line's.
            m_last = date.toByteArray();
            m_answer = list::isTransferred(QString::fromUtf8(date));
        }
        return m_answer;
    }

private:
    QByteArray m_last;
    bool m_answer = false;
};

// Each line of the list in the file, read on a connection of its own under
// one read; false when the file holds no list that can be read.
bool eachLine(const QString& nativePath, bool transferredOnly, const std::function<void(const RowScan&)>& take)
{
    // Opening a file that is not there would make an empty database under its name.
    if (!QFileInfo(nativePath).isFile())
        return false;
    // Gives each opening a connection name of its own, "restored-transfers-1", then "-2" and so
    // on.
    static int connection = 0;
    try {
        Database db(nativePath, QStringLiteral("restored-transfers-%1").arg(++connection));
        if (!db.tableExists(kList) || !db.columnExists(kList, QStringLiteral("_rowid")))
            return false;
        ReadSnapshot snapshot(db);
        RowScan scan(db, selectionOf(db, transferredOnly));
        while (scan.next())
            take(scan);
        return true;
    } catch (const DbError&) {
        // The failure may come in the middle of the scan, after `take` has already had some lines.
        // Callers must therefore throw away what they gathered when this returns false.
        return false;
    }
}

QString dataFolder()
{
    return QDir::cleanPath(DataRoot::resolve(QStringLiteral("\\QMV\\DATA\\")));
}

// Merges two sets of row ids into a sorted one without duplicates: {3, 8} and {5, 3} give {3, 5,
// 8}. A row set back by two restores is so counted once.
void insertSorted(std::vector<int64_t>& rows, const std::vector<int64_t>& more)
{
    rows.insert(rows.end(), more.begin(), more.end());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
}

// The rows of `marked` the list holds untransferred now.
std::vector<int64_t> stillUntransferred(Database& list, const std::vector<int64_t>& marked)
{
    // `marked` must be sorted for the binary search. The result comes out ascending through the
    // ORDER BY, and restoredNoteOf searches it the same way.
    std::vector<int64_t> out;
    if (marked.empty())
        return out;
    RowScan scan(list, QStringLiteral("SELECT _rowid FROM 加工テーブル WHERE 転日付 IS NULL ORDER BY _rowid"));
    while (scan.next()) {
        const int64_t id = scan.toInt64(0);
        if (std::binary_search(marked.begin(), marked.end(), id))
            out.push_back(id);
    }
    return out;
}

// Only the three counts are written, not the row ids: the warning text needs no more, and the mark
// holds its rows separately.
QJsonObject countsOf(const RestoredTransfers& t)
{
    return {{QStringLiteral("untransferred"), t.untransferred},
            {QStringLiteral("takenAway"), t.takenAway},
            {QStringLiteral("changed"), t.changed}};
}

} // namespace

// ------------------------------------------------------------ the lines

TransferredLines TransferredLines::read(const QString& nativePath)
{
    // The SQL filter only drops Null and empty dates; text that is no date is dropped here by
    // TransferDates. An unreadable file gives no lines, the same as a list with nothing
    // transferred.
    TransferredLines out;
    TransferDates dates;
    const bool read = eachLine(nativePath, true, [&](const RowScan& scan) {
        if (dates.transferred(scan.text(1)))
            out.m_lines.push_back({scan.toInt64(0), digestOf(scan)});
    });
    if (!read) {
        out.m_lines.clear();
        return out;
    }
    // The SELECT has no ORDER BY, while comparedWith finds lines by lower_bound on the row id, so
    // they are sorted here.
    std::sort(out.m_lines.begin(), out.m_lines.end(), [](const Line& a, const Line& b) { return a.rowId < b.rowId; });
    out.m_lines.shrink_to_fit();
    return out;
}

// Looks up each line of the restored file among the lines transferred before. With rows 3, 5 and 8
// before, and a restored file holding 3 without a transfer date, 8 with another digest and no 5,
// the result is untransferred 1, changed 1 and takenAway 1. Lines that were not transferred before
// are passed over.
RestoredTransfers TransferredLines::comparedWith(const QString& restoredNativePath) const
{
    RestoredTransfers out;
    if (m_lines.empty())
        return out;
    std::vector<bool> there(m_lines.size(), false);
    TransferDates dates;
    const bool read = eachLine(restoredNativePath, false, [&](const RowScan& scan) {
        const int64_t id = scan.toInt64(0);
        const auto now = std::lower_bound(m_lines.begin(), m_lines.end(), id,
                                          [](const Line& l, int64_t key) { return l.rowId < key; });
        if (now == m_lines.end() || now->rowId != id)
            return;
        there[size_t(now - m_lines.begin())] = true;
        if (!dates.transferred(scan.text(1))) {
            ++out.untransferred;
            out.untransferredRows.push_back(id);
        } else if (digestOf(scan) != now->digest) {
            ++out.changed;
        }
    });
    // A partly read file would make every line not yet reached look taken away, so a failed
    // reading reports no difference at all.
    if (!read)
        return {};
    out.takenAway = int(std::count(there.begin(), there.end(), false));
    std::sort(out.untransferredRows.begin(), out.untransferredRows.end());
    return out;
}

// Has to run before the restore, as it records the state the restore replaces. Lists without
// transferred lines are left out, since a restore can set none back. When two slots name one
// folder, the slot with the lower number gives the project label.
std::vector<ListBeforeRestore> transferredLinesOfEveryList(Database& torvel, const std::function<void(int, int)>& progress)
{
    std::vector<ListBeforeRestore> out;
    const auto slotRows =
        torvel.rows(QStringLiteral("SELECT \"工事名\", \"データパス\" FROM \"工事テーブル\" ORDER BY \"番号\""));
    QSet<QString> seen;
    int done = 0;
    for (const QVariantMap& r : slotRows) {
        // Called before the slot is looked at, so skipped slots count too; the call after the loop
        // brings it to the full count.
        if (progress)
            progress(done++, int(slotRows.size()));
        const QString dataPath = r.value(QStringLiteral("データパス")).toString().trimmed();
        const QString folder = setFolderOf(dataPath).toUpper();
        // A list two slots name is read once.
        if (folder.isEmpty() || seen.contains(folder))
            continue;
        seen.insert(folder);
        const QString native = DataRoot::resolve(DataRoot::dataFile(dataPath));
        TransferredLines lines = TransferredLines::read(native);
        if (lines.empty())
            continue;
        out.push_back({folder, projectInEntryLabel(r.value(QStringLiteral("工事名")).toString(), dataPath), native,
                       std::move(lines)});
    }
    if (progress)
        progress(int(slotRows.size()), int(slotRows.size()));
    return out;
}

// Reads the same paths again, so it gives a meaningful answer only once the restored files are in
// place. Lists with no difference are dropped.
std::vector<RestoredList> restoredTransfersOf(const std::vector<ListBeforeRestore>& before)
{
    std::vector<RestoredList> out;
    for (const ListBeforeRestore& list : before)
        if (RestoredTransfers found = list.lines.comparedWith(list.nativePath); found.any())
            out.push_back({list.folder, list.project, std::move(found)});
    return out;
}

// Puts each project's name and its counts first, then the advice for each kind of difference that
// occurs in any list, once however many lists have it. The advice to subtract the quantity from
// stock goes with lines set back or taken away, not with changed ones. With nothing found the text
// is empty.
QString restoredTransfersWarning(const std::vector<RestoredList>& lists)
{
    QStringList lines;
    bool untransferred = false, takenAway = false, changed = false;
    for (const RestoredList& l : lists) {
        if (!l.found.any())
            continue;
        lines << l.project;
        if (l.found.untransferred > 0) {
            lines << QStringLiteral("　未転送に戻った行　%1 行").arg(l.found.untransferred);
            untransferred = true;
        }
        if (l.found.takenAway > 0) {
            lines << QStringLiteral("　一覧から消えた転送済みの行　%1 行").arg(l.found.takenAway);
            takenAway = true;
        }
        if (l.found.changed > 0) {
            lines << QStringLiteral("　転送日か数量が今と違う転送済みの行　%1 行").arg(l.found.changed);
            changed = true;
        }
    }
    if (lines.isEmpty())
        return {};
    lines.prepend(QStringLiteral("このバックアップを取った後に在庫転送した行が、バックアップを取った時のままに戻りました。"));
    if (untransferred)
        lines << QStringLiteral("未転送に戻った行の鉄筋は、在庫にはもう転送してあります。")
              << QStringLiteral("この行をもう一度在庫転送すると、同じ鉄筋が在庫に二重に転送されます。");
    if (takenAway)
        lines << QStringLiteral("一覧から消えた行の鉄筋も、在庫にはもう転送してあります。")
              << QStringLiteral("消えた行を入力し直して在庫転送すると、同じ鉄筋が在庫に二重に転送されます。");
    if (untransferred || takenAway)
        lines << QStringLiteral("二重に転送しないように、この行を在庫転送する前に、在庫管理メニューの出庫登録で、")
                     + QStringLiteral("その本数をマイナスして下さい。")
              << QStringLiteral("この工事の在庫転送の画面にも、転送が済むまでこのことを表示します。");
    if (changed)
        lines << QStringLiteral("転送日か数量が今と違う行は、一覧の内容と在庫に転送した内容が合っていません。");
    return lines.join(QLatin1Char('\r'));
}

// ------------------------------------------------------------ the mark

QByteArray RestoredMark::encode() const
{
    QJsonArray rows;
    // JSON numbers are held as doubles here, which keep row ids exact up to 2^53.
    for (int64_t r : untransferredRows)
        rows.append(double(r));
    QJsonObject o{{QStringLiteral("project"), project},
                  {QStringLiteral("untransferredRows"), rows},
                  {QStringLiteral("takenAway"), takenAway}};
    if (owed)
        o.insert(QStringLiteral("owed"), countsOf(*owed));
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Fails only when the bytes are not a JSON object. Missing fields read as empty or 0, negative
// counts become 0, and the rows are sorted again, because the searches depend on the order and the
// file may not keep it. An `owed` box with nothing in it is dropped, so no empty message is taken
// from it.
std::optional<RestoredMark> RestoredMark::decode(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    RestoredMark m;
    m.project = o.value(QStringLiteral("project")).toString();
    for (const QJsonValue& v : o.value(QStringLiteral("untransferredRows")).toArray())
        m.untransferredRows.push_back(int64_t(v.toDouble()));
    std::sort(m.untransferredRows.begin(), m.untransferredRows.end());
    m.takenAway = std::max(0, o.value(QStringLiteral("takenAway")).toInt());
    if (o.value(QStringLiteral("owed")).isObject()) {
        const QJsonObject w = o.value(QStringLiteral("owed")).toObject();
        RestoredTransfers t;
        t.untransferred = std::max(0, w.value(QStringLiteral("untransferred")).toInt());
        t.takenAway = std::max(0, w.value(QStringLiteral("takenAway")).toInt());
        t.changed = std::max(0, w.value(QStringLiteral("changed")).toInt());
        if (t.any())
            m.owed = t;
    }
    return m;
}

// The folder name is put in upper case, so "genba005" and "GENBA005" lead to the same file,
// GENBA005.restored.
QString restoredMarkPath(const QString& folder)
{
    return dataFolder() + u'/' + folder.toUpper() + kMarkSuffix;
}

std::optional<RestoredMark> readRestoredMark(const QString& folder)
{
    if (folder.isEmpty())
        return std::nullopt;
    const QString path = restoredMarkPath(folder);
    // Only a file of its own is a mark: a link or a folder under its name is
    // none.
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile())
        return std::nullopt;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Reads at most 16 MB. JSON cut off in the middle does not decode, so such a file counts as no
    // mark.
    return RestoredMark::decode(f.read(16 * 1024 * 1024));
}

bool writeRestoredMark(const QString& folder, const RestoredMark& mark)
{
    return writeRestoredMark(folder, mark.encode());
}

bool writeRestoredMark(const QString& folder, const QByteArray& encoded)
{
    const QString path = restoredMarkPath(folder);
    // A link under the mark's name is replaced, never written through.
    if (QFileInfo(path).isSymLink())
        QFile::remove(path);
    return writeFileDurably(path, encoded);
}

void removeRestoredMark(const QString& folder)
{
    QFile::remove(restoredMarkPath(folder));
}

// Decides what happens to the mark but writes nothing itself, so the step can be carried out when
// the restore is in place. `sameList` false means the folder now holds another list, whose row ids
// have nothing to do with the old mark.
MarkAfterRestore markAfterRestore(const QString& folder, const QString& project, const RestoredTransfers& found,
                                  bool sameList)
{
    using Step = MarkAfterRestore::Step;
    const std::optional<RestoredMark> now = readRestoredMark(folder);
    // The check for existence also catches a mark file that is there but cannot be decoded, so it
    // is removed as well.
    if (!sameList)
        return {now || QFileInfo::exists(restoredMarkPath(folder)) ? Step::Remove : Step::Keep, {}};
    if (!found.any())
        return {};
    // Builds on a mark left by an earlier restore. With rows {3} and takenAway 1 there, and {5}
    // and 2 found now, the new mark has rows {3, 5} and takenAway 3. The owed box is not added up:
    // it holds this restore's counts alone, 1 and 2.
    RestoredMark mark = now.value_or(RestoredMark{});
    mark.project = project;
    insertSorted(mark.untransferredRows, found.untransferredRows);
    mark.takenAway += found.takenAway;
    RestoredTransfers owed = found;
    owed.untransferredRows.clear();
    mark.owed = owed;
    return {Step::Write, std::move(mark)};
}

namespace {

// The mark of `folder` without its box: gone when it has nothing left for
// the transfer screens.
void dropOwed(const QString& folder, RestoredMark mark)
{
    mark.owed.reset();
    if (mark.untransferredRows.empty() && mark.takenAway == 0)
        removeRestoredMark(folder);
    else if (!writeRestoredMark(folder, mark))
        qWarning() << "the restore's mark of" << folder << "keeps its box: it cannot be written";
}

} // namespace

// Hands out the owed message and takes it off the mark, so it is normally shown once. If the mark
// cannot be rewritten, the text is still returned and the box stays, so a later call gives it
// again.
std::optional<QString> takeOwedWord(const QString& folder)
{
    const auto mark = readRestoredMark(folder);
    if (!mark || !mark->owed)
        return std::nullopt;
    const QString text = restoredTransfersWarning({{folder.toUpper(), mark->project, *mark->owed}});
    dropOwed(folder, *mark);
    return text;
}

std::vector<OwedWord> takeOwedWords()
{
    std::vector<OwedWord> out;
    const QDir dir(dataFolder());
    // The names are listed in full before the loop, so marks removed by takeOwedWord on the way do
    // not disturb it.
    for (const QString& name : dir.entryList({QLatin1Char('*') + kMarkSuffix}, QDir::Files, QDir::Name)) {
        const QString folder = name.left(name.size() - kMarkSuffix.size());
        if (setFolderOf(folder + QStringLiteral(".MDB")).isEmpty())
            continue;
        if (auto text = takeOwedWord(folder))
            out.push_back({folder, *text});
    }
    return out;
}

// Tells a transfer screen what still matters of the mark. With marked rows {3, 5, 8}, of which 3
// and 8 are still untransferred, and a plan of rows {8, 9}, untransferred is 2 and inPlan is 1.
// The takenAway count comes straight from the mark, as those lines are no longer in the list to be
// checked.
std::optional<RestoredNote> restoredNoteOf(Database& list, const QString& folder, const std::vector<int64_t>& planRows)
{
    const auto mark = readRestoredMark(folder);
    if (!mark)
        return std::nullopt;
    // An emptied list holds none of the lines the mark speaks of.
    if (list.scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル")).toLongLong() == 0)
        return std::nullopt;
    RestoredNote note;
    const std::vector<int64_t> left = stillUntransferred(list, mark->untransferredRows);
    note.untransferred = int(left.size());
    note.takenAway = mark->takenAway;
    for (int64_t r : planRows)
        if (std::binary_search(left.begin(), left.end(), r))
            ++note.inPlan;
    if (note.untransferred == 0 && note.takenAway == 0)
        return std::nullopt;
    return note;
}

QString restoredNoteText(const RestoredNote& note)
{
    QStringList lines;
    if (note.untransferred > 0) {
        QString line = QStringLiteral("☆　リストアで未転送に戻った行が %1 行あります").arg(note.untransferred);
        if (note.inPlan > 0)
            line += QStringLiteral("（この転送に %1 行）").arg(note.inPlan);
        lines << line + QStringLiteral("。その鉄筋は在庫にもう転送してあります。　☆")
              << QStringLiteral("そのまま転送すると、同じ鉄筋が在庫に二重に転送されます。")
                     + QStringLiteral("先に在庫管理メニューの出庫登録で、その本数をマイナスして下さい。");
    }
    if (note.takenAway > 0)
        lines << QStringLiteral("リストアで一覧から消えた転送済みの行が %1 行あります。").arg(note.takenAway)
                     + QStringLiteral("入力し直して転送すると、同じ鉄筋が二重に転送されます。");
    return lines.join(QLatin1Char('\n'));
}

// Removes the mark as a whole, its takenAway count included, once none of its rows is
// untransferred. A mark that only counts lines taken away has no rows, so the first call removes
// it.
void settleRestoredMark(Database& list, const QString& folder)
{
    const auto mark = readRestoredMark(folder);
    if (mark && stillUntransferred(list, mark->untransferredRows).empty())
        removeRestoredMark(folder);
}

} // namespace qmv::shared::backup
