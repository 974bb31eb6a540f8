#include "shared/list/ListRepository.h"

#include "platform/db/Database.h"
#include "shared/list/LineDerived.h"

#include <QSqlRecord>

#include <algorithm>
#include <set>

namespace qmv::shared::list {

namespace {

QString q(const QString& identifier) { return Database::quote(identifier); }

const QString kGyoNo = QStringLiteral("行No");
const QString kTourokuMei = QStringLiteral("登録名");

QString table() { return q(kListTable); }
QString rowId() { return q(kRowIdColumn); }
QString gyo() { return QStringLiteral("CAST(%1 AS INTEGER)").arg(q(kGyoNo)); }

// The page and row of 行No by the 20-line page rule, as SQL (pageOf, rowOf).
QString pageOfLineSql()
{
    return QStringLiteral("((%1 - 1) / %2 + 1)").arg(gyo()).arg(kLinesPerPage);
}

QString rowOfLineSql()
{
    return QStringLiteral("(%1 - ((%1 - 1) / %2) * %2)").arg(gyo()).arg(kLinesPerPage);
}

// Of rows sharing a 行No, the one that number stands for (the last line, the
// line before a new one): the largest 追加No, none counting lowest, and of
// equal ones the first stored.
QString sameNumberOrder()
{
    return QStringLiteral("%1 DESC, %2").arg(q(QStringLiteral("追加No")), rowId());
}

} // namespace

ListRepository::ListRepository(Database& db, RowScope scope)
    : m_db(db), m_scope(scope), m_columns(db.columns(kListTable))
{
}

bool ListRepository::hasColumn(const QString& column) const
{
    return m_columns.contains(column);
}

QString ListRepository::scopeCondition() const
{
    return m_scope.tourokuMei ? QStringLiteral(" AND %1 = ?").arg(q(kTourokuMei)) : QString();
}

SqlExpression ListRepository::scopeWhere() const
{
    if (!m_scope.tourokuMei)
        return {};
    return {QStringLiteral("%1 = ?").arg(q(kTourokuMei)), {*m_scope.tourokuMei}};
}

QVariantList ListRepository::scopeParams() const
{
    return m_scope.tourokuMei ? QVariantList{*m_scope.tourokuMei} : QVariantList{};
}

std::vector<ListLine> ListRepository::read(const QString& where, const QVariantList& params, const QString& order) const
{
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE (%2)%3 ORDER BY %4")
                            .arg(table(), where.isEmpty() ? QStringLiteral("1 = 1") : where, scopeCondition(), order);
    // The whole list is read for showing and weighing: a line written back
    // writes only its own columns, so the others need not travel.
    return readLines(m_db, sql, params + scopeParams(), OtherColumns::none());
}

std::optional<ListLine> ListRepository::first(const QString& where, const QVariantList& params,
                                              const QString& order, const QString& columns) const
{
    // The line is found on its row id and then read alone: a sort carrying
    // whole lines of the wide list costs more than the search itself.
    // One line keeps every column, so a copy of it carries them all.
    std::vector<ListLine> l =
        readLines(m_db,
                  QStringLiteral("SELECT %1 FROM %2 WHERE %3 = (SELECT %3 FROM %2 WHERE (%4)%5 ORDER BY %6 LIMIT 1)")
                      .arg(columns, table(), rowId(), where.isEmpty() ? QStringLiteral("1 = 1") : where,
                           scopeCondition(), order),
                  params + scopeParams(), OtherColumns::all());
    if (l.empty())
        return std::nullopt;
    return std::move(l.front());
}

std::optional<ListLine> ListRepository::byRowId(int64_t id) const
{
    return first(QStringLiteral("%1 = ?").arg(rowId()), {QVariant::fromValue<qlonglong>(id)}, rowId());
}

std::optional<ListLine> ListRepository::lastLine() const
{
    // The largest number from the 行No index first, then the row it stands
    // for: ordering the whole list by 追加No as well would sort every line.
    return first(QStringLiteral("%1 = (SELECT MAX(%1) FROM %2 WHERE 1 = 1%3)").arg(q(kGyoNo), table(), scopeCondition()),
                 scopeParams(), QStringLiteral("%1, %2").arg(q(kGyoNo), sameNumberOrder()));
}

std::optional<ListLine> ListRepository::byNumber(int64_t gyoNo, const QString& columns) const
{
    return first(QStringLiteral("%1 = ?").arg(q(kGyoNo)), {QVariant::fromValue<qlonglong>(gyoNo)},
                 QStringLiteral("%1, %2").arg(q(kGyoNo), sameNumberOrder()), columns);
}

std::optional<ListLine> ListRepository::lineBefore(int64_t gyoNo) const
{
    // The entry form asks for the same line several times as a line closes.
    const auto mark = m_db.changeMark();
    if (mark && m_lineBefore && m_lineBefore->gyoNo == gyoNo && m_lineBefore->mark == *mark)
        return m_lineBefore->line;
    std::optional<ListLine> line = readLineBefore(gyoNo);
    if (mark)
        m_lineBefore = LineBeforeRead{gyoNo, *mark, line};
    return line;
}

std::optional<ListLine> ListRepository::readLineBefore(int64_t gyoNo) const
{
    if (!m_scope.tourokuMei)
        return byNumber(gyoNo - 1);
    const QString page = QStringLiteral("IFNULL(%1, 0)").arg(q(QStringLiteral("頁")));
    const QString row = QStringLiteral("IFNULL(%1, 0)").arg(q(QStringLiteral("行")));
    const QString order = QStringLiteral("%1 DESC, %2 DESC, %3 DESC").arg(page, row, rowId());
    // Of the line itself only its place is needed.
    const std::optional<ListLine> self =
        byNumber(gyoNo, QStringLiteral("%1, %2").arg(q(QStringLiteral("頁")), q(QStringLiteral("行"))));
    if (!self)
        return first(QStringLiteral("%1 <> ?").arg(q(kGyoNo)), {QVariant::fromValue<qlonglong>(gyoNo)}, order);
    const qlonglong p = self->page, r = self->row;
    return first(QStringLiteral("(%1 < ? OR (%1 = ? AND %2 < ?))").arg(page, row), {p, p, r}, order);
}

std::vector<ListLine> ListRepository::lines() const
{
    return read({}, {}, QStringLiteral("%1, %2, %3").arg(q(QStringLiteral("頁")), q(QStringLiteral("行")), rowId()));
}

int64_t ListRepository::count() const
{
    return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE 1 = 1%2").arg(table(), scopeCondition()),
                       scopeParams())
        .toLongLong();
}

