/*
 * Prints the actual-weight table, one sheet for each page record of a finished report, with
 * weights for twelve diameters laid out in two rows of six. Print_JituJyuuryo starts the print
 * run, drawJituJyuuryo handles the page breaks, and drawPage draws a whole sheet from its record.
 * Vertical positions derive from line heights measured on the print context, so the font set at
 * each measurement shapes the layout. The row numbers of the rules and of the texts describe the
 * same grid and have to be changed together.
 */
#include "shared/reports/ActualWeightPrint.h"

#include "platform/core/SystemInfo.h"
#include "platform/print/PrintContext.h"
#include "shared/MasterNames.h"
#include "shared/reports/ReportKit.h"

namespace qmv::shared::reports {

using tally::ActualWeightPage;
using tally::ActualWeightReport;

namespace {

// Each weight starts 200 to the right of its column's rule in kVerticals: 5500 against 5300, up to
// 13000 against 12800.
const double kWeightX[6] = {5500, 7000, 8500, 10000, 11500, 13000};
const double kVerticals[] = {800, 2050, 3000, 5300, 6800, 8300, 9800, 11300, 12800, 14300, 15800};

QString weightCell(Currency v)
{
    return rightField(hashesZero(v), 10);
}

// Twelve diameters in two rows: D10..D25 at `upperY`, D29..D51 at `lowerY`.
void diameterRows(PrintContext& p, double upperY, double lowerY, const std::function<Currency(int)>& value)
{
    // For example d = 7 goes to column 1 (x = 7000) of the lower row.
    for (int d = 0; d < 12; ++d)
        textAt(p, kWeightX[d % 6], d < 6 ? upperY : lowerY, weightCell(value(d)));
}

// Σ of the twelve values, each in whole kilograms first.
Currency wholeSum(const std::function<Currency(int)>& value)
{
    // Converting before adding makes the total a whole number of kilograms; it can differ from the
    // converted sum of the raw values.
    Currency sum;
    for (int d = 0; d < 12; ++d)
        sum += tally::wholeKg(value(d));
    return sum;
}

void drawPage(Session& s, PrintContext& p, const ActualWeightReport& report, const ActualWeightPage& page,
              const HeaderTexts& texts, const ReportSettings& settings)
{
    // Every page measures its start in the same font, so all pages share Y0.
    setFont(p, 12, false);
    // The blank Print is there only to advance CurrentY by one line; it also moves CurrentX, which
    // is therefore put back.
    const double x0 = p.CurrentX;
    p.Print();
    p.CurrentX = x0;
    // The 1000 above the grid holds the title at Y0 - 1000 and the name line at Y0 - 500.
    const double Y0 = p.CurrentY + 1000;

    setFont(p, 18, false);
    const QString title = page.foreman != 0 ? QStringLiteral("職長別実重量表          ")
                                            : QStringLiteral("実重量表          ");
    textAt(p, 2000, Y0 - 1000, title + report.periodStart + QStringLiteral("～") + report.periodEnd);

    setFont(p, 13, true);
    p.DrawWidth = 2;
    if (page.foreman != 0)
        textAt(p, 1800, Y0 - 500, QStringLiteral("職長名  ") + Get_SyokuchoMei(s, page.foreman));
    // The row pitch is the height of one blank line in the bold 13 font plus 100, so this has to
    // run before the font changes below.
    p.CurrentY = Y0;
    p.Print();
    const Grid g{Y0, p.CurrentY - Y0 + 100};

    setFont(p, 13, false);
    textAt(p, 5600, Y0 - 500, QStringLiteral("工事名  ") + texts.shortName);
    textAt(p, 14300, Y0 - 500, QStringLiteral("Page   %1 ").arg(page.pageNo));

    setFont(p, 12, false);
    p.DrawWidth = 2;
    const double dateY = g.Y(1) - 1000;
    const QString year = texts.year.right(2), month = texts.month.right(2), day = texts.day.right(2);
    if (settings.Hizuke_Hyouki == 1) {
        textAt(p, 11800, dateY, westernDateLine(year, month, day, 2));
        // The underline takes its height from where the date text leaves CurrentY, so the text
        // must be drawn first.
        ruleAt(p, 11700, 14100, p.CurrentY);
    } else {
        // The system date stands in only when the settings carry no valid date.
        const QDate today = settings.today.isValid() ? settings.today : SystemInfo::now().date();
        textAt(p, 11600, dateY, eraDateLine(texts.year, month, day, today));
        ruleAt(p, 11500, 14300, p.CurrentY);
    }

    // Line rows start at row 4 on every page. Page 1 has its heading in rows 0 and 1 and the
    // carried-over weights in rows 2 and 3; later pages put the heading in rows 2 and 3 and leave
    // the top empty. The last page adds two double rows, 24 to 27, for the grand totals.
    const bool first = page.pageNo == 1;
    const int top = first ? 0 : 2;
    const int bottom = page.lastPage ? 28 : 24;
    std::vector<Rule> rules;
    for (double x : kVerticals)
        rules.push_back({x, double(top), x, double(bottom), 5});
    auto row = [&rules](int k, int w) { rules.push_back({800, double(k), 15800, double(k), w}); };
    if (first)
        row(0, 5);
    // This rule closes the heading on page 1 and opens it on later pages.
    row(2, 5);
    row(4, 5);
    for (int k = 6; k <= 22; k += 2)
        row(k, 1);
    row(24, 5);
    if (page.lastPage) {
        row(26, 5);
        row(28, 5);
    }
    drawRules(p, g, rules);

    setFont(p, 12, false);
    const double h = g.Y(top);
    textAt(p, 900, h + 50, QStringLiteral("日　　付"));
    textAt(p, 2200, h + 50, QStringLiteral("階　"));
    textAt(p, 3200, h + 50, QStringLiteral("部位"));
    static const char* const upper[6] = {"Ｄ１０", "Ｄ１３", "Ｄ１６", "Ｄ１９", "Ｄ２２", "Ｄ２５"};
    static const char* const lower[6] = {"Ｄ２９", "Ｄ３２", "Ｄ３５", "Ｄ３８", "Ｄ４１", "Ｄ５１"};
    for (int i = 0; i < 6; ++i)
        textAt(p, 5600 + 1500 * i, h + 50, QString::fromUtf8(upper[i]));
    for (int i = 0; i < 6; ++i)
        textAt(p, 5600 + 1500 * i, h + g.P + 50, QString::fromUtf8(lower[i]));
    textAt(p, 14600, h + g.P + 50, QStringLiteral("  計　"));

    if (first) {
        const auto carried = [&page](int d) { return page.Jitu_DiaJyuuryo[d]; };
        textAt(p, 3200, g.Y(2) + 150, QStringLiteral("現場繰越"));
        diameterRows(p, g.Y(2) + 50, g.Y(3), carried);
        textAt(p, 14500, g.Y(3), weightCell(wholeSum(carried)));
    }

    for (int k = 0; k < tally::kActualWeightLines; ++k) {
        // A line takes two grid rows: k = 0 uses 4 and 5, k = 9 uses 22 and 23. A tenth index
        // would run into the totals below row 24.
        const int r = 2 * k + 4;
        const double y = g.Y(r) + 50;
        textAt(p, 1000, y, page.Jitu_GyoKey[k]);
        textAt(p, 3100, y, Get_BuiMei(s, page.Jitu_GyoBui[k]));
        textAt(p, 2100, y, floorName(page.Jitu_GyoKai[k], page.Jitu_GyoBui[k]));
        const auto weight = [&page, k](int d) { return page.weights[d][k]; };
        diameterRows(p, y, g.Y(r + 1), weight);
        textAt(p, 14500, g.Y(r + 1), weightCell(wholeSum(weight)));
    }

    if (page.lastPage) {
        // Both grand totals come from the page record alone, so printing the
        // last page again prints the same figures.
        const auto period = [&page](int d) { return page.Syu_ToriJyuuryoKei[d]; };
        // The carried-over weights are printed on page 1 but added here, so the last page's record
        // must hold them too.
        const auto cumulative = [&page](int d) { return page.Syu_ToriJyuuryoKei[d] + page.Jitu_DiaJyuuryo[d]; };
        Currency periodTotal, cumulativeTotal;
        for (int d = 0; d < 12; ++d) {
            // These sums take the values as they stand, without the wholeKg step of the line
            // totals.
            periodTotal += period(d);
            cumulativeTotal += cumulative(d);
        }
        diameterRows(p, g.Y(24) + 50, g.Y(25), period);
        textAt(p, 830, g.Y(25), QStringLiteral("期間内合計"));
        textAt(p, 14500, g.Y(25), weightCell(periodTotal));
        diameterRows(p, g.Y(26) + 50, g.Y(27), cumulative);
        textAt(p, 830, g.Y(27), QStringLiteral("実重総累計"));
        textAt(p, 14500, g.Y(27), weightCell(cumulativeTotal));
    }
}

} // namespace

QString floorName(int32_t floor, int32_t member)
{
    if (floor >= -5 && floor <= -1)
        return QStringLiteral("B%1Ｆ").arg(-floor);
    switch (floor) {
    case 0:
        // With floor and member both 0 the cell stays blank instead of reading 基礎.
        return member >= 1 ? QStringLiteral("基礎") : QString();
    case 71:
        return QStringLiteral("外構");
    case 72:
        return QStringLiteral("立駐");
    case 73:
        return QStringLiteral("ｺﾞﾐ置場");
    case 74:
        return QStringLiteral("駐輪場");
    case 75:
        return QStringLiteral("見積外");
    case 76:
        return QStringLiteral("ＲＦ");
    case 77:
        return QStringLiteral("ＰＨ");
    case 78:
        return QStringLiteral("   ");
    default:
        break;
    }
    // Widened before negating, because the negative of the lowest int32_t does not fit in 32 bits.
    return QString::number(floor < 0 ? -int64_t(floor) : int64_t(floor)) + QStringLiteral("Ｆ");
}

void drawJituJyuuryo(Session& s, PrintContext& p, const ActualWeightReport& report, const HeaderTexts& texts,
                     const ReportSettings& settings)
{
    // The break comes before each page but the first, so no blank sheet follows the last one.
    for (size_t i = 0; i < report.pages.size(); ++i) {
        if (i > 0)
            p.NewPage();
        drawPage(s, p, report, report.pages[i], texts, settings);
    }
}

void Print_JituJyuuryo(Session& s, const ActualWeightReport& report, const HeaderTexts& texts,
                       const ReportSettings& settings)
{
    // An empty report returns before runReport, so no print run is started for it.
    if (report.pages.empty())
        return;
    runReport(s, 2, 2, [&](PrintContext& p) { drawJituJyuuryo(s, p, report, texts, settings); });
}

} // namespace qmv::shared::reports
