/*
 * Selects and marks the rows of the list 加工テーブル for a tag print and works out the printer set-up
 * and layout for them. The mark is the column エフ印刷マーク: -1 is marked, 0 or Null is not. Marking
 * goes through markIn, which uses either a plain transaction or a MarksVisit; the visit first
 * decides whether marks already in the list are leftovers to clear. The row query and the count
 * then read the same column. dispatchTag touches no database and works from settings read
 * beforehand.
 */
#include "shared/tags/TagRows.h"

#include "platform/core/DataRoot.h"
#include "platform/core/LockFiles.h"
#include "platform/db/Database.h"
#include "shared/ListPass.h"

#include <QtDebug>

#include <algorithm>

namespace qmv::shared::tags {

namespace {

int clearMarks(Database& db)
{
    // A list may lack the mark column; without this test the UPDATE would fail on it, whereas such
    // a list simply has nothing to clear.
    if (!db.columnExists(QStringLiteral("加工テーブル"), QStringLiteral("エフ印刷マーク")))
        return 0;
    return db.exec(QStringLiteral("UPDATE 加工テーブル SET エフ印刷マーク = 0 WHERE エフ印刷マーク <> 0")).numRowsAffected();
}

} // namespace

QString markAndMachineCondition(bool markedOnly, int16_t jidouKikaiUmu, int16_t jidoukiFilter)
{
    QString sql;
    if (markedOnly)
        sql += QStringLiteral(" AND エフ印刷マーク = -1");
    // The filter is ignored unless jidouKikaiUmu is 1. A Null 加工機ID fails the comparison > ' ', so
    // filter 2 drops such rows, and the other branch must ask for IS NULL explicitly to get them.
    if (jidouKikaiUmu == 1) {
        if (jidoukiFilter == 2)
            sql += QStringLiteral(" AND 加工機ID > ' '");
        else if (jidoukiFilter != 1)
            sql += QStringLiteral(" AND (加工機ID IS NULL OR 加工機ID = ' ')");
    }
    return sql;
}

std::vector<list::ListLine> Group_PrintData(Database& db, const TagRowQuery& q)
{
    QStringList parts;
    QVariantList params;
    if (q.pageRange) {
        // BETWEEN with its ends reversed matches nothing, so they are sorted first: 9 and 3 become
        // BETWEEN 3 AND 9.
        const int32_t lo = std::min(q.firstGyoNo, q.lastGyoNo);
        const int32_t hi = std::max(q.firstGyoNo, q.lastGyoNo);
        parts << QStringLiteral("行No BETWEEN ? AND ?");
        params << lo << hi;
    }
    // The condition that is always true lets every later one be appended with a leading " AND ",
    // whether or not a page range came before it.
    QString sql = QStringLiteral("SELECT _rowid, * FROM 加工テーブル WHERE 1 = 1");
    if (!parts.isEmpty())
        sql += QStringLiteral(" AND ") + parts.join(QStringLiteral(" AND "));
    sql += markAndMachineCondition(q.markedOnly, q.jidouKikaiUmu, q.jidoukiFilter);
    sql += QStringLiteral(" ORDER BY 行No, 追加No");
    // Every column: the tag data file copies the lines by column name.
    return list::readLines(db, sql, params, list::OtherColumns::all());
}

namespace {

// Runs `work` in one transaction on the list, through `visit` when one is
// given.
void markIn(Database& db, MarksVisit* visit, const std::function<void()>& work)
{
    // markWithin opens a transaction of its own, so this path must return before the plain one
    // below is started.
    if (visit) {
        visit->markWithin(db, work);
        return;
    }
    Transaction tx(db);
    work();
    tx.commit();
}

// The lock of visits of the list of `db` (native path); empty for a file
// that is no project's list.
QString visitsLockPath(const Database& db)
{
    const QString folder = listFolderOf(db);
    if (folder.isEmpty())
        return {};
    return DataRoot::resolve(QString::fromLatin1(DataRoot::kDataFolder)
                             + folder.section(u'\\', -1, -1, QString::SectionSkipEmpty).toUpper()
                             + QStringLiteral(".tagmarks.lock"));
}

} // namespace

void markRowsForPrint(Database& db, int32_t first, int32_t last, MarksVisit* visit)
{
    if (first > last)
        return;
    markIn(db, visit, [&] {
        db.exec(QStringLiteral("UPDATE 加工テーブル SET エフ印刷マーク = -1 WHERE 行No >= ? AND 行No <= ?"), {first, last});
    });
}

void toggleRowMark(Database& db, int64_t rowId, MarksVisit* visit)
{
    markIn(db, visit, [&] {
        // IFNULL makes a Null mark count as unmarked, so the first toggle sets it to -1.
        db.exec(QStringLiteral("UPDATE 加工テーブル SET エフ印刷マーク = CASE WHEN IFNULL(エフ印刷マーク, 0) = 0 "
                               "THEN -1 ELSE 0 END WHERE _rowid = ?"),
                {QVariant::fromValue<qlonglong>(rowId)});
    });
}

MarksVisit::MarksVisit() = default;
MarksVisit::~MarksVisit() = default;

bool MarksVisit::open(Database& db)
{
    m_path = visitsLockPath(db);
    // When the pass does not run, m_own keeps its value and the result is false; the first
    // markWithin then does the clearing.
    const bool ran = runListPass(db, [&] {
        // A list without a mark has nothing to clear: the visit holds its
        // lock at once (a visit that marks meanwhile held its own first).
        const bool marks = db.columnExists(QStringLiteral("加工テーブル"), QStringLiteral("エフ印刷マーク"))
                           && db.scalar(QStringLiteral("SELECT 1 FROM 加工テーブル WHERE エフ印刷マーク <> 0 LIMIT 1")).isValid();
        if (marks) {
            // The empty work makes this call only the clearing and the taking of the lock, both in
            // one transaction.
            markWithin(db, [] {});
            return;
        }
        takeLock();
        m_own = true;
    });
    return ran && m_own;
}

void MarksVisit::takeLock()
{
    using LockFiles::StandingLock;
    if (m_path.isEmpty())
        return;
    m_lock = std::make_unique<StandingLock>(m_path, StandingLock::Mode::Shared);
    // A lock that was not obtained is only logged; the visit goes on and its marks still become
    // its own.
    if (!m_lock->held())
        qWarning().noquote() << "the tag print's visit of the list holds no lock" << m_path << "failure"
                             << int(m_lock->failure());
}

void MarksVisit::markWithin(Database& db, const std::function<void()>& marks)
{
    using LockFiles::StandingLock;
    Transaction tx(db);
    std::unique_ptr<StandingLock> taking;
    if (!m_own) {
        // Asked with the list's file held for writing: another visit's
        // opening asks only after this transaction, and sees this visit's
        // lock then; a visit that holds the lock now took it before its
        // marks.
        const StandingLock::Holders others =
            m_path.isEmpty() ? StandingLock::Holders::None : StandingLock::holdersOf(m_path);
        // Marks are kept only when the lock is reported as Sharing or Alone. Every other answer,
        // including None for a list without a lock path, clears them.
        if (others != StandingLock::Holders::Sharing && others != StandingLock::Holders::Alone)
            clearMarks(db);
        takeLock();
        // The lock waits in a local until the commit. If `marks` or the commit throws, the local
        // releases it and m_own stays false, so the next call judges and clears afresh.
        taking = std::move(m_lock);
    }
    marks();
    tx.commit();
    if (!m_own) {
        m_lock = std::move(taking);
        m_own = true;
    }
}

int clearTagMarks(ListWrites& list)
{
    return clearMarks(list.db());
}

int32_t markedRowCount(Database& db)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM 加工テーブル WHERE エフ印刷マーク = -1")).toInt();
}

