/*
 * Edits the list table through SQL built here, with numbering and labelling left to the
 * repository. Each public method that writes opens a Transaction, reads the rows it is about,
 * changes them, has the repository renumber or relabel where line numbers or labels are affected,
 * and commits last; a return before the commit is taken only when nothing has been written. The
 * range methods share spanRows to read a span and appendCopies to duplicate it, and scopeCondition
 * narrows their statements to the registered name in scope. Line numbers shift with every
 * renumbering, so numbers meant for the log are read before it.
 */
#include "shared/list/RowOperations.h"

#include "shared/list/LineDerived.h"

#include "platform/db/Database.h"

namespace qmv::shared::list {

namespace {

QString q(const QString& identifier) { return Database::quote(identifier); }
QString table() { return q(kListTable); }
QString rowId() { return q(kRowIdColumn); }
const QString kGyoNo = QStringLiteral("行No");
// Already quoted, so it goes into the SQL as it stands, while kGyoNo has to pass through q().
// Lines that share 行No and 追加No are ordered by _rowid.
const QString kWalkOrder = QStringLiteral("\"行No\", \"追加No\", \"_rowid\"");

} // namespace

// 行No and 追加No must stay out of this list, because appendCopies supplies both and would otherwise
// name them twice in its INSERT. 予備1, 予備4 and 予備7 are in neither list, so a copy does not inherit
// the tag mark, foreman or date.
const QStringList& RowOperations::copiedColumns()
{
    static const QStringList cols = [] {
        QStringList c{QStringLiteral("部階名符"), QStringLiteral("通り"),   QStringLiteral("形状Cd"), QStringLiteral("太さ"),
                      QStringLiteral("伸切寸"),   QStringLiteral("本数"),   QStringLiteral("ヶ所"),   QStringLiteral("合計"),
                      QStringLiteral("定尺本"),   QStringLiteral("伸総計"), QStringLiteral("圧接"),   QStringLiteral("部位"),
                      QStringLiteral("階"),       QStringLiteral("名称"),   QStringLiteral("符号"),   QStringLiteral("通り1"),
                      QStringLiteral("通り2"),    QStringLiteral("通り3"),  QStringLiteral("形状No")};
        for (int i = 1; i <= 10; ++i)
            c << QStringLiteral("寸法%1").arg(i);
        c << QStringLiteral("伸本定") << QStringLiteral("伸定尺") << QStringLiteral("登録名") << QStringLiteral("予備2");
        return c;
    }();
    return cols;
}

// appendCopies treats this list exactly like copiedColumns(), so a column with a default of its
// own must not join it: a Null in the source would displace that default.
const QStringList& RowOperations::copiedWhenSetColumns()
{
    // The table gives these columns no default of their own, so copying a
    // Null leaves the copy exactly as an unset column would.
    static const QStringList cols{QStringLiteral("予備6"),   QStringLiteral("加工機ID"), QStringLiteral("加工機ファイル名"),
                                  QStringLiteral("エフNo"),  QStringLiteral("ネジ数"),   QStringLiteral("定着板数"),
                                  QStringLiteral("SD"),      QStringLiteral("圧接太さ"), QStringLiteral("切断")};
    return cols;
}

// The text starts with AND, so it must follow an existing WHERE condition. Its value is appended
// to params, so call this once the values of all earlier placeholders are in, and put the text
// behind them in the statement. Without a registered name in scope both text and params stay as
// they were.
QString RowOperations::scopeCondition(QVariantList& params) const
{
    if (!m_repo.scope().tourokuMei)
        return {};
    params << *m_repo.scope().tourokuMei;
    return QStringLiteral(" AND %1 = ?").arg(q(QStringLiteral("登録名")));
}

std::vector<DoubledLine> RowOperations::doubledLines() const
{
    QVariantList params;
    const QString scope = scopeCondition(params);
    QSqlQuery query = m_repo.database().exec(
        QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %3 IS NOT NULL%5 ORDER BY %6")
            .arg(rowId(), q(kGyoNo), q(QStringLiteral("頁行")), table(), scope, kWalkOrder),
        params);
    std::vector<DoubledLine> out;
    std::optional<QVariant> previous;
    while (query.next()) {
        const QVariant number = query.value(1);
        // The walk order puts equal numbers side by side, so comparing with the line before is
        // enough. Numbers 3, 3, 3, 4 report the second and third line; the first 3 counts as the
        // original. A Null number is never doubled.
        if (previous && !number.isNull() && !previous->isNull() && number.toLongLong() == previous->toLongLong())
            out.push_back({query.value(0).toLongLong(), number.toInt(), query.value(2).toString()});
        else
            previous = number;
    }
    return out;
}

std::vector<DeletedLine> RowOperations::renumber(const std::vector<int64_t>& deleteRowIds)
{
    Database& db = m_repo.database();
    Transaction tx(db);
    std::vector<DeletedLine> deleted;
    for (int64_t id : deleteRowIds) {
        const QVariant n = db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(q(kGyoNo), table(), rowId()),
                                     {QVariant::fromValue<qlonglong>(id)});
        // An id without a row is passed over and does not reach the log. The numbers logged are
        // those from before any shift, since the renumbering waits until all deletions are done.
        if (!n.isValid())
            continue;
        db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table(), rowId()), {QVariant::fromValue<qlonglong>(id)});
        deleted.push_back({id, n.toInt()});
    }
    m_repo.renumber();
    tx.commit();
    return deleted;
}

