#pragma once
// The material-detail / total-quantity table (材料明細表 or 合計数量表) of a
// weight tally: one size column per used size, one row per standard length
// 3.5 m to 12.0 m, the weight and weld rows and, on landscape paper, the
// coupler, anchor-plate and fitted-weight rows and three memo lines. One page
// loop serves four papers and layouts, each a record of positions.

#include "shared/JisyaBlock.h"
#include "shared/reports/ReportTexts.h"
#include "shared/tally/TallyResult.h"

#include <optional>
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

// Where a portrait diameter block's figures stand, as offsets from the block
// column's left edge (3450 × column) and with their field widths.
struct PortraitCells {
    double count, weight, total, weld;
    int weldWidth;
    double weldWithCuts, cut;  // with cut boxes: welds left of the box, cuts right
    int cutWidth;
};

// Where the landscape sheet's date stands: the shared place, or dorvan's top
// centre (with a rule) or top right (without).
enum class LandscapeDate { Shared, TopCentre, TopRight };

// Where the era date line of the tally programs' landscape sheet puts its
// space: before the year ("令和 06 年"), after it ("令和06  年") or nowhere.
enum class EraSpace { BeforeYear, AfterYear, None };
struct EraSpaces {
    EraSpace centre, right;
};

// The tally programs' landscape cells that differ by program: the x of the
// "本 数" heading and of the weight total in a block, and the pen of the
// frame's right side in the count-and-weight layout.
struct LandscapeCells {
    double countHead, total;
    int rightBorderWidth;
};

// What a program's material sheet adds to the shared one. The defaults are
// zoriri's sheet; dorvan's print runs (DorvanReports.h) set the rest.
struct MaterialVariant {
    // The own title (title kind 3), spread over 3,500 twips; other kinds
    // than 1, 2 and 3 print no title when `anyTitleKind` is set.
    bool anyTitleKind = false;
    QString ownTitle;
    // The 13.0 m row (standard-length index 18).
    bool teijyaku13 = false;
    // Cut rows: portrait cut boxes in the weld rows; landscape a cut row.
    bool cuts = false;
    // The portrait cut boxes and their "切断" captions when they follow
    // something else than the cut figures (vosterk1: only tallied cuts draw
    // the boxes, a typed cut count prints its figures without them).
    std::optional<bool> cutBoxes;
    // Landscape coupler and anchor-plate rows from the tally's totals or a
    // typed value; both off with `noExtraRows` (and then no cut row either).
    bool typedCouplers = false;
    bool typedPlates = false;
    bool noExtraRows = false;
    // The total weight's format chosen on the unformatted sum.
    bool totalOnSum = false;
    // The portrait heading that fits the project name to the heading width
    // (dorvan's): the customer line with 御中 only when there is a customer,
    // the formal name split after `splitAt` characters (50: one line), the
    // font stepped down half a point until the name fits (3 points at the
    // least), the era line of the count-and-weight layout with one space
    // more after the year.
    bool fittedHeading = false;
    // With the fitted heading, the count-and-weight layout's era line has a
    // second space after the year.
    bool eraExtraSpace = true;
    // The fitted heading's base line is 2.5 × (18-point bold line + this).
    double fittedBaseExtra = 50;
    LandscapeDate landscapeDate = LandscapeDate::Shared;
    int32_t splitAt = 50;
    // The tally programs' landscape sheet: its own heading (customer line
    // with 御中 at 700, the project name fitted to its width, the memos at
    // the top in 13 points, the date in 10 points), a fixed row pitch of 280
    // (275 with the 13.0 m row), the frame with the memo area of three rows
    // under the table, the figures' own places, and the memo block on the
    // two lines under the table.
    bool tallyLandscape = false;
    // On the tally landscape sheet the weight layout prints its caption in
    // 12 points and the name apart at 1567, as the count layout does.
    bool captionedNames = false;
    // The era line's space by the date's place (unset: by layout and place
    // as dorvan prints it).
    std::optional<EraSpaces> eraSpaces;
    // The tally landscape cells of the layout (unset: the shared record's).
    std::optional<LandscapeCells> landscapeCountCells, landscapeWeightCells;
    // With the installed-weight row and two or more extra rows, three memos
    // share the first line in 8.5 points in the weight layout too (else the
    // weight layout with all extra rows puts the third on the second line).
    bool threeMemosInRow = false;
    // The own-company block's layout and its top on landscape pages.
    JisyaVariant jisya;
    double landscapeJisyaY = 700;
    // Cell positions of the portrait blocks (unset: the layout's own).
    std::optional<PortraitCells> countCells, weightCells;
};

// The diameters of a material sheet that shows the installed weights too and
// may have the 13.0 m row: any count or weight (13.0 m included when in use),
// weight total, installed weight or weld. With `emptySizes` every diameter
// from D10 up to the last one with weight, with or without data.
std::vector<int> usedSizesWithInstalled(const tally::TallyResult& r, bool teijyaku13, bool emptySizes);

// Draws the whole table into an open document (no printer selection, no end
// of document): one column page per group of used sizes.
void drawZaimeiHyo(Session& s, PrintContext& p, MaterialLayout layout, const tally::TallyResult& r,
                   const HeaderTexts& texts, const ReportSettings& settings,
                   const std::vector<int>& used, const MaterialVariant& variant = {});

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
