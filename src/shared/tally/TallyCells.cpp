/*
 * Turns a finished tally into the rows of text the grid reads. fill and fillUrubonView each
 * discard the old table, format the figures and write the ウルボン totals back into the result. Order
 * matters in fill: the ウルボン rows, then the spiral block, settle their totals before the grand
 * total adds them to the deformed-bar weight.
 */
#include "shared/tally/TallyCells.h"

#include "shared/tally/WeightTable.h"

namespace qmv::shared::tally {

namespace {
const char* const kDiameters[12] = {"D10", "D13", "D16", "D19", "D22", "D25",
                                    "D29", "D32", "D35", "D38", "D41", "D51"};
const char* const kUrubon[6] = {"U 6", "U 7", "U 9", "U11", "U12", "U16"};

QString kgText(Currency whole)
{
    return vb::Format(whole, QStringLiteral("#,##0")) + QStringLiteral(" kg");
}
} // namespace

Currency withSurcharge(Currency w, int32_t percent)
{
    // The surcharge in whole ten-thousandths, halves to even as a Double
    // turned into Currency; then Fix(w + u + 0.5) in exact decimals.
    const Currency u = Currency::fromDouble(w.toDouble() * (static_cast<double>(percent) / 100.0));
    // For 12.3456 kg at 10 %, the surcharge 1.23456 becomes 1.2346 and the sum 13.5802; raw 135802
    // + 5000 = 140802, cut to a multiple of 10000, leaves 14 kg. At 0 % a half still goes up, 2.5
    // to 3.
    const int64_t raw = (w + u).raw() + 5000;
    return Currency::fromRaw(raw / 10000 * 10000);
}

CellLayout CellLayout::plain(bool withUrubon, bool labelled)
{
    CellLayout l;
    l.urubonRows = withUrubon;
    l.labelled = labelled;
    return l;
}

QString TallyCells::weightText(Currency v)
{
    return WeightTable::weightText(v);
}

QString TallyCells::countText(int64_t n)
{
    return vb::Format(static_cast<double>(n), QStringLiteral("#,##0"));
}

void TallyCells::fill(TallyResult& r, const CellLayout& layout)
{
    m_cells.assign(size_t(layout.urubonRows ? kRowsWithUrubon : kRowsShape), {});
    const QString spacer(layout.spacer, u' ');
    for (int d = 0; d < 12; ++d) {
        auto& row = m_cells[size_t(d)];
        if (layout.labelled)
            row[0] = QString::fromLatin1(kDiameters[d]) + spacer + r.Syu_SDMei[size_t(d)];
        const Currency tei = wholeKg(r.Syu_TeiJyuuryoKei[size_t(d)]);
        const Currency tori = wholeKg(r.Syu_ToriJyuuryoKei[size_t(d)]);
        row[1] = WeightTable::wholeText(tei);
        row[2] = WeightTable::wholeText(tori);
        // The difference uses the two wholeKg figures shown beside it, so the row adds up for the
        // reader.
        row[3] = WeightTable::wholeText(tei - tori);
        row[4] = countText(r.Syu_Assetu[size_t(d)]);
        row[5] = countText(r.Syu_Setudan[size_t(d)]);
    }
    auto& total = m_cells[12];
    total[1] = WeightTable::wholeText(r.Syu_TeiJyuuryoSou);
    total[2] = WeightTable::wholeText(r.Syu_ToriJyuuryoSou);
    total[3] = WeightTable::wholeText(r.Syu_TeiJyuuryoSou - r.Syu_ToriJyuuryoSou);
    total[4] = countText(r.Syu_AssetuSou);
    total[5] = countText(r.Syu_SetudanSou);
    m_cells[13][1] = WeightTable::lossText(r.Syu_LossRitu);
    if (layout.labelled) {
        total[0] = layout.totalLabel;
        m_cells[13][0] = layout.lossLabel;
    }
    // The ウルボン total is the sum of the rounded sizes, as printed.
    r.Syu_UToriJyuuryoSou = Currency();
    // Both totals restart at zero, or filling twice from one result would double them. Without
    // ウルボン rows they stay zero.
    r.Syu_UAssetuSou = 0;
    if (layout.urubonRows) {
        // The ウルボン arrays are read at 12 to 17, which land in rows 14 to 19 and leave row 20 for
        // the total.
        for (int k = 12; k <= 17; ++k) {
            auto& row = m_cells[size_t(k + 2)];
            if (layout.labelled)
                row[0] = QString::fromLatin1(kUrubon[k - 12]);
            const Currency w = withSurcharge(r.Syu_UToriJyuuryo[size_t(k)], layout.percent);
            row[2] = WeightTable::wholeText(w);
            row[4] = countText(r.Syu_UAssetu[size_t(k)]);
            r.Syu_UToriJyuuryoSou += w;
            r.Syu_UAssetuSou += r.Syu_UAssetu[size_t(k)];
        }
        auto& urubon = m_cells[20];
        if (layout.labelled)
            urubon[0] = layout.urubonTotalLabel;
        urubon[2] = vb::Format(r.Syu_UToriJyuuryoSou, QStringLiteral("#,##0")) + layout.urubonTotalUnit;
        urubon[4] = countText(r.Syu_UAssetuSou);
    }
    if (!layout.grandTotal)
        return;
    // With ウルボン rows base is their total row, 20; without them it is 14, one past the loss rate.
    // Spirals therefore start at row 22 or 16.
    const int base = layout.urubonRows ? 20 : 14;
    r.Syu_SpiralJyuuryoSou = Currency();
    const int materials = layout.spiralBlock && layout.labelled ? fillSpirals(r, base) : 0;
    int grandRow;
    if (materials > 0) {
        // The grand total is the layout's last row: 5, 6 or 7 rows more than
        // the table without spirals.
        grandRow = (layout.urubonRows ? kRowsWithUrubon : kRowsShape) + materials + 3;
    } else if (layout.urubonRows) {
        // No spiral block: the grand total still closes the ウルボン rows,
        // after one empty row.
        grandRow = base + 2;
    } else {
        // The deformed-bar layout alone ends with its loss rate.
        return;
    }
    // The resize keeps the rows already written but may move them in memory, so earlier references
    // such as total must not be used beyond here. With ウルボン rows and two materials, the spirals
    // take rows 22 and 23, their total 24, and the grand total 26.
    m_cells.resize(size_t(grandRow + 1));
    auto& grand = m_cells[size_t(grandRow)];
    if (layout.labelled)
        grand[0] = QStringLiteral("総　　合　　計");
    grand[1] = kgText(r.Syu_TeiJyuuryoSou);
    grand[2] = kgText(r.Syu_ToriJyuuryoSou + r.Syu_UToriJyuuryoSou + r.Syu_SpiralJyuuryoSou);
}

int TallyCells::fillSpirals(TallyResult& r, int base)
{
    // Materials present, in the order 異形, ウルボン, 高強度.
    static const char* const kFirst[3] = {"スパイラル 異形", "スパイラル ｳﾙﾎﾞﾝ", "スパイラル 高強度"};
    static const char* const kNext[3] = {"", " 　　　　　ｳﾙﾎﾞﾝ", " 　　　　　高強度"};
    std::vector<int> present;
    for (int m = 0; m < 3; ++m)
        if (r.Syu_SpiralJyuuryo[size_t(m)] > Currency())
            present.push_back(m);
    // Nothing has been resized yet, so the caller's table is unchanged and the 0 tells it to place
    // the grand total without a spiral block.
    if (present.empty())
        return 0;
    // Row R+1 stays empty; the materials from R+2, then their total.
    m_cells.resize(size_t(base + 2 + int(present.size()) + 1));
    int row = base + 2;
    for (size_t i = 0; i < present.size(); ++i, ++row) {
        const int m = present[i];
        // The first material present carries the word スパイラル, whichever it is. With ウルボン and 高強度
        // the labels are kFirst[1] and kNext[2]; kNext[0] is blank because 異形 can only come first.
        QString label = QString::fromUtf8(i == 0 ? kFirst[m] : kNext[m]);
        // The third of three materials is indented the other way round.
        if (i == 2)
            label = QStringLiteral("　　　　　 高強度");
        m_cells[size_t(row)][0] = label;
        m_cells[size_t(row)][2] = WeightTable::wholeText(r.Syu_SpiralJyuuryo[size_t(m)]);
        r.Syu_SpiralJyuuryoSou += r.Syu_SpiralJyuuryo[size_t(m)];
    }
    m_cells[size_t(row)][0] = QStringLiteral("スパイラル 合計");
    m_cells[size_t(row)][2] = WeightTable::wholeText(r.Syu_SpiralJyuuryoSou);
    return int(present.size());
}

void TallyCells::fillUrubonView(TallyResult& r, int32_t percent)
{
    m_cells.assign(size_t(kRowsUrubonView), {});
    r.Syu_UToriJyuuryoSou = Currency();
    r.Syu_UAssetuSou = 0;
    for (int k = 12; k <= 17; ++k) {
        auto& row = m_cells[size_t(k - 12)];
        row[0] = QString::fromLatin1(kUrubon[k - 12]);
        // Spiral weight joins before the surcharge, so each size is rounded once: 100.4 + 50.3 kg
        // at 10 % is 165.77, shown as 166. The totals left in the result can thus differ from
        // those of fill, and the later call wins.
        const Currency w = withSurcharge(r.Syu_UToriJyuuryo[size_t(k)] + r.Syu_USpiralJyuuryo[size_t(k)], percent);
        row[2] = WeightTable::wholeText(w);
        row[4] = countText(r.Syu_UAssetu[size_t(k)]);
        r.Syu_UToriJyuuryoSou += w;
        r.Syu_UAssetuSou += r.Syu_UAssetu[size_t(k)];
    }
    m_cells[6][0] = QStringLiteral("ウ ル ボ ン 合 計");
    m_cells[6][2] = kgText(r.Syu_UToriJyuuryoSou);
    m_cells[6][4] = countText(r.Syu_UAssetuSou);
}

QString TallyCells::text(int col, int row) const
{
    if (col < 0 || col >= kCols || row < 0 || row >= rows())
        return {};
    return m_cells[size_t(row)][size_t(col)];
}

// With 21 rows and no bookmark, offset -1 gives row 20 and offset 1 gives row 0, while 0 gives
// nothing. Bookmark 5 with offset -2 gives row 3.
std::optional<int> TallyCells::rowAt(const QVariant& bookmark, int offset, int rows)
{
    int row;
    if (bookmark.isNull() || bookmark.toString().trimmed().isEmpty())
        row = offset < 0 ? rows + offset : offset - 1;
    else
        row = static_cast<int>(vb::Val(bookmark.toString())) + offset;
    if (row < 0 || row >= rows)
        return std::nullopt;
    return row;
}

} // namespace qmv::shared::tally
