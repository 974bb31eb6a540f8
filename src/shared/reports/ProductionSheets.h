#pragma once
// The production report sheets: 工事別日報表 (one project by day, A4
// landscape), 工事別集計表 (one project by monthly period, A4 landscape) and
// the all-project tally (A3 landscape, 40 projects a page, the total row on
// the last page) of the daily, monthly and annual tallies.

#include "shared/reports/ReportKit.h"
#include "shared/tally/ProductionTables.h"
#include "shared/tally/ReportPeriods.h"

#include <QDate>
#include <QString>

namespace qmv {
struct Session;
class PrintContext;
}

namespace qmv::shared::reports {

// What the project sheets print beside the table, as the screen holds it.
struct ProjectSheetTexts {
    QString projectBox;   // the project box's text
    QString projectName;  // the name label
    QString year;         // the boxes as typed
    QString month;
    QString day;          // 集計表 only
    QDate today;          // 日報表's print date
};

// The project number as the sheets and the project box show it: at least
// three digits, never cut (7 → "007", 1234 → "1234").
QString projectNumberText(const QString& box);

void drawNippo(PrintContext& p, const tally::ReportTable& table, const ProjectSheetTexts& texts);
void drawGeppo(PrintContext& p, const tally::ReportTable& table, const ProjectSheetTexts& texts);
// The print runs: report printer, landscape A4, restored on every way out; a
// failing print discards the document and the error goes on to the caller.
// `progress` hears of the one page as it starts (the form's PRINTDLG).
void Print_Nippo(Session& s, const tally::ReportTable& table, const ProjectSheetTexts& texts,
                 const PageProgress& progress = {});
void Print_Geppo(Session& s, const tally::ReportTable& table, const ProjectSheetTexts& texts,
                 const PageProgress& progress = {});

// The heading of a tally page: the title with its rule, and the period line.
struct TallyHeading {
    QString title;
    double titleX = 8999;
    double ruleEndX = 14212;
    QString period;        // at x 16198
    QString periodEnd;     // second part, at periodEndX; "" for none
    double periodEndX = 19034;
    bool grandZeroAsDigit = true;  // the grand total's "#,##0" (monthly) or "#,###"
};
// 月報集計: the entered month in the title, the period's first and last day.
TallyHeading monthlyTallyHeading(int month, const tally::DatePeriod& period);
// 年報集計: the business year (closing year − 1) in the title; the year's
// period, or the previous year-end alone for everything up to it.
TallyHeading annualTallyHeading(int closingYear, const tally::BusinessYear& year, bool currentYear);
// 日報集計: the day as typed.
TallyHeading dailyTallyHeading(const QString& year, const QString& month, const QString& day);

// Pages at 40 projects a page, at least one.
int tallyPages(int projects);
// `progress` hears of each page as it starts.
void drawProjectTally(PrintContext& p, const tally::ProjectTally& tally, const TallyHeading& heading,
                      const PageProgress& progress = {});
// The print run on the report printer, landscape A3.
void Print_ProjectTally(Session& s, const tally::ProjectTally& tally, const TallyHeading& heading,
                        const PageProgress& progress = {});

} // namespace qmv::shared::reports
