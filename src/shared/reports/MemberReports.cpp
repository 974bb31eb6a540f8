/*
 * Draws the member-by-member weight sheets of a tally: two tables of sizes against members, one
 * sheet with a block per size, and a standard-length table for a single member. Each print
 * function hands runReport a callback, and the matching draw function works in the open document
 * without ending it. A layout function supplies positions; drawMemberHeading prints from them and
 * returns the base height B and line pitch L it measured, and the table is placed from one or
 * both. The heading must therefore be drawn first, and changing its fonts or gaps can move the
 * whole table. Figures are read from the tally, never added up here.
 */
#include "shared/reports/MemberReports.h"

#include "platform/print/PrintContext.h"
#include "shared/JisyaBlock.h"
#include "shared/reports/FloorReports.h"
#include "shared/tally/MemberTallyRun.h"

#include <algorithm>

namespace qmv::shared::reports {

using tally::MemberTally;

// Positions for drawAllBuiGoukei's heading. The three project rule ends are equal, so the rule has
// the same length whichever form of the name is printed. The date is on row 1 but lifted by 1000,
// which takes it up beside the title.
MemberHeadingLayout allMemberHeadingLayout()
{
    MemberHeadingLayout l;
    l.primes = 1;
    l.title = "部位別合計数量表";
    l.titleTopGap = 300;
    l.titleX = 3500;
    l.subtitleX = 6500;
    l.underlineX1 = 3300;
    l.underlineX2 = 6600;
    l.underlineGap = 50;
    l.lineGap = 100;
    // A second base makes drawMemberHeading measure L again in the customer line's font. The rows
    // below it count from that base and in that smaller pitch, not in the title's.
    l.secondBase = true;
    l.customerSize = 13;
    l.customerRow = 0;
    l.customerDy = -200;
    l.gochuX = 5950;
    l.customerRuleX2 = 6500;
    l.projectSize = 13;
    l.projectSmallSize = 10;
    l.projectRow = 1.5;
    l.projectRow1 = 1;
    l.projectRow2 = 2;
    l.projectRuleOneLine = l.projectRuleTwoLines = l.projectRuleShort = 6400;
    l.weightX = 700;
    l.weightRow = 3;
    l.weightRuleX2 = 4200;
    l.weightFieldBelowTonne = 6;
    l.rangeX = 500;
    l.rangeRow = 4.5;
    l.rangeBold = true;
    l.dateRow = 1;
    l.dateDy = -1000;
    l.westernX = 8500;
    l.westernLine1 = 8400;
    l.westernLine2 = 10800;
    l.eraX = 8300;
    l.eraLine1 = 8200;
    l.eraLine2 = 11000;
    l.blankAfterEra = true;
    // The nameRows values are passed on only when the name is fitted; otherwise the projectRow
    // fields place it. A change to the name's position has to be made in both sets.
    l.nameRows.one = 1;
    l.nameRows.first = 0.2;
    l.nameRows.label = l.nameRows.second = 1.2;
    l.nameRows.emptyRow = 1;
    l.nameRows.emptyLineEnd = 1000;
    l.nameRows.limit = 5900;
    return l;
}

// Positions for the per-member sheet's heading. The returned B and L also carry the 26 grid rows
// from 7 to 33, so a change to the gaps or the customer font here stretches or shifts the grid as
// well.
MemberHeadingLayout perMemberHeadingLayout()
{
    MemberHeadingLayout l;
    l.primes = 1;
    l.titleTopGap = 200;
    l.titleYOffset = 50;
    l.titleX = 6500;
    l.subtitleX = 10700;
    l.subtitleDy = 140;
    l.underlineX1 = 6300;
    l.underlineX2 = 11300;
    // Replaces the measured title line height until the customer line is printed; after that the
    // second base sets L to that line's height plus 35.
    l.fixedLine = 260;
    l.secondBase = true;
    l.secondLineGap = 35;
    l.customerRow = 0;
    l.gochuX = 5700;
    l.customerRuleX2 = 6400;
    l.projectSize = l.projectSmallSize = 13;
    l.projectRow = 2;
    l.projectRow1 = 1.5;
    l.projectRow2 = 2.5;
    l.projectRuleOneLine = l.projectRuleTwoLines = l.projectRuleShort = 8300;
    // Fixed rows for the rule under the project name, 2.8 for one line and 3.3 for two. Without
    // them the rule would go wherever the print position stands after the text.
    l.projectRuleRow = 2.8;
    l.projectRuleRowTwo = 3.3;
    l.weightX = 700;
    l.weightRow = 3.5;
    l.weightRuleX2 = 4400;
    l.rangeX = 500;
    l.rangeRow = 5;
    l.dateRow = 4;
    l.westernX = 7000;
    l.westernLine1 = 6900;
    l.westernLine2 = 9300;
    l.eraX = 6800;
    l.eraLine1 = 6700;
    l.eraLine2 = 9500;
    l.blankAfterEra = true;
    l.nameRows.one = 1.5;
    l.nameRows.first = 1;
    l.nameRows.label = l.nameRows.second = l.nameRows.emptyRow = 2;
    l.nameRows.emptyLineEnd = 1460;
    l.nameRows.limit = 7800;
    return l;
}

// A style is spread over several readers: styledHeading copies three heading switches,
// drawBuiGoukei takes the weight and grand-total positions and the head centring, and
// drawBuiTeijyaku takes the row members, the cut row and the company block's height.
MemberPrintStyle dorvanMemberPrintStyle()
{
    MemberPrintStyle st;
    st.subtitle = false;
    st.customerJoined = true;
    st.totalWeightX = 600;
    st.centredMemberHeads = true;
    st.grandTotalX = 14250;
    // Members 2 and 5 carry the coupler and anchor-plate rows.
    st.couplerRowMembers = {2, 5};
    // Works only together with couplerRowMembers: a member outside that list gets no cut row even
    // with this set.
    st.cutRow = true;
    st.perMemberCompanyY = 900;
    st.fittedName = true;
    return st;
}

// Overwrites just these three switches in a copy of the layout; positions stay the layout's own.
// drawBuiGoukei2 does not call this, so the style has no effect on the ten-column sheet.
MemberHeadingLayout styledHeading(MemberHeadingLayout layout, const MemberPrintStyle& style)
{
    layout.subtitle = style.subtitle;
    layout.customerJoined = style.customerJoined;
    layout.fittedName = style.fittedName;
    return layout;
}

// Reads no field of the layout it belongs to, so moving projectRow there leaves these rows where
// they are.
FittedNameRows MemberHeadingLayout::totalTableNameRows()
{
    FittedNameRows rows;
    rows.one = 4;
    rows.first = 3.6;
    rows.label = rows.second = rows.emptyRow = 4.5;
    rows.emptyLineEnd = 1300;
    rows.limit = 7000;
    return rows;
}

// Prints from top to bottom, because several positions are read back from CurrentY after a text.
// Without a total the weight line is left out, but the lines after it keep their places since they
// count from B2 and L2. An empty member label prints nothing; the total sheets pass none.
HeadingMetrics drawMemberHeading(PrintContext& p, const MemberPrintInput& in, const MemberHeadingLayout& lay,
                                 std::optional<int64_t> totalKg, const QString& memberLabel)
{
    for (int i = 0; i < lay.primes; ++i)
        pageStart(p);
    p.setFontName(reportFont());
    setFont(p, 18, true);
    p.DrawWidth = 4;
    const double T = p.CurrentY + lay.titleTopGap;
    textAt(p, lay.titleX, T + lay.titleYOffset, QString::fromUtf8(lay.title));
    // Taken before the subtitle is printed, as that text moves CurrentY and would put the
    // underline at a different height.
    const double Yt = p.CurrentY + lay.underlineGap;
    if (lay.subtitle) {
        setFont(p, 11, true);
        textAt(p, lay.subtitleX, T + lay.subtitleDy, floorSubtitle(in.Zaisitu_Kubun, in.Zairyou_Kubun));
    }
    // Back to the title font after the 11-point subtitle: the line height measured below depends
    // on the current font and would come out smaller otherwise.
    setFont(p, 18, true);
    ruleAt(p, lay.underlineX1, lay.underlineX2, Yt);

    const double B = p.CurrentY - Yt;
    // For the total tables this L is also the row pitch: their row r is printed at (9 + r) × L
    // from the top of the page, without B.
    const double measured = lineHeight(p) + lay.lineGap;
    const double L = lay.fixedLine > 0 ? lay.fixedLine : measured;
    HeadingMetrics h{B, L};
    if (!memberLabel.isEmpty()) {
        setFont(p, 12, false);
        textAt(p, lay.memberLabelX, B + lay.memberLabelRow * L, memberLabel);
    }

    setFont(p, lay.customerSize, true);
    p.DrawWidth = 3;
    // The new base is found with the title's L. L itself changes only after the customer text, so
    // the customer row is still placed in the old pitch.
    if (lay.secondBase)
        h.B = B + lay.secondBaseRow * L;
    const double customerY = h.B + lay.customerRow * h.L + lay.customerDy;
    if (lay.customerJoined) {
        // Not bold; the line height below is measured all the same.
        p.setFontBold(false);
        // Text and rule depend on there being a customer, yet L is measured in either case, so an
        // absent customer does not shift the rows below.
        const QString text = in.texts.customer + QStringLiteral("　御中");
        if (in.texts.hasCustomer())
            textAt(p, 500, customerY, text);
        const double customerRule = p.CurrentY;
        if (lay.secondBase)
            h.L = lineHeight(p) + lay.secondLineGap;
        // The rule grows with the byte length of the text: 16 bytes give 600 + 141.5 × 16 = 2864.
        if (in.texts.hasCustomer())
            ruleAt(p, 500, 600 + 141.5 * AnsiLenB(text), customerRule);
    } else {
        textAt(p, 500, customerY, in.texts.customer);
        textAt(p, lay.gochuX, customerY, QStringLiteral("御中"));
        const double customerRule = p.CurrentY;
        if (lay.secondBase)
            h.L = lineHeight(p) + lay.secondLineGap;
        ruleAt(p, 500, lay.customerRuleX2, customerRule);
    }
    const double B2 = h.B, L2 = h.L;

    if (lay.fittedName) {
        fittedProjectName(p, in.texts, in.splitAt, Grid{B2, L2}, lay.nameRows);
    } else {
        setFont(p, lay.projectSize, false);
        const QString label = QStringLiteral("工事名  ");
        // The limit is 25 characters. In the two-line case a 30-character name prints its first 25
        // in the smaller size and the other 5 on the next line, indented by blanks in place of the
        // label. The remaining case falls back to the short name.
        switch (projectNameCase(in.texts.longName, QString(), 25)) {
        case NameCase::OneLine:
            textAt(p, 500, B2 + lay.projectRow * L2, label + in.texts.longName);
            ruleAt(p, 500, lay.projectRuleOneLine, lay.projectRuleRow > 0 ? B2 + lay.projectRuleRow * L2 : p.CurrentY);
            break;
        case NameCase::TwoLines:
            p.setFontSize(lay.projectSmallSize);
            textAt(p, 500, B2 + lay.projectRow1 * L2, label + in.texts.longName.left(25));
            textAt(p, 500, B2 + lay.projectRow2 * L2, QStringLiteral("    　  ") + in.texts.longName.mid(25));
            ruleAt(p, 500, lay.projectRuleTwoLines,
                   lay.projectRuleRowTwo > 0 ? B2 + lay.projectRuleRowTwo * L2 : p.CurrentY);
            break;
        default:
            textAt(p, 500, B2 + lay.projectRow * L2, label + in.texts.shortName);
            ruleAt(p, 500, lay.projectRuleShort, lay.projectRuleRow > 0 ? B2 + lay.projectRuleRow * L2 : p.CurrentY);
            break;
        }
    }

    if (totalKg) {
        setFont(p, 14, false);
        p.DrawWidth = 3;
        QString weight = weightText(Currency::fromLong(*totalKg));
        // Below 1,000 kg the text is trimmed and set to the right of a field of the layout's
        // width, so small weights line up by that width and not by weightText's own padding.
        if (*totalKg < 1000)
            weight = rightField(weight.trimmed(), lay.weightFieldBelowTonne);
        textAt(p, lay.weightX, B2 + lay.weightRow * L2, QStringLiteral("総重量  ") + weight);
        ruleAt(p, 500, lay.weightRuleX2, p.CurrentY);
    }

    setFont(p, 12, lay.rangeBold);
    textAt(p, lay.rangeX, B2 + lay.rangeRow * L2, floorRangeHeading(in.range.start, in.range.end));
    textAt(p, lay.rangeX + 100, p.CurrentY, includedFloorsNote(in.range));

    setFont(p, 12, false);
    p.DrawWidth = 2;
    // Exactly 1 selects the western date's place and rule; every other setting uses the era
    // positions. Text and rule must be chosen by the same test or the rule misses the date.
    const bool western = in.settings.Hizuke_Hyouki == 1;
    textAt(p, western ? lay.westernX : lay.eraX, B2 + lay.dateRow * L2 + lay.dateDy,
           floorDateLine(in.texts, in.settings, lay.blankAfterEra));
    if (western)
        ruleAt(p, lay.westernLine1, lay.westernLine2, p.CurrentY);
    else
        ruleAt(p, lay.eraLine1, lay.eraLine2, p.CurrentY);
    // Callers place their tables with these values, so they have to be the ones after the second
    // base was applied.
    return h;
}

// ---- the member total table ----

namespace {

// The row must be 0 to 11, as the D table is indexed directly. The U sizes end at row 5, and later
// rows get a label of full-width blanks.
QString totalTableLabel(int row, bool urubon)
{
    static const char* const deformed[] = {"Ｄ１０", "Ｄ１３", "Ｄ１６", "Ｄ１９", "Ｄ２２", "Ｄ２５",
                                           "Ｄ２９", "Ｄ３２", "Ｄ３５", "Ｄ３８", "Ｄ４１", "Ｄ５１"};
    static const char* const urubonSizes[] = {"Ｕ　６", "Ｕ　７", "Ｕ　９", "Ｕ１１", "Ｕ１２", "Ｕ１６"};
    if (!urubon)
        return QString::fromUtf8(deformed[row]);
    return row < 6 ? QString::fromUtf8(urubonSizes[row]) : QStringLiteral("　　　");
}

} // namespace

void drawBuiGoukei(Session& s, PrintContext& p, const MemberPrintInput& in)
{
    const MemberTally& k = *in.tally;
    const bool urubon = in.Zaisitu_Kubun == 1;
    MemberHeadingLayout heading = styledHeading(MemberHeadingLayout{}, in.style);
    // The style's weight position is set here because styledHeading does not carry it over.
    heading.weightX = in.style.totalWeightX;
    const HeadingMetrics h = drawMemberHeading(p, in, heading, k.JyuuryoSou);
    const double U = h.L;
    totalTableHeads(p, U, QStringLiteral("太さ"), in.memberNames, 650, in.style.centredMemberHeads);
    totalTableCompany(s, p, 1000, QStringLiteral("ＭＳ Ｐゴシック"), 0);
    // Twelve size rows whatever the tally; under the ウルボン class the
    // rows below U16 stay empty bands.
    for (int r = 0; r < tally::kMemberGridTotal; ++r) {
        totalTableRow(p, U, r);
        const int size = tally::memberGridSize(r, urubon);
        // In the U class an index below 12 marks a band without a size. It gets its label and
        // rules but no figures; reading the tally with that index would print the weights of a D
        // size.
        if (urubon && size < 12) {
            setFont(p, 10, false);
            textAt(p, 600, (9 + r) * U + 100, totalTableLabel(r, true));
            continue;
        }
        totalTableCells(p, U, r, totalTableLabel(r, urubon),
                        [&](int m) { return k.Jyuuryo[size_t(m)][size_t(size)]; }, k.SizeJyuuryoKei[size_t(size)],
                        urubon ? 14150 : 14250, 150);
    }
    // The total row follows straight after the size rows, so the size count serves as its row
    // number. Its figures are the tally's own sums.
    totalTableRow(p, U, tally::kMemberGridTotal);
    totalTableCells(p, U, tally::kMemberGridTotal, QStringLiteral("合　計"),
                    [&](int m) { return k.JyuuryoKei[size_t(m)]; }, k.JyuuryoSou, in.style.grandTotalX, 100);
}

void Print_BuiGoukei(Session& s, const MemberPrintInput& in)
{
    runReport(s, 2, 2, [&](PrintContext& p) { drawBuiGoukei(s, p, in); });
}

// Starts from the default layout and moves only the title, the range and the date; the rest
// follows any change to the defaults.
MemberHeadingLayout tenColumnHeadingLayout()
{
    MemberHeadingLayout l;
    l.titleX = 6500;
    l.subtitleX = 10800;
    l.underlineX1 = 6300;
    l.underlineX2 = 11100;
    l.rangeX = 4300;
    l.westernX = l.eraX = 7750;
    l.westernLine1 = 7650;
    l.westernLine2 = 10050;
    l.eraLine1 = 7450;
    l.eraLine2 = 10250;
    return l;
}

void drawBuiGoukei2(Session& s, PrintContext& p, const MemberPrintInput& in)
{
    const MemberTally& k = *in.tally;
    const bool urubon = in.Zaisitu_Kubun == 1;
    const double U = drawMemberHeading(p, in, tenColumnHeadingLayout(), k.JyuuryoSou).L;
    // One list of vertical rules serves the head frame and every band, which keeps the column
    // lines continuous down the table.
    const std::vector<double>& rules = tenMemberRules();
    totalTableHeadFrame(p, U, rules);
    setFont(p, 12, true);
    textAt(p, 700, 8 * U + 100, QStringLiteral("太さ"));
    // Names are indexed from 1. Member 11 has no column on this sheet, and the total column prints
    // the tally's figure, not a sum of the ten columns shown.
    for (int m = 1; m <= 10; ++m)
        textAt(p, 1700 + 1250 * (m - 1), 8 * U + 100, in.memberNames[size_t(m)]);
    textAt(p, 14300, 8 * U + 100, QStringLiteral("合    計"));
    totalTableCompany(s, p, 1000, QStringLiteral("ＭＳ Ｐゴシック"), 0);

    // A band: its label, members 1..10 at `x0` + 1250 (m − 1) in `width`
    // characters, its total at (14200, top + 150).
    const auto band = [&](int r, const QString& label, const std::function<int64_t(int)>& member, int64_t total,
                          double x0, int width) {
        totalTableRow(p, U, r, rules);
        const double top = (9 + r) * U;
        setFont(p, 10, false);
        textAt(p, 600, top + 100, label);
        // An empty function marks a band without figures; the nullptr passed for unused U rows
        // arrives here as one.
        if (!member)
            return;
        for (int m = 1; m <= 10; ++m)
            textAt(p, x0 + 1250 * (m - 1), top + 100, rightField(hashes(member(m)), width));
        textAt(p, 14200, top + 150, rightField(hashes(total), 11));
    };
    for (int r = 0; r < tally::kMemberGridTotal; ++r) {
        const int size = tally::memberGridSize(r, urubon);
        const QString label = totalTableLabel(r, urubon);
        if (urubon && size < 12)
            band(r, label, nullptr, 0, 0, 0);
        else
            band(r, label, [&](int m) { return k.Jyuuryo[size_t(m)][size_t(size)]; }, k.SizeJyuuryoKei[size_t(size)],
                 1750, 9);
    }
    // The totals use fields of 11 characters and not 9, and start 200 further left so that the
    // wider numbers end near the same edge as the weights above.
    band(tally::kMemberGridTotal, QStringLiteral("合　計"), [&](int m) { return k.JyuuryoKei[size_t(m)]; },
         k.JyuuryoSou, 1550, 11);
}

void Print_BuiGoukei2(Session& s, const MemberPrintInput& in)
{
    runReport(s, 2, 2, [&](PrintContext& p) { drawBuiGoukei2(s, p, in); });
}

// ---- the all-member total print ----

namespace {

// The size head of block n (0..11): "D 10".., "U  6".., or four blanks.
QString allMemberHead(int n, bool urubon)
{
    static const int deformed[] = {10, 13, 16, 19, 22, 25, 29, 32, 35, 38, 41, 51};
    static const int urubonSizes[] = {6, 7, 9, 11, 12, 16};
    if (!urubon)
        return QStringLiteral("D ") + QString::number(deformed[n]);
    if (n >= 6)
        return QStringLiteral("    ");
    // Padding to three characters makes every head four long: 16 becomes "U 16", level with "D
    // 10".
    return QStringLiteral("U") + rightField(QString::number(urubonSizes[n]), 3);
}

} // namespace

void drawAllBuiGoukei(Session& s, PrintContext& p, const MemberPrintInput& in)
{
    const MemberTally& k = *in.tally;
    const bool urubon = in.Zaisitu_Kubun == 1;
    const double T = drawMemberHeading(p, in, styledHeading(allMemberHeadingLayout(), in.style), k.JyuuryoSou).B;
    // The pitch is fixed at 270, and only T comes from the heading. Three bands of 15 rows run
    // from row 7 to row 52, 45 × 270 = 12150 in height.
    const auto Y = [T](int row) { return static_cast<double>(static_cast<float>(T + 270.0 * row)); };
    const double dividers[] = {1600, 4200, 6800, 9400};
    const double edges[] = {500, 3100, 5700, 8300, 10900};

    p.DrawWidth = 1;
    for (int band = 0; band < 3; ++band)
        for (double x : dividers)
            p.Line(x, Y(8 + 15 * band), x, Y(22 + 15 * band));
    for (int row = 8; row <= 51; ++row)
        p.Line(500, Y(row), 10900, Y(row));
    // The thick lines come after the thin ones and cover them where both fall on the same row,
    // such as 9, 20 and 22.
    p.DrawWidth = 5;
    for (double x : edges)
        p.Line(x, Y(7), x, Y(52));
    for (int row : {7, 9, 20, 22, 24, 35, 37, 39, 50, 52})
        p.Line(500, Y(row), 10900, Y(row));

    const auto put = [&](double x, int row, const QString& text) { textAt(p, x, Y(row) + 50, text); };
    setFont(p, 10, true);
    for (int band = 0; band < 3; ++band) {
        const int top = 7 + 15 * band;
        for (int c = 0; c < 4; ++c)
            put(1600 + 2600 * c, top, allMemberHead(4 * band + c, urubon));
        for (int c = 0; c < 4; ++c)
            put(600 + 2600 * c, top + 1, QStringLiteral("部　位"));
        for (int c = 0; c < 4; ++c)
            put(2100 + 2600 * c, top + 1, QStringLiteral("重 量"));
        for (int c = 0; c < 4; ++c)
            put(600 + 2600 * c, top + 13, QStringLiteral("重 量"));
        for (int c = 0; c < 4; ++c)
            put(600 + 2600 * c, top + 14, QStringLiteral("圧　接"));
    }
    for (int n = 0; n < 12; ++n) {
        if (urubon && n >= 6)
            continue;
        // Twelve blocks are dealt four to a band. Block 5 is in band 1, column 1, with its top at
        // row 22; in the U class its figures are at tally index 17, as U sizes start at 12.
        const int band = n / 4, c = n % 4, top = 7 + 15 * band;
        const size_t size = size_t(urubon ? n + 12 : n);
        setFont(p, 10, true);
        for (int m = 1; m <= 10; ++m)
            put(600 + 2600 * c, top + 1 + m, in.memberNames[size_t(m)]);
        put(600 + 2600 * c, top + 12, QStringLiteral("その他"));
        setFont(p, 10, false);
        // Member 11 is the その他 row: top + 1 + 11 is the top + 12 where that caption was put. The
        // names loop stops at 10 because this caption is not taken from memberNames.
        for (int m = 1; m <= 11; ++m)
            put(1900 + 2600 * c, top + 1 + m, rightField(hashes(k.Jyuuryo[size_t(m)][size]), 11));
        put(1900 + 2600 * c, top + 13, rightField(hashes(k.SizeJyuuryoKei[size]), 11));
        put(2100 + 2600 * c, top + 14, rightField(hashes(k.SizeAssetu[size]), 9));
    }
    Print_Jisya(s, p, 6600, 1000, reportFont(), QStringLiteral("ＭＳ Ｐゴシック"), reportFont(), QVariant(2), 0, 0);
}

void Print_AllBuiGoukei(Session& s, const MemberPrintInput& in, const PageProgress& progress)
{
    runReport(s, 1, 2, progress, [&](PrintContext& p, const PageProgress& pages) {
        // One page: the progress window shows it before the drawing starts.
        if (pages)
            pages(1);
        drawAllBuiGoukei(s, p, in);
    });
}

// ---- the per-member print ----

namespace {

// Rows 7 to 29 are the fixed table, then come up to three extra rows, and the frame always closes
// at row 33. The right edge 15830 equals 500 + 7 × 2190, so it has to change along with the column
// pitch.
void perMemberFrame(PrintContext& p, double T, double R, int extra)
{
    const auto Y = [T, R](double r) { return static_cast<double>(static_cast<float>(T + R * r)); };
    const auto down = [&](double x, double from, double to) { p.Line(x, Y(from), x, Y(to)); };
    const auto across = [&](double r) { p.Line(500, Y(r), 15830, Y(r)); };
    p.DrawWidth = 3;
    down(500, 7, 33);
    for (int g = 1; g < kPerMemberColumns; ++g)
        down(500 + 2190 * g, 7, 29 + extra);
    down(15830, 7, 33);
    p.DrawWidth = 2;
    for (int g = 0; g < kPerMemberColumns; ++g)
        down(950 + 2190 * g, 8, 29 + extra);
    p.DrawWidth = 1;
    // Stops at row 27, while the other dividers go on: in the weight, weld and extra rows one
    // figure uses the width of both the count and weight columns.
    for (int g = 0; g < kPerMemberColumns; ++g)
        down(1700 + 2190 * g, 8, 27);
    const struct {
        int row, width;
    } rules[] = {{7, 3}, {8, 1}, {9, 3}};
    for (const auto& r : rules) {
        p.DrawWidth = r.width;
        across(r.row);
    }
    p.DrawWidth = 1;
    for (int r = 10; r <= 26; ++r)
        across(r);
    p.DrawWidth = 3;
    across(27);
    p.DrawWidth = 1;
    across(28);
    p.DrawWidth = 3;
    across(29);
    // With two extra rows this rules 29, 30 and 31, closing each extra row from below.
    for (int j = 0; j <= extra; ++j)
        across(29 + j);
    across(33);
}

} // namespace

// Draws one page per group of sizes. Sizes must be 0 to 11, since the heads are always the D
// series. The caller's document must be open already, and a new page is started only between
// groups.
void drawBuiTeijyaku(Session& s, PrintContext& p, const MemberPrintInput& in, int member, const std::vector<int>& sizes)
{
    const MemberTally& k = *in.tally;
    const size_t m = size_t(member);
    // Only the style's members carry the coupler and anchor-plate rows;
    // another member's counts would stand unlabelled below the frame.
    const auto& rowMembers = in.style.couplerRowMembers;
    const bool carries = std::find(rowMembers.begin(), rowMembers.end(), member) != rowMembers.end();
    const bool couplerRow = carries && in.couplers != 0;
    const bool plateRow = carries && in.plates != 0;
    // A typed cut count only decides whether the row appears; the figures printed in it are the
    // tally's cuts by size.
    const bool cutRow = carries && in.style.cutRow && (k.SetudanSou != 0 || in.style.typedCuts != 0);
    const int extra = int(couplerRow) + int(plateRow) + int(cutRow);
    // Extra rows close up when one is missing: with plates and cuts but no couplers, plates take
    // row 29 and cuts row 30.
    const int cutAt = 29 + int(couplerRow) + int(plateRow);
    const QString label = member == 11 ? QStringLiteral("［その他］分")
                                       : QStringLiteral("［") + in.memberNames[m] + QStringLiteral("］分");
    const auto pages = dealSizes(sizes, kPerMemberColumns);
    for (size_t page = 0; page < pages.size(); ++page) {
        if (page > 0)
            p.NewPage();
        // The member's weight is shown on the first page only; later pages pass no value and the
        // heading skips that line.
        const std::optional<int64_t> total = page == 0 ? std::optional<int64_t>(k.JyuuryoKei[m]) : std::nullopt;
        const HeadingMetrics h = drawMemberHeading(p, in, styledHeading(perMemberHeadingLayout(), in.style), total, label);
        const double T = h.B, R = h.L;
        perMemberFrame(p, T, R, extra);
        // Must stay the same formula as in perMemberFrame, or the texts drift away from the rules.
        const auto Y = [T, R](double r) { return static_cast<double>(static_cast<float>(T + R * r)); };
        const auto put = [&](double x, double row, const QString& text) { textAt(p, x, Y(row) + 50, text); };

        setFont(p, 9, false);
        // Captions are printed in every column, including those that have no size on the last
        // page.
        for (int g = 0; g < kPerMemberColumns; ++g) {
            const double x0 = 2190.0 * g;
            put(650 + x0, 8, QStringLiteral("ｍ"));
            // Eighteen lengths: t = 0 is 3.5 m on row 9 and t = 17 is 12.0 m on row 26, just above
            // the weight row.
            for (int t = 0; t < 18; ++t)
                put(530 + x0, 9 + t, rightField(QString::number(3.5 + 0.5 * t, 'f', 1), 4));
            put(530 + x0, 27, QStringLiteral("重量"));
            put(530 + x0, 28, QStringLiteral("圧接"));
            if (couplerRow)
                put(530 + x0, 29, QStringLiteral("ｶﾌﾟﾗ"));
            if (plateRow)
                put(530 + x0, couplerRow ? 30 : 29, QStringLiteral("ＤＢ"));
            if (cutRow)
                put(530 + x0, cutAt, QStringLiteral("切断"));
        }
        for (int g = 0; g < kPerMemberColumns; ++g) {
            put(1100 + 2190.0 * g, 8, QStringLiteral("本　数"));
            put(1900 + 2190.0 * g, 8, QStringLiteral("重　量"));
        }
        int c = 0;
        for (int size : pages[page]) {
            const size_t sz = size_t(size);
            const double x0 = 2190.0 * c++;
            setFont(p, 12, false);
            textAt(p, 1000 + x0, Y(7) + 30, allMemberHead(size, false));
            textAt(p, 1750 + x0, Y(7) + 30, in.gradeNames[sz]);
            setFont(p, 10, false);
            for (int t = 0; t < 18; ++t) {
                put(970 + x0, 9 + t, rightField(hashes(k.TeiHonsu[m][sz][size_t(t)]), 7));
                put(1720 + x0, 9 + t, rightField(hashes(k.TeiJyuuryo[m][sz][size_t(t)]), 9));
            }
            setFont(p, 11, false);
            put(1400 + x0, 27, rightField(hashes(k.Jyuuryo[m][sz]), 11));
            put(1830 + x0, 28, rightField(hashes(k.Assetu[m][sz]), 7));
            if (couplerRow)
                put(1830 + x0, 29, rightField(hashes(k.Nejisu[m][sz]), 7));
            if (plateRow)
                put(1830 + x0, couplerRow ? 30 : 29, rightField(hashes(k.Teityakuban[m][sz]), 7));
            if (cutRow)
                put(1830 + x0, cutAt, rightField(hashes(k.Setudan[m][sz]), 7));
        }
        const QString font = reportFont();
        Print_Jisya(s, p, 11200, in.style.perMemberCompanyY, font, font, font, QVariant(2), 0, 10);
        p.setFontName(font);
    }
}

// Without emptySizes the shown list is returned unchanged. Otherwise every size up to the member's
// last one with weight is included, plus any shown size beyond it, in ascending order without
// duplicates. With last = 3 and shown {0, 3, 5} the result is 0, 1, 2, 3, 5.
std::vector<int> perMemberSizes(const tally::MemberTally& tally, int member, const std::vector<int>& shown,
                                bool emptySizes)
{
    if (!emptySizes)
        return shown;
    // Stays -1 when the member has no weight at all, and then only the shown sizes pass the test
    // below.
    int last = -1;
    for (int s = 11; s >= 0 && last < 0; --s)
        if (tally.Jyuuryo[size_t(member)][size_t(s)] != 0)
            last = s;
    std::vector<int> out;
    for (int s = 0; s < tally::kMemberGridTotal; ++s)
        if (s <= last || std::find(shown.begin(), shown.end(), s) != shown.end())
            out.push_back(s);
    return out;
}

void Print_BuiTeijyaku(Session& s, const MemberPrintInput& in, int member, const std::vector<int>& sizes)
{
    runReport(s, 2, 2, [&](PrintContext& p) { drawBuiTeijyaku(s, p, in, member, sizes); });
}

} // namespace qmv::shared::reports
