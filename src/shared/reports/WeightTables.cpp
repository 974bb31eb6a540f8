/*
 * Draws the one-page weight sheets: the comparison of standard-length and installed weight, the
 * tally by one of the two, and the ウルボン table. A draw function prints a head first, and the head
 * returns the Grid (a base and a row pitch) by which the table, the total line and the loss rate
 * are placed; the company block comes last unless the head has printed it. Places per paper are
 * held in constant records, and a SummaryVariant switches between the programs' forms of the same
 * sheet. The Print_ functions choose the paper and hand a draw function to runReport. Font, line
 * width and print position are state of the PrintContext, so the order of the calls decides how
 * each text and rule comes out.
 */
#include "shared/reports/WeightTables.h"

#include "platform/core/SystemInfo.h"
#include "platform/print/PrintContext.h"
#include "shared/JisyaBlock.h"
#include "shared/tally/TallyCells.h"

#include <functional>

namespace qmv::shared::reports {

using tally::TallyResult;

namespace {

// ---- the header, one record per paper -------------------------------------

struct WeightHeaderRecord {
    // Added to the print position after pageStart; the title stands there and the rest of the head
    // is measured from it.
    double topOffset;
    double titleX, titleRuleX1, titleRuleX2;
    double leftX, customerRuleX2;
    double nameRuleX2, nameRuleX2NoMemo;  // the second for a short name without memo
    double sizeOneLine, sizeTwoLines, sizeNoMemo, sizeShortName;
    // Grid rows, not page units: the row of a short name without memo, then the row of the rule
    // under the name in three of the name cases. The plain short name shares oneLineDepth.
    double noMemoLineK, noMemoDepth, oneLineDepth, twoLinesDepth;
    double totalX, totalRuleX1, totalRuleX2;
    double dateUp;  // the date line stands at B + U − dateUp
    double westernX, westernRuleX1, westernRuleX2;
    double eraX, eraRuleX1, eraRuleX2;
    double jisyaX, jisyaY;
};

// The values fill the record by position, so a field added or moved in the struct shifts the ones
// after it in all six records. Here a one-line name prints at 13 points with its rule at row 2.8,
// a two-line name at 10 points with its rule at row 3.1.
const WeightHeaderRecord kA4T{1000, 3800, 3600, 7400, 500, 6700, 6500, 6300, 13, 10, 12, 13, 2, 2.8, 2.8, 3.1,
                              500, 500, 3700, 1500, 8500, 8400, 10800, 8300, 8200, 11000, 6600, 2200};
const WeightHeaderRecord kA4Y{1000, 6000, 5800, 9500, 1800, 8000, 9400, 9400, 13, 13, 13, 13, 2.5, 3.2, 2.7, 3.2,
                              1900, 1800, 5100, 1300, 11500, 11400, 13800, 11300, 11200, 14000, 9500, 2200};
const WeightHeaderRecord kUrubonA4Y{1000, 6000, 5800, 9500, 1800, 8000, 9450, 9450, 13, 13, 13, 13, 2.5, 3.3,
                                    2.8, 3.3, 1900, 1800, 5100, 1300, 11800, 11700, 14100, 11600, 11500, 14300,
                                    10000, 1900};
const WeightHeaderRecord kB5Y{500, 5200, 5000, 8750, 1000, 7200, 8500, 8500, 13, 13, 13, 13, 2.5, 3.3, 2.8, 3.3,
                              1100, 1000, 4500, 1000, 10500, 10400, 12800, 10300, 10200, 13000, 8700, 1600};

// The comparison sheet differs from kA4Y only at the right: the date line starts 300 further right
// (11500 to 11800) and the company block stands at 10000, 1900 instead of 9500, 2200.
const WeightHeaderRecord kComparisonA4Y{1000, 6000, 5800, 9500, 1800, 8000, 9400, 9400, 13, 13, 13, 13, 2.5,
                                        3.2, 2.7, 3.2, 1900, 1800, 5100, 1300, 11800, 11700, 14100, 11600, 11500,
                                        14300, 10000, 1900};
const WeightHeaderRecord kComparisonB5Y{500, 5200, 5000, 8750, 1000, 7200, 8500, 8500, 13, 13, 13, 13, 2.5, 3.3,
                                        2.8, 3.3, 1100, 1000, 4500, 1200, 11000, 10900, 13300, 10800, 10700, 13500,
                                        9150, 1600};

// B5Y leaves the switch and takes the return below it. A paper added to the enum without a case
// here would do the same and print with the B5 landscape places.
const WeightHeaderRecord& headerRecord(WeightPaper paper)
{
    switch (paper) {
    case WeightPaper::ComparisonA4Y:
        return kComparisonA4Y;
    case WeightPaper::ComparisonB5Y:
        return kComparisonB5Y;
    case WeightPaper::A4T:
        return kA4T;
    case WeightPaper::A4Y:
        return kA4Y;
    case WeightPaper::UrubonA4Y:
        return kUrubonA4Y;
    case WeightPaper::B5Y:
        break;
    }
    return kB5Y;
}

QDate todayOf(const ReportSettings& settings)
{
    return settings.today.isValid() ? settings.today : SystemInfo::now().date();
}

// ---- the table, one record of columns per page ----------------------------

// A column of a table: its heading, where its cells stand, and the text of
// row k and of the total row (an empty function prints nothing there).
struct Column {
    // An empty heading is skipped when the headings print; the grade column has none because the
    // heading of the label column stands over both.
    QString heading;
    double headingX;
    double x;
    double totalX;
    // The functions hold references to the tally they read, so a column must not outlive the
    // TallyResult it was built from.
    std::function<QString(int)> cell;
    std::function<QString()> total;
};

// The ruled grid of a weight table: verticals from band `top` to top + 14,
// thick lines round the heading and the total band, thin between the rows.
struct TableRecord {
    // From left to right and never empty: the first is where the horizontal rules start, and the
    // last is where they end unless another end is given.
    std::vector<double> verticals;
    int top;
    // The grid has twelve body bands whatever this says; a smaller number leaves the lower bands
    // blank, as the ウルボン table does with 6.
    int rows;  // body rows that carry values (from band top + 1)
    QString totalLabel;
    double totalLabelX;
};

// The rows a full total table adds under its 合計 row: a label, a weight in
// the weight column and, for ウルボン, the welds.
struct ExtraTotals {
    double labelX = 0, weightX = 0, weldX = 0;
    struct Row {
        QString label;
        Currency weight;
        // Without a value the row prints no weld figure at all, which is not the same as a count
        // of 0.
        std::optional<int64_t> welds;
    };
    std::vector<Row> rows;
};

// `ruleRight` is where the horizontal rules end: the last vertical normally,
// further right when a column was left out.
std::vector<Rule> tableRules(const TableRecord& t, double ruleRight, int extraRows)
{
    // Rules are given in grid bands for their y and page units for their x. With top 8 the heading
    // lies between 8 and 9, the twelve body rows between 9 and 21 and the total between 21 and 22;
    // two extra rows take the verticals down to 24.
    std::vector<Rule> rules;
    const double x1 = t.verticals.front(), x2 = ruleRight;
    const double top = t.top;
    const double bottom = top + 14 + extraRows;
    for (double x : t.verticals)
        rules.push_back({x, top, x, bottom, 5});
    rules.push_back({x1, top, x2, top, 5});
    rules.push_back({x1, top + 1, x2, top + 1, 5});
    for (int k = 2; k <= 12; ++k)
        rules.push_back({x1, top + k, x2, top + k, 1});
    rules.push_back({x1, top + 13, x2, top + 13, 5});
    rules.push_back({x1, top + 14, x2, top + 14, 5});
    for (int k = 1; k <= extraRows; ++k)
        rules.push_back({x1, top + 14 + k, x2, top + 14 + k, 5});
    return rules;
}

// Declared ahead because drawTable uses both for the extra rows and their definitions come further
// down.
QString weightField(Currency v);
QString countField(int64_t v);

// The grid, then the headings; the text columns (labels, grades) row by row;
// the value columns row by row; the total row; the extra total rows.
void drawTable(PrintContext& p, const Grid& g, const TableRecord& t, const std::vector<Column>& textColumns,
               const std::vector<Column>& valueColumns, const ExtraTotals& extras = {},
               std::optional<double> ruleRight = std::nullopt)
{
    // The grid is built with the number of extra rows, so the verticals already reach round the
    // rows printed at the end of this function.
    drawRules(p, g, tableRules(t, ruleRight.value_or(t.verticals.back()), static_cast<int>(extras.rows.size())));
    setFont(p, 12, false);
    // The 50 added to each y, here and below, sets the text off the rule at the top of its band.
    for (const auto* list : {&textColumns, &valueColumns})
        for (const Column& c : *list)
            if (!c.heading.isEmpty())
                textAt(p, c.headingX, g.Y(t.top) + 50, c.heading);
    // A column may have a heading and no cell function, as two in the ウルボン table do. Calling an
    // empty std::function throws, hence the test before each cell.
    for (const auto* list : {&textColumns, &valueColumns})
        for (int k = 0; k < t.rows; ++k)
            for (const Column& c : *list)
                if (c.cell)
                    textAt(p, c.x, g.Y(t.top + 1 + k) + 50, c.cell(k));
    textAt(p, t.totalLabelX, g.Y(t.top + 13) + 50, t.totalLabel);
    // Only value columns are asked for a total; a total function on a text column would never be
    // called, since the total row's label has its own place.
    for (const Column& c : valueColumns)
        if (c.total)
            textAt(p, c.totalX, g.Y(t.top + 13) + 50, c.total());
    for (size_t i = 0; i < extras.rows.size(); ++i) {
        const auto& row = extras.rows[i];
        // The first extra row stands in the band just under the total: for top 8 that is band 22.
        const double y = g.Y(t.top + 14 + static_cast<double>(i)) + 50;
        textAt(p, extras.labelX, y, row.label);
        textAt(p, extras.weightX, y, weightField(row.weight));
        if (row.welds)
            textAt(p, extras.weldX, y, countField(*row.welds));
    }
}

// The ウルボン and spiral rows of a full total table, each when above 0.
ExtraTotals extraTotals(const TallyResult& r, const SummaryVariant& v, double labelX, double weightX,
                        double weldX)
{
    // The row list stays empty when the variant has no extra totals, and drawTable then draws the
    // plain grid.
    ExtraTotals e{labelX, weightX, weldX, {}};
    if (!v.extraTotals)
        return e;
    // A weight of zero gives no row, so the table grows by none, one or two rows. What stands
    // under the table has to follow that number, not the flag.
    if (r.Syu_UToriJyuuryoSou > Currency())
        e.rows.push_back({QStringLiteral("ウルボン合計"), r.Syu_UToriJyuuryoSou, r.Syu_UAssetuSou});
    if (r.Syu_SpiralJyuuryoSou > Currency())
        e.rows.push_back({QStringLiteral("スパイラル合計"), r.Syu_SpiralJyuuryoSou, std::nullopt});
    return e;
}

QString weightField(Currency v)
{
    // Rows, total row and extra rows share the width of 11. Cells are placed by their left edge,
    // so another width in one of them would move its figures and unit out of the column.
    return rightField(hashesZero(v), 11) + QStringLiteral(" Kg");
}

QString countField(int64_t v)
{
    return rightField(hashesZero(v), 7);
}

// The index is the tally's own diameter index, 0 for D 10 to 11 for D 51. The weights, welds, cuts
// and grades are read with the same k, so the order must not change.
const QString kDiameterLabels[12] = {
    QStringLiteral("D 10"), QStringLiteral("D 13"), QStringLiteral("D 16"), QStringLiteral("D 19"),
    QStringLiteral("D 22"), QStringLiteral("D 25"), QStringLiteral("D 29"), QStringLiteral("D 32"),
    QStringLiteral("D 35"), QStringLiteral("D 38"), QStringLiteral("D 41"), QStringLiteral("D 51"),
};

// The label and grade columns of the diameter tables.
std::vector<Column> diameterColumns(const TallyResult& r, double labelX, double gradeX)
{
    // Both headings are left empty; the caller sets the heading of the first column for its paper.
    // The grade function keeps a reference to r.
    return {
        {QString(), 0, labelX, 0, [](int k) { return kDiameterLabels[k]; }, {}},
        {QString(), 0, gradeX, 0, [&r](int k) { return r.Syu_SDMei[k]; }, {}},
    };
}

const QString kTallyTitle = QStringLiteral("重  量  集  計  表");

void printPage(Session& s, WeightPaper paper, const std::function<void(PrintContext&)>& draw)
{
    // Orientation 1 is portrait and 2 landscape; sheet 2 is A4 and 3 is B5. A4T is the one
    // portrait paper here.
    const int32_t orientation = paper == WeightPaper::A4T ? 1 : 2;
    const int32_t sheet = paper == WeightPaper::B5Y || paper == WeightPaper::ComparisonB5Y ? 3 : 2;
    runReport(s, orientation, sheet, draw);
}

void printTally(Session& s, WeightPaper paper, WeightKind kind, const TallyResult& r, const HeaderTexts& texts,
                const ReportSettings& settings)
{
    printPage(s, paper, [&](PrintContext& p) { drawTaihiHyo(s, p, paper, kind, r, texts, settings); });
}

} // namespace

Currency summaryTotal(const TallyResult& r, WeightKind kind, const SummaryVariant& v)
{
    // The ウルボン and spiral weights are added to either kind. With a standard total of 1000, 50 of
    // ウルボン and 20 of spiral, a variant with extra totals gives 1070 and one without gives 1000.
    Currency total = kind == WeightKind::Tei ? r.Syu_TeiJyuuryoSou : r.Syu_ToriJyuuryoSou;
    if (v.extraTotals)
        total += r.Syu_UToriJyuuryoSou + r.Syu_SpiralJyuuryoSou;
    return total;
}

namespace {

// Prints `text` at x with its bottom on the line y (the line under it starts
// at y whatever the size).
void bottomOn(PrintContext& p, double x, double y, const QString& text)
{
    // The line height is that of the font size set at the time, so the size has to be chosen
    // before the call. A label at 12 points and a name shrunk below that still stand on the same
    // rule.
    textAt(p, x, y - lineHeight(p), text);
}

// The fitted head of a paper: what differs between the three papers.
struct FittedHeadRecord {
    bool portrait, b5, urubon;
    double titleX, titleRuleX1, titleRuleX2;
    // In each record nameX equals leftX plus added (1800 + 960 = 2760). The width test and the
    // rule end both count the label's share through added, so the three have to move together.
    double leftX, nameX, added;  // label x, name x, width added to bytes × TW
    double oneLineLimit, twoLinesLimit;
    double westernX, westernRuleX1, westernRuleX2, eraX, eraRuleX1, eraRuleX2;
    // The first y is for variants with extra totals, whose landscape head starts higher; the
    // second is for the others.
    double jisyaX, jisyaYFlag, jisyaY;
};

const FittedHeadRecord& fittedHeadRecord(WeightPaper paper)
{
    static const FittedHeadRecord a4y{false, false, false, 6000, 5800, 9500, 1800, 2760, 960, 7800, 8000,
                                      11800, 11700, 14100, 11600, 11500, 14300, 9700, 2000, 2500};
    static const FittedHeadRecord b5y{false, true, false, 5200, 5000, 8750, 700, 1767, 1067, 7600, 7600,
                                      11000, 10900, 13300, 10800, 10700, 13500, 9000, 1900, 2000};
    // The ウルボン table: the A4 landscape head with its own title, memo,
    // date and company places.
    static const FittedHeadRecord urubon{false, false, true, 5900, 5800, 9650, 1800, 2760, 960, 7800, 8000,
                                         11800, 11700, 14100, 11600, 11500, 14300, 10000, 2300, 2300};
    // The company places are 0 because the fitted head prints no company block in portrait;
    // summaryFoot does, from the A4T header record.
    static const FittedHeadRecord a4t{true, false, false, 3800, 3600, 7400, 500, 1460, 960, 6000, 6000,
                                      8500, 8400, 10800, 8300, 8200, 11000, 0, 0, 0};
    // Both B5 papers share one fitted head, and the default takes in both A4 landscape ones, the
    // tally and the comparison.
    switch (paper) {
    case WeightPaper::A4T:
        return a4t;
    case WeightPaper::UrubonA4Y:
        return urubon;
    case WeightPaper::B5Y:
    case WeightPaper::ComparisonB5Y:
        return b5y;
    default:
        return a4y;
    }
}

Grid fittedHead(Session* s, PrintContext& p, WeightPaper paper, const HeaderTexts& texts,
                const ReportSettings& settings, Currency total, const SummaryVariant& v)
{
    // A copy, because the ウルボン places below may be overwritten and the record itself is static and
    // shared by later prints.
    FittedHeadRecord f = fittedHeadRecord(paper);
    if (f.urubon && v.urubonHead) {
        f.titleX = v.urubonHead->titleX;
        f.titleRuleX2 = v.urubonHead->titleRuleX2;
        // Both y places are set, so the choice made by flag further down cannot bring back the
        // record's own value.
        f.jisyaY = f.jisyaYFlag = v.urubonHead->jisyaY;
    }
    // Marks the tighter head of a variant with extra totals. The ウルボン page has no such rows and
    // keeps the normal spacing.
    const bool flag = v.extraTotals && !f.urubon;
    pageStart(p);
    setFont(p, 18, true);
    p.DrawWidth = 4;
    double Y = p.CurrentY + (f.portrait ? 1000 : f.b5 ? 500 : (flag ? 500 : 1000));
    textAt(p, f.titleX, Y, f.urubon ? QStringLiteral("ウ ル ボ ン 重 量 表") : QStringLiteral("重  量  対  比  表"));
    // H is the height of the 18-point title line until it is set again below; the step down to the
    // customer line is counted in title lines and has to come before that.
    double H = p.CurrentY - Y;
    ruleAt(p, f.titleRuleX1, f.titleRuleX2, p.CurrentY);

    setFont(p, 13, false);
    const bool customer = texts.hasCustomer();
    // For a landscape A4 sheet this is 1.5 title lines with the flag and 2 without. A B5 sheet
    // with a customer goes down 2.5, and one without goes down 2.
    Y += f.b5 ? (customer ? 2.5 : 2) * H : (!f.portrait && flag ? 1.5 : 2) * H;
    if (f.b5 || customer)
        p.DrawWidth = 2;
    // From here H is the row pitch, one 13-point line plus a gap. The head's own rows use it, and
    // it is returned as the pitch of the table.
    H = lineHeight(p) + (f.b5 ? 35 : 100);
    if (customer) {
        textAt(p, f.leftX, Y, QStringLiteral("取引先  ") + texts.customer);
        // The rule follows the length of the text, 283 units for two bytes. Ten full-width
        // characters after the label make 8 + 20 = 28 bytes, so the rule ends 100 + 3962 = 4062
        // right of leftX.
        ruleAt(p, f.leftX, f.leftX + 100 + AnsiLenB(QStringLiteral("取引先　") + texts.customer) * 283.0 / 2,
               p.CurrentY);
    }

    const bool memo = !texts.memo1.isEmpty();
    const QString& name = texts.longName;
    // A size is too large when the bytes times the width of an M, plus the label's share, reach
    // the limit. With an M of 120 units and the portrait limit of 6000, 41 bytes pass (5880) and
    // 42 do not (6000).
    auto fit = [&](double start, int bytes, double limit) {
        return fitFontSize(p, start, [&](PrintContext& q) {
            return bytes * q.TextWidth(QStringLiteral("M")) + f.added >= limit;
        });
    };
    // Two bytes count as one character as wide as the font size, at slightly over the 20 twips of
    // a point. In portrait 40 bytes at 12 points end at 500 + 960 + 4824 = 6284.
    auto ruleEnd = [&](int bytes, double size) { return f.leftX + f.added + bytes / 2.0 * size * 20.1; };
    // The branches below only note where the memo goes, and it is printed once after them. An
    // empty value means no memo line there: none was given, the B5 branch has printed it already,
    // or the portrait sheet has a two-line name.
    std::optional<double> memoY;
    double memoSize = 12;
    bool memoAtLeft = false;  // the portrait one-line memo starts one line under its rule at x 0
    p.setFontSize(12);
    if (!name.isEmpty() && v.splitAt == 50) {
        // L is the line on which label and name stand and where the rule starts. In portrait a
        // memo lifts it from 2 rows to 1.3 to make room for the memo underneath.
        const double L = f.portrait ? Y + (memo ? 1.3 : 2) * H + 400 : Y + 1.5 * H + 400;
        bottomOn(p, f.leftX, L, f.portrait ? QStringLiteral("工事名") : QStringLiteral("工事名　"));
        const int bytes = AnsiLenB(name);
        // The label is printed before this at 12 points; the name comes after it, in the size that
        // the fit leaves on the printer. Swapping the two would shrink the label as well.
        const double size = fit(12, bytes, f.oneLineLimit);
        bottomOn(p, f.nameX, L, name);
        ruleAt(p, f.leftX, ruleEnd(bytes, size), L);
        if (memo && f.portrait) {
            // A portrait memo of more than 22 characters drops to 7 points, whatever its width.
            memoSize = texts.memo1.size() > 22 ? 7 : 12;
            memoY = L;
            memoAtLeft = true;
        } else if (memo) {
            memoY = Y + (f.urubon ? 3.5 : 3) * H;
        }
    } else if (!name.isEmpty()) {
        // A negative count makes QString::left return the whole name, which would print it in full
        // on the first line. With 0 the first line is empty and the second has the whole name.
        const int k = std::max(0, v.splitAt);
        const double d = f.portrait ? 0 : f.b5 ? 400 : (flag ? 250 : 400);
        const double first = f.portrait ? Y + 2.5 * H : f.b5 ? Y + H + d : Y + 1.5 * H + d;
        const double second = f.portrait ? Y + 3.5 * H : f.b5 ? Y + 2 * H + d : Y + 2.5 * H + d;
        bottomOn(p, f.leftX, second, QStringLiteral("工事名　"));
        // One line, the one Get_KojiNaLine gives, sets the size for both lines and the length of
        // the rule.
        const int bytes = AnsiLenB(Get_KojiNaLine(name, k));
        const double size = fit(13, bytes, f.twoLinesLimit);
        bottomOn(p, f.nameX, first, name.left(k));
        bottomOn(p, f.nameX, second, name.mid(k));
        ruleAt(p, f.leftX, ruleEnd(bytes, size), second);
        // Placed by its bottom line and at 13 points, unlike the memos that go through memoY, so
        // it is printed here.
        if (memo && f.b5) {
            p.setFontSize(13);
            bottomOn(p, f.leftX, Y + 3 * H + 400, QStringLiteral("　　　（") + texts.memo1 + QStringLiteral("）"));
        } else if (memo && !f.portrait) {
            // One row lower than beside a one-line name for the A4 sheet (4 instead of 3), since
            // the name's second line takes that room.
            memoY = Y + (f.urubon && v.urubonHead ? v.urubonHead->twoLineMemoRows : 4) * H;
        }
    } else {
        // On the landscape sheets a missing memo lets the name and its rule sink by half a row,
        // from 2 to 2.5 and from 2.8 to 3.3. The portrait places do not depend on the memo.
        const double textK = f.portrait ? 2 : memo ? 2 : 2.5;
        const double ruleK = f.portrait ? 2.7 : memo ? 2.8 : 3.3;
        // The rule grows by 264 units a character on A4 portrait and B5: ten characters end at
        // 4240 in portrait. On A4 landscape its end is fixed. Characters are counted here, not
        // bytes.
        const double x2 = f.portrait ? texts.shortName.size() * 264.0 + 1600
            : f.b5                   ? texts.shortName.size() * 264.0 + 1800
                                     : 9300;
        if (f.portrait) {
            textAt(p, f.leftX, Y + textK * H, QStringLiteral("工事名  "));
            textAt(p, 1567, Y + textK * H, texts.shortName);
        } else if (f.b5) {
            textAt(p, f.leftX, Y + textK * H, QStringLiteral("工事名　"));
            textAt(p, f.nameX, Y + textK * H, texts.shortName);
        } else {
            textAt(p, f.leftX, Y + textK * H, QStringLiteral("工事名　") + texts.shortName);
        }
        ruleAt(p, f.leftX, x2, Y + ruleK * H);
        if (memo)
            memoY = Y + (f.portrait ? 3.3 : 3) * H;
    }
    if (memoY) {
        // The size is set before the blank Print below, because that Print moves down by one line
        // of the current font and so brings the portrait memo under the rule at L.
        p.setFontSize(memoSize);
        p.CurrentY = *memoY;
        if (memoAtLeft)
            p.Print();
        p.CurrentX = memoAtLeft ? 0 : f.leftX;
        p.Print(QStringLiteral("　　　（") + texts.memo1 + QStringLiteral("）"));
    }

    // The portrait sheet prints its total here, at row 6; the landscape ones wait until the grid
    // is complete. Without a session the landscape company block is left out, and the caller has
    // to print it.
    if (f.portrait) {
        setFont(p, 14, false);
        p.DrawWidth = 3;
        textAt(p, 500, Y + 6 * H, QStringLiteral("総重量  ") + weightTextOnSum(total));
        ruleAt(p, 500, 3700, p.CurrentY);
    } else if (s) {
        const QString font = reportFont();
        Print_Jisya(*s, p, v.jisya, static_cast<float>(f.jisyaX),
                    static_cast<float>(flag ? f.jisyaYFlag : f.jisyaY), font, font, font, QVariant(2), 0, 10);
    }

    setFont(p, 12, false);
    p.DrawWidth = 2;
    // On A4 and B5 landscape the date has a fixed height on the page, whatever the customer line
    // did to Y. In portrait and on the ウルボン sheet it is measured back from Y and moves with it.
    const double dateY = f.portrait ? Y + H - 1500 : f.urubon ? Y + H - 1300 : (flag ? 385 : 685);
    if (settings.Hizuke_Hyouki == 1) {
        textAt(p, f.westernX, dateY, westernDateLine(texts.year, texts.month, texts.day));
        ruleAt(p, f.westernRuleX1, f.westernRuleX2, p.CurrentY);
    } else {
        // Each part goes through a field of two before they are joined, so the era lookup and the
        // printed line work from the same text.
        const QString yy = rightField(texts.year, 2), mm = rightField(texts.month, 2), dd = rightField(texts.day, 2);
        const QDate today = settings.today.isValid() ? settings.today : SystemInfo::now().date();
        textAt(p, f.eraX, dateY,
               Get_GengouMei(yy + mm + dd, today) + QStringLiteral(" ") + yy
                   + (v.eraOneSpace ? QStringLiteral(" 年 ") : QStringLiteral("  年 ")) + mm
                   + QStringLiteral(" 月 ") + dd + QStringLiteral(" 日"));
        ruleAt(p, f.eraRuleX1, f.eraRuleX2, p.CurrentY);
    }

    Grid g;
    // The table's base is the customer line's y, and tableDown then lowers the table and the
    // landscape total together. The texts printed so far are not moved by it.
    g.B = Y;
    g.P = H;
    g.B += v.tableDown;
    if (!f.portrait) {
        // The landscape pages print their total weight under the head.
        const WeightHeaderRecord& h = headerRecord(paper);
        setFont(p, 14, false);
        p.DrawWidth = 3;
        const auto& place = v.totalLine;
        // Row 5 keeps the total clear of tables that start at row 7, such as the ウルボン one;
        // otherwise it stands at row 6.
        textAt(p, place ? place->x : h.totalX, g.Y(flag || f.urubon ? 5 : 6),
               QStringLiteral("総重量  ") + weightTextOnSum(total));
        ruleAt(p, place ? place->ruleX1 : h.totalRuleX1, place ? place->ruleX2 : h.totalRuleX2, p.CurrentY);
        setFont(p, 12, false);
        p.DrawWidth = 2;
    }
    return g;
}

} // namespace

namespace {

// The head and foot of a summary page: a fitted head prints the landscape
// own-company block itself, the portrait one is printed at the foot.
Grid summaryHead(Session& s, PrintContext& p, WeightPaper paper, const HeaderTexts& texts,
                 const ReportSettings& settings, const QString& title, Currency total, const SummaryVariant& v)
{
    if (v.fittedHead)
        return fittedHead(&s, p, paper, texts, settings, total, v);
    return Print_TaihiHead(p, paper, texts, settings, title, total, v);
}

void summaryFoot(Session& s, PrintContext& p, WeightPaper paper, const SummaryVariant& v)
{
    // A fitted landscape sheet already has its company block from the head, and a second call
    // would print it twice.
    if (!v.fittedHead || paper == WeightPaper::A4T)
        Print_TaihiFoot(s, p, paper, v.jisya);
}

} // namespace

Grid Print_TaihiHead(PrintContext& p, WeightPaper paper, const HeaderTexts& texts,
                     const ReportSettings& settings, const QString& title, Currency total,
                     const SummaryVariant& variant)
{
    // No session is passed on, so a fitted landscape head drawn through this function comes
    // without the company block.
    if (variant.fittedHead)
        return fittedHead(nullptr, p, paper, texts, settings, total, variant);
    const WeightHeaderRecord& h = headerRecord(paper);
    pageStart(p);
    setFont(p, 18, true);
    p.DrawWidth = 4;
    const double T = p.CurrentY + h.topOffset;
    textAt(p, h.titleX, T, title);
    ruleAt(p, h.titleRuleX1, h.titleRuleX2, p.CurrentY);
    // Going back to T and printing a blank line measures one 18-point line, whatever the title and
    // its rule did to the position. The grid starts two such lines below T.
    p.CurrentY = T;
    p.Print();
    const double u18 = p.CurrentY - T;

    Grid g;
    g.B = T + 2 * u18;
    setFont(p, 13, true);
    p.DrawWidth = 2;
    // A project without a customer prints no customer line and no rule;
    // the pitch is measured all the same.
    const bool customer = texts.hasCustomer();
    if (customer)
        textAt(p, h.leftX, g.B, QStringLiteral("取引先  ") + texts.customer);
    // The bottom of the customer line is kept before the blank Print below moves the position; the
    // customer rule is drawn from it afterwards.
    const double yc = p.CurrentY;
    p.CurrentY = g.B;
    p.Print();
    // The pitch is one line of bold 13-point text plus 100. It has to be measured before the font
    // turns to normal and the name picks its own size.
    g.P = p.CurrentY - g.B + 100;
    if (customer)
        ruleAt(p, h.leftX, h.customerRuleX2, yc);

    setFont(p, 13, false);
    const QString label = QStringLiteral("工事名  ");
    double depth = h.oneLineDepth;
    double ruleEnd = h.nameRuleX2;
    double memoK = 3;
    // Each case sets the size, the text rows and the rule, and the two-line case moves the memo
    // from row 3 to row 4 as well. A 30-character name in that case is cut into 25 and 5, and the
    // blanks before the second part stand in for the label.
    switch (projectNameCase(texts.longName, texts.memo1, 25)) {
    case NameCase::OneLine:
        p.setFontSize(h.sizeOneLine);
        textAt(p, h.leftX, g.Y(2), label + texts.longName);
        break;
    case NameCase::TwoLines:
        p.setFontSize(h.sizeTwoLines);
        textAt(p, h.leftX, g.Y(1.5), label + texts.longName.left(25));
        textAt(p, h.leftX, g.Y(2.5), QStringLiteral("    　  ") + texts.longName.mid(25));
        depth = h.twoLinesDepth;
        memoK = 4;
        break;
    case NameCase::ShortNameNoMemo:
        p.setFontSize(h.sizeNoMemo);
        textAt(p, h.leftX, g.Y(h.noMemoLineK), label + texts.shortName);
        depth = h.noMemoDepth;
        ruleEnd = h.nameRuleX2NoMemo;
        break;
    case NameCase::ShortName:
        p.setFontSize(h.sizeShortName);
        textAt(p, h.leftX, g.Y(2), label + texts.shortName);
        break;
    }
    p.DrawWidth = 2;
    ruleAt(p, h.leftX, ruleEnd, g.Y(depth));
    // The memo prints in the size the name was given, so on A4 portrait it is at 10 points under a
    // two-line name.
    if (!texts.memo1.isEmpty())
        textAt(p, h.leftX, g.Y(memoK), QStringLiteral("　　　（") + texts.memo1 + QStringLiteral("）"));

    p.setFontSize(14);
    p.DrawWidth = 3;
    textAt(p, h.totalX, g.Y(5),
           QStringLiteral("総重量  ") + (variant.totalOnSum ? weightTextOnSum(total) : weightText(total)));
    ruleAt(p, h.totalRuleX1, h.totalRuleX2, p.CurrentY);

    setFont(p, 12, false);
    p.DrawWidth = 2;
    // Rounded to single precision before use, like the places of the company block.
    const double dateY = static_cast<float>(g.B + g.P - h.dateUp);
    if (settings.Hizuke_Hyouki == 1) {
        textAt(p, h.westernX, dateY, westernDateLine(texts.year, texts.month, texts.day));
        ruleAt(p, h.westernRuleX1, h.westernRuleX2, p.CurrentY);
    } else {
        textAt(p, h.eraX, dateY, eraDateLine(texts.year, texts.month, texts.day, todayOf(settings)));
        ruleAt(p, h.eraRuleX1, h.eraRuleX2, p.CurrentY);
    }
    return g;
}

void Print_TaihiFoot(Session& s, PrintContext& p, WeightPaper paper, const JisyaVariant& jisya)
{
    // The block's place comes from the paper alone and not from the grid, so the length of the
    // head or the table does not move it.
    const WeightHeaderRecord& h = headerRecord(paper);
    const QString font = reportFont();
    Print_Jisya(s, p, jisya, static_cast<float>(h.jisyaX), static_cast<float>(h.jisyaY), font, font, font,
                QVariant(2), 0, 10);
}

// The comparison table of one paper: where its columns and its loss-rate line stand.
struct ComparisonRecord {
    TableRecord table;
    double labelX, gradeX;
    QString diameterHeading;
    double diameterHeadingX;
    QString teiHeading, toriHeading, diffHeading, weldHeading, cutHeading;
    double teiHeadingX, toriHeadingX, diffHeadingX, weldHeadingX, cutHeadingX;  // cutHeadingX 0: no cut column
    double teiX, teiTotalX, toriX, toriTotalX, diffX, weldX, cutX;
    // The difference column has its own field width because it is narrower on some papers: 9 on A4
    // portrait, 11 on the others.
    int diffWidth;
    // A grid row, used when the variant does not place the line itself. On A4 landscape the table
    // starts at 7 and ends at 21, and 21.5 puts the loss rate half a row below it.
    double lossX, lossK;
    QString lossSeparator;
    int lossWidth;
    double lossRuleX1, lossRuleX2;
    // Installed weights only: no 定尺重量 and 差引 columns, the installed
    // total above the table.
    bool installedOnly = false;
};

// Returns a pointer to a static record, which a variant can hold for as long as it likes without
// owning or freeing it.
const ComparisonRecord* tallyComparisonB5()
{
    static const ComparisonRecord b5{
        {{700, 2700, 5200, 7700, 10200, 11700, 13200}, 8, 12, QStringLiteral("合　　　計"), 1100},
        900, 1800, QStringLiteral("太　　　さ"), 1100,
        QStringLiteral("定  尺  重  量"), QStringLiteral("取  付  重  量"), QStringLiteral("差　　　　引"),
        QStringLiteral("圧　　接"), QStringLiteral("切　　断"), 3100, 5600, 8250, 10500, 12000,
        3300, 3300, 5800, 5800, 8200, 10700, 12200, 11, 10400, 21.5, QStringLiteral(" "), 12, 10200, 13200};
    return &b5;
}

const ComparisonRecord* tallyInstalledB5()
{
    // The zeros and empty headings belong to the two columns that installedOnly removes. Five
    // verticals are left for four columns: diameter, installed weight, welds and cuts.
    static const ComparisonRecord b5{
        {{1000, 4000, 8000, 10500, 13000}, 8, 12, QStringLiteral("合　　　　　計"), 1650},
        1400, 2800, QStringLiteral("太　　　　　さ"), 1650,
        QString(), QStringLiteral("取　　付　　重　　量"), QString(),
        QStringLiteral("圧　　　　接"), QStringLiteral("切　　　断"), 0, 4800, 0, 8600, 11100,
        0, 0, 6000, 6000, 0, 9000, 11500, 11, 10700, 21.5, QStringLiteral(" "), 12, 10500, 13300, true};
    return &b5;
}

namespace {

const ComparisonRecord& comparisonRecord(WeightPaper paper)
{
    static const ComparisonRecord a4t{
        {{500, 2500, 4500, 6500, 8300, 9600, 10900}, 8, 12, QStringLiteral("合　　計"), 1000},
        700, 1700, QStringLiteral("太　　さ"), 1000,
        QStringLiteral("定　尺　重　量"), QStringLiteral("取　付　重　量"), QStringLiteral("差　　引"),
        QStringLiteral("圧　　接"), QStringLiteral("切　　断"), 2700, 4700, 6900, 8550, 9850,
        2700, 2600, 4600, 4700, 6550, 8500, 9800, 9, 6700, 22.5, QStringLiteral("　"), 6, 6500, 8300};
    static const ComparisonRecord a4y{
        {{1800, 3800, 6300, 8800, 11300, 12800, 14300}, 7, 12, QStringLiteral("合　　　計"), 2000},
        2000, 3000, QStringLiteral("太　　　さ"), 2100,
        QStringLiteral("定   尺   重   量"), QStringLiteral("取   付   重   量"), QStringLiteral("差            引"),
        QStringLiteral("圧　　接"), QStringLiteral("切　　断"), 4000, 6500, 9150, 11550, 13050,
        4400, 4400, 6900, 6900, 9400, 11600, 13100, 11, 9000, 21.5, QStringLiteral(" "), 12, 8800, 11300};
    // This sheet has no cut column: its heading x is 0 and it has six verticals where the other
    // two have seven. The two facts belong together, because the draw function tests only the
    // heading x.
    static const ComparisonRecord b5y{
        {{1000, 3000, 6000, 9000, 12000, 13500}, 7, 12, QStringLiteral("合　　　計"), 1200},
        1200, 2200, QStringLiteral("太　　　さ"), 1300,
        QStringLiteral("定   尺   重   量"), QStringLiteral("取   付   重   量"), QStringLiteral("差　　　　　引"),
        QStringLiteral("圧　　接"), QString(), 3500, 6500, 9550, 12300, 0,
        4100, 4100, 7100, 7100, 10100, 12100, 0, 11, 9200, 21.5, QStringLiteral(" "), 12, 9000, 12000};
    // A4 portrait is the fallback for every paper that is not one of the two comparison papers.
    return paper == WeightPaper::ComparisonA4Y ? a4y : paper == WeightPaper::ComparisonB5Y ? b5y : a4t;
}

} // namespace

void drawTaihiHyo_A(Session& s, PrintContext& p, WeightPaper paper, const TallyResult& r,
                    const HeaderTexts& texts, const ReportSettings& settings, const SummaryVariant& variant)
{
    // A record set in the variant replaces the paper's own table, while the head still goes by the
    // paper.
    const ComparisonRecord& c = variant.comparison ? *variant.comparison : comparisonRecord(paper);
    const Grid g = summaryHead(s, p, paper, texts, settings, QStringLiteral("重  量  対  比  表"),
                               summaryTotal(r, c.installedOnly ? WeightKind::Tori : WeightKind::Tei, variant),
                               variant);
    std::vector<Column> text = diameterColumns(r, c.labelX, c.gradeX);
    text[0].heading = c.diameterHeading;
    text[0].headingX = c.diameterHeadingX;
    const int diffWidth = c.diffWidth;
    auto difference = [diffWidth](Currency v) { return rightField(hashesZero(v), diffWidth) + QStringLiteral(" Kg"); };
    // The order of these four is used below, where columns are removed by position, and the cut
    // column is appended after them.
    std::vector<Column> values = {
        {c.teiHeading, c.teiHeadingX, c.teiX, c.teiTotalX, [&r](int k) { return weightField(r.Syu_TeiJyuuryoKei[k]); },
         [&r] { return weightField(r.Syu_TeiJyuuryoSou); }},
        {c.toriHeading, c.toriHeadingX, c.toriX, c.toriTotalX,
         [&r](int k) { return weightField(r.Syu_ToriJyuuryoKei[k]); },
         [&r] { return weightField(r.Syu_ToriJyuuryoSou); }},
        // The difference of the two figures as they stand on the sheet (whole
        // kilograms each), as the tally screen shows it: a clerk checks 差引
        // against the two columns beside it and its column against its total.
        {c.diffHeading, c.diffHeadingX, c.diffX, c.diffX,
         [&r, difference](int k) {
             // With 1000.5 against 900.4 kg the sheet shows 1001 and 900, so the difference is
             // 101; subtracting first would give 100.1 and print 100.
             return difference(tally::wholeKg(r.Syu_TeiJyuuryoKei[k]) - tally::wholeKg(r.Syu_ToriJyuuryoKei[k]));
         },
         [&r, difference] {
             // Taken from the two printed totals and not by adding up the rows above, which can
             // come to a slightly different figure.
             return difference(tally::wholeKg(r.Syu_TeiJyuuryoSou) - tally::wholeKg(r.Syu_ToriJyuuryoSou));
         }},
        {c.weldHeading, c.weldHeadingX, c.weldX, c.weldX, [&r](int k) { return countField(r.Syu_Assetu[k]); },
         [&r] { return countField(r.Syu_AssetuSou); }},
    };
    if (c.installedOnly) {
        // The later column goes first; removing the front one first would shift the positions and
        // take out the welds instead.
        values.erase(values.begin() + 2);  // 差引
        values.erase(values.begin());      // 定尺重量
    }
    // A copy, because the top and the verticals are changed below and the record is static, used
    // again by the next print.
    TableRecord table = c.table;
    if (variant.comparisonTop > 0)
        table.top = variant.comparisonTop;
    std::optional<double> ruleRight;
    if (c.cutHeadingX > 0 && variant.cuts) {
        values.push_back({c.cutHeading, c.cutHeadingX, c.cutX, c.cutX,
                          [&r](int k) { return countField(r.Syu_Setudan[k]); },
                          [&r] { return countField(r.Syu_SetudanSou); }});
    } else if (c.cutHeadingX > 0) {
        // With cuts switched off the outer vertical goes but the horizontal rules keep their
        // length: on A4 landscape the last vertical is then 12800 and the rules still run to
        // 14300. The end has to be read before the vertical is removed.
        ruleRight = table.verticals.back();
        table.verticals.pop_back();
    }
    const ExtraTotals extras = extraTotals(r, variant, c.labelX, c.toriTotalX, c.weldX);
    drawTable(p, g, table, text, values, extras, ruleRight);

    // The loss rate under the table, underlined over the 差引 column.
    setFont(p, 12, false);
    p.DrawWidth = 2;
    const auto& place = variant.lossUnderTable;
    // Counted from the end of the table with its extra rows. A table at 7 with two extra rows and
    // rowsUnder 0.5 puts the line at 7 + 14 + 0.5 + 2 = 23.5.
    const double lossK =
        place ? table.top + 14 + place->rowsUnder + static_cast<double>(extras.rows.size()) : c.lossK;
    textAt(p, place ? place->x : c.lossX, g.Y(lossK),
           QStringLiteral("ロス率") + c.lossSeparator + rightField(twoDecimals(r.Syu_LossRitu), c.lossWidth)
               + QStringLiteral(" %"));
    ruleAt(p, place ? place->ruleX1 : c.lossRuleX1, place ? place->ruleX2 : c.lossRuleX2, p.CurrentY);
    summaryFoot(s, p, paper, variant);
}

void drawTaihiHyo(Session& s, PrintContext& p, WeightPaper paper, WeightKind kind, const TallyResult& r,
                  const HeaderTexts& texts, const ReportSettings& settings, const SummaryVariant& variant)
{
    const bool tei = kind == WeightKind::Tei;
    // zoriri's tally tables print the standard-length total above either kind.
    const Currency total = variant.extraTotals || !variant.cuts || variant.totalOnSum
        ? summaryTotal(r, kind, variant)
        : r.Syu_TeiJyuuryoSou;
    const Grid g = summaryHead(s, p, paper, texts, settings, kTallyTitle, total, variant);
    auto weight = [&r, tei](int k) { return weightField(tei ? r.Syu_TeiJyuuryoKei[k] : r.Syu_ToriJyuuryoKei[k]); };
    auto weightTotal = [&r, tei] { return weightField(tei ? r.Syu_TeiJyuuryoSou : r.Syu_ToriJyuuryoSou); };
    auto welds = [&r](int k) { return countField(r.Syu_Assetu[k]); };
    auto weldTotal = [&r] { return countField(r.Syu_AssetuSou); };

    if (paper == WeightPaper::A4Y) {
        // Starting one row higher gives back part of the room the extra rows take: with two of
        // them the table ends at 23 instead of 24. A variant without extra totals stays at 8 even
        // when the raise is set.
        const int top = variant.raiseLandscapeTable && variant.extraTotals ? 7 : 8;
        TableRecord table{{1800, 5300, 9800, 11800, 13800}, top, 12, QStringLiteral("合          計"), 2700};
        std::vector<Column> text = diameterColumns(r, 2500, 4000);
        text[0].heading = QStringLiteral("太          さ");
        text[0].headingX = 2700;
        const QString heading = tei ? QStringLiteral("定    尺    重    量") : QStringLiteral("取    付    重    量");
        std::vector<Column> values = {{heading, 6300, 7300, 7300, weight, weightTotal},
                                      {QStringLiteral("圧        接"), 10100, 10600, 10600, welds, weldTotal}};
        std::optional<double> ruleRight;
        if (variant.cuts) {
            values.push_back({QStringLiteral("切        断"), 12050, 12500, 12500,
                              [&r](int k) { return countField(r.Syu_Setudan[k]); },
                              [&r] { return countField(r.Syu_SetudanSou); }});
        } else {
            // As in the comparison table, the last vertical is dropped while the horizontal rules
            // keep their full length.
            ruleRight = table.verticals.back();
            table.verticals.pop_back();
        }
        drawTable(p, g, table, text, values, extraTotals(r, variant, 2500, 7300, 10600), ruleRight);
    } else {
        // Any paper other than A4Y and A4T is drawn with the B5 places. Neither table of this
        // branch has a cut column, so variant.cuts adds nothing to the table here.
        const bool a4 = paper == WeightPaper::A4T;
        const QString heading = tei ? QStringLiteral("定　　尺　　重　　量") : QStringLiteral("取　　付　　重　　量");
        const TableRecord table = a4 ? TableRecord{{500, 4000, 7500, 10900}, 8, 12, QStringLiteral("合　　　　計"), 1500}
                                     : TableRecord{{1000, 4500, 10000, 13000}, 7, 12,
                                                   QStringLiteral("合　　　　　計"), 1900};
        std::vector<Column> text = diameterColumns(r, a4 ? 1200 : 1700, a4 ? 2800 : 3300);
        text[0].heading = a4 ? QStringLiteral("太　　　　さ") : QStringLiteral("太　　　　　さ");
        text[0].headingX = a4 ? 1500 : 1900;
        const double weightX = a4 ? 5300 : 7700;
        const double weldX = a4 ? 9200 : 11200;
        drawTable(p, g, table, text,
                  {{heading, a4 ? 4550.0 : 6000.0, weightX, weightX, weight, weightTotal},
                   {QStringLiteral("圧　　　　接"), a4 ? 8500.0 : 10800.0, weldX, weldX, welds, weldTotal}},
                  extraTotals(r, variant, a4 ? 700 : 1200, weightX, weldX));
    }
    summaryFoot(s, p, paper, variant);
}

Currency urubonWeightWithSurcharge(const TallyResult& r, int slot, int32_t percent)
{
    // The ウルボン and spiral weights are added first and the surcharge is taken on their sum.
    return tally::withSurcharge(r.Syu_UToriJyuuryo[slot] + r.Syu_USpiralJyuuryo[slot], percent);
}

void drawUrubonHyo(Session& s, PrintContext& p, const TallyResult& r, const HeaderTexts& texts,
                   const ReportSettings& settings, std::optional<int32_t> surchargePercent,
                   const SummaryVariant& variant)
{
    static const QString labels[6] = {QStringLiteral("U  6"), QStringLiteral("U  7"), QStringLiteral("U  9"),
                                      QStringLiteral("U 11"), QStringLiteral("U 12"), QStringLiteral("U 16")};
    // The weight a size's row prints.
    const auto rowWeight = [&r, surchargePercent](int k) {
        // Rows 0 to 5 read slots 12 to 17 of the tally. A surcharge of 0 percent is not the same
        // as none: the spiral weight is added as soon as a percentage is given, and without one
        // the row shows the installed weight alone.
        return surchargePercent ? urubonWeightWithSurcharge(r, 12 + k, *surchargePercent) : r.Syu_UToriJyuuryo[12 + k];
    };
    Currency totalWeight = r.Syu_UToriJyuuryoSou;
    int64_t totalWelds = r.Syu_UAssetuSou;
    // Adds the rows as they print, so the column can be checked by hand: two sizes of 10.5 kg
    // print as 11 each and total 22, where the tally's own total could be 21. The surcharge is in
    // these sums when the rows have it.
    if (variant.urubonTotalsOfRows) {
        totalWeight = Currency();
        totalWelds = 0;
        for (int k = 0; k < 6; ++k) {
            totalWeight += tally::wholeKg(rowWeight(k));
            totalWelds += r.Syu_UAssetu[12 + k];
        }
    }
    // The head gets the same figure as the total row, so the two cannot differ on one sheet.
    const Grid g = summaryHead(s, p, WeightPaper::UrubonA4Y, texts, settings,
                               QStringLiteral("ｳ　ﾙ　ﾎﾞ　ﾝ　重量表"), totalWeight, variant);
    const TableRecord table{{1800, 3800, 6800, 9800, 12800, 14300}, 7, 6, QStringLiteral("合　　　計"), 2000};
    const std::vector<Column> text = {
        {QStringLiteral("太　　　さ"), 2100, 2000, 0, [](int k) { return labels[k]; }, {}},
    };
    // The first and third columns keep their headings but have no functions, so their cells stay
    // blank for every size and in the total row.
    const std::vector<Column> values = {
        {QStringLiteral("定   尺   重   量"), 4250, 0, 0, {}, {}},
        {QStringLiteral("取   付   重   量"), 7250, 7900, 7900, [&rowWeight](int k) { return weightField(rowWeight(k)); },
         [totalWeight] { return weightField(totalWeight); }},
        {QStringLiteral("差            引"), 10350, 0, 0, {}, {}},
        {QStringLiteral("圧　　接"), 13050, 13100, 13100, [&r](int k) { return countField(r.Syu_UAssetu[12 + k]); },
         [totalWelds] { return countField(totalWelds); }},
    };
    drawTable(p, g, table, text, values);
    summaryFoot(s, p, WeightPaper::UrubonA4Y, variant);
}

void Print_TaihiHyo_A4T_A(Session& s, const TallyResult& r, const HeaderTexts& texts,
                          const ReportSettings& settings)
{
    // Portrait has no paper value of its own for the comparison; the same A4T head serves this
    // sheet and the tally.
    printPage(s, WeightPaper::A4T, [&](PrintContext& p) { drawTaihiHyo_A(s, p, WeightPaper::A4T, r, texts, settings); });
}

void Print_TaihiHyo_A4Y_A(Session& s, const TallyResult& r, const HeaderTexts& texts,
                          const ReportSettings& settings)
{
    // The landscape comparison needs its own paper value, not A4Y, because the head's date and
    // company places are looked up by it.
    printPage(s, WeightPaper::ComparisonA4Y,
              [&](PrintContext& p) { drawTaihiHyo_A(s, p, WeightPaper::ComparisonA4Y, r, texts, settings); });
}

void Print_TaihiHyo_B5Y_A(Session& s, const TallyResult& r, const HeaderTexts& texts,
                          const ReportSettings& settings)
{
    printPage(s, WeightPaper::ComparisonB5Y,
              [&](PrintContext& p) { drawTaihiHyo_A(s, p, WeightPaper::ComparisonB5Y, r, texts, settings); });
}

void Print_TaihiHyo_A4T_B(Session& s, const TallyResult& r, const HeaderTexts& texts,
                          const ReportSettings& settings)
{
    // The B functions print the standard-length weights and the C functions the installed ones;
    // the two differ in nothing but the kind they pass.
    printTally(s, WeightPaper::A4T, WeightKind::Tei, r, texts, settings);
}

void Print_TaihiHyo_A4T_C(Session& s, const TallyResult& r, const HeaderTexts& texts,
                          const ReportSettings& settings)
{
    printTally(s, WeightPaper::A4T, WeightKind::Tori, r, texts, settings);
}

void Print_TaihiHyo_A4Y_B(Session& s, const TallyResult& r, const HeaderTexts& texts,
                          const ReportSettings& settings)
{
    printTally(s, WeightPaper::A4Y, WeightKind::Tei, r, texts, settings);
}

void Print_TaihiHyo_A4Y_C(Session& s, const TallyResult& r, const HeaderTexts& texts,
                          const ReportSettings& settings)
{
    printTally(s, WeightPaper::A4Y, WeightKind::Tori, r, texts, settings);
}

void Print_TaihiHyo_B5Y_B(Session& s, const TallyResult& r, const HeaderTexts& texts,
                          const ReportSettings& settings)
{
    // B5 tallies pass B5Y and not ComparisonB5Y: the sheet size is the same, but the date and
    // company block stand elsewhere.
    printTally(s, WeightPaper::B5Y, WeightKind::Tei, r, texts, settings);
}

void Print_TaihiHyo_B5Y_C(Session& s, const TallyResult& r, const HeaderTexts& texts,
                          const ReportSettings& settings)
{
    printTally(s, WeightPaper::B5Y, WeightKind::Tori, r, texts, settings);
}


void Print_UrubonHyo(Session& s, const TallyResult& r, const HeaderTexts& texts, const ReportSettings& settings)
{
    // UrubonA4Y selects the header record with the ウルボン places; printPage treats it as A4
    // landscape like the other A4 sheets that are not portrait.
    printPage(s, WeightPaper::UrubonA4Y, [&](PrintContext& p) { drawUrubonHyo(s, p, r, texts, settings); });
}

} // namespace qmv::shared::reports
