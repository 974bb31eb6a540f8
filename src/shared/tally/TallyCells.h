#pragma once
// The cell table of the tally screens' result grid dbgJS: per diameter the
// standard-length weight, the installed weight, their difference, the welds
// and the cuts, then the deformed-bar totals and the loss rate, and on the
// whole-list and page-range screens the ウルボン sizes U6..U16 and their
// total. The grid asks this table for each cell; it computes nothing itself.

#include "shared/tally/TallyResult.h"

#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

namespace qmv::shared::tally {

class TallyCells {
public:
    static constexpr int kCols = 6;
    static constexpr int kRowsWithUrubon = 21;
    static constexpr int kRowsShape = 14;

    // Rebuilds the table from a tally. `withUrubon`: the 21-row layout, which
    // also sets the result's ウルボン totals (the sums of the rounded sizes)
    // that the ウルボン table prints. `labelled`: the project has its
    // register row, so column 0 carries the labels and grade names.
    void fill(TallyResult& r, bool withUrubon, bool labelled);
    void clear() { m_cells.clear(); }

    int rows() const { return static_cast<int>(m_cells.size()); }
    // The text of a cell; empty outside the table (the grid's hidden seventh
    // column among them).
    QString text(int col, int row) const;

    // The grid's row for a bookmark moved by an offset: from the end for a
    // negative offset and from the start otherwise when the bookmark is
    // empty; nothing outside the table.
    static std::optional<int> rowAt(const QVariant& bookmark, int offset, int rows);

    static QString weightText(Currency v);   // whole kg, "#,##0 ㎏"
    static QString countText(int64_t n);     // "#,##0"

private:
    std::vector<std::array<QString, kCols>> m_cells;
};

} // namespace qmv::shared::tally
