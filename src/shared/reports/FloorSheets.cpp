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
    std::function<int64_t(int)> welds, couplers, plates;
    std::function<bool(int)> used;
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
        [t, floor](int s) { return t->sizeUsedOnFloor(s, floor); },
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
        [t](int s) { return t->sizeUsed(s); },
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
};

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
    pageStart(p);
    p.setFontName(reportFont());
    setFont(p, 18, true);
    p.DrawWidth = 4;
    textAt(p, 6500, rec.titleY, QStringLiteral("階 別 合 計 数 量 表"));
    const double titleFoot = p.CurrentY;
    if (!rec.plain) {
        setFont(p, 11, true);
        textAt(p, 10200, rec.titleY + 100, floorSubtitle(in.Zaisitu_Kubun, in.Zairyou_Kubun));
        setFont(p, 18, true);
    }
    ruleAt(p, 6300, 11500, titleFoot);
    Page page;
    page.blockWidth = rec.blockWidth;
    page.g.B = rec.measuredBase ? static_cast<float>(2.5 * (lineHeight(p) + 100)) : 650.0;

    setFont(p, 14, true);
    p.DrawWidth = 3;
    textAt(p, 500, page.g.B, in.texts.customer);
    textAt(p, 5700, page.g.B, QStringLiteral("御中"));
    const double customerFoot = p.CurrentY;
    page.g.P = lineHeight(p) + 35;
    ruleAt(p, 500, 6400, customerFoot);
    const Grid& g = page.g;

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

    if (firstPage && sh.totalLine == TotalLine::FirstPage) {
        setFont(p, 14, false);
        p.DrawWidth = 3;
        textAt(p, 700, g.Y(3.5), QStringLiteral("総重量  ") + weightText(sh.firstPageTotal));
        ruleAt(p, 500, 4400, p.CurrentY);
    }

    setFont(p, 12, false);
    textAt(p, 500, g.Y(5), sh.heading);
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

void frame(PrintContext& p, const Page& pg, const SheetRecord& rec, int extra)
{
    const Grid& g = pg.g;
    const double right = pg.x(rec.blocks);
    const int inner = 29 + extra;
    p.DrawWidth = 3;
    p.Line(500, g.Y(7), 500, g.Y(rec.bottomRow));
    for (int c = 1; c < rec.blocks; ++c)
        p.Line(pg.x(c), g.Y(7), pg.x(c), g.Y(inner));
    p.Line(right, g.Y(7), right, g.Y(rec.bottomRow));
    for (int c = 0; c < rec.blocks; ++c) {
        // The count columns' last separator is a thin one on the eight-block sheet.
        p.DrawWidth = (!rec.weightColumn && c == rec.blocks - 1) ? 1 : 2;
        p.Line(pg.x(c) + 450, g.Y(8), pg.x(c) + 450, g.Y(inner));
    }
    if (rec.weightColumn) {
        p.DrawWidth = 1;
        for (int c = 0; c < rec.blocks; ++c)
            p.Line(pg.x(c) + 1200, g.Y(8), pg.x(c) + 1200, g.Y(27));
    }
    const auto across = [&](double k, int width) {
        p.DrawWidth = width;
        p.Line(500, g.Y(k), right, g.Y(k));
    };
    across(7, 3);
    across(8, 1);
    across(9, 3);
    for (int k = 10; k <= 26; ++k)
        across(k, 1);
    across(27, 3);
    across(28, 1);
    for (int k = 29; k <= inner; ++k)
        across(k, 3);
    if (rec.bottomRow > inner)
        across(rec.bottomRow, 3);
}

