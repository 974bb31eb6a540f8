#pragma once
// dorvan1's tally reports: the material-detail sheets, the weight summaries
// and the ウルボン table. Each is the shared layout of the same name
// (MaterialTable.h, WeightTables.h) with dorvan's variant: these functions
// only turn dorvan's settings into that variant and run the print.
//
// Every run selects the report printer with the paper of the layout, draws,
// ends the document and puts the previous printer back; a failure discards
// the document, restores the printer and reaches the caller, which shows it.

#include "shared/reports/DorvanReportSettings.h"
#include "shared/reports/MaterialTable.h"
#include "shared/reports/WeightTables.h"

#include <vector>

namespace qmv {
struct Session;
}

namespace qmv::shared::reports::dorvan {

// The variants themselves, for screens that draw into a document of their own.
MaterialVariant materialVariant(const tally::TallyResult& r, const DorvanReportSettings& d);
SummaryVariant summaryVariant(const DorvanReportSettings& d);

// The diameters the material sheets print, in index order.
std::vector<int> sheetSizes(const tally::TallyResult& r, const DorvanReportSettings& d);

// Material-detail sheets: A4 portrait with counts and weights (A4T) or counts
// only (A4T2), A4 landscape seven blocks with weights (A4Y) or eight with
// counts (A4Y2). Each returns the diameters it printed.
std::vector<int> Print_ZaimeiHyo_A4T(Session& s, const tally::TallyResult& r, const HeaderTexts& texts,
                                     const DorvanReportSettings& d);
std::vector<int> Print_ZaimeiHyo_A4T2(Session& s, const tally::TallyResult& r, const HeaderTexts& texts,
                                      const DorvanReportSettings& d);
std::vector<int> Print_ZaimeiHyo_A4Y(Session& s, const tally::TallyResult& r, const HeaderTexts& texts,
                                     const DorvanReportSettings& d);
std::vector<int> Print_ZaimeiHyo_A4Y2(Session& s, const tally::TallyResult& r, const HeaderTexts& texts,
                                      const DorvanReportSettings& d);

// Weight summaries: A (comparison), B (standard-length weight), C (installed
// weight) on A4 portrait, A4 landscape and B5 landscape.
void Print_TaihiHyo_A4T_A(Session& s, const tally::TallyResult& r, const HeaderTexts& texts,
                          const DorvanReportSettings& d);
void Print_TaihiHyo_A4T_B(Session& s, const tally::TallyResult& r, const HeaderTexts& texts,
                          const DorvanReportSettings& d);
void Print_TaihiHyo_A4T_C(Session& s, const tally::TallyResult& r, const HeaderTexts& texts,
                          const DorvanReportSettings& d);
void Print_TaihiHyo_A4Y_A(Session& s, const tally::TallyResult& r, const HeaderTexts& texts,
                          const DorvanReportSettings& d);
void Print_TaihiHyo_A4Y_B(Session& s, const tally::TallyResult& r, const HeaderTexts& texts,
                          const DorvanReportSettings& d);
void Print_TaihiHyo_A4Y_C(Session& s, const tally::TallyResult& r, const HeaderTexts& texts,
                          const DorvanReportSettings& d);
void Print_TaihiHyo_B5Y_A(Session& s, const tally::TallyResult& r, const HeaderTexts& texts,
                          const DorvanReportSettings& d);
void Print_TaihiHyo_B5Y_B(Session& s, const tally::TallyResult& r, const HeaderTexts& texts,
                          const DorvanReportSettings& d);
void Print_TaihiHyo_B5Y_C(Session& s, const tally::TallyResult& r, const HeaderTexts& texts,
                          const DorvanReportSettings& d);

// The ウルボン weight table with the surcharge of the whole-list screen's
// ウルボン view (percent, a whole number; 0 for none).
void Print_UrubonHyo(Session& s, const tally::TallyResult& r, const HeaderTexts& texts,
                     const DorvanReportSettings& d, int32_t percent);

} // namespace qmv::shared::reports::dorvan
