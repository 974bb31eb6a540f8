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

#include "shared/reports/ReportKit.h"
#include "shared/reports/ReportTexts.h"
#include "shared/tally/FloorTally.h"

#include <array>

namespace qmv {
struct Session;
class PrintContext;
}

namespace qmv::shared::reports {

struct MemberPrintInput {
    const tally::MemberTally* tally = nullptr;
    tally::FloorRange range;     // the floors of the run and the special floors taken in
    int16_t Zaisitu_Kubun = 0;   // steel-class filter of the run
    int16_t Zairyou_Kubun = 0;   // processing-class filter
    HeaderTexts texts;           // customer, long and short project name, date as typed
    ReportSettings settings;     // Hizuke_Hyouki, today (for the era of the typed year)
    std::array<QString, 11> memberNames{};   // 1..10; 0 unused
};

// The layout values in which the reports' heading blocks differ.
struct MemberHeadingLayout {
    const char* title = "部 位 別 合 計 数 量 表";
    double titleTopGap = 500;      // the title's top below the current y
    double titleYOffset = 0;       // the title's y below its top
    double titleX = 5900;
    double subtitleX = 10200, subtitleDy = 120;
    double underlineX1 = 5700, underlineX2 = 10500, underlineGap = 0;
    double lineGap = 30;           // L = the title font's line height + this
    double fixedLine = 0;          // when not 0, L is this
    // The total weight row and the date (in units of L from B).
    double weightX = 500, weightRow = 6, weightUnderlineX2 = 3800;
    double rangeX = 3900, rangeRow = 6;
    double dateRow = 6, westernX = 7050, westernLine1 = 6950, westernLine2 = 9350;
    double eraX = 6850, eraLine1 = 6750, eraLine2 = 9550;
    bool blankAfterEra = false;
};
// Where the heading leaves the page: its base and line unit.
struct HeadingMetrics {
    double B = 0;
    double L = 0;
};
// The heading block of the member total table's layout: title, subtitle,
// customer, project, total weight `totalKg`, floor range and print date.
HeadingMetrics drawMemberHeading(PrintContext& p, const MemberPrintInput& in, const MemberHeadingLayout& layout,
                                 int64_t totalKg);
// ---- the member total table ----
void drawBuiGoukei(Session& s, PrintContext& p, const MemberPrintInput& in);
void Print_BuiGoukei(Session& s, const MemberPrintInput& in);

} // namespace qmv::shared::reports