std::optional<DeletedLine> RowOperations::deleteLine(int64_t id)
{
    Database& db = m_repo.database();
    Transaction tx(db);
    // Read before the removal, after which the number could no longer be looked up for the log.
    const QVariant n = db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(q(kGyoNo), table(), rowId()),
                                 {QVariant::fromValue<qlonglong>(id)});
    if (!n.isValid())
        return std::nullopt;
    m_repo.remove({id});
    tx.commit();
    return DeletedLine{id, n.toInt()};
}

std::optional<DeletedLine> RowOperations::blankLine(int64_t id)
{
    Transaction tx(m_repo.database());
    const std::optional<ListLine> at = m_repo.byRowId(id);
    if (!at)
        return std::nullopt;
    // Starting from a fresh ListLine empties whatever is not carried over below, so a field that
    // has to survive blanking needs its own assignment here.
    ListLine blank;
    blank.rowId = at->rowId;
    blank.gyoNo = at->gyoNo;
    blank.tsuikaNo = at->tsuikaNo;
    blank.page = at->page;
    blank.row = at->row;
    // The label follows the blank line's own state: no tag mark, not
    // transferred.
    blank.pageRow = pageRowLabel(at->gyoNo, std::nullopt, false);
    blank.tourokuMei = at->tourokuMei;
    blank.gyoStatus = kBlankLineStatus;
    m_repo.update(blank);
    tx.commit();
    return DeletedLine{id, at->gyoNo};
}

std::optional<ListLine> RowOperations::insertBefore(int64_t id)
{
    Transaction tx(m_repo.database());
    const std::optional<ListLine> at = m_repo.byRowId(id);
    if (!at)
        return std::nullopt;
    // Passing the row's own 行No is what places the new line in front of it.
    ListLine line = m_repo.insertAt(at->gyoNo, ListLine{});
    tx.commit();
    return line;
}

std::vector<DeletedLine> RowOperations::spanRows(LineSpan span) const
{
    QVariantList params{span.first, span.last};
    const QString scope = scopeCondition(params);
    QSqlQuery query = m_repo.database().exec(
        QStringLiteral("SELECT %1, %2 FROM %3 WHERE %2 >= ? AND %2 <= ?%4 ORDER BY %5")
            .arg(rowId(), q(kGyoNo), table(), scope, kWalkOrder),
        params);
    std::vector<DeletedLine> out;
    while (query.next())
        out.push_back({query.value(0).toLongLong(), query.value(1).toInt()});
    return out;
}

