#pragma once
// The one-page weight tables of a tally: the weight comparison table
// (重量対比表), the weight tally tables of standard-length or fitted weight
// (重量集計表) and the ウルボン weight table. Every page is the weight header
// of its paper, one ruled table drawn from a list of columns, and the page
// end with the own-company block.

#include "shared/reports/ReportKit.h"
#include "shared/reports/ReportTexts.h"
#include "shared/tally/TallyResult.h"

namespace qmv {
struct Session;
class PrintContext;
}

namespace qmv::shared::reports {

// The papers of the weight header; UrubonA4Y is the A4 landscape variant of
// the ウルボン table, ComparisonA4Y and ComparisonB5Y those of the landscape
// weight comparison tables.
enum class WeightPaper { A4T, A4Y, UrubonA4Y, B5Y, ComparisonA4Y, ComparisonB5Y };
// Which weight a tally table shows.
enum class WeightKind { Tei, Tori };

// The header of a weight table page: title, customer, project name with the
// memo, the 総重量 box with `total`, the date. Gives the base line B and the
// line unit U (Grid::P) the table is built on.
Grid Print_TaihiHead(PrintContext& p, WeightPaper paper, const HeaderTexts& texts,
                     const ReportSettings& settings, const QString& title, Currency total);
// The page end: the own-company block of the paper (the caller ends the document).
void Print_TaihiFoot(Session& s, PrintContext& p, WeightPaper paper);

// Draw one page into an open document (no printer selection, no end).
// The weight comparison table on A4T, ComparisonA4Y or ComparisonB5Y.
void drawTaihiHyo_A(Session& s, PrintContext& p, WeightPaper paper, const tally::TallyResult& r,
                    const HeaderTexts& texts, const ReportSettings& settings);
void drawTaihiHyo(Session& s, PrintContext& p, WeightPaper paper, WeightKind kind, const tally::TallyResult& r,
                  const HeaderTexts& texts, const ReportSettings& settings);
void drawUrubonHyo(Session& s, PrintContext& p, const tally::TallyResult& r, const HeaderTexts& texts,
                   const ReportSettings& settings);

// Print runs: the report printer with the paper of the table, one page, the
// document ended and the printer restored; a failure leaves no document.
void Print_TaihiHyo_A4T_A(Session& s, const tally::TallyResult& r, const HeaderTexts& texts,
                          const ReportSettings& settings);
void Print_TaihiHyo_A4Y_A(Session& s, const tally::TallyResult& r, const HeaderTexts& texts,
                          const ReportSettings& settings);
void Print_TaihiHyo_B5Y_A(Session& s, const tally::TallyResult& r, const HeaderTexts& texts,
                          const ReportSettings& settings);
void Print_TaihiHyo_A4T_B(Session& s, const tally::TallyResult& r, const HeaderTexts& texts,
                          const ReportSettings& settings);
void Print_TaihiHyo_A4T_C(Session& s, const tally::TallyResult& r, const HeaderTexts& texts,
                          const ReportSettings& settings);
void Print_TaihiHyo_A4Y_B(Session& s, const tally::TallyResult& r, const HeaderTexts& texts,
                          const ReportSettings& settings);
void Print_TaihiHyo_A4Y_C(Session& s, const tally::TallyResult& r, const HeaderTexts& texts,
                          const ReportSettings& settings);
void Print_TaihiHyo_B5Y_B(Session& s, const tally::TallyResult& r, const HeaderTexts& texts,
                          const ReportSettings& settings);
void Print_TaihiHyo_B5Y_C(Session& s, const tally::TallyResult& r, const HeaderTexts& texts,
                          const ReportSettings& settings);
void Print_UrubonHyo(Session& s, const tally::TallyResult& r, const HeaderTexts& texts,
                     const ReportSettings& settings);

} // namespace qmv::shared::reports