int32_t ListRepository::lastGyoNo() const
{
    const QVariant v = m_db.scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(q(kGyoNo), table()));
    return v.isNull() ? 0 : vb::CLng(v);
}

QVariantMap ListRepository::nextLineNumbering() const
{
    ListLine line;
    applyNumber(line, lastGyoNo() + 1);
    return {{QStringLiteral("行No"), line.gyoNo},
            {QStringLiteral("頁"), line.page},
            {QStringLiteral("行"), line.row},
            {QStringLiteral("頁行"), line.pageRow},
            {QStringLiteral("追加No"), 0}};
}

QStringList ListRepository::writableColumns(const ListLine& line) const
{
    QStringList cols;
    for (const QString& c : lineColumns())
        if (m_columns.contains(c))
            cols << c;
    for (auto it = line.other.begin(); it != line.other.end(); ++it)
        if (it.key() != kRowIdColumn && m_columns.contains(it.key()) && !cols.contains(it.key()))
            cols << it.key();
    return cols;
}

int64_t ListRepository::insert(const ListLine& line)
{
    const QStringList cols = writableColumns(line);
    QStringList quoted, marks;
    QVariantList params;
    for (const QString& c : cols) {
        quoted << q(c);
        marks << QStringLiteral("?");
        params << lineValue(line, c);
    }
    m_db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table(), quoted.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
              params);
    return m_db.lastInsertId();
}

ListLine ListRepository::insertAt(int32_t at, ListLine line)
{
    Transaction tx(m_db);
    openGap(at);
    line.tsuikaNo = 0;
    if (m_scope.tourokuMei)
        line.tourokuMei = m_scope.tourokuMei;
    applyNumber(line, at);
    line.rowId = insert(line);
    closeGap();
    relabel(at);
    tx.commit();
    return line;
}

void ListRepository::update(const ListLine& line)
{
    QStringList cols = writableColumns(line);
    // The picture flag has its own writer: a line read before its picture
    // was registered must not clear the flag when it is saved.
    cols.removeAll(QStringLiteral("表示ﾌﾗｸﾞ"));
    QStringList sets;
    QVariantList params;
    for (const QString& c : cols) {
        sets << q(c) + QStringLiteral(" = ?");
        params << lineValue(line, c);
    }
    params << QVariant::fromValue<qlonglong>(line.rowId);
    m_db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(table(), sets.join(QStringLiteral(", ")), rowId()),
              params);
}

void ListRepository::setShown(int64_t id, bool shown)
{
    m_db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(table(), q(QStringLiteral("表示ﾌﾗｸﾞ")), rowId()),
              {shown ? -1 : 0, QVariant::fromValue<qlonglong>(id)});
}

void ListRepository::setShown(const QList<int64_t>& rowIds, bool shown)
{
    if (rowIds.isEmpty())
        return;
    Transaction tx(m_db);
    for (int64_t id : rowIds)
        setShown(id, shown);
    tx.commit();
}

void ListRepository::clearShown()
{
    const QString flag = q(QStringLiteral("表示ﾌﾗｸﾞ"));
    // Only the rows that change are written.
    m_db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE (%2 IS NULL OR %2 <> ?)%3").arg(table(), flag, scopeCondition()),
              QVariantList{0, 0} + scopeParams());
}