HeldTagSettings HeldTagSettings::read()
{
    HeldTagSettings h;
    h.columns = readContinuousColumns();
    h.style = readPrintStyle();
    h.a4 = readA4Sheet();
    h.threeTier = readThreeTier();
    return h;
}

TagDispatch dispatchTag(TagPath path, int32_t layoutKind, const HeldTagSettings& held)
{
    TagDispatch d;
    switch (layoutKind) {
    case LayoutKind::Continuous:
        // Two columns settle the layout alone; the Large style is looked at only for one column.
        if (held.columns == ContinuousColumns::Two) {
            d.setUp = TagDispatch::SetUp::Dot2;
            d.layout = TagLayoutId::Efu10;
        } else {
            d.setUp = TagDispatch::SetUp::Dot;
            d.layout = held.style == PrintStyle::Large ? TagLayoutId::Efutl : TagLayoutId::Efu;
        }
        break;
    case LayoutKind::B5Landscape:
        d.orientation = 2;
        d.paper = 3;
        d.layout = TagLayoutId::Efub5y;
        break;
    case LayoutKind::A4:
        // Orientation 1 and paper 2 from the defaults of TagDispatch stand for these sheets; only
        // the landscape nine-up changes the orientation.
        switch (held.a4) {
        case A4Sheet::NoMargin: d.layout = TagLayoutId::Efua4n; break;
        case A4Sheet::Twelve: d.layout = TagLayoutId::Efua412; break;
        case A4Sheet::Landscape9:
            d.orientation = 2;
            d.layout = TagLayoutId::EfuA4YF;
            break;
        case A4Sheet::WithMargin:
            d.layout = path == TagPath::PageRange ? TagLayoutId::Efua4NEW : TagLayoutId::Efua4;
            break;
        }
        break;
    case LayoutKind::ThreeTier:
        if (held.threeTier == ThreeTier::B6) {
            d.orientation = 2;
            d.paper = 5;
            d.layout = TagLayoutId::Efub6t;
        } else {
            d.paper = 4;
            d.layout = TagLayoutId::Efua5t;
        }
        break;
    default:
        break;  // nothing printed; the A4 portrait set-up and the restore still run
    }
    return d;
}

} // namespace qmv::shared::tags
