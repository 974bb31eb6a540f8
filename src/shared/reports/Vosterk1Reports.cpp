#include "shared/reports/Vosterk1Reports.h"

#include "platform/print/PrintContext.h"
#include "shared/reports/ReportKit.h"

#include <algorithm>

namespace qmv::shared::reports::vosterk1 {

using tally::TallyResult;
using vb::Currency;

namespace {

constexpr int kSizes = 12;
constexpr int kLengths = 18;
constexpr int kFirstUrubonSlot = 12;
constexpr int kUrubonSlots = 6;

// The portrait blocks: welds in five characters, moved left of the cut box
// when cuts print; the count layout's counts at 2800.
const PortraitCells kWeightCells{1550, 2830, 2600, 3250, 5, 1600, 3265, 5};
const PortraitCells kCountCells{2800, 0, 2600, 3250, 5, 1600, 3265, 5};
// The landscape blocks: "本 数" and the weight total at their own places,
// the frame's right side as thick as the other sides.
const LandscapeCells kLandscapeCountCells{1850, 1170, 3};
const LandscapeCells kLandscapeWeightCells{1100, 1505, 3};

bool portrait(MaterialLayout l)
{
    return l == MaterialLayout::PortraitCount || l == MaterialLayout::PortraitCountWeight;
}

int32_t orientationOf(MaterialLayout l)
{
    return portrait(l) ? 1 : 2;
}

std::vector<int> printSheet(Session& s, MaterialLayout layout, const TallyResult& r, const HeaderTexts& texts,
                            const Vosterk1ReportSettings& v)
{
    const std::vector<int> used = sheetSizes(layout, r, v);
    const MaterialVariant variant = materialVariant(layout, r, v);
    const ReportSettings settings = v.shared();
    runReport(s, orientationOf(layout), 2,
              [&](PrintContext& p) { drawZaimeiHyo(s, p, layout, r, texts, settings, used, variant); });
    return used;
}

// The landscape request's marks: what the screen's grid shows of a diameter.
bool landscapeMarked(const TallyResult& r, int d, const Vosterk1ReportSettings& v)
{
    if (v.ToriJyuuryo_Inji == 1 ? r.Syu_ToriJyuuryoKei[d] + r.Syu_TeiJyuuryoKei[d] > Currency()
                                : r.Syu_TeiJyuuryoKei[d] > Currency())
        return true;
    if (v.Meisai_JyuuryoHyouji == 1)
        return false;
    // The count grid: any count, the weight row or the weld row.
    for (int l = 0; l < kLengths; ++l)
        if (r.Syu_TeiHonsu[d][l] != 0)
            return true;
    return r.Syu_TeiJyuuryoKei[d] != Currency() || r.Syu_Assetu[d] != 0;
}

} // namespace

MaterialVariant materialVariant(MaterialLayout layout, const TallyResult& r, const Vosterk1ReportSettings& s)
{
    MaterialVariant v;
    // Typed cuts print their figures; only tallied ones draw the portrait
    // cut boxes.
    v.cuts = r.Syu_SetudanSou != 0 || s.Setudan_Nyuryoku != 0;
    v.cutBoxes = r.Syu_SetudanSou > 0;
    v.typedCouplers = s.Nejisu_Nyuryoku != 0;
    v.typedPlates = s.Teityakuban_Nyuryoku != 0;
    v.totalOnSum = true;
    v.fittedHeading = true;
    v.eraExtraSpace = false;
    v.fittedBaseExtra = 100;
    v.tallyLandscape = true;
    v.captionedNames = true;
    v.splitAt = s.CurKojKugiriSu;
    v.landscapeDate = s.Hizuke_InjiIchi == 0 ? LandscapeDate::TopCentre : LandscapeDate::TopRight;
    // The count sheet puts the space before the era year in both places;
    // the weight sheet after it at the top right.
    v.eraSpaces = layout == MaterialLayout::LandscapeCount ? EraSpaces{EraSpace::BeforeYear, EraSpace::BeforeYear}
                                                           : EraSpaces{EraSpace::BeforeYear, EraSpace::AfterYear};
    v.landscapeCountCells = kLandscapeCountCells;
    v.landscapeWeightCells = kLandscapeWeightCells;
    v.threeMemosInRow = true;
    v.jisya = JisyaVariant::forVosterk1();
    v.landscapeJisyaY = 1000;
    v.weightCells = kWeightCells;
    v.countCells = kCountCells;
    return v;
}

SummaryVariant summaryVariant(const Vosterk1ReportSettings& s)
{
    SummaryVariant v;
    v.totalOnSum = true;
    v.fittedHead = true;
    v.splitAt = s.CurKojKugiriSu;
    v.jisya = JisyaVariant::forVosterk1();
    v.eraOneSpace = true;
    v.urubonHead = SummaryVariant::UrubonHead{6000, 9500, 1900, 4.5};
    return v;
}

std::vector<int> sheetSizes(MaterialLayout layout, const TallyResult& r, const Vosterk1ReportSettings& v)
{
    std::vector<int> used;
    if (portrait(layout)) {
        used = usedSizesPortrait(r);
    } else {
        for (int d = 0; d < kSizes; ++d)
            if (landscapeMarked(r, d, v))
                used.push_back(d);
    }
    if (v.NaiFutosa_Insatu == 1) {
        // Every diameter up to the last one with weight as well; a diameter
        // marked beyond it (welds only) keeps its block, and the page count
        // follows the whole set.
        std::vector<int> upTo = usedSizesWithInstalled(r, false, true);
        for (int d : used)
            if (std::find(upTo.begin(), upTo.end(), d) == upTo.end())
                upTo.push_back(d);
        std::sort(upTo.begin(), upTo.end());
        return upTo;
    }
    return used;
}

std::vector<int> Print_ZaimeiHyo_A4T(Session& s, const TallyResult& r, const HeaderTexts& texts,
                                     const Vosterk1ReportSettings& v)
{
    return printSheet(s, MaterialLayout::PortraitCountWeight, r, texts, v);
}

std::vector<int> Print_ZaimeiHyo_A4T2(Session& s, const TallyResult& r, const HeaderTexts& texts,
                                      const Vosterk1ReportSettings& v)
{
    return printSheet(s, MaterialLayout::PortraitCount, r, texts, v);
}

std::vector<int> Print_ZaimeiHyo_A4Y(Session& s, const TallyResult& r, const HeaderTexts& texts,
                                     const Vosterk1ReportSettings& v)
{
    return printSheet(s, MaterialLayout::LandscapeCountWeight, r, texts, v);
}

std::vector<int> Print_ZaimeiHyo_A4Y2(Session& s, const TallyResult& r, const HeaderTexts& texts,
                                      const Vosterk1ReportSettings& v)
{
    return printSheet(s, MaterialLayout::LandscapeCount, r, texts, v);
}

bool hasUrubonWeight(const TallyResult& r)
{
    for (int u = kFirstUrubonSlot; u < kFirstUrubonSlot + kUrubonSlots; ++u)
        if (r.Syu_UToriJyuuryo[u] != Currency())
            return true;
    return false;
}

void Print_UrubonHyo(Session& s, const TallyResult& r, const HeaderTexts& texts, const Vosterk1ReportSettings& v)
{
    // The table's totals are its own rows summed: each size's weight taken
    // to whole kilograms (a half up) and the welds as they are.
    TallyResult t = r;
    t.Syu_UToriJyuuryoSou = Currency();
    t.Syu_UAssetuSou = 0;
    for (int u = kFirstUrubonSlot; u < kFirstUrubonSlot + kUrubonSlots; ++u) {
        t.Syu_UToriJyuuryoSou += tally::wholeKg(r.Syu_UToriJyuuryo[u]);
        t.Syu_UAssetuSou += r.Syu_UAssetu[u];
    }
    const ReportSettings settings = v.shared();
    const SummaryVariant variant = summaryVariant(v);
    runReport(s, 2, 2, [&](PrintContext& p) { drawUrubonHyo(s, p, t, texts, settings, std::nullopt, variant); });
}

} // namespace qmv::shared::reports::vosterk1
