/*
 * Produces a tally broken down by member, either by a run over the database or from saved rows,
 * and lays its weights out as a grid. Both ways yield a FloorTally whose member part
 * memberGridCells can read. A loaded tally is filled row by row and then summed by sumUp, so the
 * sums must come after the last row.
 */
#include "shared/tally/MemberTallyRun.h"

namespace qmv::shared::tally {

FloorTallyPolicy memberTallyPolicy()
{
    FloorTallyPolicy p;
    p.classifyFirst = true;
    p.memberView = true;
    p.addOnRaisesWelds = true;
    // Bui_Jyuuryo_Syukei_Load keeps the same rule by its own test on the size, so the two have to
    // change together.
    p.urubonCouplersInTotals = false;
    return p;
}

std::unique_ptr<FloorTally> Bui_Jyuuryo_Syukei(Database& db, const FloorRange& range, int16_t Zaisitu_Kubun,
                                               int16_t Zairyou_Kubun, double rate)
{
    FloorTallyRequest rq;
    rq.range = range;
    rq.filter = filterOf(Zaisitu_Kubun, Zairyou_Kubun);
    rq.addOnRate = rate;
    rq.policy = memberTallyPolicy();
    return Kai_Jyuuryo_Syukei(db, rq);
}

std::unique_ptr<FloorTally> Bui_Jyuuryo_Syukei_Load(const MemberTallyBase& base)
{
    auto k = std::make_unique<FloorTally>();
    k->range = base.range;
    k->filter = base.filter;
    k->loaded = true;
    k->totalsOnly = base.totalsOnly;
    MemberTally& mv = k->bui;
    // Halves go to the even neighbour: 2.5 kg becomes 2 and 3.5 kg becomes 4.
    const auto whole = [](Currency v) { return v.toLongHalfEven(); };
    if (!base.totalsOnly) {
        for (const SavedTallyRow& row : base.rows) {
            // Members count from 1. A row whose member or size lies outside the arrays is dropped
            // whole, before it can reach a total.
            if (row.member < 1 || row.member >= MemberTally::kMembers || row.size < 0 || row.size >= kSize - 1)
                continue;
            const size_t m = size_t(row.member);
            const size_t s = size_t(row.size);
            for (size_t t = 0; t < row.bars.size(); ++t) {
                // weights is read with the index of bars and must be at least as long. Each weight
                // is rounded before it is added, so two of 2.5 kg add up to 4.
                const int64_t kg = whole(row.weights[t]);
                mv.TeiHonsu[m][s][t] = row.bars[t];
                mv.TeiJyuuryo[m][s][t] = kg;
                mv.Jyuuryo[m][s] += kg;
            }
            mv.Assetu[m][s] += row.welds;
            mv.SizeAssetu[s] += row.welds;
            mv.Nejisu[m][s] += row.couplers;
            mv.Teityakuban[m][s] += row.plates;
            mv.Setudan[m][s] += row.cuts;
            // As in a run, the ウルボン rows' couplers, plates and cuts stay
            // out of the totals.
            if (row.size < 12) {
                k->NejisuSou += row.couplers;
                k->TeityakubanSou += row.plates;
                mv.SetudanSou += row.cuts;
            }
        }
    } else {
        // This form carries weights alone, so bar counts, welds, couplers, plates and cuts are not
        // filled in.
        for (const auto& [size, byMember] : base.sizeWeights) {
            if (size < 0 || size >= kSize - 1)
                continue;
            for (int m = 1; m < MemberTally::kMembers; ++m)
                mv.Jyuuryo[size_t(m)][size_t(size)] = whole(byMember[size_t(m)]);
        }
    }
    mv.sumUp();
    return k;
}

int memberGridSize(int row, bool urubon)
{
    if (row < 0 || row >= kMemberGridTotal)
        return -1;
    // In the ウルボン view rows 0 to 5 read sizes 12 to 17, so row 2 reads size 14; later rows keep
    // their own number.
    return urubon && row < 6 ? row + 12 : row;
}

QString memberGridLabel(int row, bool urubon)
{
    static const char* const deformed[] = {"D10", "D13", "D16", "D19", "D22", "D25",
                                           "D29", "D32", "D35", "D38", "D41", "D51"};
    static const char* const urubonSizes[] = {"U 6", "U 7", "U 9", "U11", "U12", "U16"};
    if (row == kMemberGridTotal)
        return QStringLiteral("合計");
    if (row < 0 || row > kMemberGridTotal)
        return QString();
    if (!urubon)
        return QString::fromLatin1(deformed[row]);
    return row < 6 ? QString::fromLatin1(urubonSizes[row]) : QStringLiteral("   ");
}

MemberGridCells memberGridCells(const MemberTally& m, bool urubon)
{
    MemberGridCells cells;
    const auto number = [](int64_t v) { return QVariant::fromValue<qlonglong>(v); };
    for (int r = 0; r < kMemberGridRows; ++r) {
        cells[0][size_t(r)] = memberGridLabel(r, urubon);
        // Every row here lies within the grid, so -1 can only mean the total row, which takes the
        // member sums and, in the last column, the grand total.
        const int s = memberGridSize(r, urubon);
        for (int c = 1; c <= 11; ++c)
            cells[size_t(c)][size_t(r)] = number(s < 0 ? m.JyuuryoKei[size_t(c)] : m.Jyuuryo[size_t(c)][size_t(s)]);
        cells[12][size_t(r)] = number(s < 0 ? m.JyuuryoSou : m.SizeJyuuryoKei[size_t(s)]);
    }
    return cells;
}

} // namespace qmv::shared::tally
