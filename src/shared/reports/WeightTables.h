#pragma once
// The one-page weight tables of a tally: the weight comparison table
// (重量対比表), the weight tally tables of standard-length or fitted weight
// (重量集計表) and the ウルボン weight table. Every page is the weight header
// of its paper, one ruled table drawn from a list of columns, and the page
// end with the own-company block.

#include "shared/reports/ReportKit.h"
#include "shared/JisyaBlock.h"
#include "shared/reports/ReportTexts.h"
#include "shared/tally/TallyResult.h"

#include <optional>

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

// What a program's summaries add to the shared tables. The defaults are
// zoriri's tables; dorvan's print runs (DorvanReports.h) set the rest.
struct ComparisonRecord;

struct SummaryVariant {
    // The full total table: "ウルボン合計" and "スパイラル合計" rows, each only
    // when its total is above 0, both counted in the printed total weight.
    bool extraTotals = false;
    // The 切断 column with its heading, rule and figures (the horizontal
    // rules keep their length without it).
    bool cuts = true;
    // The total weight's format chosen on the unformatted sum (999.6 kg
    // prints "1000 Kg").
    bool totalOnSum = false;
    // The ウルボン table's 合計 row and total weight are the figures its size
    // rows print, summed (each size in whole kilograms), not the tally's
    // stored totals.
    bool urubonTotalsOfRows = false;
    // The tally tables' heading row moves up one on landscape A4 when the
    // extra rows may follow.
    bool raiseLandscapeTable = false;
    // Where the comparison table's loss-rate line stands when it follows the
    // table's last row directly (unset: the paper's own place).
    struct LossPlace {
        double x, ruleX1, ruleX2;
        // Row pitches between the table's last row line and the line.
        double rowsUnder = 1;
    };
    std::optional<LossPlace> lossUnderTable;
    // The head that fits the formal project name to the page (dorvan's
    // frames): the customer line only when there is a customer, the name on
    // one or two lines (split after `splitAt` characters; 50 one line) in a
    // font stepped down until it fits, the date at the top of landscape
    // pages, the own-company block in the head of landscape pages.
    bool fittedHead = false;
    int32_t splitAt = 50;
    // The own-company block's layout.
    JisyaVariant jisya;
    // The table and the 総重量 line above it start this far under the head's
    // base line (a fitted landscape head).
    double tableDown = 0;
    // The comparison table's first row line (0: the paper's own).
    int comparisonTop = 0;
    // The comparison table's columns (unset: the paper's own).
    const ComparisonRecord* comparison = nullptr;
    // Where a landscape head's 総重量 line and its rule stand (unset: the
    // paper's own place).
    struct TotalLine {
        double x, ruleX1, ruleX2;
    };
    std::optional<TotalLine> totalLine;
    // The fitted head's era line with one space after the year (else two).
    bool eraOneSpace = false;
    // The fitted ウルボン head's own places (unset: dorvan's): the title and
    // the right end of its rule, the company block's top, and the memo line
    // under a two-line project name, in head pitches.
    struct UrubonHead {
        double titleX, titleRuleX2, jisyaY, twoLineMemoRows;
    };
    std::optional<UrubonHead> urubonHead;
};

// The total weight a summary page prints: the tally's total of the table's
// kind, with the ウルボン and spiral totals when the variant adds them.
// The tally programs' B5 landscape comparison table: six columns from 700 to
// 13200, the 切断 column whatever the tally mode.
const ComparisonRecord* tallyComparisonB5();
// The tally programs' B5 landscape installed-weight table: the comparison
// table without its 定尺重量 and 差引 columns, the rest spread from 1000 to
// 13000, the total weight the installed one.
const ComparisonRecord* tallyInstalledB5();

Currency summaryTotal(const tally::TallyResult& r, WeightKind kind, const SummaryVariant& v);

// The header of a weight table page: title, customer, project name with the
// memo, the 総重量 box with `total`, the date. Gives the base line B and the
// line unit U (Grid::P) the table is built on.
Grid Print_TaihiHead(PrintContext& p, WeightPaper paper, const HeaderTexts& texts,
                     const ReportSettings& settings, const QString& title, Currency total,
                     const SummaryVariant& variant = {});
// The page end: the own-company block of the paper (the caller ends the document).
void Print_TaihiFoot(Session& s, PrintContext& p, WeightPaper paper, const JisyaVariant& jisya = {});

// Draw one page into an open document (no printer selection, no end).
// The weight comparison table on A4T, ComparisonA4Y or ComparisonB5Y.
void drawTaihiHyo_A(Session& s, PrintContext& p, WeightPaper paper, const tally::TallyResult& r,
                    const HeaderTexts& texts, const ReportSettings& settings, const SummaryVariant& variant = {});
void drawTaihiHyo(Session& s, PrintContext& p, WeightPaper paper, WeightKind kind, const tally::TallyResult& r,
                  const HeaderTexts& texts, const ReportSettings& settings, const SummaryVariant& variant = {});
// With a surcharge (dorvan's ウルボン view) each size prints
// Fix(W + W × percent ÷ 100 + 0.5), W its installed plus its spiral weight;
// without one the installed weights print as the tally has them.
void drawUrubonHyo(Session& s, PrintContext& p, const tally::TallyResult& r, const HeaderTexts& texts,
                   const ReportSettings& settings, std::optional<int32_t> surchargePercent = std::nullopt,
                   const SummaryVariant& variant = {});
// The weight of one ウルボン size slot (12..17) with the surcharge.
Currency urubonWeightWithSurcharge(const tally::TallyResult& r, int slot, int32_t percent);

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
