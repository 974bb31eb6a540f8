#pragma once
// The prints of the member tally: the member total table (部位別合計数量表,
// A4 landscape), the all-member total print (A4 portrait) and the
// per-member print (A4 landscape). Each is a layout function over a print
// input, never over a screen; the one heading routine takes the layout
// values in which the three differ as a parameter set, so that another
// program's member prints run the same routine with values of their own.
//
// `drawXxx` draws into an open document; `Print_Xxx` is the run (the report
// printer set up, the document ended, the printer restored; on a failure the
// document is discarded, the printer restored and the error passed on).

#include "shared/reports/FloorReports.h"
#include "shared/reports/ReportKit.h"
#include "shared/reports/ReportTexts.h"
#include "shared/tally/FloorTally.h"

#include <array>
#include <optional>
#include <vector>

namespace qmv {
struct Session;
class PrintContext;
}

namespace qmv::shared::reports {

// Where a program's member prints differ from the suite's first ones (the
// defaults).
struct MemberPrintStyle {
    // The headings: the filter subtitle after the title; the customer as
    // "name　御中" in one text ruled to its length and nothing at all without
    // a customer (otherwise the name, "御中" apart and a fixed rule).
    bool subtitle = true;
    bool customerJoined = false;
    // The member total table: its weight line's x, the member names centred
    // on their columns, the totals row's grand total x.
    double totalWeightX = 500;
    bool centredMemberHeads = false;
    double grandTotalX = 14150;
    // The per-member print: the members that carry the ｶﾌﾟﾗ and ＤＢ rows, and
    // the own-company block's y.
    std::vector<int> couplerRowMembers = {5};
    double perMemberCompanyY = 700;
    // Those members also carry a 切断 row, after the ＤＢ row, when the run
    // has cuts of deformed rows or a cut count was typed on the
    // material-detail screen (`typedCuts` not 0; blank cells without cuts).
    bool cutRow = false;
    int32_t typedCuts = 0;
    // Every D size up to the member's last one with weight is printed,
    // weighted or not (重量の無い太さの印字).
    bool emptySizes = false;
    // The headings fit the formal project name to its width (each layout's
    // FittedNameRows) rather than split it after 25 characters.
    bool fittedName = false;
};
// dorvan1's member prints.
MemberPrintStyle dorvanMemberPrintStyle();

struct MemberPrintInput {
    const tally::MemberTally* tally = nullptr;
    tally::FloorRange range;     // the floors of the run and the special floors taken in
    int16_t Zaisitu_Kubun = 0;   // steel-class filter of the run
    int16_t Zairyou_Kubun = 0;   // processing-class filter
    HeaderTexts texts;           // customer, long and short project name, date as typed
    ReportSettings settings;     // Hizuke_Hyouki, today (for the era of the typed year)
    std::array<QString, 11> memberNames{};   // 1..10; 0 unused
    std::array<QString, 13> gradeNames{};    // SD grade name per diameter index 0..11
    // The run's coupler and anchor-plate totals: member 5's per-member print
    // carries a ｶﾌﾟﾗ and a ＤＢ row when they are not 0.
    int64_t couplers = 0;
    int64_t plates = 0;
    MemberPrintStyle style;
    // CurKojKugiriSu (50: the formal name on one line).
    int32_t splitAt = 50;
};

// The layout values in which the reports' heading blocks differ; the
// defaults are the member total table's. Rows are in line units: L below the
// base B before the customer row, L2 below the second base B2 from it on
// (without a second base, B2 = B and L2 = L).
struct MemberHeadingLayout {
    int primes = 2;
    const char* title = "部 位 別 合 計 数 量 表";
    double titleTopGap = 500, titleYOffset = 0, titleX = 5900;
    double subtitleX = 10200, subtitleDy = 120;
    double underlineX1 = 5700, underlineX2 = 10500, underlineGap = 0;
    double lineGap = 30;         // L = the 18-point line + this
    double fixedLine = 0;        // when not 0, L is this
    double memberLabelX = 11450, memberLabelRow = 1;
    // The second base: B2 = B + secondBaseRow × L and L2 = the customer
    // font's line + secondLineGap, measured after the customer row.
    bool secondBase = false;
    double secondBaseRow = 2.5, secondLineGap = 25;
    double customerSize = 14, customerRow = 3, customerDy = 0, gochuX = 6000, customerRuleX2 = 6700;
    double projectSize = 14, projectSmallSize = 12;
    double projectRow = 4.5, projectRow1 = 4, projectRow2 = 5;
    double projectRuleOneLine = 8100, projectRuleTwoLines = 7500, projectRuleShort = 8000;
    // When not 0, the project rule lies at this row (one line, two lines)
    // instead of under the printed text.
    double projectRuleRow = 0, projectRuleRowTwo = 0;
    double weightX = 500, weightRow = 6, weightRuleX2 = 3800;
    int weightFieldBelowTonne = 14;   // the field of a weight below 1000 kg
    double rangeX = 3900, rangeRow = 6;
    bool rangeBold = false;
    double dateRow = 6, dateDy = 0;
    double westernX = 7050, westernLine1 = 6950, westernLine2 = 9350;
    double eraX = 6850, eraLine1 = 6750, eraLine2 = 9550;
    bool blankAfterEra = false;
    bool subtitle = true;           // MemberPrintStyle::subtitle
    bool customerJoined = false;    // MemberPrintStyle::customerJoined
    bool fittedName = false;        // MemberPrintStyle::fittedName
    // Where the fitted name stands, in rows of (B2, L2).
    FittedNameRows nameRows = totalTableNameRows();
    static FittedNameRows totalTableNameRows();
};
// The all-member total print's and the per-member print's values.
MemberHeadingLayout allMemberHeadingLayout();
MemberHeadingLayout perMemberHeadingLayout();
// A layout with a program's heading style over it.
MemberHeadingLayout styledHeading(MemberHeadingLayout layout, const MemberPrintStyle& style);
// Where the heading leaves the page: the base and line unit of its rows
// (B2 and L2 where the layout has a second base).
struct HeadingMetrics {
    double B = 0;
    double L = 0;
};
// The heading block: title, subtitle, the member label (when not empty),
// customer, project, total weight `totalKg` (none when empty), floor range
// and print date.
HeadingMetrics drawMemberHeading(PrintContext& p, const MemberPrintInput& in, const MemberHeadingLayout& layout,
                                 std::optional<int64_t> totalKg, const QString& memberLabel = QString());
// ---- the member total table ----
void drawBuiGoukei(Session& s, PrintContext& p, const MemberPrintInput& in);
void Print_BuiGoukei(Session& s, const MemberPrintInput& in);
// The same table over ten member columns 1250 wide without その他 (its
// weight stays in the totals), with its own heading values; no screen
// prints it.
MemberHeadingLayout tenColumnHeadingLayout();
void drawBuiGoukei2(Session& s, PrintContext& p, const MemberPrintInput& in);
void Print_BuiGoukei2(Session& s, const MemberPrintInput& in);

// ---- the all-member total print (A4 portrait, one page) ----
// Three bands of four size blocks: each block the weight of every member in
// one size, the size's weight and its welds.
void drawAllBuiGoukei(Session& s, PrintContext& p, const MemberPrintInput& in);
// `progress` is told page 1 as the page starts (the form's PRINTDLG).
void Print_AllBuiGoukei(Session& s, const MemberPrintInput& in, const PageProgress& progress = {});

// ---- the per-member print (A4 landscape) ----
// One member (1..10, 11 その他): its used sizes (diameter indexes 0..11,
// ascending) in columns of standard lengths, seven a page; the member's
// total weight on the first page only. Deformed sizes only.
inline constexpr int kPerMemberColumns = 7;
// The sizes member m's print lays out: those shown (ascending), and with
// `emptySizes` every D size from D10 up to the member's last one with
// weight besides.
std::vector<int> perMemberSizes(const tally::MemberTally& tally, int member, const std::vector<int>& shown,
                                bool emptySizes);
void drawBuiTeijyaku(Session& s, PrintContext& p, const MemberPrintInput& in, int member, const std::vector<int>& sizes);
void Print_BuiTeijyaku(Session& s, const MemberPrintInput& in, int member, const std::vector<int>& sizes);

} // namespace qmv::shared::reports
