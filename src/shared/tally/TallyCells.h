#pragma once
// The cell table of the tally screens' result grid dbgJS: per diameter the
// standard-length weight, the installed weight, their difference, the welds
// and the cuts, then the deformed-bar totals and the loss rate, and on the
// screens that show them the ウルボン sizes U6..U16 and their total. The
// weight-tally programs' whole-list screen adds the spiral block, a grand
// total and the ウルボン view with its surcharge. The grid asks this table for
// each cell; it computes nothing itself.

#include "shared/tally/TallyResult.h"

#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

namespace qmv::shared::tally {

// What one screen's table looks like: which rows it has and the few texts
// that differ between the screens.
struct CellLayout {
    bool urubonRows = true;      // rows 14..20: U6..U16 and their total
    // Column 0 carries the labels and grade names (the project has its
    // register row).
    bool labelled = true;
    int spacer = 8;              // blanks between a diameter and its grade name
    QString totalLabel = QStringLiteral("異　型　合   計");
    QString lossLabel = QStringLiteral("ロ      ス 率(％)");
    QString urubonTotalLabel = QStringLiteral("ウルボン合　 計");
    QString urubonTotalUnit = QStringLiteral(" ㎏");
    // Surcharge in per cent on each ウルボン size (the installed weight alone
    // in this layout); 0 shows the sizes rounded.
    int32_t percent = 0;
    // The whole-list layout of the weight-tally programs: the spiral block
    // (when `spiralBlock`) and a grand total of deformed bars, ウルボン and
    // spirals after the ウルボン total or the spiral block.
    bool grandTotal = false;
    bool spiralBlock = false;

    // The main program's screens: 21 rows, or 14 unlabelled-total rows.
    static CellLayout plain(bool withUrubon, bool labelled);
};

class TallyCells {
public:
    static constexpr int kCols = 6;
    static constexpr int kRowsWithUrubon = 21;
    static constexpr int kRowsShape = 14;
    static constexpr int kRowsUrubonView = 7;

    // Rebuilds the table from a tally. With ウルボン rows it also sets the
    // result's ウルボン totals (the sums of the rounded sizes, surcharge
    // included) that the ウルボン table prints, and with a grand total the
    // spiral total Syu_SpiralJyuuryoSou (0 without the spiral block).
    void fill(TallyResult& r, const CellLayout& layout);
    void fill(TallyResult& r, bool withUrubon, bool labelled) { fill(r, CellLayout::plain(withUrubon, labelled)); }
    // The ウルボン view: the six sizes and their total, each size its
    // installed plus its spiral weight raised by `percent` and rounded; the
    // result's ウルボン totals follow.
    void fillUrubonView(TallyResult& r, int32_t percent);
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
    // The spiral rows from base + 2; the number of materials written.
    int fillSpirals(TallyResult& r, int base);

    std::vector<std::array<QString, kCols>> m_cells;
};

// One ウルボン weight raised by a surcharge: Fix(W + W × percent ÷ 100 + 0.5)
// in exact decimals (the surcharge itself taken to four places).
Currency withSurcharge(Currency w, int32_t percent);

} // namespace qmv::shared::tally
