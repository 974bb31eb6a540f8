#pragma once
// The processing list 加工テーブル of a project database. Rows are addressed
// by their row id; 行No only numbers the lines and may be doubled until a
// renumbering settles it. The numbering rules run as set-based statements
// over the whole list, each inside one transaction, so a failure leaves the
// list as it was.
//
// A repository reads either every row or, for pellun, the rows of one
// registered name (登録名); 行No stays project-wide in both, so numbering
// always works on the whole list.

#include "shared/list/ListLine.h"

#include <QList>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace qmv {
class Database;
}

namespace qmv::shared::list {

struct RowScope {
    OptInt tourokuMei;  // nullopt: every row
    // The rows of any of these registered names (the tallies of the picked
    // names); nullopt: no such condition, an empty list: no row.
    std::optional<QList<int32_t>> tourokuMeiIn;
    // The rows whose 形状No lies from first to last (the shape tallies'
    // shape-number range); nullopt: no such condition.
    std::optional<std::pair<int32_t, int32_t>> shapeNumbers;
    static RowScope all() { return {}; }
    static RowScope registeredName(int32_t no) { return {no, std::nullopt, std::nullopt}; }
    static RowScope registeredNames(QList<int32_t> numbers) { return {std::nullopt, std::move(numbers), std::nullopt}; }
};

// Opening a gap for inserted lines adds this to every later 行No, and closing
// it takes kGapBase off every 行No at or above kGapBase (行No stays below it).
inline constexpr int32_t kGapBase = 100000000;
inline constexpr int32_t kGapShift = 100000001;

// A row removed by its id, with the number it had.
struct RemovedRow {
    int64_t rowId = 0;
    int32_t gyoNo = 0;
};

// A piece of SQL with the values it binds, in order.
struct SqlExpression {
    QString sql;
    QVariantList params;
};

class ListRepository {
public:
    // 頁行 of pageRowLabel as an SQL expression over a row's own 行No and
    // 予備1, without the transfer mark: what the set-based writers of the
    // label (relabelling, the stock transfer's stamp) compute in one
    // statement.
    static SqlExpression pageRowLabelExpression();

    // Reads the table's columns once: a repository made before the start-time
    // upgrade added columns does not write them.
    explicit ListRepository(Database& db, RowScope scope = RowScope::all());

    Database& database() const { return m_db; }
    const RowScope& scope() const { return m_scope; }
    // The scope as a condition of its own ("" for every row), for a data
    // control that lists the repository's rows.
    SqlExpression scopeWhere() const;
    // Whether the table has the column (added columns may still be missing).
    bool hasColumn(const QString& column) const;

    // Reading (within the scope).
    std::optional<ListLine> byRowId(int64_t rowId) const;
    // The line with the largest 行No. Of rows sharing a number, here and in
    // byNumber, the one with the largest 追加No, and of those the first stored.
    std::optional<ListLine> lastLine() const;
    // The line numbered gyoNo; with `columns` (SQL), only those are read.
    std::optional<ListLine> byNumber(int64_t gyoNo, const QString& columns = QStringLiteral("*")) const;
    // The line before line gyoNo: the line numbered gyoNo − 1 over the whole
    // list. Within a registered name, whose lines interleave with other
    // names' in the project-wide numbering, the name's own line before it in
    // 頁, 行 order (for a line not stored yet, the name's last line). Asked
    // again for the same line while nothing was written, it is not read again.
    std::optional<ListLine> lineBefore(int64_t gyoNo) const;
    // Every line, ordered by 頁, 行 as the grid and the prints show them,
    // without the columns outside the line model (`other` stays empty; a
    // line written back leaves them as stored). The single lines above carry
    // every column.
    std::vector<ListLine> lines() const;
    int64_t count() const;

    // Largest 行No of the whole list; 0 when it is empty.
    int32_t lastGyoNo() const;
    // The numbering of a line added after the last one as the list stands
    // now: 行No, 頁, 行, 頁行 and 追加No 0, by field name. Read inside the
    // transaction that stores the line, so that no two programs adding
    // lines at once give one number twice.
    QVariantMap nextLineNumbering() const;

    // Writing.
    // Stores a new line as it is (row id ignored) and returns its row id.
    int64_t insert(const ListLine& line);
    // Inserts a line before line `at`: later lines move down by one and the
    // list is relabelled from `at` on. Returns the stored line.
    ListLine insertAt(int32_t at, ListLine line);
    // Writes every column of a stored line (by its row id) but the picture
    // flag, which only setShown and clearShown write.
    void update(const ListLine& line);
    // Writes the picture flag of one row only: browsing never rewrites a line.
    void setShown(int64_t rowId, bool shown);
    // The same for many rows in one transaction (a form that registers the
    // pictures of the rows it passes writes their flags together).
    void setShown(const QList<int64_t>& rowIds, bool shown);
    // Sets the picture flag of every row of the scope to False.
    void clearShown();
    // Deletes rows by id; the lines after each gap move up and are
    // relabelled. Returns the rows deleted with the 行No each had, the last
    // line first; an id no longer in the table is passed over.
    std::vector<RemovedRow> remove(const QList<int64_t>& rowIds);

    // Numbering statements (whole list).
    void openGap(int32_t at);    // +kGapShift to every 行No >= at
    void closeGap();             // -kGapBase from every 行No >= kGapBase
    void shiftAfter(int32_t gyoNo, int32_t k);  // -k from every 行No > gyoNo
    // 1, 2, 3 … in the order 行No, 追加No (an empty one counting as 0),
    // then the page rule for every row.
    void renumber();
    // The page rule: 頁, 行, 頁行 (mark letter, "済" for a transferred line)
    // from 行No, 追加No 0, for every line numbered from `from` on.
    void relabel(int32_t from = std::numeric_limits<int32_t>::min());

private:
    QString scopeCondition() const;  // " AND 登録名 = ?" or ""
    QVariantList scopeParams() const;
    // The first line in that order; `columns` (SQL) limits what is read of it.
    std::optional<ListLine> first(const QString& where, const QVariantList& params, const QString& order,
                                  const QString& columns = QStringLiteral("*")) const;
    std::vector<ListLine> read(const QString& where, const QVariantList& params, const QString& order) const;
    QStringList writableColumns(const ListLine& line) const;
    std::optional<ListLine> readLineBefore(int64_t gyoNo) const;

    Database& m_db;
    RowScope m_scope;
    QStringList m_columns;
    // The last line before read, with its number and the file's mark then.
    struct LineBeforeRead {
        int64_t gyoNo;
        std::pair<int64_t, int64_t> mark;  // Database::ChangeMark
        std::optional<ListLine> line;
    };
    mutable std::optional<LineBeforeRead> m_lineBefore;
};

} // namespace qmv::shared::list
