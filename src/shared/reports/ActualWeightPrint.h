#pragma once
// The actual-weight report (実重量表, or 職長別実重量表 per foreman): the page
// records of the actual-weight walk, one A4 landscape page each, with the
// carry-over row on a group's first page and the period and cumulative
// totals on its last.

#include "shared/reports/ReportTexts.h"
#include "shared/tally/ActualWeight.h"

namespace qmv {
struct Session;
class PrintContext;
}

namespace qmv::shared::reports {

// The floor name of a line: B1Ｆ..B5Ｆ, 基礎 (floor 0 of a member line), the
// named areas 71..78, otherwise the digits and Ｆ.
QString floorName(int32_t floor, int32_t member);

// Draws every page of the report into an open document. The texts give the
// print date (year, month, day as typed) and the project name (shortName).
void drawJituJyuuryo(Session& s, PrintContext& p, const tally::ActualWeightReport& report,
                     const HeaderTexts& texts, const ReportSettings& settings);
// The print run on A4 landscape; a report without pages prints nothing.
void Print_JituJyuuryo(Session& s, const tally::ActualWeightReport& report, const HeaderTexts& texts,
                       const ReportSettings& settings);

} // namespace qmv::shared::reports
