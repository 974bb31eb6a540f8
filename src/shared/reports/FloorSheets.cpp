// The detail sheets "階 別 合 計 数 量 表" of the floor tally: one floor or the
// tallied range, by standard length and bar size. The five layouts are one
// drawing over a record of positions and a set of figures.

#include "shared/reports/FloorReports.h"

#include "platform/print/PrintContext.h"
#include "shared/JisyaBlock.h"

namespace qmv::shared::reports {

using tally::FloorTally;

namespace {

// Where a layout puts things; x offsets are from the left of a size block.
struct SheetRecord {
    int blocks;            // size blocks a page
    double blockWidth;
    bool weightColumn;     // a weight sub-column beside the bar counts
    bool plain;            // fixed D10–D29 / D32–D51 columns, no filters, no coupler rows
    double titleY;         // the subtitle stands 100 lower
    bool measuredBase;     // table origin 2.5 × (18 point line + 100); else 650
    double dateRow;
    double jisyaY;
    int twoLinesFrom;      // a formal name of this many characters takes two lines
    int bottomRow;         // the outer frame's last row
    bool dSizesOnly;       // only D sizes get a column
    double sizeLabelX, gradeX, countX, sizeWeightX, smallX, countHeadX;
};

const SheetRecord kPerFloor{7, 2190, true, false, 550, true, 5, 1100, 25, 31, false,
                            500, 1250, 470, 900, 1330, 600};
const SheetRecord kRangeWeights{7, 2190, true, false, 250, false, 3, 700, 26, 31, false,
                                500, 1250, 470, 900, 1330, 600};
const SheetRecord kRangeCounts{8, 1910, false, false, 550, true, 5, 1100, 26, 32, true,
                               250, 1000, 1080, 650, 1080, 1350};
const SheetRecord kPlain{7, 2190, true, true, 550, true, 5, 1100, 0, 29, true,
                         500, 1250, 470, 900, 1330, 600};

// The figures a sheet prints: one floor's or the whole range's.
struct SheetFigures {
    std::function<int64_t(int, int)> bars;
    std::function<Currency(int, int)> weight;
    std::function<Currency(int)> sizeWeight;
    std::function<int64_t(int)> welds, couplers, plates, cuts;
    std::function<bool(int)> used;
    // The size's weight as the grid's cells weigh it (fitted under the
    // fitted weight kind): the 取重 row.
    std::function<int64_t(int)> fitted;
};

SheetFigures floorFigures(const FloorTally& k, int floor)
{
    const size_t f = FloorTally::fi(floor);
    const FloorTally* t = &k;
    return {
        [t, f](int s, int l) { return t->Honsu_DiaTeiKai[size_t(s)][size_t(l)][f]; },
        [t, f](int s, int l) { return Currency::fromLong(t->Jyuuryo_DiaTeiKai[size_t(s)][size_t(l)][f]); },
        [t, f](int s) { return t->Jyuuryo_DiaKai[size_t(s)][f]; },
        [t, f](int s) { return t->Assetu_DiaKai[size_t(s)][f]; },
        [t, f](int s) { return t->Nejisu_DiaKai[size_t(s)][f]; },
        [t, f](int s) { return t->Teityakuban_DiaKai[size_t(s)][f]; },
        [t, f](int s) { return t->Setudan_DiaKai[size_t(s)][f]; },
        [t, floor](int s) { return t->sizeUsedOnFloor(s, floor); },
        [t, f](int s) { return t->BuiJyuuryo_DiaKai[size_t(s)][f]; },
    };
}

SheetFigures rangeFigures(const FloorTally& k)
{
    const FloorTally* t = &k;
    return {
        [t](int s, int l) { return t->Honsu_DiaTei[size_t(s)][size_t(l)]; },
        [t](int s, int l) { return t->Jyuuryo_DiaTei[size_t(s)][size_t(l)]; },
        [t](int s) { return Currency::fromLong(t->Jyuuryo_Dia[size_t(s)]); },
        [t](int s) { return t->Assetu_Dia[size_t(s)]; },
        [t](int s) { return t->Nejisu_Dia[size_t(s)]; },
        [t](int s) { return t->Teityakuban_Dia[size_t(s)]; },
        [t](int s) { return t->Setudan_Dia[size_t(s)]; },
        [t](int s) { return t->sizeUsed(s); },
        [t](int s) {
            int64_t sum = 0;
            for (const int64_t kg : t->Jyuuryo_DiaBui[size_t(s)])
                sum += kg;
            return sum;
        },
    };
}

enum class TotalLine { PageTotal, FirstPage };

struct Sheet {
    const SheetRecord& rec;
    SheetFigures fig;
    QString heading;
    QString note;                 // under the heading; empty for none
    TotalLine totalLine;
    Currency firstPageTotal;      // TotalLine::FirstPage
    // One floor's sheet (its weight line is the floor's under the program's
    // own sheet headings).
    bool floorSheet = false;
};

// The rows a sheet adds under the program's style: f the 13.0 m length row,
// t the 取重 row; a, d, u the coupler, anchor-plate and cut rows
// (n = a + d + u).
struct Rows {
    int f = 0, t = 0;
    bool a = false, d = false, u = false;
    int n() const { return int(a) + int(d) + int(u); }
};

// The program's own sheet headings (FloorPrintStyle::sheetHeadings).
bool ownHeadings(const FloorPrintInput& in, const SheetRecord& rec)
{
    return in.style.sheetHeadings && !rec.plain;
}

// The weight line of a sheet's heading.
void sheetWeightLine(PrintContext& p, const FloorPrintInput& in, const Sheet& sh, double y)
{
    setFont(p, 14, false);
    p.DrawWidth = 3;
    const QString label = ownHeadings(in, sh.rec) && sh.floorSheet ? QStringLiteral("階重量") : QStringLiteral("総重量");
    textAt(p, 700, y, label + QStringLiteral("  ") + weightText(sh.firstPageTotal));
    ruleAt(p, 500, 4400, p.CurrentY);
}

const char* const kSizeLabels[18] = {"D 10", "D 13", "D 16", "D 19", "D 22", "D 25", "D 29", "D 32", "D 35",
                                     "D 38", "D 41", "D 51", "U  6", "U  7", "U  9", "U 11", "U 12", "U 16"};

QString lengthLabel(int t)
{
    return rightField(QString::number(3.5 + 0.5 * t, 'f', 1), 4);
}

struct Page {
    Grid g;
    double x(int c) const { return 500 + blockWidth * c; }
    double blockWidth = 0;
};

Page header(Session& s, PrintContext& p, const FloorPrintInput& in, const Sheet& sh, bool firstPage)
{
    (void)s;
    const SheetRecord& rec = sh.rec;
    const bool own = ownHeadings(in, rec);
    pageStart(p);
    p.setFontName(reportFont());
    setFont(p, 18, true);
    p.DrawWidth = 4;
    textAt(p, 6500, own ? 250 : rec.titleY, QStringLiteral("階 別 合 計 数 量 表"));
    const double titleFoot = p.CurrentY;
    if (!rec.plain && !own) {
        setFont(p, 11, true);
        textAt(p, 10200, rec.titleY + 100, floorSubtitle(in.Zaisitu_Kubun, in.Zairyou_Kubun));
        setFont(p, 18, true);
    }
    ruleAt(p, 6300, own ? 10200 : 11500, titleFoot);
    Page page;
    page.blockWidth = rec.blockWidth;
    // The count sheet of a fitted run stands 450 higher.
    if (own)
        page.g.B = 2.5 * (!rec.weightColumn && in.style.fittedRow ? 100 : 280);
    else
        page.g.B = rec.measuredBase ? static_cast<float>(2.5 * (lineHeight(p) + 100)) : 650.0;

    p.DrawWidth = 3;
    if (own) {
        // The customer and 御中 in one text; the pitch is measured with or
        // without it.
        setFont(p, 14, false);
        if (in.texts.hasCustomer()) {
            const QString text = in.texts.customer + QStringLiteral("　御中");
            textAt(p, 500, page.g.B, text);
            ruleAt(p, 500, 500 + AnsiLenB(text) * 283.0 / 2 + 100, p.CurrentY);
        }
        page.g.P = lineHeight(p) + 35;
    } else {
        setFont(p, 14, true);
        textAt(p, 500, page.g.B, in.texts.customer);
        textAt(p, 5700, page.g.B, QStringLiteral("御中"));
        const double customerFoot = p.CurrentY;
        page.g.P = lineHeight(p) + 35;
        ruleAt(p, 500, 6400, customerFoot);
    }
    const Grid& g = page.g;

    if (own && in.style.fittedName) {
        FittedNameRows rows;
        rows.combined = sh.floorSheet;
        rows.one = 1.5;
        rows.label = rows.second = sh.floorSheet ? 2 : 1.8;
        rows.first = sh.floorSheet ? 1 : 0.8;
        rows.emptyRow = 2;
        if (!sh.floorSheet) {
            rows.emptyLabel = "工事名　";
            rows.emptyLineEnd = 1300;
        }
        fittedProjectName(p, in.texts, in.splitAt, g, rows);
    } else {
        setFont(p, 13, false);
        const QString label = QStringLiteral("工事名  ");
        if (rec.plain) {
            textAt(p, 500, g.Y(2), label + in.texts.shortName);
        } else {
            double ruleEnd = 8000;
            switch (projectNameCase(in.texts.longName, QString(), rec.twoLinesFrom)) {
            case NameCase::OneLine:
                textAt(p, 500, g.Y(2), label + in.texts.longName);
                ruleEnd = 8100;
                break;
            case NameCase::TwoLines:
                p.setFontSize(10);
                textAt(p, 500, g.Y(1.5), label + in.texts.longName.left(25));
                textAt(p, 500, g.Y(2.5), QStringLiteral("    　  ") + in.texts.longName.mid(25));
                ruleEnd = 6400;
                break;
            default:
                textAt(p, 500, g.Y(2.5), label + in.texts.shortName);
                break;
            }
            ruleAt(p, 500, ruleEnd, p.CurrentY);
        }
    }

    if (firstPage && sh.totalLine == TotalLine::FirstPage)
        sheetWeightLine(p, in, sh, g.Y(own ? (sh.floorSheet ? 4.2 : 3.7) : 3.5));

    setFont(p, 12, false);
    textAt(p, 500, g.Y(own && sh.floorSheet ? 5.5 : 5), sh.heading);
    if (!sh.note.isEmpty())
        textAt(p, 600, p.CurrentY, sh.note);
    p.DrawWidth = 2;
    if (in.settings.Hizuke_Hyouki == 1) {
        textAt(p, 7000, g.Y(rec.dateRow), floorDateLine(in, true));
        ruleAt(p, 6900, 9300, p.CurrentY);
    } else {
        textAt(p, 6800, g.Y(rec.dateRow), floorDateLine(in, true));
        ruleAt(p, 6700, 9500, p.CurrentY);
    }
    return page;
}

// The outer frame ends at `foot` (before the rows the style adds).
void frame(PrintContext& p, const Page& pg, const SheetRecord& rec, const Rows& rows, bool own, int foot)
{
    const Grid& g = pg.g;
    const double right = pg.x(rec.blocks);
    const int shift = rows.f + rows.t;
    const int inner = 29 + rows.n() + shift;
    const int bottomRow = foot + shift;
    p.DrawWidth = 3;
    p.Line(500, g.Y(7), 500, g.Y(bottomRow));
    for (int c = 1; c < rec.blocks; ++c)
        p.Line(pg.x(c), g.Y(7), pg.x(c), g.Y(inner));
    p.Line(right, g.Y(7), right, g.Y(bottomRow));
    for (int c = 0; c < rec.blocks; ++c) {
        // The count columns' last separator is a thin one on the eight-block sheet.
        p.DrawWidth = (!rec.weightColumn && c == rec.blocks - 1) ? 1 : 2;
        p.Line(pg.x(c) + 450, g.Y(8), pg.x(c) + 450, g.Y(inner));
    }
    if (rec.weightColumn) {
        p.DrawWidth = 1;
        for (int c = 0; c < rec.blocks; ++c)
            p.Line(pg.x(c) + 1200, g.Y(8), pg.x(c) + 1200, g.Y(27 + rows.f));
    }
    const auto across = [&](double k, int width) {
        p.DrawWidth = width;
        p.Line(500, g.Y(k), right, g.Y(k));
    };
    across(7, 3);
    across(8, 1);
    across(9, 3);
    for (int k = 10; k <= 26 + shift; ++k)
        across(k, 1);
    across(27 + shift, 3);
    across(28 + shift, own ? 3 : 1);
    for (int k = 29 + shift; k <= inner; ++k)
        across(k, 3);
    if (bottomRow > inner)
        across(bottomRow, 3);
}

void labels(PrintContext& p, const Page& pg, const SheetRecord& rec, const Rows& rows)
{
    const Grid& g = pg.g;
    const int f = rows.f;
    setFont(p, 9, false);
    for (int c = 0; c < rec.blocks; ++c) {
        const double x = pg.x(c);
        textAt(p, x + 150, g.Y(8) + 50, QStringLiteral("ｍ"));
        for (int t = 0; t < 18 + f; ++t)
            textAt(p, x + 30, g.Y(9 + t) + 50, t == 18 ? QStringLiteral("13.0") : lengthLabel(t));
        textAt(p, x + 30, g.Y(27 + f) + 50, QStringLiteral("重量"));
        textAt(p, x + 30, g.Y(28 + f) + 50, QStringLiteral("圧接"));
        if (rows.a)
            textAt(p, x + 30, g.Y(29 + f) + 50, QStringLiteral("ｶﾌﾟﾗ"));
        if (rows.d)
            textAt(p, x + 30, g.Y(29 + int(rows.a) + f) + 50, QStringLiteral("ＤＢ"));
        if (rows.u)
            textAt(p, x + 30, g.Y(29 + int(rows.a) + int(rows.d) + f) + 50, QStringLiteral("切断"));
        if (rows.t)
            textAt(p, x + 30, g.Y(29 + rows.n() + f) + 50, QStringLiteral("取重"));
    }
    if (rec.plain)
        return;
    for (int c = 0; c < rec.blocks; ++c) {
        textAt(p, pg.x(c) + rec.countHeadX, g.Y(8) + 50, QStringLiteral("本 数"));
        if (rec.weightColumn)
            textAt(p, pg.x(c) + 1400, g.Y(8) + 50, QStringLiteral("重 量"));
    }
}

void sizeColumn(PrintContext& p, const Page& pg, const FloorPrintInput& in, const Sheet& sh, int c, int s,
                const Rows& rows)
{
    const int f = rows.f;
    const SheetRecord& rec = sh.rec;
    const Grid& g = pg.g;
    const double x = pg.x(c);
    const QString grade = s < 12 ? in.gradeNames[size_t(s)] : QString();
    if (rec.plain) {
        setFont(p, 11, false);
        textAt(p, c == 0 ? 950 : x + 500, g.Y(7) + 50, QString::fromUtf8(kSizeLabels[s]));
        textAt(p, x + 1250, g.Y(7) + 50, grade);
        textAt(p, x + 600, g.Y(8) + 50, QStringLiteral("本 数"));
        textAt(p, x + 1400, g.Y(8) + 50, QStringLiteral("重 量"));
    } else {
        setFont(p, 12, false);
        textAt(p, x + rec.sizeLabelX, g.Y(7) + 30, QString::fromUtf8(kSizeLabels[s]));
        if (s < 12)
            textAt(p, x + rec.gradeX, g.Y(7) + 30, grade);
    }
    setFont(p, 10, false);
    for (int t = 0; t < 18 + f; ++t) {
        textAt(p, x + rec.countX, g.Y(9 + t) + 50, field(sh.fig.bars(s, t), 7));
        if (rec.weightColumn)
            textAt(p, x + 1220, g.Y(9 + t) + 50, field(sh.fig.weight(s, t), 9));
    }
    setFont(p, 11, false);
    textAt(p, x + rec.sizeWeightX, g.Y(27 + f) + 50, field(sh.fig.sizeWeight(s), 11));
    textAt(p, x + rec.smallX, g.Y(28 + f) + 50, field(sh.fig.welds(s), 7));
    if (rows.a)
        textAt(p, x + rec.smallX, g.Y(29 + f) + 50, field(sh.fig.couplers(s), 7));
    if (rows.d)
        textAt(p, x + rec.smallX, g.Y(29 + int(rows.a) + f) + 50, field(sh.fig.plates(s), 7));
    if (rows.u)
        textAt(p, x + rec.smallX, g.Y(29 + int(rows.a) + int(rows.d) + f) + 50, field(sh.fig.cuts(s), 7));
    // The size's fitted weight, the sum of its cells in the grid.
    if (rows.t)
        textAt(p, x + rec.smallX, g.Y(29 + rows.n() + f) + 50, field(sh.fig.fitted(s), 7));
}

// The size columns of each page: the used sizes dealt over the pages (a
// second page only when more sizes are used than a page has blocks, and
// only D sizes reach it), or the fixed D columns of the plain layout.
// How a program deals the used sizes over a sheet's pages besides the
// suite's first rule.
struct PageRules {
    // The second page takes every used size left, U sizes too.
    bool secondPageAllSizes = false;
    // A second page only when more sizes than a page holds have a column
    // (no page without columns).
    bool printableOnly = false;
    // Every D size up to the last one with weight gets a column, weighted
    // or not; U sizes in use follow when `urubonToo`.
    bool emptySizes = false;
    bool urubonToo = false;
};

std::vector<std::vector<int>> pagesOf(const Sheet& sh, int pageFlag, const PageRules& rules)
{
    const SheetRecord& rec = sh.rec;
    if (rec.plain) {
        std::vector<std::vector<int>> pages{{0, 1, 2, 3, 4, 5, 6}};
        // Any page flag from 1 on asks for the second page once.
        if (pageFlag >= 1)
            pages.push_back({7, 8, 9, 10, 11});
        return pages;
    }
    std::vector<int> used, columns;
    for (int s = 0; s < 18; ++s)
        if (sh.fig.used(s)) {
            used.push_back(s);
            if (!rec.dSizesOnly || s < 12)
                columns.push_back(s);
        }
    if (rules.emptySizes) {
        int last = -1;
        for (int s = 11; s >= 0 && last < 0; --s)
            if (!sh.fig.sizeWeight(s).isZero())
                last = s;
        columns.clear();
        for (int s = 0; s <= last; ++s)
            columns.push_back(s);
        if (rules.urubonToo && !rec.dSizesOnly)
            for (int s = 12; s < 18; ++s)
                if (sh.fig.used(s))
                    columns.push_back(s);
    }
    std::vector<std::vector<int>> pages(1);
    size_t i = 0;
    for (; i < columns.size() && static_cast<int>(pages[0].size()) < rec.blocks; ++i)
        pages[0].push_back(columns[i]);
    if (static_cast<int>((rules.printableOnly ? columns : used).size()) > rec.blocks) {
        pages.emplace_back();
        for (; i < columns.size(); ++i)
            if (columns[i] < 12 || rules.secondPageAllSizes)
                pages[1].push_back(columns[i]);
    }
    return pages;
}

void drawSheet(Session& s, PrintContext& p, const FloorPrintInput& in, const Sheet& sh, int pageFlag = 0)
{
    const tally::FloorTally& k = *in.tally;
    const bool own = ownHeadings(in, sh.rec);
    Rows rows;
    rows.a = !sh.rec.plain && k.NejisuSou != 0;
    rows.d = !sh.rec.plain && k.TeityakubanSou != 0;
    rows.u = !sh.rec.plain && in.style.cutRow && (k.SetudanSou != 0 || in.style.typedCuts != 0);
    rows.f = !sh.rec.plain && in.style.lengthRow13 ? 1 : 0;
    rows.t = !sh.rec.plain && in.style.fittedRow ? 1 : 0;
    PageRules rules;
    rules.secondPageAllSizes = in.style.secondPageAllSizes && sh.floorSheet;
    rules.printableOnly = own;
    rules.emptySizes = own && in.style.emptySizes;
    // A floor's sheet gives used U sizes their columns in this mode too.
    rules.urubonToo = sh.floorSheet;
    const auto pages = pagesOf(sh, pageFlag, rules);
    const QString font = reportFont();
    for (size_t n = 0; n < pages.size(); ++n) {
        if (n > 0)
            p.NewPage();
        const Page pg = header(s, p, in, sh, n == 0);
        // Under the program's headings the frame keeps three rows for the
        // extra rows whatever the tally holds.
        frame(p, pg, sh.rec, rows, own, own ? 32 : sh.rec.bottomRow);
        labels(p, pg, sh.rec, rows);
        Currency pageTotal;
        for (size_t c = 0; c < pages[n].size(); ++c) {
            sizeColumn(p, pg, in, sh, int(c), pages[n][c], rows);
            pageTotal += sh.fig.sizeWeight(pages[n][c]);
        }
        // A floor's later page carries its weight line under the grid's
        // pitch of 315.
        if (own && sh.floorSheet && n > 0)
            sheetWeightLine(p, in, sh, pg.g.B + 4.2 * 315);
        if (sh.totalLine == TotalLine::PageTotal) {
            setFont(p, 14, false);
            p.DrawWidth = 3;
            textAt(p, 700, pg.g.Y(3.5), QStringLiteral("総重量  ") + weightText(pageTotal));
            ruleAt(p, 500, 4400, p.CurrentY);
        }
        Print_Jisya(s, p, 11200, static_cast<float>(own ? 1000 : sh.rec.jisyaY), font, font, font, QVariant(2), 0, 10);
    }
}

QString floorHeading(int floor)
{
    return floorName(floor, {"【Ｒ階分】", "【Ｐ階分】", "【階なし分】"}, QStringLiteral("【") + plainFloorText(floor) + QStringLiteral("分】"));
}

// The range sheets with used-size columns print the tallied total weight.
void drawRangeSheet(Session& s, PrintContext& p, const FloorPrintInput& in, const SheetRecord& rec)
{
    const tally::FloorTally& k = *in.tally;
    const Sheet sh{rec, rangeFigures(k), floorRangeHeading(k.range.start, k.range.end),
                   includedFloorsNote(k.range), TotalLine::FirstPage, Currency::fromLong(k.JyuuryoSou)};
    drawSheet(s, p, in, sh);
}

void run(Session& s, const std::function<void(PrintContext&)>& draw)
{
    runReport(s, 2, 2, draw);
}

} // namespace

void drawKaiTeijyaku(Session& s, PrintContext& p, const FloorPrintInput& in, int floor)
{
    const tally::FloorTally& k = *in.tally;
    if (in.style.sheetHeadings) {
        // The floor's weight on each page rather than the page's sizes.
        Currency floorWeight;
        for (int sz = 0; sz < tally::kSize; ++sz)
            floorWeight += k.Jyuuryo_DiaKai[size_t(sz)][FloorTally::fi(floor)];
        const Sheet sh{kPerFloor, floorFigures(k, floor), floorHeading(floor), {}, TotalLine::FirstPage, floorWeight,
                       true};
        drawSheet(s, p, in, sh);
        return;
    }
    const Sheet sh{kPerFloor, floorFigures(k, floor), floorHeading(floor), {}, TotalLine::PageTotal, {}, true};
    drawSheet(s, p, in, sh);
}

void Print_KaiTeijyaku(Session& s, const FloorPrintInput& in, int floor)
{
    run(s, [&](PrintContext& p) { drawKaiTeijyaku(s, p, in, floor); });
}

void drawKakuKai2(Session& s, PrintContext& p, const FloorPrintInput& in, int floor, int pageFlag)
{
    const tally::FloorTally& k = *in.tally;
    const Sheet sh{kPlain, floorFigures(k, floor), floorHeading(floor), {}, TotalLine::FirstPage,
                   Currency::fromLong(k.Jyuuryo_Kai[FloorTally::fi(floor)])};
    drawSheet(s, p, in, sh, pageFlag);
}

void Print_KakuKai2(Session& s, const FloorPrintInput& in, int floor, int pageFlag)
{
    run(s, [&](PrintContext& p) { drawKakuKai2(s, p, in, floor, pageFlag); });
}

void drawKaiMeisai(Session& s, PrintContext& p, const FloorPrintInput& in)
{
    drawRangeSheet(s, p, in, kRangeWeights);
}

void Print_KaiMeisai(Session& s, const FloorPrintInput& in)
{
    run(s, [&](PrintContext& p) { drawKaiMeisai(s, p, in); });
}

void drawKaiMeisai2(Session& s, PrintContext& p, const FloorPrintInput& in)
{
    drawRangeSheet(s, p, in, kRangeCounts);
}

void Print_KaiMeisai2(Session& s, const FloorPrintInput& in)
{
    run(s, [&](PrintContext& p) { drawKaiMeisai2(s, p, in); });
}

void drawKaiMeisai3(Session& s, PrintContext& p, const FloorPrintInput& in, int pageFlag)
{
    const tally::FloorTally& k = *in.tally;
    const Sheet sh{kPlain, rangeFigures(k), in.rangeLabel, {}, TotalLine::FirstPage,
                   Currency::fromLong(k.BuiJyuuryoSou)};
    drawSheet(s, p, in, sh, pageFlag);
}

void Print_KaiMeisai3(Session& s, const FloorPrintInput& in, int pageFlag)
{
    run(s, [&](PrintContext& p) { drawKaiMeisai3(s, p, in, pageFlag); });
}

} // namespace qmv::shared::reports
