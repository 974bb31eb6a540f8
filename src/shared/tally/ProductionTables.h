#pragma once
// The tables of the production reports, built from the daily entries'
// grouped sums: one project by day of a monthly period (日報), one project by
// monthly period of a business year (月報), and every project of a period by
// diameter (日報集計, 月報集計, 年報集計). Screens show them and the sheets
// print them; nothing here knows a widget or a printer.

#include "shared/tally/DailyEntries.h"
#include "shared/tally/ReportPeriods.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace qmv::shared::tally {

// A table of 14 columns (label, D10 to D51, total) whose cells are a label
// or an exact weight.
class ReportTable {
public:
    static constexpr int kColumns = 14;
    explicit ReportTable(int rows = 0);

    int rows() const { return m_rows; }
    void setLabel(int col, int row, const QString& text);
    void add(int col, int row, Currency w);
    Currency value(int col, int row) const;
    bool isLabel(int col, int row) const;
    // The cell as shown: a label as it is, a weight as its exact decimal
    // ("1234.5", "0", "-3"); "" outside the table.
    QString text(int col, int row) const;

private:
    struct Cell {
        QString label;
        Currency value;
        bool isLabel = false;
    };
    const Cell* cell(int col, int row) const;
    int m_rows = 0;
    std::vector<Cell> m_cells;
};

// The column headings "D10" .. "D51" and "合計" of columns 1 to 13.
QString reportColumnHeading(int col);

// 日報: rows 0..30 the days " 1 日" .. "31 日" of the entries' day of month,
// row 31 "総合計"; column 13 the row totals. Sizes other than D10..D51 are
// left out.
ReportTable dailyReportTable(const std::vector<DaySum>& sums);
ReportTable dailyReport(DailyEntries& entries, int32_t projectNo, const DatePeriod& period, WeightBasis basis);

// 月報: row 0 "前 年" (before the business year), rows 1..12 the periods
// labelled by the month they end in, row 13 "本年度", row 14 "総合計".
ReportTable monthlyReportTable(const std::vector<DaySum>& sums, const BusinessYear& year);
ReportTable monthlyReport(DailyEntries& entries, int32_t projectNo, const BusinessYear& year, WeightBasis basis);

// The all-project tally of one period. Every project with a non-zero weight
// of the basis in the period is a row, in project order; the diameter cells
// hold D10..D51 while the project and grand totals sum every size.
struct ProjectTallyRow {
    int32_t project = 0;
    QString name;                                  // the stock name, or the number
    std::array<std::optional<Currency>, 12> sizes;  // nullopt: no entry
    std::optional<Currency> total;
};
struct ProjectTally {
    std::vector<ProjectTallyRow> rows;
    std::array<Currency, 12> sizeTotals{};
    std::optional<Currency> grand;  // nullopt: no entry in the period
};
ProjectTally projectTallyOf(const std::vector<ProjectSum>& sums, const std::function<QString(int32_t)>& nameOf);
ProjectTally projectTally(DailyEntries& entries, const DatePeriod& period, WeightBasis basis,
                          const std::function<QString(int32_t)>& nameOf);
// The name a tally row shows: the stock name, or the number when there is no
// stock row or its name is empty.
QString tallyName(int32_t project, const std::map<int32_t, QString>& stockNames);

// The texts of the tally's cells: a diameter or total-row diameter cell
// "#,###" right-aligned in 11, a project total in 13; the grand total in 13,
// "#,##0" for the monthly tally and "#,###" for the daily and annual ones;
// an empty text for a cell without entries.
QString tallySizeText(const std::optional<Currency>& v);
QString tallyTotalText(const std::optional<Currency>& v);
QString tallyGrandText(const std::optional<Currency>& v, bool zeroAsDigit);
// "総重量" with the grand total in tonnes and kilograms (from 1,000 kg) or
// kilograms; `gap` blanks after 総重量 (1 on screen, 4 printed).
QString totalWeightText(const std::optional<Currency>& grand, int gap);

// The 14 × (rows + 1) cell texts the tally screen shows: names, cells and
// the total row "総合計".
std::vector<std::array<QString, 14>> tallyCells(const ProjectTally& t, bool grandZeroAsDigit);

} // namespace qmv::shared::tally
