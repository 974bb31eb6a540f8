#pragma once
// The row operations of the processing list: renumbering with its doubled-line
// check, deleting and inserting a line, copying and deleting a page/row
// range, the tag-range marks and the processing date and foreman over a
// range. Each is one transaction over the rows of the repository's scope
// (行No stays project-wide), so a failure leaves the list as it was and
// throws. Deleted lines come back to the caller, which logs them once the
// change is committed.

#include "shared/list/LineDerived.h"
#include "shared/list/ListRepository.h"
#include "shared/tally/RowRange.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace qmv::shared::list {

// A line removed by an operation, for the deletion log.
struct DeletedLine {
    int64_t rowId = 0;
    int32_t gyoNo = 0;
};

// A line whose 行No repeats that of the nearest line before it (in 行No,
// 追加No order) with a 頁行; lines without a 頁行 are passed over.
struct DoubledLine {
    int64_t rowId = 0;
    int32_t gyoNo = 0;
    QString pageRow;
};

// 行No bounds of a page/row range, both ends included, as the range
// resolver (resolveRowRange) gives them.
using LineSpan = tally::GyoRange;

class RowOperations {
public:
    explicit RowOperations(ListRepository& repo) : m_repo(repo) {}

    // The doubled lines of the list in walk order.
    std::vector<DoubledLine> doubledLines() const;
    // Deletes the given rows (the doubled lines the user let go) and numbers
    // the list 1, 2, 3 … in its present order with pages and labels.
    std::vector<DeletedLine> renumber(const std::vector<int64_t>& deleteRowIds = {});
    // Deletes one line; the lines behind it move up by one.
    std::optional<DeletedLine> deleteLine(int64_t rowId);
    // Empties one line in place: it keeps its numbering (行No, 追加No, 頁,
    // 行) and registered name, its 頁行 is the plain page/row label (no tag
    // or transfer mark: the blank line is neither), every other value goes,
    // and it becomes a line left blank on purpose (行ステータス "N"), which
    // the clean-up at exit keeps. No other line moves. Returns the line's
    // number for the log.
    std::optional<DeletedLine> blankLine(int64_t rowId);
    // Puts an empty line in front of the row; it takes that row's number and
    // the row and every later line move back by one. Nullopt when the row is
    // gone.
    std::optional<ListLine> insertBefore(int64_t rowId);
    // Appends copies of the span's lines behind the last line, in line
    // order, as new untransferred lines. Returns the number of copies.
    int copySpan(LineSpan span);
    // The lines of a span by row id, in line order: the span as the list
    // shows it now, for a copy made after other lines may have gone.
    std::vector<int64_t> spanRowIds(LineSpan span) const;
    // Appends copies, as copySpan does, of the lines `rowIds` (a span's, as
    // spanRowIds gave them) that are still in the list, wherever removals
    // have moved their numbers since. Returns the number of copies.
    int copySpanRows(const std::vector<int64_t>& rowIds);
    // The weight-calculation entry's copy: the span's lines appended as by
    // copySpan, either once as they are or once per floor of `floors` in
    // that order, every copy of a floor taking that floor (階) and the label
    // `label` gives for its source line and that floor; then the whole list
    // is renumbered, all in one transaction. Returns the number of copies.
    // `progress`, when given, hears how many of the copies to make are made
    // (per pass, and per copy as a floor copy labels them).
    using FloorLabel = std::function<QString(const ListLine& source, int32_t floor)>;
    struct FloorCopy {
        std::vector<int32_t> floors;
        FloorLabel label;
    };
    using Progress = std::function<void(int done, int total)>;
    int copySpanRenumbered(LineSpan span, const std::optional<FloorCopy>& floorCopy = std::nullopt,
                           const Progress& progress = {});
    // Deletes the span's lines and renumbers the list.
    std::vector<DeletedLine> deleteSpan(LineSpan span);
    // Toggles the tag-range mark of one line (予備1 and its letter in 頁行).
    // Returns the line as written.
    std::optional<ListLine> toggleMark(int64_t rowId, RangeMark mark);
    // Writes the processing date (予備7) and/or the foreman (予備4) into the
    // complete lines (太さ, 伸定尺 and 本数 given) of the span. Returns the
    // number of lines written.
    int stampSpan(LineSpan span, const std::optional<QString>& date, const std::optional<int32_t>& foreman);

    // The columns a copy takes over from its source line: always, and only
    // when the source has a value (else the copy keeps the table's default).
    static const QStringList& copiedColumns();
    static const QStringList& copiedWhenSetColumns();

private:
    QString scopeCondition(QVariantList& params) const;
    std::vector<DeletedLine> spanRows(LineSpan span) const;
    // Appends the copies of the span behind the last line without
    // relabelling; returns how many were made.
    int appendCopies(LineSpan span);

    ListRepository& m_repo;
};

} // namespace qmv::shared::list
