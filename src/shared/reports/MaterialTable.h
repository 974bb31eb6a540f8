#pragma once
// The material-detail / total-quantity table (材料明細表 or 合計数量表) of a
// weight tally: one size column per used size, one row per standard length
// 3.5 m to 12.0 m, the weight and weld rows and, on landscape paper, the
// coupler, anchor-plate and fitted-weight rows and three memo lines. One page
// loop serves four papers and layouts, each a record of positions.

#include "shared/reports/ReportTexts.h"
#include "shared/tally/TallyResult.h"

#include <vector>

namespace qmv {
struct Session;
class PrintContext;
}

namespace qmv::shared::reports {

enum class MaterialLayout {
    PortraitCount,           // Print_ZaimeiHyo_A4T2
    PortraitCountWeight,     // Print_ZaimeiHyo_A4T
    LandscapeCount,          // Print_ZaimeiHyo_A4Y2
    LandscapeCountWeight,    // Print_ZaimeiHyo_A4Y
};

// The sizes (0..11) with anything to show in portrait: a weight, a count, a
// weight total or welds (exact comparisons, so 0.0001 kg counts).
std::vector<int> usedSizesPortrait(const tally::TallyResult& r);
// The sizes the landscape print command passes: standard-length plus fitted
// weight above 0.
std::vector<int> usedSizesLandscape(const tally::TallyResult& r);

// Draws the whole table into an open document (no printer selection, no end
// of document): one column page per group of used sizes.
void drawZaimeiHyo(Session& s, PrintContext& p, MaterialLayout layout, const tally::TallyResult& r,
                   const HeaderTexts& texts, const ReportSettings& settings,
                   const std::vector<int>& used);

// The print runs: report printer selected (A4, the layout's orientation),
// drawn, document ended, printer restored; a failure discards the document
// and goes on to the caller. The portrait printers find their used sizes
// themselves and return them.
std::vector<int> Print_ZaimeiHyo_A4T2(Session& s, const tally::TallyResult& r, const HeaderTexts& texts,
                                      const ReportSettings& settings);
std::vector<int> Print_ZaimeiHyo_A4T(Session& s, const tally::TallyResult& r, const HeaderTexts& texts,
                                     const ReportSettings& settings);
void Print_ZaimeiHyo_A4Y2(Session& s, const tally::TallyResult& r, const HeaderTexts& texts,
                          const ReportSettings& settings, const std::vector<int>& used);
void Print_ZaimeiHyo_A4Y(Session& s, const tally::TallyResult& r, const HeaderTexts& texts,
                         const ReportSettings& settings, const std::vector<int>& used);

} // namespace qmv::shared::reports