int RowOperations::appendCopies(LineSpan span)
{
    Database& db = m_repo.database();
    const int32_t top = m_repo.lastGyoNo();
    QStringList cols;
    // Columns the table lacks are dropped. The same joined text serves as INSERT target and SELECT
    // source, which keeps the two in step.
    for (const QStringList* list : {&copiedColumns(), &copiedWhenSetColumns()})
        for (const QString& c : *list)
            if (m_repo.hasColumn(c))
                cols << q(c);
    const QString copied = cols.join(QStringLiteral(", "));
    // Values follow the order of the placeholders: the number to count on from, the two bounds,
    // then the scope's value.
    QVariantList params{top, span.first, span.last};
    const QString scope = scopeCondition(params);
    // Copies are numbered after the last line in the order of their sources;
    // doubled source numbers still give every copy a number of its own.
    QSqlQuery query = db.exec(
        QStringLiteral("INSERT INTO %1 (%2, %3, %4) SELECT %2, ? + ROW_NUMBER() OVER (ORDER BY %5), 0 FROM %1 "
                       "WHERE %3 >= ? AND %3 <= ?%6 ORDER BY %5")
            .arg(table(), copied, q(kGyoNo), q(QStringLiteral("追加No")), kWalkOrder, scope),
        params);
    // Must be read before finish(), since an inactive query reports -1.
    const int copies = query.numRowsAffected();
    query.finish();
    return copies;
}

int RowOperations::copySpan(LineSpan span)
{
    Transaction tx(m_repo.database());
    const int copies = appendCopies(span);
    // The copies already carry consecutive numbers but no 頁, 行 or 頁行, as neither column list holds
    // them, so labelling is enough here.
    m_repo.relabel();
    tx.commit();
    return copies;
}

std::vector<int64_t> RowOperations::spanRowIds(LineSpan span) const
{
    std::vector<int64_t> out;
    for (const DeletedLine& row : spanRows(span))
        out.push_back(row.rowId);
    return out;
}

int RowOperations::copySpanRows(const std::vector<int64_t>& rowIds)
{
    Database& db = m_repo.database();
    Transaction tx(db);
    // Removals only close gaps, so the lines left of the span still lie
    // together in line order, from the first one left to the last.
    std::optional<int32_t> first, last;
    for (int64_t id : rowIds) {
        const QVariant n = db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(q(kGyoNo), table(), rowId()),
                                     {QVariant::fromValue<qlonglong>(id)});
        if (n.isNull())
            continue;
        if (!first)
            first = n.toInt();
        last = n.toInt();
    }
    int copies = 0;
    if (first) {
        copies = appendCopies({*first, *last});
        m_repo.relabel();
    }
    tx.commit();
    return copies;
}

int RowOperations::copySpanRenumbered(LineSpan span, const std::optional<FloorCopy>& floorCopy,
                                      const Progress& progress)
{
    Database& db = m_repo.database();
    Transaction tx(db);
    int copies = 0;
    // Three lines for two floors make a total of 6. The count query is run only when someone
    // listens.
    const int total = progress ? int(spanRows(span).size() * (floorCopy ? floorCopy->floors.size() : 1)) : 0;
    auto report = [&](int done) {
        if (progress)
            progress(done, total);
    };
    report(0);
    if (!floorCopy) {
        copies = appendCopies(span);
        report(copies);
    } else {
        for (int32_t floor : floorCopy->floors) {
            // Read anew for each floor, so that the query below finds just this pass's copies,
            // those numbered above it. Appending leaves the source numbers alone; renumbering
            // inside the loop could make the span point at other lines, which is why it waits
            // until the end.
            const int32_t top = m_repo.lastGyoNo();
            const int made = appendCopies(span);
            copies += made;
            if (made == 0)
                continue;
            QVariantList params{top};
            const QString scope = scopeCondition(params);
            QSqlQuery added = db.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 > ?%4 ORDER BY %5")
                                          .arg(rowId(), table(), q(kGyoNo), scope, kWalkOrder),
                                      params);
            std::vector<int64_t> ids;
            while (added.next())
                ids.push_back(added.value(0).toLongLong());
            added.finish();
            // copies already includes this pass, so the earlier passes are the starting point:
            // with three lines a floor, the second pass reports 4, 5 and 6.
            int labelled = copies - made;
            for (int64_t id : ids) {
                const std::optional<ListLine> copy = m_repo.byRowId(id);
                if (copy) {
                    // The copy stands in for its source line: it still holds the source's 階 and
                    // 部階名符, because the UPDATE comes afterwards. Without a label function the
                    // copied 部階名符 stays, and an empty label is stored as Null.
                    const QString label = floorCopy->label ? floorCopy->label(*copy, floor) : copy->buKaiMeiFu;
                    db.exec(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %4 = ?")
                                .arg(table(), q(QStringLiteral("階")), q(QStringLiteral("部階名符")), rowId()),
                            {floor, label.isEmpty() ? QVariant() : QVariant(label), QVariant::fromValue<qlonglong>(id)});
                }
                report(++labelled);
            }
        }
    }
    m_repo.renumber();
    tx.commit();
    return copies;
}

