// The floor total table and the member × floor × diameter table, and the
// texts every floor print shares.

#include "shared/reports/FloorReports.h"

#include "platform/core/SystemInfo.h"
#include "platform/print/PrintContext.h"
#include "shared/JisyaBlock.h"

namespace qmv::shared::reports {

using tally::FloorTally;

// Joins a steel word and a work class into one bracketed text. The class supplies the closing
// bracket, so kinds 1 and 2 without a class close it themselves: 1 with 2 gives （ウルボン 生材加工）, 1
// with 0 gives （ウルボン）.
QString floorSubtitle(int16_t Zaisitu_Kubun, int16_t Zairyou_Kubun)
{
    QString steel;
    switch (Zaisitu_Kubun) {
    case 0:
        break;
    case 1:
        steel = QStringLiteral("（ウルボン");
        break;
    case 2:
        steel = QStringLiteral("（ＮＸＷ");
        break;
    default:
        steel = QStringLiteral("（");
        break;
    }
    static const char* const classes[] = {" 生材）", " 生材加工）", " 切断）", " 切断加工）"};
    // Classes count from 1 while the array counts from 0. The range test keeps the index within
    // the four entries.
    if (Zairyou_Kubun >= 1 && Zairyou_Kubun <= 4)
        return steel + QString::fromUtf8(classes[Zairyou_Kubun - 1]);
    if (Zaisitu_Kubun == 1 || Zaisitu_Kubun == 2)
        return steel + QStringLiteral("）");
    return steel;
}

// Picks the text for the three special floor codes and passes any other floor through as ordinary.
// Callers build ordinary before the call, so for a special code that text is made and then
// dropped.
QString floorName(int floor, const SpecialFloorNames& names, const QString& ordinary)
{
    switch (floor) {
    case tally::kKaiRoof:
        return QString::fromUtf8(names.roof);
    case tally::kKaiPenthouse:
        return QString::fromUtf8(names.penthouse);
    case tally::kKaiNoFloor:
        return QString::fromUtf8(names.noFloor);
    default:
        return ordinary;
    }
}

// Negative floors are basements and get their text from the tally code; zero and above print as
// the number with 階, so 3 gives 3階.
QString plainFloorText(int floor)
{
    return floor < 0 ? tally::basementFloorText(floor) : QString::number(floor) + QStringLiteral("階");
}

QString floorRangeName(int floor)
{
    return floorName(floor, {"Ｒ階", "ﾍﾟﾝﾄﾊｳｽ", "階なし"}, plainFloorText(floor));
}

// A range of one floor shows a single name, as in 【3階】; otherwise both ends are named, as in
// 【1階～5階】.
QString floorRangeHeading(int start, int end)
{
    if (start == end)
        return QStringLiteral("【") + floorRangeName(start) + QStringLiteral("】");
    return QStringLiteral("【") + floorRangeName(start) + QStringLiteral("～") + floorRangeName(end)
        + QStringLiteral("】");
}

// Lists the special floors that are printed in addition to the numbered range. With penthouse and
// roof set the result is (P階 R階 を含む); with no flag set it is empty, which kaiBuiHead tests before
// drawing.
QString includedFloorsNote(const tally::FloorRange& range)
{
    if (range.flagCount() == 0)
        return {};
    QString note = QStringLiteral("(");
    if (range.penthouse)
        note += QStringLiteral("P階 ");
    if (range.roof)
        note += QStringLiteral("R階 ");
    if (range.noFloor)
        note += QStringLiteral("階なし");
    return note + QStringLiteral("を含む)");
}

// Starts from the defaults of FloorPrintStyle and overrides the fields below, so a field not named
// here keeps its default.
FloorPrintStyle dorvanFloorPrintStyle()
{
    FloorPrintStyle st;
    st.subtitle = false;
    st.totalTitleRuleX2 = 9600;
    st.customerJoined = true;
    st.weightX = 600;
    st.totalHeadRow = 6.5;
    st.buiHeadY = 2320;
    st.firstHead = "階";
    st.firstHeadX = 700;
    st.centredMemberHeads = true;
    st.totalX = 14150;
    st.totalDy = 100;
    st.storeyLabels = true;
    st.buiTitle = "階・部位・径別 合 計 数 量 表";
    // Block rows are placed at this base plus multiples of 290. The table head ends at 300 + 11 ×
    // 290 = 3490, which is where the first floor block begins.
    st.buiBlockBase = 300;
    // The sum block sits 10 units higher than a floor block with the same counter would, because
    // drawKaiBuiSum uses this base.
    st.buiSumBase = 290;
    st.buiHeadX = 2375;
    st.buiHeadTotalX = 14850;
    st.foundationBlock = "基礎";
    st.skipWeightless = true;
    st.perFloorNotices = true;
    st.gridOrder = true;
    st.sheetHeadings = true;
    st.cutRow = true;
    st.secondPageAllSizes = true;
    st.fittedName = true;
    return st;
}

// An explicit floor list wins over the tally's range. An empty list means "use the range", so it
// cannot be used to ask for no floors, and tally must be set in that case.
std::vector<int> FloorPrintInput::printedFloors() const
{
    return floors.empty() ? tally->range.floors() : floors;
}

QString floorDateLine(const FloorPrintInput& in, bool blankAfterEra)
{
    return floorDateLine(in.texts, in.settings, blankAfterEra);
}

// Hizuke_Hyouki 1 selects the western date; any other value selects the era form. blankAfterEra
// affects the era form alone.
QString floorDateLine(const HeaderTexts& t, const ReportSettings& settings, bool blankAfterEra)
{
    if (settings.Hizuke_Hyouki == 1)
        return westernDateLine(t.year, t.month, t.day);
    // A valid settings.today replaces the system clock, which makes the era choice repeatable.
    // Without it the result can depend on the day of printing.
    const QDate today = settings.today.isValid() ? settings.today : SystemInfo::now().date();
    // The era the user means: 30 typed in 令和 7 is 平成 30.
    const EraYear e = eraOfTypedYear(t.year, t.month, t.day, today);
    return e.era + (blankAfterEra ? QStringLiteral(" ") : QString()) + rightField(e.year, 2)
        + QStringLiteral(" 年 ") + rightField(t.month, 2) + QStringLiteral(" 月 ") + rightField(t.day, 2)
        + QStringLiteral(" 日");
}

namespace {

QString wholeField(int64_t v, int width)
{
    return rightField(hashes(v), width);
}

// Shifts each digit into the full-width block that starts at U+FF10, so 12 becomes １２. Callers
// strip the sign of a basement floor first and write Ｂ instead.
QString fullWidthDigits(int n)
{
    QString out;
    for (const QChar c : QString::number(n))
        out += QChar(0xFF10 + (c.unicode() - u'0'));
    return out;
}

// The customer line of a table's heading at y.
void customerLine(PrintContext& p, const FloorPrintInput& in, double y, bool alwaysName)
{
    if (in.style.customerJoined) {
        // In the joined style a missing customer leaves the line out altogether, the rule
        // included. The other style below still prints 御中 and its rule.
        if (!in.texts.hasCustomer())
            return;
        const QString text = in.texts.customer + QStringLiteral("　御中");
        textAt(p, 500, y, text);
        // The rule follows the text length: 141.5 units per byte plus 100. A text of 20 bytes gets
        // a rule from 500 to 3430. CurrentY is where textAt left off, so the rule must be drawn
        // straight after the text.
        ruleAt(p, 500, 500 + AnsiLenB(text) * 283.0 / 2 + 100, p.CurrentY);
        return;
    }
    if (alwaysName || in.texts.hasCustomer())
        textAt(p, 500, y, in.texts.customer);
    textAt(p, 6000, y, QStringLiteral("御中"));
    ruleAt(p, 500, 6700, p.CurrentY);
}

} // namespace

// Prints the project name at a size fitted to r.limit. It has four layouts: short name when the
// long one is empty, label and name as one text, label beside a one-line name, and label beside a
// name split at splitAt. A splitAt of 50 stands for the one-line layouts.
void fittedProjectName(PrintContext& p, const HeaderTexts& t, int32_t splitAt, const Grid& g, const FittedNameRows& r)
{
    p.setFontBold(false);
    p.DrawWidth = 3;
    // Places text by its bottom edge, using the line height of the current font. Label and name
    // may differ in size, and this keeps them on a common foot. The font size must therefore be
    // set before the call.
    const auto bottomAt = [&p](double x, double bottom, const QString& text) {
        textAt(p, x, bottom - lineHeight(p), text);
    };
    // Starts at 13 point and tests a size as too wide when the bytes times the width of M, plus
    // the space taken beside the name, reach the limit.
    const auto fit = [&p, &r](int bytes, double beside) {
        return fitFontSize(p, 13, [&](PrintContext& q) { return bytes * q.TextWidth(QStringLiteral("M")) + beside >= r.limit; });
    };
    const QString label = QStringLiteral("工事名　");
    const QString& name = t.longName;
    if (name.isEmpty()) {
        p.setFontSize(r.emptySize);
        textAt(p, 500, g.Y(r.emptyRow), QString::fromUtf8(r.emptyLabel) + t.shortName);
        // The short name is not fitted, so its rule is estimated at 264 units per character plus
        // the end position given by the row settings.
        ruleAt(p, 500, t.shortName.size() * 264.0 + r.emptyLineEnd, p.CurrentY);
        return;
    }
    if (splitAt == 50 && r.combined) {
        const QString text = label + name;
        const int bytes = AnsiLenB(text);
        const double size = fit(bytes, 0);
        bottomAt(500, g.Y(r.one) + 400, text);
        // Two bytes count as one full-width character, at 20.1 units per point. For 40 bytes at 13
        // point the rule is 20 × 13 × 20.1 = 5226 long and ends at 5726.
        ruleAt(p, 500, 500 + bytes / 2.0 * size * 20.1, p.CurrentY);
        return;
    }
    const bool oneLine = splitAt == 50;
    // The label is drawn at a fixed 12 point before fit changes the font size. Its four full-width
    // characters take 4 × 240 = 960 units, which is why the name starts at 1460 and 960 is passed
    // to fit and added to the rule.
    p.setFontSize(12);
    bottomAt(500, g.Y(oneLine ? r.one : r.label) + 400, label);
    // For a split name one text is measured and the resulting size serves both lines, so the two
    // halves match.
    const QString measured = oneLine ? name : Get_KojiNaLine(name, splitAt);
    const int bytes = AnsiLenB(measured);
    const double size = fit(bytes, 960);
    if (oneLine) {
        bottomAt(1460, g.Y(r.one) + 400, name);
        ruleAt(p, 500, 500 + bytes / 2.0 * size * 20.1 + 960, p.CurrentY);
        return;
    }
    bottomAt(1460, g.Y(r.first) + 400, name.left(splitAt));
    bottomAt(1460, g.Y(r.second) + 400, name.mid(splitAt));
    ruleAt(p, 500, 500 + bytes / 2.0 * size * 20.1 + 960, p.CurrentY + 50);
}

// Draws the company block at a fixed left edge of 11200.
void totalTableCompany(Session& s, PrintContext& p, float y, const QString& addressFont, float gap)
{
    const QString font = reportFont();
    Print_Jisya(s, p, 11200, y, font, addressFont, font, QVariant(2), 0, gap);
    // The address may use another font, so the report font is set again for whatever the caller
    // draws next.
    p.setFontName(font);
}

// ---- the floor total table ----

namespace {


// The unit U: one line of 18 point bold plus 30.
double unitU(PrintContext& p)
{
    setFont(p, 18, true);
    p.DrawWidth = 4;
    return lineHeight(p) + 30;
}

} // namespace

// Two label styles. Without storeyLabels floor 3 gives " 3Ｆ", padded to two places so that the
// labels line up. With it, 12 gives １２階 and -2 gives Ｂ２階.
QString floorTotalLabel(int floor, bool storeyLabels)
{
    if (!storeyLabels)
        return floorName(floor, {"Ｒ  階", "Ｐ  階", "階なし"},
                         rightField(QString::number(floor), 2) + QStringLiteral("Ｆ"));
    // Zero is the foundation in this style and must be caught here; further down it would come out
    // as ０階.
    if (floor == 0)
        return QStringLiteral("基礎階");
    const QString ordinary = floor < 0 ? QStringLiteral("Ｂ") + fullWidthDigits(-floor) + QStringLiteral("階")
                                       : fullWidthDigits(floor) + QStringLiteral("階");
    return floorName(floor, {"Ｒ　階", "ＰＨ階", "階なし"}, ordinary);
}

// Twelve rules 1150 apart bound eleven member columns. The total column runs from 13950 to the
// frame at 15500. The list is static, so the returned reference stays valid.
const std::vector<double>& elevenMemberRules()
{
    static const std::vector<double> rules{1300, 2450, 3600, 4750, 5900, 7050, 8200, 9350, 10500, 11650, 12800, 13950};
    return rules;
}

// Eleven rules 1250 apart bound ten member columns, leaving 14000 to 15500 for the total.
const std::vector<double>& tenMemberRules()
{
    static const std::vector<double> rules{1500, 2750, 4000, 5250, 6500, 7750, 9000, 10250, 11500, 12750, 14000};
    return rules;
}

void totalTableRow(PrintContext& p, double U, int r)
{
    totalTableRow(p, U, r, elevenMemberRules());
}

// Row 0 lies between 9U and 10U, directly under the head frame. A row draws its sides and its foot
// but no top line, since the head or the row above has already drawn that edge.
void totalTableRow(PrintContext& p, double U, int r, const std::vector<double>& rules)
{
    const double top = (9 + r) * U, foot = (10 + r) * U;
    p.DrawWidth = 5;
    p.Line(500, top, 500, foot);
    p.DrawWidth = 2;
    for (double x : rules)
        p.Line(x, top, x, foot);
    p.DrawWidth = 5;
    p.Line(15500, top, 15500, foot);
    p.Line(500, foot, 15500, foot);
}

// Asks member for the indices 1 to 11, never 0. The x positions are 150 right of the rules in
// elevenMemberRules, so this goes with that layout and not with the ten-column one.
void totalTableCells(PrintContext& p, double U, int r, const QString& label,
                     const std::function<int64_t(int)>& member, int64_t total, double totalX, double totalDy)
{
    const double top = (9 + r) * U;
    setFont(p, 10, false);
    textAt(p, 600, top + 100, label);
    for (int i = 1; i <= 11; ++i)
        textAt(p, 1450 + 1150 * (i - 1), top + 100, wholeField(member(i), 9));
    textAt(p, totalX, top + totalDy, wholeField(total, 11));
}

void totalTableHeadFrame(PrintContext& p, double U, const std::vector<double>& rules)
{
    p.DrawWidth = 5;
    p.Line(500, 8 * U, 500, 9 * U);
    p.DrawWidth = 2;
    for (double x : rules)
        p.Line(x, 8 * U, x, 9 * U);
    p.DrawWidth = 5;
    p.Line(15500, 8 * U, 15500, 9 * U);
    p.Line(500, 8 * U, 15500, 8 * U);
    p.Line(500, 9 * U, 15500, 9 * U);
}

// Draws the frame and the column heads of the eleven-member layout. Names come from memberNames 1
// to 10; the eleventh column has the fixed head その他.
void totalTableHeads(PrintContext& p, double U, const QString& firstHead, const std::array<QString, 11>& memberNames,
                     double firstHeadX, bool centredNames)
{
    totalTableHeadFrame(p, U, elevenMemberRules());

    setFont(p, 12, true);
    textAt(p, firstHeadX, 8 * U + 100, firstHead);
    for (int i = 1; i <= 10; ++i) {
        // A four-character name in the first column starts at 1300 + 570 - 480 = 1390 and is 960
        // wide, so its middle falls at 1870.
        const QString& name = memberNames[size_t(i)];
        // Centred: a name of full-width 12-point characters (240 each)
        // about the point 570 right of its column's rule.
        const double x = centredNames ? 1300 + 1150 * (i - 1) + 570 - 120 * name.size() : 1450 + 1150 * (i - 1);
        textAt(p, x, 8 * U + 100, name);
    }
    textAt(p, 12950, 8 * U + 100, QStringLiteral("その他"));
    textAt(p, 14250, 8 * U + 100, QStringLiteral("合    計"));
}

namespace {

// The fitted name of the two tables' headings: one line on `one`, two on
// `first` and `second` (the label beside the second), the short name in 13
// point on `second`.
FittedNameRows tableNameRows(double one, double first, double second)
{
    FittedNameRows rows;
    rows.one = one;
    rows.first = first;
    rows.label = rows.second = rows.emptyRow = second;
    rows.emptySize = 13;
    return rows;
}

// Draws the whole page heading and returns the unit U, which the caller needs to place the rows of
// that page.
double kaiGoukeiHead(Session& s, PrintContext& p, const FloorPrintInput& in)
{
    const FloorTally& k = *in.tally;
    pageStart(p);
    p.setFontName(reportFont());
    setFont(p, 18, true);
    p.DrawWidth = 4;
    textAt(p, 5900, 500, QStringLiteral("階 別 合 計 数 量 表"));
    // Kept now because the subtitle, drawn next in a smaller font, moves CurrentY. The title's
    // rule belongs under the title itself.
    const double titleFoot = p.CurrentY;
    const FloorPrintStyle& st = in.style;
    if (st.subtitle) {
        setFont(p, 11, true);
        textAt(p, 9600, 620, floorSubtitle(in.Zaisitu_Kubun, in.Zairyou_Kubun));
    }
    setFont(p, 18, true);
    ruleAt(p, 5700, st.totalTitleRuleX2, titleFoot);
    const double U = unitU(p);

    setFont(p, 14, true);
    p.DrawWidth = 3;
    customerLine(p, in, 3 * U, true);

    if (st.fittedName) {
        // The rows are given in units of U here, while the diameter table passes a grid of fixed
        // 290 steps.
        fittedProjectName(p, in.texts, in.splitAt, Grid{0, U}, tableNameRows(4.3, 3.8, 4.8));
    } else {
        setFont(p, 14, false);
        const QString label = QStringLiteral("工事名  ");
        switch (projectNameCase(in.texts.longName, QString(), 25)) {
        case NameCase::OneLine:
            textAt(p, 500, 4.5 * U, label + in.texts.longName);
            break;
        case NameCase::TwoLines:
            p.setFontSize(13);
            textAt(p, 500, 4 * U, label + in.texts.longName.left(25));
            textAt(p, 500, 5 * U, QStringLiteral("    　  ") + in.texts.longName.mid(25));
            break;
        default:
            textAt(p, 500, 7 * U, label + in.texts.shortName);
            break;
        }
        ruleAt(p, 500, 8500, p.CurrentY);
    }

    setFont(p, 14, false);
    const double row = st.totalHeadRow * U;
    // This is the same tally field that the totals row prints, so heading and table show one
    // figure.
    textAt(p, st.weightX, row, QStringLiteral("総重量  ") + weightText(Currency::fromLong(k.BuiJyuuryoSou)));
    ruleAt(p, 500, 3800, p.CurrentY);
    setFont(p, 12, false);
    textAt(p, 3900, row, in.rangeLabel);
    p.DrawWidth = 2;
    textAt(p, 7050, row, floorDateLine(in, false));
    // The western date line has a narrower rule than the era date line.
    if (in.settings.Hizuke_Hyouki == 1)
        ruleAt(p, 6950, 9350, p.CurrentY);
    else
        ruleAt(p, 6750, 9550, p.CurrentY);

    totalTableHeads(p, U, QString::fromUtf8(st.firstHead), in.memberNames, st.firstHeadX, st.centredMemberHeads);
    totalTableCompany(s, p, 1000, QStringLiteral("ＭＳ Ｐゴシック"), 0);
    return U;
}

// ---- the member × floor × diameter table ----

const double kRow = 290;

// The size index of column j, or -1 for an empty column.
int sizeOfColumn(int16_t Zaisitu_Kubun, int j)
{
    if (Zaisitu_Kubun == 1)
        return j < 6 ? 12 + j : -1;
    return j;
}

// Draws the page heading and the frame of the column heads. That frame takes grid rows 10 to 11,
// and a block with counter 0 starts at row 11, so the first block joins on below it.
void kaiBuiHead(PrintContext& p, const FloorPrintInput& in, int page)
{
    const FloorTally& k = *in.tally;
    pageStart(p);
    p.setFontName(reportFont());
    setFont(p, 18, true);
    textAt(p, 5100, 500, QString::fromUtf8(in.style.buiTitle));
    const double titleFoot = p.CurrentY;
    const FloorPrintStyle& st = in.style;
    if (st.subtitle) {
        setFont(p, 11, true);
        textAt(p, 10600, 620, floorSubtitle(in.Zaisitu_Kubun, in.Zairyou_Kubun));
    }
    p.DrawWidth = 4;
    ruleAt(p, 4900, 10700, titleFoot);

    setFont(p, 14, true);
    p.DrawWidth = 3;
    customerLine(p, in, 1015, false);

    if (st.fittedName) {
        fittedProjectName(p, in.texts, in.splitAt, Grid{0, kRow}, tableNameRows(5, 4.5, 5.5));
    } else {
        setFont(p, 13, false);
        const QString label = QStringLiteral("工事名  ");
        switch (projectNameCase(in.texts.longName, QString(), 25)) {
        case NameCase::OneLine:
            p.setFontSize(14);
            textAt(p, 500, 1595, label + in.texts.longName);
            ruleAt(p, 500, 8100, p.CurrentY);
            break;
        case NameCase::TwoLines:
            p.setFontSize(12);
            textAt(p, 500, 1305, label + in.texts.longName.left(25));
            textAt(p, 500, 1595, QStringLiteral("    　  ") + in.texts.longName.mid(25));
            ruleAt(p, 500, 7500, p.CurrentY);
            break;
        default:
            textAt(p, 500, 1595, label + in.texts.shortName);
            ruleAt(p, 500, 8000, p.CurrentY);
            break;
        }
    }

    setFont(p, 14, false);
    p.DrawWidth = 3;
    const double y = st.buiHeadY;
    textAt(p, st.weightX, y, QStringLiteral("総重量  ") + weightText(Currency::fromLong(k.BuiJyuuryoSou)));
    ruleAt(p, 500, 3800, p.CurrentY);

    setFont(p, 12, false);
    textAt(p, 4100, y, floorRangeHeading(k.range.start, k.range.end));
    const QString note = includedFloorsNote(k.range);
    // The note goes at the CurrentY left by the range heading, which puts it just beneath.
    if (!note.isEmpty())
        textAt(p, 4200, p.CurrentY, note);
    p.DrawWidth = 2;
    textAt(p, 8300, y, floorDateLine(in, false));
    ruleAt(p, 8200, in.settings.Hizuke_Hyouki == 1 ? 10600 : 10900, p.CurrentY);
    textAt(p, 14600, 580, QStringLiteral("page:") + QString::number(page));

    const double top = st.buiBlockBase + 10 * kRow, foot = st.buiBlockBase + 11 * kRow;
    p.DrawWidth = 5;
    p.Line(500, top, 500, foot);
    p.Line(15700, top, 15700, foot);
    p.Line(500, top, 15700, top);
    p.Line(500, foot, 15700, foot);
    p.DrawWidth = 2;
    p.Line(1100, top, 1100, foot);
    // Thirteen rules 1050 apart bound the twelve size columns; the last one, at 14600, opens the
    // total column.
    for (int j = 0; j <= 12; ++j)
        p.Line(2000 + 1050 * j, top, 2000 + 1050 * j, foot);
    setFont(p, 11, true);
    const double headY = top + 50;
    textAt(p, 700, headY, QStringLiteral("階"));
    textAt(p, 1300, headY, QStringLiteral("部位"));
    static const char* const dHeads[] = {"D10", "D13", "D16", "D19", "D22", "D25",
                                         "D29", "D32", "D35", "D38", "D41", "D51"};
    static const char* const uHeads[] = {"U 6", "U 7", "U 9", "U11", "U12", "U16"};
    for (int j = 0; j < 12; ++j) {
        QString head = QString::fromUtf8(dHeads[j]);
        if (in.Zaisitu_Kubun == 1)
            head = j < 6 ? QString::fromUtf8(uHeads[j]) : QStringLiteral("   ");
        textAt(p, st.buiHeadX + 1050 * j, headY, head);
    }
    textAt(p, st.buiHeadTotalX, headY, QStringLiteral("合 計"));
}

// The ruled grid of one block; the line above the total row is `aboveTotal` wide.
// The ruled grid of one block; the member column's rule stops above the
// total row unless `memberRuleThrough`.
void blockRules(PrintContext& p, double base, int c, int aboveTotal, bool memberRuleThrough = false)
{
    const double top = base + (c + 11) * kRow, bottom = base + (c + 23) * kRow, lastMember = base + (c + 22) * kRow;
    p.DrawWidth = 5;
    p.Line(500, top, 500, bottom);
    p.DrawWidth = 2;
    p.Line(1100, top, 1100, memberRuleThrough ? bottom : lastMember);
    for (int j = 0; j <= 12; ++j)
        p.Line(2000 + 1050 * j, top, 2000 + 1050 * j, bottom);
    p.DrawWidth = 5;
    p.Line(15700, top, 15700, bottom);
    p.Line(500, top, 15700, top);
    p.DrawWidth = 2;
    // These lines start at 1100 rather than 500, leaving the floor column as one tall cell that
    // holds a single label.
    for (int k = 12; k <= 21; ++k)
        p.Line(1100, base + (c + k) * kRow, 15700, base + (c + k) * kRow);
    p.DrawWidth = aboveTotal;
    p.Line(500, lastMember, 15700, lastMember);
    p.DrawWidth = 5;
    p.Line(500, bottom, 15700, bottom);
}

// The eleven member rows and the total row of a block; returns the counter + 11.
int blockRows(PrintContext& p, const FloorPrintInput& in, double base, int c,
              const std::function<int64_t(int, int)>& cell,
              const std::function<int64_t(int)>& memberTotal, const QString& totalLabel,
              const std::function<int64_t(int)>& sizeTotal, int64_t grandTotal)
{
    int counter = c;
    for (int m = 1; m <= 11; ++m) {
        const double y = base + kRow * (counter + 11) + 50;
        setFont(p, 10, true);
        textAt(p, 1150, y, m == 11 ? QStringLiteral("その他") : in.memberNames[size_t(m)]);
        setFont(p, 8, true);
        for (int j = 0; j < 12; ++j) {
            const int s = sizeOfColumn(in.Zaisitu_Kubun, j);
            if (s >= 0)
                textAt(p, 2200 + 1050 * j, y, wholeField(cell(s, m), 9));
        }
        textAt(p, 14650, y, wholeField(memberTotal(m), 11));
        ++counter;
    }
    // Placed from c, not from counter, and the counter is not advanced for it. The caller has to
    // leave room for this twelfth row.
    const double y = base + kRow * (c + 22) + 50;
    setFont(p, 10, true);
    textAt(p, 600, y, totalLabel);
    setFont(p, 8, true);
    for (int j = 0; j < 12; ++j) {
        const int s = sizeOfColumn(in.Zaisitu_Kubun, j);
        if (s >= 0)
            textAt(p, 2050 + 1050 * j, y, wholeField(sizeTotal(s), 11));
    }
    textAt(p, 14650, y, wholeField(grandTotal, 11));
    return counter;
}

// Draws one floor's block. The label stands in the first row of the block, and every figure is
// read from the tally under the same floor index.
int kaiBuiRow(PrintContext& p, const FloorPrintInput& in, int c, int floor)
{
    const FloorTally& k = *in.tally;
    const size_t f = FloorTally::fi(floor);
    const double base = in.style.buiBlockBase;
    blockRules(p, base, c, 2);
    setFont(p, 10, true);
    textAt(p, 550, base + kRow * (c + 11) + 50, floorBlockLabel(floor, in.style));
    return blockRows(
        p, in, base, c, [&](int s, int m) { return k.Jyuuryo_DiaBuiKai[size_t(s)][size_t(m)][f]; },
        [&](int m) { return k.Jyuuryo_BuiKai[size_t(m)][f]; }, QStringLiteral("合計"),
        [&](int s) { return k.BuiJyuuryo_DiaKai[size_t(s)][f]; }, k.Jyuuryo_Kai[f]);
}

} // namespace

// A style without a foundation text treats floor 0 like any other number and prints " 0Ｆ".
QString floorBlockLabel(int floor, const FloorPrintStyle& style)
{
    if (floor == 0 && style.foundationBlock)
        return QString::fromUtf8(style.foundationBlock);
    return floorName(floor, {"Ｒ階", "Ｐ階", "階無"}, rightField(QString::number(floor), 2) + QStringLiteral("Ｆ"));
}

// Prints one row per floor and then the totals. The totals come from the tally's own sums, not
// from adding the printed rows, so a shorter floor list does not change them.
void drawKaiGoukei(Session& s, PrintContext& p, const FloorPrintInput& in)
{
    const FloorTally& k = *in.tally;
    int row = 0;
    double U = kaiGoukeiHead(s, p, in);
    for (int floor : in.printedFloors()) {
        // The test comes before a row is drawn, so a page that is exactly full does not open
        // another one unless a further floor follows. The new heading also gives a new U.
        if (row >= kFloorTotalRows) {
            row = 0;
            p.NewPage();
            U = kaiGoukeiHead(s, p, in);
        }
        const size_t f = FloorTally::fi(floor);
        totalTableRow(p, U, row);
        totalTableCells(
            p, U, row, floorTotalLabel(floor, in.style.storeyLabels),
            [&](int i) { return k.Jyuuryo_BuiKai[size_t(i)][f]; }, k.Jyuuryo_Kai[f], in.style.totalX,
            in.style.totalDy);
        ++row;
    }
    // The totals row follows the last floor row, as a twentieth row when the
    // page is full.
    totalTableRow(p, U, row);
    totalTableCells(
        p, U, row, QStringLiteral("合　計"), [&](int i) { return k.Jyuuryo_Bui[size_t(i)]; }, k.BuiJyuuryoSou,
        in.style.totalX, in.style.totalDy);
}

void Print_KaiGoukei(Session& s, const FloorPrintInput& in)
{
    runReport(s, 2, 2, [&](PrintContext& p) { drawKaiGoukei(s, p, in); });
}

namespace {

// Draws the block for all floors together, with a thicker line above its total. Base, member rule
// and size totals are parameters because the two sums below differ in just these.
int kaiBuiSum(PrintContext& p, const FloorPrintInput& in, int c, double base, bool memberRuleThrough,
              const std::function<int64_t(int)>& sizeTotal)
{
    const FloorTally& k = *in.tally;
    blockRules(p, base, c, 5, memberRuleThrough);
    setFont(p, 10, true);
    textAt(p, 550, base + kRow * (c + 11) + 50, QStringLiteral("合計"));
    return blockRows(
        p, in, base, c, [&](int s, int m) { return k.Jyuuryo_DiaBui[size_t(s)][size_t(m)]; },
        [&](int m) { return k.Jyuuryo_Bui[size_t(m)]; }, QStringLiteral("合  計"), sizeTotal, k.BuiJyuuryoSou);
}

} // namespace

int drawKaiBuiSum(PrintContext& p, const FloorPrintInput& in, int c)
{
    const FloorTally& k = *in.tally;
    return kaiBuiSum(p, in, c, in.style.buiSumBase, false, [&](int s) { return k.Jyuuryo_Dia[size_t(s)]; });
}

// Draws at the given counter without starting a page, so the caller must have room for a whole
// block. It uses the floor blocks' base and lets the member rule run through the total row.
int Print_KaiBuiSum2(PrintContext& p, const FloorPrintInput& in, int c)
{
    const FloorTally& k = *in.tally;
    return kaiBuiSum(p, in, c, in.style.buiBlockBase, true, [&](int s) -> int64_t {
        if (in.Zaisitu_Kubun != 1)
            return k.Jyuuryo_Dia[size_t(s)];
        // The size total is added up over the lengths as Currency and rounded once at the end. A
        // half goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
        Currency sum;
        for (int t = 0; t < tally::kLen; ++t)
            sum += k.Jyuuryo_DiaTei[size_t(s)][size_t(t)];
        return sum.toLongHalfEven();
    });
}

void drawKaiBuiFuto(Session& s, PrintContext& p, const FloorPrintInput& in)
{
    int counter = 0;
    int page = 1;
    const auto company = [&] { totalTableCompany(s, p, 1100, reportFont(), 10); };
    kaiBuiHead(p, in, page);
    company();
    // Two blocks a page: a block takes 11 rows and the gap 2 more; the
    // company block follows the first block of every later page.
    const auto block = [&](const std::function<int(int)>& draw) {
        // Each block moves the counter by 11 + 2 = 13, so blocks start at 0 and 13 and the third
        // finds 26 and opens a page. As the total row uses one of the two extra rows, one blank
        // row separates the blocks.
        if (counter >= 24) {
            counter = 0;
            p.NewPage();
            ++page;
            kaiBuiHead(p, in, page);
            counter = draw(counter);
            company();
        } else {
            counter = draw(counter);
        }
        counter += 2;
    };
    for (int floor : in.printedFloors()) {
        // Skipped floors are dropped before block is called, so they take no space and cannot
        // cause a page break.
        if (in.style.skipWeightless && in.tally->Jyuuryo_Kai[FloorTally::fi(floor)] <= 0)
            continue;
        block([&](int c) { return kaiBuiRow(p, in, c, floor); });
    }
    // The sum goes through the same paging as a floor. With two floors printed it lands alone on
    // page 2; with three it follows the third.
    block([&](int c) { return drawKaiBuiSum(p, in, c); });
}

void Print_KaiBuiFuto(Session& s, const FloorPrintInput& in)
{
    runReport(s, 2, 2, [&](PrintContext& p) { drawKaiBuiFuto(s, p, in); });
}

// Expands a range into print order, numbered floors first and then roof, penthouse and no-floor
// where flagged.
std::vector<int> floorsOfRange(const tally::FloorRange& range, int lowestFloor)
{
    std::vector<int> out;
    const auto span = [&out](int from, int to) {
        for (int f = from; f <= to; ++f)
            out.push_back(f);
    };
    // A range from basement to upper floors passes over 0: -2 to 3 gives -2, -1, 1, 2, 3.
    if (range.start < 0 && range.end > 0) {
        span(range.start, -1);
        span(1, range.end);
    } else if (range.start == 0) {
        out.push_back(0);
        // A range starting at 0 puts the foundation first and then the basements from lowestFloor:
        // 0 to 3 with lowest -2 gives 0, -2, -1, 1, 2, 3. For 0 to 0 the basements are left out
        // and span(1, 0) adds nothing, so just 0 remains.
        if (lowestFloor < 0 && range.end != 0)
            span(lowestFloor, -1);
        span(1, range.end);
    } else {
        span(range.start, range.end);
    }
    const std::pair<bool, int> specials[] = {
        {range.roof, tally::kKaiRoof}, {range.penthouse, tally::kKaiPenthouse}, {range.noFloor, tally::kKaiNoFloor}};
    for (const auto& [on, floor] : specials)
        if (on)
            out.push_back(floor);
    return out;
}

void drawKaiBuiFutoHani(Session& s, PrintContext& p, const FloorPrintInput& in, int lowestFloor)
{
    // Works on a copy, so the caller's floor list and style stay as they were; the tally is still
    // the same one.
    FloorPrintInput hani = in;
    // If this list comes out empty, printedFloors falls back to the tally's own range.
    hani.floors = floorsOfRange(in.tally->range, lowestFloor);
    // A floor in the asked range is printed even when its weight is zero, whatever the style says.
    hani.style.skipWeightless = false;
    drawKaiBuiFuto(s, p, hani);
}

void Print_KaiBuiFuto_Hani(Session& s, const FloorPrintInput& in, int lowestFloor)
{
    runReport(s, 2, 2, [&](PrintContext& p) { drawKaiBuiFutoHani(s, p, in, lowestFloor); });
}

} // namespace qmv::shared::reports
