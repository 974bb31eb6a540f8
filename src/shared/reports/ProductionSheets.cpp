/*
 * Draws weight tables with one column per bar size: two single-page project sheets and a project
 * tally that runs over several pages. drawNippo and drawGeppo describe their differences in a
 * SheetLayout and share drawProjectSheet; drawProjectTally takes its texts and title positions
 * from a TallyHeading built by one of the three heading functions. The Print_ functions wrap these
 * drawers in runReport. Vertical positions are row numbers of a Grid whose pitch comes from the
 * line height of the title font, so the title font must be set before the grid is made.
 */
#include "shared/reports/ProductionSheets.h"

#include "platform/print/PrintContext.h"
#include "shared/reports/FittedCells.h"
#include "shared/reports/ReportKit.h"

namespace qmv::shared::reports {

using tally::ReportTable;

namespace {

// Indexed 0 to 11 by both kinds of table, so the order must match their size columns.
const char16_t* const kSheetHeads[] = {u"Ｄ １０", u"Ｄ １３", u"Ｄ １６", u"Ｄ １９", u"Ｄ ２２", u"Ｄ ２５",
                                       u"Ｄ ２９", u"Ｄ ３２", u"Ｄ ３５", u"Ｄ ３８", u"Ｄ ４１", u"Ｄ ５１"};

// The two project sheets differ in their title, pitch, date line, the rules
// of their rows and the head of the total column.
struct SheetLayout {
    QString title;
    // Taken off the title font's line height to give the row pitch; a larger value makes lower
    // rows.
    double pitchLess = 100;
    // Grid row of the bottom rule: the vertical rules end here, and horizontal ones are drawn from
    // row 9 to this row.
    int lastRule = 42;
    std::vector<int> thickRules;
    QString totalHead;
};

void drawProjectSheet(PrintContext& p, const SheetLayout& l, const ReportTable& table, const ProjectSheetTexts& texts,
                      const std::function<void(const Grid&)>& dateLine)
{
    pageStart(p);
    setFont(p, 18, true);
    p.DrawWidth = 4;
    p.DrawStyle = 0;
    textAt(p, 6500, 950, l.title);
    ruleAt(p, 6500, 10600, p.CurrentY);

    p.CurrentY = 0;
    p.Print();
    // The empty Print from 0 moves CurrentY down by one line of the font in force, the 18-point
    // title font. Setting the 14-point font before this would shrink the whole grid.
    const Grid g{0, p.CurrentY - l.pitchLess};

    setFont(p, 14, true);
    textAt(p, 1000, g.Y(7),
           QStringLiteral("工 事 名 （No ") + projectNumberText(texts.projectBox) + QStringLiteral(") ")
               + texts.projectName.trimmed());
    setFont(p, 11, true);
    dateLine(g);

    std::vector<Rule> rules;
    for (double x : {1000.0, 2500.0, 3500.0, 4500.0, 5500.0, 6500.0, 7500.0, 8500.0, 9500.0, 10500.0, 11500.0,
                     12500.0, 13500.0, 14500.0, 16000.0})
        rules.push_back({x, 9, x, double(l.lastRule), 3});
    drawRules(p, g, rules);
    for (int k = 9; k <= l.lastRule; ++k) {
        const bool thick = std::find(l.thickRules.begin(), l.thickRules.end(), k) != l.thickRules.end();
        // Rows not listed as thick get a thin dotted rule. The style is put back to solid after
        // the loop, before anything else is drawn.
        p.DrawStyle = thick ? 0 : 2;
        drawRules(p, g, {{1000, double(k), 16000, double(k), thick ? 3 : 1}});
    }
    p.DrawStyle = 0;

    for (int k = 0; k < 12; ++k)
        textAt(p, 2600 + 1000.0 * k, g.Y(9) + 30, QString::fromUtf16(kSheetHeads[k]));
    textAt(p, 14800, g.Y(9) + 30, l.totalHead);

    for (int i = 0; i < ReportTable::kColumns; ++i)
        for (int j = 0; j < table.rows(); ++j) {
            // Row 9 holds the heads, so table row 0 goes to grid row 10. Size column i stands at
            // 1000 × i + 1600, which puts column 1 at 2600, under the first head; column 0 holds
            // labels and column 13 the total, with a wider field.
            const double y = g.Y(j + 10) + 30;
            if (table.isLabel(i, j)) {
                textAt(p, i == 0 ? 1400 : (i == 13 ? 14800 : 1000.0 * i + 1600), y, table.text(i, j));
                continue;
            }
            const int width = i == 13 ? 9 : 7;
            const double x = i == 13 ? 14800 : 1000.0 * i + 1600;
            fieldAt(p, x, y, fitDecimal(table.value(i, j), width), width);
        }
}

} // namespace

// Pads short numbers with zeros to three places: "7" becomes "0007" and then "007", and an empty
// box gives "000". Three or more characters are kept whole, so "1234" is not cut.
QString projectNumberText(const QString& box)
{
    const QString t = box.trimmed();
    return t.size() >= 3 ? t : (QStringLiteral("000") + t).right(3);
}

void drawNippo(PrintContext& p, const ReportTable& table, const ProjectSheetTexts& texts)
{
    // The frame holds 32 table rows: 31 between the thick rules 10 and 41, and one set apart below
    // them.
    const SheetLayout l{QStringLiteral("工　事　別　日　報　表"), 100, 42, {9, 10, 41, 42}, QStringLiteral("　合計")};
    drawProjectSheet(p, l, table, texts, [&](const Grid& g) {
        textAt(p, 10500, g.Y(7.5),
               rightField(texts.year, 4) + QStringLiteral(" 年 ") + rightField(texts.month, 2) + QStringLiteral(" 月分 "));
        textAt(p, 13500, g.Y(7.5), vb::FormatDate(texts.today, QStringLiteral("yyyy年m月d日")));
    });
}

void drawGeppo(PrintContext& p, const ReportTable& table, const ProjectSheetTexts& texts)
{
    // Room for 15 table rows: one below the heads, twelve between the thick rules 11 and 23, and
    // two more set apart. Less is taken off the pitch than for the daily sheet, so the rows are
    // higher.
    const SheetLayout l{QStringLiteral("工　事　別　集　計　表"), 70, 25, {9, 10, 11, 23, 24, 25},
                        QStringLiteral("月間合計")};
    drawProjectSheet(p, l, table, texts, [&](const Grid& g) {
        textAt(p, 12500, g.Y(7.5), westernDateLine(texts.year, texts.month, texts.day));
    });
}

void Print_Nippo(Session& s, const ReportTable& table, const ProjectSheetTexts& texts, const PageProgress& progress)
{
    runReport(s, 2, 2, progress, [&](PrintContext& p, const PageProgress& pages) {
        // The sheet has one page and its drawer takes no progress callback, so the page is
        // reported here.
        if (pages)
            pages(1);
        drawNippo(p, table, texts);
    });
}

void Print_Geppo(Session& s, const ReportTable& table, const ProjectSheetTexts& texts, const PageProgress& progress)
{
    runReport(s, 2, 2, progress, [&](PrintContext& p, const PageProgress& pages) {
        if (pages)
            pages(1);
        drawGeppo(p, table, texts);
    });
}

// ---------------------------------------------------------------------------

namespace {

QString spacedDate(const QDate& d)
{
    return vb::FormatDate(d, QStringLiteral("yyyy 年 m 月 d 日"));
}

// Sets year, month and day in fields of fixed width and leaves off the closing 日, which
// monthlyTallyHeading adds.
QString paddedDate(const QDate& d)
{
    return rightField(QString::number(d.year()), 4) + QStringLiteral(" 年 ") + rightField(QString::number(d.month()), 2)
           + QStringLiteral(" 月 ") + rightField(QString::number(d.day()), 2);
}

constexpr double kNameX = 5273;
constexpr double kSizeWidth = 1304;
constexpr double kLeftX = 737;
constexpr double kRightX = 22509;
// Project rows fill grid rows 10 to 49, between the head row and the rule at 50.
constexpr int kPerPage = 40;

// Gives 15 rule positions for 14 columns: the name, twelve sizes and the total. The sizes end at
// 5273 + 12 × 1304 = 20921, and the total column takes the rest up to 22509.
std::vector<double> tallyColumnXs()
{
    std::vector<double> xs{kLeftX, kNameX};
    for (int i = 1; i <= 12; ++i)
        xs.push_back(kNameX + kSizeWidth * i);
    xs.push_back(kRightX);
    return xs;
}

} // namespace

TallyHeading monthlyTallyHeading(int month, const tally::DatePeriod& period)
{
    TallyHeading h;
    h.title = QStringLiteral("    月  報  集  計（%1月分）  ").arg(month);
    h.period = paddedDate(period.first) + QStringLiteral(" 日  ～　");
    h.periodEnd = paddedDate(period.last) + QStringLiteral(" 日");
    h.grandZeroAsDigit = true;
    return h;
}

// The title names the year before the closing year: closing year 2025 prints 2024年度分. The current
// year shows a span of two dates; otherwise periodEnd stays empty, and drawProjectTally then draws
// the single text alone.
TallyHeading annualTallyHeading(int closingYear, const tally::BusinessYear& year, bool currentYear)
{
    TallyHeading h;
    h.title = QStringLiteral("    年  報  集  計（%1年度分）  ").arg(closingYear - 1);
    h.titleX = 8574;
    h.ruleEndX = 14638;
    if (currentYear) {
        h.period = spacedDate(year.first()) + QStringLiteral("  ～　");
        h.periodEnd = spacedDate(year.closing);
        h.periodEndX = 18800;
    } else {
        h.period = spacedDate(year.previousYearEnd) + QStringLiteral("までの分");
    }
    h.grandZeroAsDigit = false;
    return h;
}

TallyHeading dailyTallyHeading(const QString& year, const QString& month, const QString& day)
{
    TallyHeading h;
    h.title = QStringLiteral("    日  報  集  計    ");
    h.ruleEndX = 12968;
    h.period = westernDateLine(year, month, day);
    h.grandZeroAsDigit = false;
    return h;
}

// Rounds up: 40 projects fit on 1 page, 41 need 2. No projects still give 1, so an empty tally
// prints its frame and total row.
int tallyPages(int projects)
{
    return projects <= 0 ? 1 : (projects + kPerPage - 1) / kPerPage;
}

void drawProjectTally(PrintContext& p, const tally::ProjectTally& t, const TallyHeading& h,
                      const PageProgress& progress)
{
    const int pages = tallyPages(int(t.rows.size()));
    const std::vector<double> xs = tallyColumnXs();
    pageStart(p);
    for (int page = 1; page <= pages; ++page) {
        if (progress)
            progress(page);
        // Heading.
        setFont(p, 18, true);
        p.DrawWidth = 4;
        p.DrawStyle = 0;
        const double top = p.CurrentY + 900;
        textAt(p, h.titleX, top + 50, h.title);
        ruleAt(p, h.titleX, h.ruleEndX, p.CurrentY);
        p.CurrentY = 0;
        p.Print();
        // Measured anew on each page, while the title font is still set; the smaller fonts below
        // must come after it.
        const Grid g{0, p.CurrentY - 80};
        setFont(p, 16, true);
        // The total of the whole tally, repeated on each page, not a sum of the page's rows.
        textAt(p, kLeftX, g.Y(7.5), tally::totalWeightText(t.grand, 4));
        setFont(p, 11, true);
        textAt(p, 16198, g.Y(8), h.period);
        if (!h.periodEnd.isEmpty())
            textAt(p, h.periodEndX, g.Y(8), h.periodEnd);

        // Frame.
        std::vector<Rule> rules;
        for (double x : xs)
            rules.push_back({x, 9, x, 50, 3});
        for (int k = 9; k <= 50; ++k)
            rules.push_back({kLeftX, double(k), kRightX, double(k), (k <= 10 || k == 50) ? 3 : 1});
        drawRules(p, g, rules);

        // Column heads and names.
        for (int i = 0; i < 13; ++i)
            textAt(p, kNameX + kSizeWidth * i + 285, g.Y(9) + 30, i < 12 ? QString::fromUtf16(kSheetHeads[i]) : QStringLiteral(" 合  計"));
        textAt(p, 2325, g.Y(9) + 30, QStringLiteral("工　　事　　名"));
        // Page 2 covers rows 40 to 79; subtracting first below puts them back on grid rows 10 to
        // 49.
        const int first = (page - 1) * kPerPage;
        const int last = std::min(int(t.rows.size()), page * kPerPage);
        for (int r = first; r < last; ++r)
            textAt(p, 837, g.Y(r - first + 10) + 30, t.rows[size_t(r)].name);
        for (int r = first; r < last; ++r) {
            const tally::ProjectTallyRow& row = t.rows[size_t(r)];
            const double y = g.Y(r - first + 10) + 30;
            for (int d = 0; d < 12; ++d)
                textAt(p, kNameX + kSizeWidth * d + 10, y, tally::tallySizeText(row.sizes[size_t(d)]));
            textAt(p, kNameX + kSizeWidth * 12 + 10, y, tally::tallyTotalText(row.total));
        }

        // A new page is opened only when another follows, so no blank sheet trails the print, and
        // the total row below is reached on the last page alone.
        if (page < pages) {
            p.NewPage();
            continue;
        }
        // The total row, on the last page.
        rules.clear();
        // Extends the columns by one row below the frame, from 50 to 51, to hold the totals.
        for (double x : xs)
            rules.push_back({x, 50, x, 51, 3});
        rules.push_back({kLeftX, 51, kRightX, 51, 3});
        drawRules(p, g, rules);
        textAt(p, 2325, g.Y(50) + 30, QStringLiteral("総　　合　　計"));
        for (int i = 0; i < 12; ++i)
            textAt(p, kNameX + kSizeWidth * i + 10, g.Y(50) + 30,
                   rightField(vb::Format(t.sizeTotals[size_t(i)], QStringLiteral("#,###")), 11));
        textAt(p, 20977, g.Y(50) + 30, tally::tallyGrandText(t.grand, h.grandZeroAsDigit));
    }
}

// Passes the callback on to the drawer, which reports each page as it begins it.
void Print_ProjectTally(Session& s, const tally::ProjectTally& tally, const TallyHeading& heading,
                        const PageProgress& progress)
{
    runReport(s, 2, 1, progress,
              [&](PrintContext& p, const PageProgress& pages) { drawProjectTally(p, tally, heading, pages); });
}

} // namespace qmv::shared::reports
