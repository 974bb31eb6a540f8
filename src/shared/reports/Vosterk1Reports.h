#pragma once
// vosterk1's reports: the material-detail and quantity tables in the four
// layouts of A4 portrait and landscape, and the ウルボン weight table. Each is
// the shared layout of the same name (MaterialTable.h, WeightTables.h) with
// vosterk1's variant: these functions turn vosterk1's settings into that
// variant, choose the diameters and run the print.
//
// Every run selects the report printer with the paper of the layout, draws,
// ends the document and puts the previous printer back; a failure discards
// the document, restores the printer and reaches the caller, which says so.

#include "shared/reports/MaterialTable.h"
#include "shared/reports/Vosterk1ReportSettings.h"
#include "shared/reports/WeightTables.h"

#include <vector>

namespace qmv {
struct Session;
}

namespace qmv::shared::reports::vosterk1 {

// The variants themselves, for screens that draw into a document of their own.
// The era line of the landscape heading differs by layout, so the material
// variant is one per layout.
MaterialVariant materialVariant(MaterialLayout layout, const tally::TallyResult& r,
                                const Vosterk1ReportSettings& v);
SummaryVariant summaryVariant(const Vosterk1ReportSettings& v);

// The diameters a layout prints, in index order; the page count follows
// this one set (six blocks a portrait page, seven or eight landscape).
// Portrait: any count, weight, weight total or weld. Landscape: the
// installed plus standard weight above 0 with the installed-weight switch,
// else the weight total above 0; with the count grid also any count, weight
// total or weld. With 重量の無い太さの印字 also every diameter from D10 up
// to the last one with weight; the marks and their count are one set.
std::vector<int> sheetSizes(MaterialLayout layout, const tally::TallyResult& r, const Vosterk1ReportSettings& v);

// Material tables: A4 portrait with counts and weights (A4T) or counts only
// (A4T2), A4 landscape seven blocks with weights (A4Y) or eight with counts
// (A4Y2). Each returns the diameters it printed.
std::vector<int> Print_ZaimeiHyo_A4T(Session& s, const tally::TallyResult& r, const HeaderTexts& texts,
                                     const Vosterk1ReportSettings& v);
std::vector<int> Print_ZaimeiHyo_A4T2(Session& s, const tally::TallyResult& r, const HeaderTexts& texts,
                                      const Vosterk1ReportSettings& v);
std::vector<int> Print_ZaimeiHyo_A4Y(Session& s, const tally::TallyResult& r, const HeaderTexts& texts,
                                     const Vosterk1ReportSettings& v);
std::vector<int> Print_ZaimeiHyo_A4Y2(Session& s, const tally::TallyResult& r, const HeaderTexts& texts,
                                      const Vosterk1ReportSettings& v);

// The ウルボン weight table, the installed weights as the tally has them (no
// surcharge column). Printed after the material table when any ウルボン
// size carries installed weight (`hasUrubonWeight`).
void Print_UrubonHyo(Session& s, const tally::TallyResult& r, const HeaderTexts& texts,
                     const Vosterk1ReportSettings& v);
bool hasUrubonWeight(const tally::TallyResult& r);

} // namespace qmv::shared::reports::vosterk1