std::vector<RemovedRow> ListRepository::remove(const QList<int64_t>& rowIds)
{
    std::vector<RemovedRow> removed;
    if (rowIds.isEmpty())
        return removed;
    Transaction tx(m_db);
    std::set<int32_t> numbers;
    for (int64_t id : rowIds) {
        const QVariant v = m_db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(gyo(), table(), rowId()),
                                       {QVariant::fromValue<qlonglong>(id)});
        if (v.isNull())
            continue;
        numbers.insert(v.toInt());
        removed.push_back({id, v.toInt()});
        m_db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table(), rowId()),
                  {QVariant::fromValue<qlonglong>(id)});
    }
    // A number still held by another row (a doubled line) leaves no gap.
    std::vector<int32_t> gaps;
    for (int32_t n : numbers) {
        const QVariant still =
            m_db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(table(), q(kGyoNo)), {n});
        if (!still.isValid() || still.isNull())
            gaps.push_back(n);
    }
    // Close the gaps from the last one up, so each shift sees the numbers as
    // they were.
    for (auto it = gaps.rbegin(); it != gaps.rend(); ++it)
        shiftAfter(*it, 1);
    if (!gaps.empty())
        relabel(gaps.front());
    tx.commit();
    std::stable_sort(removed.begin(), removed.end(),
                     [](const RemovedRow& a, const RemovedRow& b) { return a.gyoNo > b.gyoNo; });
    return removed;
}

void ListRepository::openGap(int32_t at)
{
    m_db.exec(QStringLiteral("UPDATE %1 SET %2 = %2 + ? WHERE %2 >= ?").arg(table(), q(kGyoNo)), {kGapShift, at});
}

void ListRepository::closeGap()
{
    m_db.exec(QStringLiteral("UPDATE %1 SET %2 = %2 - ? WHERE %2 >= ?").arg(table(), q(kGyoNo)), {kGapBase, kGapBase});
}

void ListRepository::shiftAfter(int32_t gyoNo, int32_t k)
{
    m_db.exec(QStringLiteral("UPDATE %1 SET %2 = %2 - ? WHERE %2 > ?").arg(table(), q(kGyoNo)), {k, gyoNo});
}

void ListRepository::renumber()
{
    Transaction tx(m_db);
    const QString tsuika = q(QStringLiteral("追加No"));
    // One statement numbers every row from the order as it stands (an empty
    // 追加No counts as 0), so no row needs a mark while old and new numbers
    // overlap; rows whose number stays are not written.
    m_db.exec(QStringLiteral("UPDATE %1 SET %2 = numbered.n FROM (SELECT %3 AS id, ROW_NUMBER() OVER "
                             "(ORDER BY %2, COALESCE(%4, 0), %3) AS n FROM %1) AS numbered "
                             "WHERE %1.%3 = numbered.id AND %1.%2 IS NOT numbered.n")
                  .arg(table(), q(kGyoNo), rowId(), tsuika));
    relabel();
    tx.commit();
}

SqlExpression ListRepository::pageRowLabelExpression()
{
    const QString page = pageOfLineSql();
    const QString row = rowOfLineSql();
    return {QStringLiteral("(CAST(%1 AS TEXT) || ? || CAST(%2 AS TEXT) || CASE %3 WHEN 1 THEN ? WHEN 2 THEN ? ELSE '' END)")
                .arg(page, row, q(QStringLiteral("予備1"))),
            {QStringLiteral("\r /\r"), markLetter(1), markLetter(2)}};
}

void ListRepository::relabel(int32_t from)
{
    Transaction tx(m_db);
    const QString page = pageOfLineSql();
    const QString row = rowOfLineSql();
    const SqlExpression label = pageRowLabelExpression();
    QVariantList params = label.params;
    params << from;
    m_db.exec(QStringLiteral("UPDATE %1 SET %2 = %3, %4 = %5, %6 = 0, %7 = %8 WHERE %9 >= ?")
                  .arg(table(), q(QStringLiteral("頁")), page, q(QStringLiteral("行")), row, q(QStringLiteral("追加No")),
                       q(QStringLiteral("頁行")), label.sql, q(kGyoNo)),
              params);

    // The transfer mark: a line is transferred exactly when its 転日付 is a
    // date, which only the date rules of the program can tell.
    const QString tenDate = q(QStringLiteral("転日付"));
    QSqlQuery query =
        m_db.exec(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 >= ? AND %2 IS NOT NULL AND %2 <> ''")
                      .arg(rowId(), tenDate, table(), q(kGyoNo)),
                  {from});
    std::vector<QVariantList> transferred;
    while (query.next())
        if (isTransferred(query.value(1).toString()))
            transferred.push_back({QStringLiteral("済"), query.value(0)});
    query.finish();
    m_db.execBatch(QStringLiteral("UPDATE %1 SET %2 = %2 || ? WHERE %3 = ?").arg(table(), q(QStringLiteral("頁行")), rowId()),
                   transferred);
    tx.commit();
}

} // namespace qmv::shared::list