void labels(PrintContext& p, const Page& pg, const SheetRecord& rec, bool couplers, bool plates)
{
    const Grid& g = pg.g;
    setFont(p, 9, false);
    for (int c = 0; c < rec.blocks; ++c) {
        const double x = pg.x(c);
        textAt(p, x + 150, g.Y(8) + 50, QStringLiteral("ｍ"));
        for (int t = 0; t < 18; ++t)
            textAt(p, x + 30, g.Y(9 + t) + 50, lengthLabel(t));
        textAt(p, x + 30, g.Y(27) + 50, QStringLiteral("重量"));
        textAt(p, x + 30, g.Y(28) + 50, QStringLiteral("圧接"));
        if (couplers)
            textAt(p, x + 30, g.Y(29) + 50, QStringLiteral("ｶﾌﾟﾗ"));
        if (plates)
            textAt(p, x + 30, g.Y(couplers ? 30 : 29) + 50, QStringLiteral("ＤＢ"));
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
                bool couplers, bool plates)
{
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
    for (int t = 0; t < 18; ++t) {
        textAt(p, x + rec.countX, g.Y(9 + t) + 50, field(sh.fig.bars(s, t), 7));
        if (rec.weightColumn)
            textAt(p, x + 1220, g.Y(9 + t) + 50, field(sh.fig.weight(s, t), 9));
    }
    setFont(p, 11, false);
    textAt(p, x + rec.sizeWeightX, g.Y(27) + 50, field(sh.fig.sizeWeight(s), 11));
    textAt(p, x + rec.smallX, g.Y(28) + 50, field(sh.fig.welds(s), 7));
    if (couplers)
        textAt(p, x + rec.smallX, g.Y(29) + 50, field(sh.fig.couplers(s), 7));
    if (plates)
        textAt(p, x + rec.smallX, g.Y(couplers ? 30 : 29) + 50, field(sh.fig.plates(s), 7));
}

// The size columns of each page: the used sizes dealt over the pages (a
// second page only when more sizes are used than a page has blocks, and
// only D sizes reach it), or the fixed D columns of the plain layout.
std::vector<std::vector<int>> pagesOf(const Sheet& sh, int pageFlag)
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
    std::vector<std::vector<int>> pages(1);
    size_t i = 0;
    for (; i < columns.size() && static_cast<int>(pages[0].size()) < rec.blocks; ++i)
        pages[0].push_back(columns[i]);
    if (static_cast<int>(used.size()) > rec.blocks) {
        pages.emplace_back();
        for (; i < columns.size(); ++i)
            if (columns[i] < 12)
                pages[1].push_back(columns[i]);
    }
    return pages;
}

void drawSheet(Session& s, PrintContext& p, const FloorPrintInput& in, const Sheet& sh, int pageFlag = 0)
{
    const tally::FloorTally& k = *in.tally;
    const bool couplers = !sh.rec.plain && k.NejisuSou != 0;
    const bool plates = !sh.rec.plain && k.TeityakubanSou != 0;
    const int extra = int(couplers) + int(plates);
    const auto pages = pagesOf(sh, pageFlag);
    const QString font = reportFont();
    for (size_t n = 0; n < pages.size(); ++n) {
        if (n > 0)
            p.NewPage();
        const Page pg = header(s, p, in, sh, n == 0);
        frame(p, pg, sh.rec, extra);
        labels(p, pg, sh.rec, couplers, plates);
        Currency pageTotal;
        for (size_t c = 0; c < pages[n].size(); ++c) {
            sizeColumn(p, pg, in, sh, int(c), pages[n][c], couplers, plates);
            pageTotal += sh.fig.sizeWeight(pages[n][c]);
        }
        if (sh.totalLine == TotalLine::PageTotal) {
            setFont(p, 14, false);
            p.DrawWidth = 3;
            textAt(p, 700, pg.g.Y(3.5), QStringLiteral("総重量  ") + weightText(pageTotal));
            ruleAt(p, 500, 4400, p.CurrentY);
        }
        Print_Jisya(s, p, 11200, static_cast<float>(sh.rec.jisyaY), font, font, font, QVariant(2), 0, 10);
    }
}

QString floorHeading(int floor)
{
    return floorName(floor, {"【Ｒ階分】", "【Ｐ階分】", "【階なし分】"}, QStringLiteral("【") + QString::number(floor) + QStringLiteral("階分】"));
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
    const Sheet sh{kPerFloor, floorFigures(*in.tally, floor), floorHeading(floor), {}, TotalLine::PageTotal, {}};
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