std::vector<DeletedLine> RowOperations::deleteSpan(LineSpan span)
{
    Database& db = m_repo.database();
    Transaction tx(db);
    // Has to come before the DELETE, whose bounds and scope are the same, so the returned rows are
    // the ones removed.
    std::vector<DeletedLine> rows = spanRows(span);
    QVariantList params{span.first, span.last};
    const QString scope = scopeCondition(params);
    db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 >= ? AND %2 <= ?%3").arg(table(), q(kGyoNo), scope), params);
    m_repo.renumber();
    tx.commit();
    return rows;
}

std::optional<ListLine> RowOperations::toggleMark(int64_t id, RangeMark mark)
{
    Database& db = m_repo.database();
    Transaction tx(db);
    std::optional<ListLine> line = m_repo.byRowId(id);
    if (!line)
        return std::nullopt;
    toggleRangeMark(*line, mark);
    // Writes back only the two columns the toggle concerns; the rest of the row is not touched.
    db.exec(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %4 = ?")
                .arg(table(), q(QStringLiteral("予備1")), q(QStringLiteral("頁行")), rowId()),
            {lineValue(*line, QStringLiteral("予備1")), lineValue(*line, QStringLiteral("頁行")),
             QVariant::fromValue<qlonglong>(id)});
    tx.commit();
    return line;
}

int RowOperations::stampSpan(LineSpan span, const std::optional<QString>& date, const std::optional<int32_t>& foreman)
{
    // With neither value the SET clause would be empty. A date that is given but empty still
    // counts as given and is written.
    if (!date && !foreman)
        return 0;
    QStringList sets;
    QVariantList params;
    if (foreman) {
        sets << q(QStringLiteral("予備4")) + QStringLiteral(" = ?");
        params << *foreman;
    }
    if (date) {
        sets << q(QStringLiteral("予備7")) + QStringLiteral(" = ?");
        params << *date;
    }
    // The bounds go in after the SET values and before the scope's value, matching the
    // placeholders from left to right.
    params << span.first << span.last;
    const QString scope = scopeCondition(params);
    Database& db = m_repo.database();
    Transaction tx(db);
    QSqlQuery query = db.exec(
        QStringLiteral("UPDATE %1 SET %2 WHERE %3 IS NOT NULL AND %4 IS NOT NULL AND %5 IS NOT NULL "
                       "AND %6 >= ? AND %6 <= ?%7")
            .arg(table(), sets.join(QStringLiteral(", ")), q(QStringLiteral("太さ")), q(QStringLiteral("伸定尺")),
                 q(QStringLiteral("本数")), q(kGyoNo), scope),
        params);
    const int written = query.numRowsAffected();
    query.finish();
    tx.commit();
    return written;
}

} // namespace qmv::shared::list
