#pragma once
// Which weight table a tally screen's paper button prints: the paper chooses
// the printer set-up, the print option 対比表項目 the table (1 the weight
// comparison, 2 the tally by standard-length weight, any other value the
// tally by installed weight).

#include "shared/reports/DorvanReportSettings.h"
#include "shared/reports/ReportTexts.h"
#include "shared/tally/TallyResult.h"

namespace qmv {
struct Session;
}

namespace qmv::shared::reports {

enum class TallyPaper { A4Y, A4T, B5Y };

using TallyPrinter = void (*)(Session&, const tally::TallyResult&, const HeaderTexts&, const ReportSettings&);

TallyPrinter tallyPrinter(TallyPaper paper, int16_t Taihi_Koumoku);

// The same choice among the weight-tally programs' layouts.
using DorvanTallyPrinter = void (*)(Session&, const tally::TallyResult&, const HeaderTexts&,
                                    const DorvanReportSettings&);
DorvanTallyPrinter dorvanTallyPrinter(TallyPaper paper, int16_t Taihi_Koumoku);

} // namespace qmv::shared::reports
