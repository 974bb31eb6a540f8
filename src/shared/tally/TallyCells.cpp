#include "shared/tally/TallyCells.h"

#include "shared/tally/WeightTable.h"

namespace qmv::shared::tally {

namespace {
const char* const kDiameters[12] = {"D10", "D13", "D16", "D19", "D22", "D25",
                                    "D29", "D32", "D35", "D38", "D41", "D51"};
const char* const kUrubon[6] = {"U 6", "U 7", "U 9", "U11", "U12", "U16"};
} // namespace

QString TallyCells::weightText(Currency v)
{
    return WeightTable::weightText(v);
}

QString TallyCells::countText(int64_t n)
{
    return vb::Format(static_cast<double>(n), QStringLiteral("#,##0"));
}

void TallyCells::fill(TallyResult& r, bool withUrubon, bool labelled)
{
    m_cells.assign(size_t(withUrubon ? kRowsWithUrubon : kRowsShape), {});
    for (int d = 0; d < 12; ++d) {
        auto& row = m_cells[size_t(d)];
        if (labelled)
            row[0] = QString::fromLatin1(kDiameters[d]) + QStringLiteral("        ") + r.Syu_SDMei[size_t(d)];
        const Currency tei = wholeKg(r.Syu_TeiJyuuryoKei[size_t(d)]);
        const Currency tori = wholeKg(r.Syu_ToriJyuuryoKei[size_t(d)]);
        row[1] = WeightTable::wholeText(tei);
        row[2] = WeightTable::wholeText(tori);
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
    if (labelled) {
        total[0] = QStringLiteral("異　型　合   計");
        m_cells[13][0] = QStringLiteral("ロ      ス 率(％)");
    }
    if (!withUrubon)
        return;
    // The ウルボン total is the sum of the rounded sizes, as printed.
    r.Syu_UToriJyuuryoSou = Currency();
    r.Syu_UAssetuSou = 0;
    for (int k = 12; k <= 17; ++k) {
        auto& row = m_cells[size_t(k + 2)];
        if (labelled)
            row[0] = QString::fromLatin1(kUrubon[k - 12]);
        const Currency w = wholeKg(r.Syu_UToriJyuuryo[size_t(k)]);
        row[2] = WeightTable::wholeText(w);
        row[4] = countText(r.Syu_UAssetu[size_t(k)]);
        r.Syu_UToriJyuuryoSou += w;
        r.Syu_UAssetuSou += r.Syu_UAssetu[size_t(k)];
    }
    auto& urubon = m_cells[20];
    if (labelled)
        urubon[0] = QStringLiteral("ウルボン合　 計");
    urubon[2] = WeightTable::wholeText(r.Syu_UToriJyuuryoSou);
    urubon[4] = countText(r.Syu_UAssetuSou);
}

QString TallyCells::text(int col, int row) const
{
    if (col < 0 || col >= kCols || row < 0 || row >= rows())
        return {};
    return m_cells[size_t(row)][size_t(col)];
}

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
