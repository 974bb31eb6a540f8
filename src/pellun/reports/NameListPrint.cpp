/*
 * Chooses, lays out and prints the list of registered names. printNameList() picks and sorts the
 * rows, makes the date text and hands drawNameList() to runReport() as the drawing step. For each
 * page drawNameList() draws the heading, then the ruled table, then the cells over it. Rules and
 * text use the same row pitch, which keeps each name inside its ruled row.
 */
#include "pellun/reports/NameListPrint.h"

#include "platform/print/PrintContext.h"
#include "shared/reports/ReportKit.h"

#include <algorithm>
#include <cmath>

namespace qmv::pellun::reports {

namespace {

constexpr double kRow = 460;
constexpr double kSize = 12;

// A whole-kilogram weight, halves up, "##,###" in 7, then " Kg".
QString weightCell(vb::Currency kg)
{
    const int64_t whole = kg.toLongHalfUp();
    return shared::reports::patternField(std::optional<int64_t>(whole), QStringLiteral("##,###"), 7)
           + QStringLiteral(" Kg");
}

} // namespace

QString listDate(const QDate& date, int16_t hizukeHyouki)
{
    const QString rest = QStringLiteral(" 年 %1 月 %2 日")
                             .arg(date.month(), 2, 10, QLatin1Char('0'))
                             .arg(date.day(), 2, 10, QLatin1Char('0'));
    if (hizukeHyouki == 1)
        return QStringLiteral("%1").arg(date.year() % 100, 2, 10, QLatin1Char('0')) + rest;
    // The era changes on 1 May 2019: that day gives year 1 (2019 - 2018), the day before gives 31
    // (2019 - 1988). With style 1, 7 May 2024 becomes "24 年 05 月 07 日".
    const bool reiwa = date >= QDate(2019, 5, 1);
    const int eraYear = reiwa ? date.year() - 2018 : date.year() - 1988;
    return (reiwa ? QStringLiteral("令和") : QStringLiteral("平成")) + QLatin1Char(' ')
           + QStringLiteral("%1").arg(eraYear, 2, 10, QLatin1Char(' ')) + rest;
}

void drawNameList(PrintContext& p, const QString& projectName,
                  const std::vector<shared::registered::RegisteredName>& names, const QString& dateText)
{
    namespace kit = shared::reports;
    const double top = 400 + 360 + 750;  // the table top under the 18-point project line
    int32_t page = 0;
    for (size_t first = 0; first < names.size(); first += kNamesPerPage) {
        ++page;
        if (page > 1)
            p.NewPage();
        kit::cell(p, 1000, 400, QStringLiteral("現場名：") + projectName, 18);
        kit::cell(p, 1000, top - 500, QStringLiteral("登録名一覧") + QString(10, QLatin1Char(' ')), 18);
        kit::cell(p, 9400, top - 300, QStringLiteral("Page   %1").arg(page), kSize);
        kit::cell(p, 6800, top - 300, dateText, kSize);
        kit::RuledTable t;
        t.left = 400;
        t.right = 10900;
        t.top = top;
        // One head row plus 30 name rows: 1510 + 31 * 460 = 15770. This 31, t.rows and
        // kNamesPerPage have to agree, or names would fall outside the ruled rows.
        t.bottom = top + 31 * kRow;
        t.frameWidth = 5;
        t.columns = {1600, 7900, 9400};
        t.columnWidth = 5;
        t.headRuleY = top + kRow;
        t.headRuleWidth = 5;
        t.rows = 30;
        t.rowPitch = kRow;
        t.rowRuleWidth = 1;
        t.heads = {{900, QStringLiteral("No")}, {4100, QStringLiteral("登　　録　　名")},
                   {8150, QStringLiteral("定尺重量")}, {9650, QStringLiteral("取付重量")}};
        t.headY = top + 110;
        t.headSize = kSize;
        t.headBold = false;
        kit::drawRuledTable(p, t);
        for (size_t i = first; i < names.size() && i < first + kNamesPerPage; ++i) {
            const auto& n = names[i];
            // The added 1 skips the head row: a page's first name is at 1510 + 460 + 110 = 2080,
            // its thirtieth at 15420.
            const double y = top + kRow * static_cast<double>(i - first + 1) + 110;
            if (n.number != 0)
                kit::cell(p, 600, y, kit::patternField(std::optional<int64_t>(n.number), QStringLiteral("##,###"), 6),
                          kSize);
            // A name of text "0" prints nothing, as an empty one.
            if (n.name != QStringLiteral("0") && !n.name.isEmpty())
                kit::cell(p, 2000, y, n.name.left(24), kSize);
            if (!n.standardTotal.isZero())
                kit::cell(p, 8150, y, weightCell(n.standardTotal), kSize);
            if (!n.fittedTotal.isZero())
                kit::cell(p, 9650, y, weightCell(n.fittedTotal), kSize);
        }
    }
}

bool printNameList(Session& s, const std::vector<shared::registered::RegisteredName>& all, int16_t hizukeHyouki,
                   const QDate& today)
{
    // A copy, so picking and sorting leave the caller's list alone. The sort is stable: names with
    // equal numbers keep the order they had there.
    std::vector<shared::registered::RegisteredName> rows;
    for (const auto& n : all)
        if (n.picked)
            rows.push_back(n);
    if (rows.empty())
        rows = all;
    // Still empty only when there was no name at all, and then no report is started.
    if (rows.empty())
        return false;
    // In number order, whichever order the screen's list shows.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.number < b.number; });
    const QString date = listDate(today, hizukeHyouki);
    shared::reports::runReport(s, 1, 2, [&](PrintContext& p) { drawNameList(p, s.CurKojNa, rows, date); });
    return true;
}

} // namespace qmv::pellun::reports
