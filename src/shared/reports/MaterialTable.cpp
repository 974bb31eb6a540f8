/*
 * Draws a table of bar counts, and in two of the four layouts also weights, by bar size and
 * length, upright or landscape, over the pages that the list of used sizes is dealt into. For each
 * page drawZaimeiHyo runs the heading, the frame, one column per size, the Print_Jisya block and,
 * in landscape, the memos. The Print struct carries what these steps share: the grid base B and
 * row pitch P, and the numbers of extra rows, which frame and columns both read. The heading sets
 * B and P from measured line heights or fixed values, so it has to run before anything placed on
 * the grid, and the pitch is adjusted between heading and frame.
 */
#include "shared/reports/MaterialTable.h"

#include "platform/core/SystemInfo.h"
#include "platform/print/PrintContext.h"
#include "shared/JisyaBlock.h"
#include "shared/reports/ReportKit.h"

#include <array>
#include <cmath>

namespace qmv::shared::reports {

using tally::TallyResult;

namespace {

// The size index d and the length index i used throughout run over these ranges. A 13.0 m length,
// where the variant has it, is one more entry at index 18 and is not counted in kLengths.
constexpr int kSizes = 12;
constexpr int kLengths = 18;

// Indexed by the same d as the arrays of TallyResult, so the order here must match the order in
// which the tally stores its sizes.
const QString kSizeLabels[kSizes] = {
    QStringLiteral("D 10"), QStringLiteral("D 13"), QStringLiteral("D 16"), QStringLiteral("D 19"),
    QStringLiteral("D 22"), QStringLiteral("D 25"), QStringLiteral("D 29"), QStringLiteral("D 32"),
    QStringLiteral("D 35"), QStringLiteral("D 38"), QStringLiteral("D 41"), QStringLiteral("D 51"),
};

// Lengths climb by half a metre from 3.5, so i = 0 gives 35 tenths, "3.5", and i = 17 gives 35 +
// 85 = 120, "12.0". Index 18 would come out as 12.5 by that formula, which is why it is caught
// first.
QString lengthHead(int i)
{
    if (i == 18)
        return QStringLiteral("13.0");
    // Working in whole tenths keeps the digits exact; quotient and remainder give the two sides of
    // the decimal point without any floating-point rounding.
    const int tenths = 35 + 5 * i;
    return rightField(QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10), 4);
}

bool portrait(MaterialLayout l)
{
    return l == MaterialLayout::PortraitCount || l == MaterialLayout::PortraitCountWeight;
}

bool withWeights(MaterialLayout l)
{
    return l == MaterialLayout::PortraitCountWeight || l == MaterialLayout::LandscapeCountWeight;
}

// The header block of one paper: everything that differs between portrait
// and landscape is a number here.
struct HeaderRecord {
    // The two records below fill these fields by position, so a field added or moved here has to
    // be added or moved in both of them as well.
    double titleDown;            // CurrentY moves down this much before the title
    double titleX;
    double titleRuleDown;        // the title rule this far below the line end
    double titleRuleX1, titleRuleX2;
    // With 0 the base follows the measured title line, so it moves with the printer's font
    // metrics; a positive value is added to the start position instead and ignores them.
    double fixedBase;            // B when the paper fixes it (0: 2.5 × (h(18, bold) + 100))
    double addresseeSize;
    double addresseeUp;          // addressee and 御中 stand this far above B
    double honorificX;
    double addresseeRuleX2;
    double pitchExtra;           // P = h(size, bold) + this
    // Passed to projectNameCase as the threshold. The split itself is made after 25 characters on
    // both papers, although the landscape threshold is 26.
    int longFrom;                // a formal name this long takes two lines
    double oneLineRuleX2, twoLinesRuleX2, shortNameRuleX2;
    double totalRuleX1, totalRuleX2;
    double westernX, westernRuleX1, westernRuleX2;
    double eraX, eraRuleX1, eraRuleX2;
};

const HeaderRecord kPortraitHeader{300, 3500, 50, 3300, 7200, 0, 13, 200, 6000, 6500, 25, 25,
                                   6400, 6400, 6400, 600, 4000, 8500, 8400, 10800, 8300, 8200, 11000};
const HeaderRecord kLandscapeHeader{250, 6500, 0, 6300, 10200, 650, 14, 0, 5700, 6400, 35, 26,
                                    8100, 6400, 8000, 500, 4400, 7000, 6900, 9300, 6800, 6700, 9500};

// The state of one print run. Everything up to `v` is borrowed by reference or copied as an enum,
// so the caller's objects must outlive it. drawZaimeiHyo fills the members by position up to `g`,
// which ties their order to that initialiser; the ones after it start from the defaults given
// here.
struct Print {
    Session& s;
    PrintContext& p;
    MaterialLayout layout;
    const TallyResult& r;
    const HeaderTexts& texts;
    const ReportSettings& settings;
    const HeaderRecord& head;
    const MaterialVariant& v;
    // Rewritten by the heading of every page and then adjusted by drawZaimeiHyo, so a value set on
    // one page does not carry over to the next.
    Grid g;
    int g13 = 0;           // 1 with the 13.0 m row
    // Equals the number of true flags among the three below. Frame, columns and memos all add it
    // to row 29, so count and flags have to be set together.
    int optionalRows = 0;  // couplers, anchor plates and cuts (landscape)
    bool couplers = false, plates = false, cutRow = false;
    int fittedRow = 0;     // 1 when the fitted weights print (landscape)

    // A valid date in the settings wins over the system clock, so a run with a set date gives the
    // same era name whenever it is printed.
    QDate today() const
    {
        return settings.today.isValid() ? settings.today : SystemInfo::now().date();
    }

    void header(bool firstPage);
    void fittedHeader(bool firstPage);
    double fittedName(double startSize, int bytes);
    void title();
    bool cutsShown() const;
    // Gives 18 rows, or 19 with the 13.0 m row; in the second case the column methods also read
    // index 18 of the tally's length arrays.
    int lengths() const { return kLengths + g13; }
    void projectName();
    void topMemo();
    void dateLine();
    void portraitFrame();
    void portraitColumn(int d, int slot);
    void landscapeFrame();
    void landscapeColumn(int d, int slot, bool firstPage);
    void bottomMemo();
    // The tally programs' landscape sheet (MaterialVariant::tallyLandscape).
    void tallyHeader(bool firstPage);
    void tallyProjectName(double width, int pen);
    void tallyDate();
    void tallyMemo();
};

// Measures as it prints: blank Print calls move CurrentY down one line, and the difference gives
// the line height in the font just set. B comes from the title font and P from the addressee font,
// so the font changes must stay in this order. The project name, memos, totals and date that
// follow all use the finished grid.
void Print::header(bool firstPage)
{
    pageStart(p);
    setFont(p, 18, true);
    if (!portrait(layout))
        p.DrawWidth = 4;
    p.CurrentY += head.titleDown;
    p.CurrentX = head.titleX;
    title();
    double L = p.CurrentY + head.titleRuleDown;
    p.DrawWidth = 4;
    ruleAt(p, head.titleRuleX1, head.titleRuleX2, L);

    // The rule leaves CurrentY on it, so the base line starts at 0.
    const double b0 = p.CurrentY - L;
    // A blank line printed at the base start shows the height of the 18-point bold line. With a
    // height of 400 twips p1 is 500, and a paper without a fixed base gets B = b0 + 1250.
    p.CurrentY = b0;
    p.Print();
    const double p1 = p.CurrentY - b0 + 100;
    g.B = head.fixedBase > 0 ? b0 + head.fixedBase : b0 + 2.5 * p1;

    setFont(p, head.addresseeSize, true);
    p.DrawWidth = 3;
    textAt(p, 500, g.B - head.addresseeUp, texts.customer);
    textAt(p, head.honorificX, g.B - head.addresseeUp, QStringLiteral("御中"));
    // The line end is saved before the next two statements move CurrentY for measuring; without
    // that, the rule would land under the measuring line instead of under the addressee.
    L = p.CurrentY;
    p.CurrentY = g.B;
    p.Print();
    g.P = p.CurrentY - g.B + head.pitchExtra;
    ruleAt(p, 500, head.addresseeRuleX2, L);

    setFont(p, 13, false);
    projectName();
    if (!portrait(layout)) {
        topMemo();
        p.setFontSize(12);
    }

    // The totals cover the whole run, not one page, so later pages leave them out.
    if (firstPage) {
        p.setFontSize(14);
        p.DrawWidth = 3;
        textAt(p, 700, g.Y(5),
               QStringLiteral("総重量  ")
                   + (v.totalOnSum ? weightTextOnSum(r.Syu_TeiJyuuryoSou) : weightText(r.Syu_TeiJyuuryoSou)));
        ruleAt(p, head.totalRuleX1, head.totalRuleX2, p.CurrentY);
        // Only the landscape layout with weights has this second total here, and it needs the
        // setting too. The count layout still gets the installed-weight row in its table when the
        // setting is on.
        if (layout == MaterialLayout::LandscapeCountWeight && settings.Insatu_ToriJyuu == 1) {
            p.setFontSize(14);
            p.DrawWidth = 3;
            textAt(p, 7000, g.Y(5), QStringLiteral("取付総重量  ") + weightText(r.Syu_ToriJyuuryoSou));
            ruleAt(p, 6800, 10700, p.CurrentY);
        }
    }
    dateLine();
}

// The heading of a fitted project name. Positions under the title hang on
// T = 2.5 × (title line + 50) and the heading pitch p; Y(m) is
// T + m × p − TH + 400 with TH the line height in force.
void Print::fittedHeader(bool firstPage)
{
    pageStart(p);
    setFont(p, 18, true);
    p.CurrentX = head.titleX;
    p.CurrentY += 300;
    title();
    const double u = p.CurrentY + 50;
    p.DrawWidth = 4;
    ruleAt(p, 3300, 7200, u);
    // Must be read while the 18-point bold title font is still set, since the next statement
    // changes the font and with it the line height.
    const double p1 = lineHeight(p) + v.fittedBaseExtra;
    setFont(p, 13, false);
    const double T = 2.5 * p1;
    int pen = 4;
    double pitch = lineHeight(p) + 35;
    if (texts.hasCustomer()) {
        pen = 3;
        p.DrawWidth = pen;
        const QString line = texts.customer + QStringLiteral("　御中");
        textAt(p, 500, T - 200, line);
        // The rule grows with the text at 141.5 twips a byte. A line of 14 bytes gives 14 × 141.5
        // = 1981, so the rule runs from 500 to 2581.
        ruleAt(p, 500, 500 + AnsiLenB(line) * 283.0 / 2 + 100, p.CurrentY);
        // An addressee line replaces both the pen width and the pitch, so a heading without a
        // customer has heavier rules and rows 10 twips further apart.
        pitch = lineHeight(p) + 25;
    }
    g.B = T;
    g.P = pitch;
    // The line height is read at each call, so the font must be set before calling. Subtracting it
    // makes top plus line height come to T + m × pitch + 400 whatever the size, so a caption and a
    // shrunken name with the same m end on the same line.
    auto Ym = [&](double m) { return static_cast<float>(T + m * pitch - lineHeight(p) + 400); };

    setFont(p, 12, false);
    p.DrawWidth = pen;
    const bool memo = !texts.memo1.isEmpty();
    // The blank Print moves one line down from fromY in the memo's own size, which is why the size
    // is chosen first. More than 22 characters drop it from 12 to 7 points.
    auto memoLine = [&](double fromY) {
        p.setFontSize(texts.memo1.size() > 22 ? 7 : 12);
        p.CurrentY = fromY;
        p.Print();
        p.Print(QStringLiteral("　　　（") + texts.memo1 + QStringLiteral("）"));
    };
    // A splitAt of 50 keeps a long name on one line here; every other value goes to the two-line
    // branch below.
    if (!texts.longName.isEmpty() && v.splitAt == 50) {
        const double m = memo ? 1.3 : 2;
        textAt(p, 500, Ym(m), QStringLiteral("工事名　"));
        const int n = AnsiLenB(texts.longName);
        // The caption is already printed in 12 points. Only the name shrinks, and the row position
        // is then worked out afresh for its new line height.
        const double fs = fittedName(12, n);
        p.CurrentY = Ym(m);
        p.CurrentX = 1460;
        p.Print(texts.longName);
        const double after = p.CurrentY;
        // A full-width character is about as wide as its point size, at 20 twips a point, and
        // takes two bytes, hence n / 2 × fs × 20.1. The 960 is the distance from the caption at
        // 500 to the name at 1460. With 40 bytes at 12 points the rule ends at 500 + 4824 + 960 =
        // 6284.
        ruleAt(p, 500, 500 + (n / 2.0) * (fs * 20.1) + 960, after);
        if (memo)
            memoLine(after);
    } else if (!texts.longName.isEmpty()) {
        const double m1 = memo ? 1.6 : 2.1, m2 = memo ? 0.6 : 1.1;
        // A negative split becomes 0, which puts nothing on the first line and the whole name on
        // the second.
        const int k = std::max(0, v.splitAt);
        textAt(p, 500, Ym(m1), QStringLiteral("工事名  "));
        // The size is fitted once, to the line that Get_KojiNaLine returns, and both halves are
        // then printed in it so that they match.
        const int n = AnsiLenB(Get_KojiNaLine(texts.longName, k));
        const double fs = fittedName(12, n);
        textAt(p, 1460, Ym(m2), texts.longName.left(k));
        textAt(p, 1460, Ym(m1), texts.longName.mid(k));
        const double ruleY = p.CurrentY + 50;
        ruleAt(p, 500, 500 + (n / 2.0) * (fs * 20.1) + 960, ruleY);
        if (memo)
            memoLine(ruleY - 100);
    } else if (memo) {
        // The size is set before Ym is called in the next statement, because Ym depends on the
        // font in force.
        fittedName(12, AnsiLenB(texts.shortName));
        textAt(p, 1460, Ym(1), texts.shortName);
        p.setFontSize(texts.memo1.size() > 22 ? 7 : 12);
        textAt(p, 500, Ym(2.7), QStringLiteral("　　　（") + texts.memo1 + QStringLiteral("）"));
        // Here the rule goes by characters, not bytes, and takes no account of the fitted size: a
        // name of 10 characters gives 264 × 10 + 700 = 3340.
        ruleAt(p, 500, 264.0 * texts.shortName.size() + 700, T + 2.5 * pitch);
    } else {
        textAt(p, 500, Ym(2), QStringLiteral("工事名"));
        fittedName(14, AnsiLenB(texts.shortName));
        textAt(p, 1460, Ym(2), texts.shortName);
        ruleAt(p, 500, 264.0 * texts.shortName.size() + 700, T + 3.5 * pitch);
    }

    if (firstPage) {
        setFont(p, 14, false);
        p.DrawWidth = 3;
        // This total is placed straight from T and the pitch, without the line-height correction
        // of Ym, so a change of font size leaves its top where it is.
        textAt(p, 700, T + 5 * pitch, QStringLiteral("総重量  ") + weightTextOnSum(r.Syu_TeiJyuuryoSou));
        ruleAt(p, 600, 4000, p.CurrentY);
    }
    setFont(p, 12, false);
    p.DrawWidth = 2;
    const double dateY = T + pitch - 1200;
    if (settings.Hizuke_Hyouki == 1) {
        textAt(p, 8500, dateY, westernDateLine(texts.year, texts.month, texts.day));
        ruleAt(p, 8400, 10800, p.CurrentY);
    } else {
        // The two-character year, month and day are joined into one six-character date for the era
        // lookup, and the same pieces are then printed.
        const QString yy = rightField(texts.year, 2), mm = rightField(texts.month, 2), dd = rightField(texts.day, 2);
        const QString era = Get_GengouMei(yy + mm + dd, today());
        const bool extra = layout == MaterialLayout::PortraitCountWeight && v.eraExtraSpace;
        const QString gap = extra ? QStringLiteral("  ") : QStringLiteral(" ");
        textAt(p, 8300, dateY,
               era + QStringLiteral(" ") + yy + gap + QStringLiteral("年 ") + mm + QStringLiteral(" 月 ") + dd
                   + QStringLiteral(" 日"));
        ruleAt(p, 8200, 11000, p.CurrentY);
    }
}

// Steps the font down from `startSize` while TextWidth("M") × bytes + 960
// reaches 5,500 twips; the size chosen, left set.
double Print::fittedName(double startSize, int bytes)
{
    // The condition leaves 5500 − 960 = 4540 twips for the name. At 20 bytes the size keeps
    // falling until an "M" is narrower than 227 twips. The size stays set on the context, and
    // callers rely on that for the text they print next.
    return fitFontSize(p, startSize,
                       [bytes](PrintContext& q) { return q.TextWidth(QStringLiteral("M")) * bytes + 960 >= 5500; });
}

// Prints at the CurrentX, CurrentY and font left by the caller, who takes the title rule from
// CurrentY afterwards. Kind 1 has its own text. Without anyTitleKind all other kinds share the
// second text; with it, kind 3 prints a non-empty own title, and any remaining case prints nothing
// and leaves CurrentY as it was.
void Print::title()
{
    const int16_t kind = settings.Suuryou_Title;
    // zoriri knows two titles: 1 and every other value.
    if (kind == 1) {
        p.Print(QStringLiteral("合  計  数  量  表"));
    } else if (kind == 2 || !v.anyTitleKind) {
        p.Print(QStringLiteral("材  料  明  細  表"));
    } else if (kind == 3 && !v.ownTitle.isEmpty()) {
        // The own title spread over 3,500 twips, one character at a time.
        const double y = p.CurrentY;
        const double pitch = Get_MojiKankaku(p, reportFont(), QStringLiteral("18"), 3500, v.ownTitle);
        // Bold is set before the loop measures its characters, so the widths added up below are
        // those of the font actually printed.
        p.setFontBold(true);
        double x = head.titleX;
        for (qsizetype j = 0; j < v.ownTitle.size(); ++j) {
            // Each position builds on the last one: the width of the previous character plus the
            // gap, rounded to a whole twip. The first character stays at titleX.
            if (j > 0)
                x = std::nearbyint(x + p.TextWidth(v.ownTitle.at(j - 1)) + pitch);
            p.CurrentX = x;
            // Each Print ends its line and moves CurrentY down, so the row is put back for every
            // character. After the last one CurrentY is one line lower, just as after a title
            // printed in one go.
            p.CurrentY = y;
            p.Print(QString(v.ownTitle.at(j)));
        }
    }
}

// Prints the name in the font the heading left set, except that a split name drops to 10 points
// and leaves that size behind. Every case ends with CurrentY at the end of its last line, and that
// is where the rule goes.
void Print::projectName()
{
    const QString label = QStringLiteral("工事名  ");
    p.DrawWidth = 3;
    double x2 = head.shortNameRuleX2;
    switch (projectNameCase(texts.longName, texts.memo1, head.longFrom)) {
    case NameCase::OneLine:
        textAt(p, 500, g.Y(2), label + texts.longName);
        x2 = head.oneLineRuleX2;
        break;
    case NameCase::TwoLines:
        // The smaller size and the half rows 1.5 and 2.5 fit two lines around row 2, where a
        // single line would stand.
        p.setFontSize(10);
        textAt(p, 500, g.Y(1.5), label + texts.longName.left(25));
        textAt(p, 500, g.Y(2.5), QStringLiteral("    　  ") + texts.longName.mid(25));
        x2 = head.twoLinesRuleX2;
        break;
    case NameCase::ShortName:
        textAt(p, 500, g.Y(2), label + texts.shortName);
        break;
    case NameCase::ShortNameNoMemo:
        textAt(p, 500, g.Y(2.5), label + texts.shortName);
        break;
    }
    const double L = p.CurrentY;
    ruleAt(p, 500, x2, L);

    // Upright pages carry the first memo directly under the name. Landscape pages place their
    // memos by the memo position setting instead, at the top or under the table.
    if (portrait(layout) && !texts.memo1.isEmpty()) {
        p.setFontSize(texts.memo1.size() > 22 ? 7 : 12);
        p.Print();
        p.CurrentX = 500;
        p.Print(QStringLiteral("　　　（") + texts.memo1 + QStringLiteral("）"));
    }
}

// The memo print position as a number; a text that is no number prints no memo.
std::optional<double> memoPosition(const QString& text)
{
    bool ok = false;
    // Blanks around the number are dropped, so " 1 " reads as 1. An empty text does not convert
    // and gives no value, which is different from the position 0 that puts memos under the table.
    const double v = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

void Print::topMemo()
{
    // An empty optional also compares unequal to 1.0, so a setting that is not a number returns
    // here too.
    if (memoPosition(settings.Memo_InsatuIchi) != 1.0)
        return;
    const QString* lines[3] = {&texts.memo1, &texts.memo2, &texts.memo3};
    for (int i = 0; i < 3; ++i) {
        if (lines[i]->isEmpty())
            continue;
        p.setFontSize(lines[i]->size() > 18 ? 7 : 12);
        // The row comes from the index, not from a count of printed lines, so an empty memo leaves
        // its row blank and the ones after it do not move up.
        textAt(p, 6700, g.Y(i), *lines[i]);
    }
}

// Runs last in the heading because it needs the finished grid. It sets its own font and pen, so
// what the steps before it left behind does not matter.
void Print::dateLine()
{
    setFont(p, 12, false);
    p.DrawWidth = 2;
    // The two special places are for landscape only; an upright page ignores landscapeDate and
    // goes on to the shared position below.
    if (!portrait(layout) && v.landscapeDate != LandscapeDate::Shared) {
        // Top centre with a rule under it, or top right above the head
        // without one.
        const bool centre = v.landscapeDate == LandscapeDate::TopCentre;
        const bool western = settings.Hizuke_Hyouki == 1;
        const double y = centre ? g.Y(3) + 300 : g.B - 500;
        const double x = centre ? (western ? 7000 : 6800) : (western ? 13600 : 13400);
        textAt(p, x, y,
               western ? westernDateLine(texts.year, texts.month, texts.day)
                       : eraDateLine(texts.year, texts.month, texts.day, today()));
        if (centre)
            ruleAt(p, western ? 6900 : 6700, western ? 9050 : 9150, p.CurrentY);
        return;
    }
    if (portrait(layout))
        p.CurrentY = g.Y(1) - 1200;
    else
        p.CurrentY = g.Y(layout == MaterialLayout::LandscapeCount ? 5 : 3);
    const bool western = settings.Hizuke_Hyouki == 1;
    p.CurrentX = western ? head.westernX : head.eraX;
    p.Print(western ? westernDateLine(texts.year, texts.month, texts.day)
                    : eraDateLine(texts.year, texts.month, texts.day, today()));
    const double L = p.CurrentY;
    if (western)
        ruleAt(p, head.westernRuleX1, head.westernRuleX2, L);
    else
        ruleAt(p, head.eraRuleX1, head.eraRuleX2, L);
}

// ---- portrait -------------------------------------------------------------

// A half of the portrait table is 22 rows high, one more with the 13.0 m row.
std::vector<Rule> portraitRules(bool weights, int g13, bool cuts)
{
    std::vector<Rule> rules;
    const double half = 22 + g13;
    for (double x : {500, 3950, 7400, 10850})
        rules.push_back({x, 7, x, 7 + 2 * half, 5});
    for (double top : {8.0, 8.0 + half})
        for (double x : {1200, 4650, 8100})
            rules.push_back({x, top, x, top + half - 1, 2});
    // The line between count and weight ends two rows above the foot of each half, at row 27 in
    // the upper one, so the total and weld rows below it are undivided.
    if (weights)
        for (double top : {8.0, 8.0 + half})
            for (double x : {2450, 5900, 9350})
                rules.push_back({x, top, x, top + half - 3, 1});
    // Two edges 500 twips apart close a small caption box inside the weld row only, at rows 28 to
    // 29 and 50 to 51 without the 13.0 m row.
    if (cuts)
        for (double r : {half + 6, 2 * half + 6})
            for (double x : {2225, 5675, 9125})
                for (double edge : {x, x + 500})
                    rules.push_back({edge, r, edge, r + 1, 1});
    for (int t = 0; t < 2; ++t) {
        const int T = 7 + static_cast<int>(half) * t;
        auto row = [&](int k, int w) { rules.push_back({500, double(k), 10850, double(k), w}); };
        // Only the upper half draws its top edge. The lower half starts on the line that closes
        // the upper one, row T + 22 + g13, so drawing it again would double it.
        if (t == 0)
            row(T, 5);
        row(T + 1, 1);
        row(T + 2, 5);
        // These 17 lines separate 18 lengths; the closing line at T + 20 + g13 is drawn heavier on
        // its own. With the 13.0 m row there are 18 lines for 19 lengths.
        for (int k = 1; k <= 17 + g13; ++k)
            row(T + 2 + k, 1);
        row(T + 20 + g13, 5);
        row(T + 21 + g13, 1);
        row(T + 22 + g13, 5);
    }
    return rules;
}

// zoriri's cells; dorvan's are a record of its own (DorvanReports.cpp).
const PortraitCells kCountCells{2800, 0, 2600, 3040, 7, 3040, 0, 7};
const PortraitCells kWeightCells{1550, 2830, 2600, 3040, 7, 3040, 0, 7};

bool Print::cutsShown() const
{
    return v.cuts;
}

// Draws the grid and its captions for all six places, so places without a size still show an empty
// column.
void Print::portraitFrame()
{
    // A variant can set the boxes apart from the figures: cutBoxes decides about the frame alone,
    // while the cut values printed by portraitColumn follow cutsShown().
    const bool boxes = v.cutBoxes.value_or(cutsShown());
    drawRules(p, g, portraitRules(withWeights(layout), g13, boxes));
    if (boxes) {
        setFont(p, 11, false);
        // These rows are the weld rows of the two halves and have to match the ones worked out in
        // portraitRules, where they are half + 6 and 2 × half + 6.
        for (double r : {28.0 + g13, 50.0 + 2 * g13})
            for (double x : {2275, 5725, 9175})
                textAt(p, x, g.Y(r) + 40, QStringLiteral("切断"));
    }

    for (int n = 0; n < 3; ++n) {
        setFont(p, 11, false);
        const double x = 3450.0 * n;
        for (int T : {7, 29 + g13}) {
            textAt(p, x + 800, g.Y(T + 1) + 10, QStringLiteral("ｍ"));
            for (int i = 0; i < lengths(); ++i)
                textAt(p, x + 600, g.Y(T + 2 + i) + 40, lengthHead(i));
            textAt(p, x + 600, g.Y(T + 20 + g13) + 40, QStringLiteral("重量"));
            textAt(p, x + 600, g.Y(T + 21 + g13) + 40, QStringLiteral("圧接"));
        }
    }
    for (int k : {8, 30 + g13}) {
        for (int n = 0; n < 3; ++n) {
            const double x = 3450.0 * n;
            if (withWeights(layout)) {
                textAt(p, x + 1550, g.Y(k) + 30, QStringLiteral("本　数"));
                textAt(p, x + 2850, g.Y(k) + 30, QStringLiteral("重　量"));
            } else {
                textAt(p, x + 2850, g.Y(k) + 30, QStringLiteral("本　数"));
            }
        }
    }
}

// Fills one of six places, three across and two down. Slot 4 gives x = 3450 and the second half,
// which starts at row 29, or 30 with the 13.0 m row. `d` picks the size and `slot` only the place,
// so sizes without figures leave no gap.
void Print::portraitColumn(int d, int slot)
{
    const double x = 3450.0 * (slot % 3);
    const int T = 7 + (22 + g13) * (slot / 3);
    const bool weights = withWeights(layout);
    // The variant's own cells replace the defaults as a whole, not field by field, so a variant
    // that supplies a record must fill every position in it.
    const PortraitCells& c = weights ? v.weightCells.value_or(kWeightCells) : v.countCells.value_or(kCountCells);
    setFont(p, 12, false);
    textAt(p, x + 1250, g.Y(T) + 30, kSizeLabels[d]);
    textAt(p, x + 2500, g.Y(T) + 30, r.Syu_SDMei[d]);
    p.setFontSize(11);
    for (int i = 0; i < lengths(); ++i) {
        const double y = g.Y(T + 2 + i) + 30;
        textAt(p, x + c.count, y, field(r.Syu_TeiHonsu[d][i], 7));
        if (weights)
            textAt(p, x + c.weight, y, field(r.Syu_TeiJyuuryo[d][i], 9));
    }
    textAt(p, x + c.total, g.Y(T + 20 + g13) + 30, field(r.Syu_TeiJyuuryoKei[d], 11));
    const double weldY = g.Y(T + 21 + g13) + 30;
    // With cuts shown the weld count moves to its other x, leaving the right part of the row to
    // the cut count.
    textAt(p, x + (cutsShown() ? c.weldWithCuts : c.weld), weldY, field(r.Syu_Assetu[d], c.weldWidth));
    if (cutsShown())
        textAt(p, x + c.cut, weldY, field(r.Syu_Setudan[d], c.cutWidth));
}

// ---- landscape ------------------------------------------------------------

struct LandscapeRecord {
    int slotCount;
    double pitch;
    double rightBorder;
    double label, grade, count, weight, total, smallValue;  // x offsets in a slot
    double countHead, weightHead;                     // sub-column heads in a slot
    double fitted, fittedLater;                       // the installed weights, first and later pages
    double fittedCaption;                             // "取重"
    double totalsDy, totalsDyLater;                   // total rows under the lengths, first and later pages
    double cutDy;                                     // the cut row's captions and figures
    // Frame: the bottom border's row, the rule under the weld row, the rule
    // under the installed-weight row, and whether the last caption divider
    // is thin only with the installed-weight row.
    int bottomRow, weldRuleWidth, fittedRuleWidth;
    bool thinLastCaptionOnlyWithFitted;
};
const LandscapeRecord kLandscapeCount{8,    1910, 15780, 750, 1500, 1580, 0,  1150, 1580, 1850, 0,
                                      1150, 1150, 530,   50,  50,   50,   33, 1,    1,    false};
const LandscapeRecord kLandscapeWeight{7,    2190, 15830, 1000, 1750, 970, 1720, 1400, 1830, 1100, 1900,
                                       1400, 1400, 530,   50,   50,   50,  33,   1,    3,    false};
// The tally programs' sheets; their row numbers are counted from one row
// higher (the grid's base is one pitch under theirs), so the same indexes
// serve.
const LandscapeRecord kTallyLandscapeCount{8,    1910, 15780, 750, 1500, 1580, 0,  1150, 1580, 1550, 0,
                                           1170, 1170, 530,   50,  50,   40,   36, 3,    3,    true};
const LandscapeRecord kTallyLandscapeWeight{7,    2190, 15830, 1000, 1750, 970, 1720, 1505, 1905, 1100, 2000,
                                            1500, 1505, 529,   40,   50,   40,  36,   3,    3,    false};

const LandscapeRecord& landscapeRecord(MaterialLayout l, bool tally)
{
    if (tally)
        return l == MaterialLayout::LandscapeCount ? kTallyLandscapeCount : kTallyLandscapeWeight;
    return l == MaterialLayout::LandscapeCount ? kLandscapeCount : kLandscapeWeight;
}

// The layout's record with the program's own cells put in.
LandscapeRecord landscapeRecord(MaterialLayout l, const MaterialVariant& v)
{
    LandscapeRecord rec = landscapeRecord(l, v.tallyLandscape);
    const auto& cells = l == MaterialLayout::LandscapeCount ? v.landscapeCountCells : v.landscapeWeightCells;
    if (cells) {
        rec.countHead = cells->countHead;
        rec.total = cells->total;
    }
    return rec;
}

void Print::landscapeFrame()
{
    const LandscapeRecord rec = landscapeRecord(layout, v);
    const bool weights = withWeights(layout);
    const int t = g13;  // the 13.0 m row moves every row under the lengths down one
    // The first row line under the table body, where the column dividers stop. Only the outer
    // border goes on to `bottom`, which leaves an undivided strip for the memos. With two extra
    // rows and no others, e is 31 while the default sheets close at 33.
    const double e = 29 + t + optionalRows + fittedRow;
    const double bottom = rec.bottomRow + t;
    const double W = rec.pitch;
    std::vector<Rule> rules;
    rules.push_back({500, 7, 500, bottom, 3});
    for (int j = 1; j < rec.slotCount; ++j)
        rules.push_back({500 + W * j, 7, 500 + W * j, e, 3});
    if (!weights) {
        rules.push_back({rec.rightBorder, 7, rec.rightBorder, bottom, 3});
        // In the count layout the last caption divider is thin as a rule; a record with the flag
        // set makes it thin only when the installed-weight row prints.
        const bool thinLast = !rec.thinLastCaptionOnlyWithFitted || fittedRow == 1;
        for (int k = 0; k < rec.slotCount; ++k)
            rules.push_back({950 + W * k, 8, 950 + W * k, e, k == rec.slotCount - 1 && thinLast ? 1 : 2});
    } else {
        for (int k = 0; k < rec.slotCount; ++k)
            rules.push_back({950 + W * k, 8, 950 + W * k, e, 2});
        const auto& cells = v.landscapeWeightCells;
        rules.push_back({rec.rightBorder, 7, rec.rightBorder, bottom, cells ? cells->rightBorderWidth : 2});
        // The divider between count and weight stops at the total row, since the rows from there
        // down hold a single figure for each size.
        for (int k = 0; k < rec.slotCount; ++k)
            rules.push_back({1700 + W * k, 8, 1700 + W * k, 27.0 + t, 1});
    }
    auto row = [&](double k, int w) { rules.push_back({500, k, rec.rightBorder, k, w}); };
    row(7, 3);
    row(8, 1);
    row(9, 3);
    for (int m = 1; m <= 17 + t; ++m)
        row(9 + m, 1);
    row(27 + t, 3);
    row(28 + t, rec.weldRuleWidth);
    // Starts at m = 0 to close the weld row and then closes each extra row. The installed-weight
    // row comes after them all and has a pen width of its own.
    for (int m = 0; m <= optionalRows; ++m)
        row(29 + t + m, 3);
    if (fittedRow)
        row(30 + t + optionalRows, rec.fittedRuleWidth);
    row(bottom, 3);
    drawRules(p, g, rules);

    for (int k = 0; k < rec.slotCount; ++k) {
        p.setFontSize(9);
        const double x = W * k;
        textAt(p, x + 650, g.Y(8) + 50, QStringLiteral("ｍ"));
        for (int i = 0; i < lengths(); ++i)
            textAt(p, x + 530, g.Y(9 + i) + 50, lengthHead(i));
        textAt(p, x + 530, g.Y(27 + t) + 50, QStringLiteral("重量"));
        if (fittedRow)
            textAt(p, x + rec.fittedCaption, g.Y(29 + t + optionalRows) + 50, QStringLiteral("取重"));
        textAt(p, x + 530, g.Y(28 + t) + 50, QStringLiteral("圧接"));
        // Extra rows are handed out from 29 + t in the order couplers, plates, cuts, and a missing
        // one takes no row. landscapeColumn counts in the same way, so a change of order has to be
        // made in both places to keep captions beside their figures.
        int extra = 29 + t;
        if (couplers)
            textAt(p, x + 530, g.Y(extra++) + 50, QStringLiteral("ｶﾌﾟﾗ"));
        if (plates)
            textAt(p, x + 530, g.Y(extra++) + 50, QStringLiteral("ＤＢ"));
        if (cutRow)
            textAt(p, x + 530, g.Y(extra) + rec.cutDy, QStringLiteral("切断"));
    }
    for (int k = 0; k < rec.slotCount; ++k) {
        textAt(p, W * k + rec.countHead, g.Y(8) + 50, QStringLiteral("本 数"));
        if (weights)
            textAt(p, W * k + rec.weightHead, g.Y(8) + 50, QStringLiteral("重 量"));
    }
}

// Prints one size into one place of the frame. The total rows and the installed weight may stand a
// little differently on the first page than on later ones, which is why the page is passed in.
void Print::landscapeColumn(int d, int slot, bool firstPage)
{
    const LandscapeRecord rec = landscapeRecord(layout, v);
    const double x = rec.pitch * slot;
    const int t = g13;
    const double dy = firstPage ? rec.totalsDy : rec.totalsDyLater;
    setFont(p, 12, false);
    textAt(p, x + rec.label, g.Y(7) + 30, kSizeLabels[d]);
    textAt(p, x + rec.grade, g.Y(7) + 30, r.Syu_SDMei[d]);
    for (int k = 0; k < lengths(); ++k) {
        p.setFontSize(10);
        textAt(p, x + rec.count, g.Y(9 + k) + 50, field(r.Syu_TeiHonsu[d][k], 7));
        if (withWeights(layout))
            textAt(p, x + rec.weight, g.Y(9 + k) + 50, field(r.Syu_TeiJyuuryo[d][k], 9));
    }
    // zoriri's totals are a point larger than the lengths; the tally
    // programs keep 10 points.
    p.setFontSize(v.tallyLandscape ? 10 : 11);
    textAt(p, x + rec.total, g.Y(27 + t) + dy, field(r.Syu_TeiJyuuryoKei[d], 11));
    textAt(p, x + rec.smallValue, g.Y(28 + t) + dy, field(r.Syu_Assetu[d], 7));
    int extra = 29 + t;
    if (couplers)
        textAt(p, x + rec.smallValue, g.Y(extra++) + dy, field(r.Syu_Nejisu[d], 7));
    if (plates)
        textAt(p, x + rec.smallValue, g.Y(extra++) + dy, field(r.Syu_Teityakuban[d], 7));
    // The cut row uses its own offset on every page, unlike the rows above it, and matches the
    // offset of its caption in landscapeFrame.
    if (cutRow)
        textAt(p, x + rec.smallValue, g.Y(extra) + rec.cutDy, field(r.Syu_Setudan[d], 7));
    if (fittedRow)
        textAt(p, x + (firstPage ? rec.fitted : rec.fittedLater), g.Y(29 + t + optionalRows) + dy,
               field(r.Syu_ToriJyuuryoKei[d], 11));
}

// Prints the memos between the last table row and the bottom border when the position setting is
// 0. It changes only the font size, so the bold face set by drawZaimeiHyo just before is part of
// its result.
void Print::bottomMemo()
{
    if (memoPosition(settings.Memo_InsatuIchi) != 0.0)
        return;
    const QString* lines[3] = {&texts.memo1, &texts.memo2, &texts.memo3};
    int m = 0;
    for (const QString* l : lines)
        m += l->isEmpty() ? 0 : 1;
    if (m == 0)
        return;
    const int e = 29 + g13 + optionalRows + fittedRow;
    // Reached when extra rows and installed-weight row add up to three. All memos then share one
    // line: three stand at 530, 5530 and 10530 in 8.5 points, two at 530 and 8030.
    const int full = 32 + g13;  // the bottom block has one line left
    p.setFontSize(e == full && m == 3 ? 8.5 : 12);
    int placed = 0;
    for (int i = 0; i < 3; ++i) {
        if (lines[i]->isEmpty())
            continue;
        int row = e;
        double x = 530;
        if (e == full) {
            if (m == 3)
                x = 530 + 5000 * i;
            else if (m == 2)
                x = 530 + 7500 * placed;
        } else if (m >= 2) {
            // Lines 1 and 2 one under the other on the left, line 3 beside line 1.
            row = i == 1 ? e + 1 : e;
            x = i == 2 ? 8030 : 530;
        }
        textAtKeep(p, x, g.Y(row) + 50, *lines[i]);
        ++placed;
    }
}

// ---- the tally programs' landscape sheet ------------------------------------

// The heading of every page: title at 250, the customer line at 700 (the
// base of every later place), the project name, the top memos, the totals of
// the first page and the date. H is the heading pitch: 14-point line + 35.
void Print::tallyHeader(bool firstPage)
{
    // Sets g.P to the heading pitch for the steps called from here. drawZaimeiHyo replaces both B
    // and P afterwards, so the table does not inherit this value.
    pageStart(p);
    setFont(p, 18, true);
    p.DrawWidth = 4;
    const double titleTop = p.CurrentY + 250;
    p.CurrentY = titleTop;
    p.CurrentX = head.titleX;
    title();
    ruleAt(p, 6300, 10000, p.CurrentY);

    const double base = 700;
    setFont(p, 14, false);
    int pen = 4;
    if (texts.hasCustomer()) {
        pen = 3;
        p.DrawWidth = pen;
        const QString line = texts.customer + QStringLiteral("　御中");
        textAt(p, 500, base, line);
        ruleAt(p, 500, 600 + 141.5 * AnsiLenB(line), p.CurrentY);
    }
    // Taken while the 14-point font is in force; a font change moved above this line would shift
    // the name, the memos, the totals and a centred date.
    const double H = lineHeight(p) + 35;
    g.B = base;
    g.P = H;

    // The name may run to the right edge unless the memos or a second name
    // line claim the top right.
    const double memoAt = memoPosition(settings.Memo_InsatuIchi).value_or(0);
    const bool anyMemo = !texts.memo1.isEmpty() || !texts.memo2.isEmpty() || !texts.memo3.isEmpty();
    // Position 0, or a text that is no number, leaves the full 10500. Position 1 gives 6200 even
    // when the memos are empty. Other numbers narrow the name if a memo exists or splitAt is not
    // 50, although no memo is printed for them.
    const double width = memoAt != 0 && (anyMemo || memoAt == 1 || v.splitAt != 50) ? 6200 : 10500;
    tallyProjectName(width, pen);

    setFont(p, 13, false);
    if (memoAt == 1) {
        const QString* lines[3] = {&texts.memo1, &texts.memo2, &texts.memo3};
        const double ys[3] = {base + 50, base + H, base + 2 * H};
        for (int i = 0; i < 3; ++i)
            if (!lines[i]->isEmpty())
                textAt(p, 6700, ys[i], *lines[i]);
    }

    p.setFontSize(12);
    if (firstPage) {
        auto total = [&](double x, double ruleX1, double ruleX2, const QString& label, Currency kg) {
            p.setFontSize(14);
            p.DrawWidth = 3;
            textAt(p, x, base + 5 * H, label + QStringLiteral("  ") + rightField(weightTextOnSum(kg), 14));
            ruleAt(p, ruleX1, ruleX2, p.CurrentY);
        };
        total(700, 500, 4400, QStringLiteral("総重量"), r.Syu_TeiJyuuryoSou);
        // Both landscape layouts print this second total here as soon as the setting is on, while
        // header() limits it to the layout with weights.
        if (settings.Insatu_ToriJyuu == 1)
            total(7000, 6800, 10700, QStringLiteral("取付総重量"), r.Syu_ToriJyuuryoSou);
    }
    tallyDate();
}

// Places the name by the heading grid, so it depends on g.B and g.P set just before it. `width` is
// how far fitted text may run and `pen` the rule width that goes with or without a customer line.
void Print::tallyProjectName(double width, int pen)
{
    // The count layout (and a weight layout with captioned names) prints the
    // caption apart from the name.
    const bool counts = layout == MaterialLayout::LandscapeCount || v.captionedNames;
    const double base = g.B, H = g.P;
    const int k = std::max(0, v.splitAt);
    const bool memo1 = !texts.memo1.isEmpty();
    p.setFontBold(false);
    p.DrawWidth = pen;
    // The font steps down half a point while "M" × bytes + `extra` reaches
    // the width; the size it stops at.
    auto fit = [&](int bytes, double extra) {
        return fitFontSize(p, 14, [&](PrintContext& q) { return q.TextWidth(QStringLiteral("M")) * bytes + extra >= width; });
    };
    // Takes the text height in force at the call, so it belongs after the font has been fitted.
    // Lines with the same m then end at the same height in any size.
    auto at = [&](double m) { return base + m * H - p.TextHeight(QStringLiteral("M")) + 400; };
    if (!counts) {
        if (texts.longName.isEmpty()) {
            p.setFontSize(14);
            textAt(p, 500, base + (memo1 ? 2 : 2.5) * H, QStringLiteral("工事名  ") + texts.shortName);
            ruleAt(p, 500, 1500 + 264.0 * texts.shortName.size(), p.CurrentY);
        } else if (k == 50) {
            const QString line = QStringLiteral("工事名　") + texts.longName;
            // Caption and name are one string here, so the caption's bytes count towards the fit
            // and the extra width is 0.
            const int bytes = AnsiLenB(line);
            const double fs = fit(bytes, 0);
            textAt(p, 500, at(1.5), line);
            ruleAt(p, 500, 500 + (bytes / 2.0) * fs * 20.1, p.CurrentY);
        } else {
            const int bytes = AnsiLenB(QStringLiteral("工事名　") + Get_KojiNaLine(texts.longName, k));
            const double fs = fit(bytes, 0);
            // The blanks stand in for the caption, so the first half of the name starts roughly
            // above the second half, which carries the caption.
            textAt(p, 500, at(1.5), QStringLiteral("　　　  ") + texts.longName.left(k));
            textAt(p, 500, at(2.5), QStringLiteral("工事名  ") + texts.longName.mid(k));
            ruleAt(p, 500, 500 + (bytes / 2.0) * fs * 20.1, p.CurrentY + 50);
        }
        return;
    }
    // Count layout: the caption in 12 points on its own, the name at 1567.
    const bool two = !texts.longName.isEmpty() && k != 50;
    // The caption goes beside the last line of the name: row 2.5 for a split name, 1.5 for a long
    // one on a single line. A short name alone stands at 2.5, or at 2 when there is a first memo.
    const double m = texts.longName.isEmpty() ? (memo1 ? 2 : 2.5) : two ? 2.5 : 1.5;
    p.setFontSize(12);
    textAt(p, 500, at(m), texts.longName.isEmpty() ? QStringLiteral("工事名") : QStringLiteral("工事名　"));
    const QString measured = texts.longName.isEmpty() ? texts.shortName
                             : two                    ? Get_KojiNaLine(texts.longName, k)
                                                      : texts.longName;
    const int bytes = AnsiLenB(measured);
    // The extra 1067 is the distance from the caption at 500 to the name at 1567. Within a width
    // of 6200, a name of 40 bytes shrinks until "M" is below 5133 / 40, about 128 twips.
    const double fs = fit(bytes, 1067);
    double ruleY = 0;
    if (two) {
        textAt(p, 1567, at(1.5), texts.longName.left(k));
        textAt(p, 1567, at(2.5), texts.longName.mid(k));
        ruleY = p.CurrentY + 50;
    } else {
        textAt(p, 1567, at(texts.longName.isEmpty() ? m : 1.5),
               texts.longName.isEmpty() ? texts.shortName : texts.longName);
        ruleY = p.CurrentY;
    }
    ruleAt(p, 500, 500 + (bytes / 2.0) * fs * 20.1 + 1067, ruleY);
}

// The date in 10 points: at the top centre with a rule under it, or at the
// top right without one. The era line's spaces differ by layout and place.
void Print::tallyDate()
{
    setFont(p, 10, false);
    p.DrawWidth = 2;
    // Anything but TopRight counts as the centre, including Shared, which dateLine sends to the
    // heading record's position instead.
    const bool centre = v.landscapeDate != LandscapeDate::TopRight;
    const bool western = settings.Hizuke_Hyouki == 1;
    // The centre position uses the heading pitch, so this has to run before drawZaimeiHyo swaps in
    // the table pitch.
    const double y = centre ? g.B + 3 * g.P + 300 : g.B - 500;
    QString text;
    if (western) {
        text = westernDateLine(texts.year, texts.month, texts.day);
    } else {
        const QString yy = rightField(texts.year, 2), mm = rightField(texts.month, 2), dd = rightField(texts.day, 2);
        const QString era = Get_GengouMei(yy + mm + dd, today());
        const bool counts = layout == MaterialLayout::LandscapeCount;
        const QString tail = QStringLiteral(" 年 ") + mm + QStringLiteral(" 月 ") + dd + QStringLiteral(" 日");
        // dorvan's weight layout puts the extra space after the year at the
        // centre and none at the right, its count layout before the year at
        // the centre and after it at the right; a variant may say otherwise.
        EraSpace space = centre ? (counts ? EraSpace::BeforeYear : EraSpace::AfterYear)
                                : (counts ? EraSpace::AfterYear : EraSpace::None);
        if (v.eraSpaces)
            space = centre ? v.eraSpaces->centre : v.eraSpaces->right;
        switch (space) {
        case EraSpace::BeforeYear:
            text = era + QStringLiteral(" ") + yy + tail;
            break;
        case EraSpace::AfterYear:
            // The tail already begins with a blank, so this case shows two blanks after the year
            // and None shows one.
            text = era + yy + QStringLiteral(" ") + tail;
            break;
        case EraSpace::None:
            text = era + yy + tail;
            break;
        }
    }
    textAt(p, centre ? (western ? 7000 : 6800) : (western ? 13600 : 13400), y, text);
    if (centre)
        ruleAt(p, western ? 6900 : 6700, western ? 9050 : 9150, p.CurrentY);
}

// The memos under the table, on the two lines under its last row: one to a
// place, or all on the first line when the installed-weight row and two or
// more extra rows leave room for one line only.
void Print::tallyMemo()
{
    if (memoPosition(settings.Memo_InsatuIchi) != 0.0)
        return;
    const QString* lines[3] = {&texts.memo1, &texts.memo2, &texts.memo3};
    std::vector<int> present;
    for (int i = 0; i < 3; ++i)
        if (!lines[i]->isEmpty())
            present.push_back(i);
    if (present.empty())
        return;
    const int n = static_cast<int>(present.size());
    const int lastRow = 29 + g13 + optionalRows + fittedRow;
    const double line1 = g.Y(lastRow + 1) + 50, line2 = g.Y(lastRow + 2) + 50;
    const bool compact = fittedRow == 1 && optionalRows >= 2;
    const bool weightsFull = withWeights(layout) && optionalRows == 3;
    struct Place {
        double x, y;
    };
    // Indexed by memo number, not by printing order: memo 1 left on the first line, memo 2 under
    // it, memo 3 to the right of memo 1. With memos 2 and 3 alone and room for both lines, these
    // places stay as they are.
    std::array<Place, 3> places{Place{530, line1}, Place{530, line2}, Place{8030, line1}};
    double size = 12;
    if (n == 1) {
        // A single memo moves to the first line at the left whichever one it is. The exception is
        // memo 2 in a weight layout with all three extra rows, which stays on the second line.
        places[present[0]] = {530, weightsFull && present[0] == 1 ? line2 : line1};
    } else if (compact && n == 2) {
        places[present[0]] = {530, line1};
        places[present[1]] = {8030, line1};
    } else if (compact && weightsFull && !v.threeMemosInRow) {
        places = {Place{530, line1}, Place{5530, line1}, Place{530, line2}};
    } else if (compact) {
        size = 8.5;
        places = {Place{530, line1}, Place{5530, line1}, Place{10530, line1}};
    }
    setFont(p, size, true);
    for (int i : present)
        textAtKeep(p, places[i].x, places[i].y, *lines[i]);
}

} // namespace

// A size is listed if its weight, its weld count or a single length entry is not zero, so a size
// with nothing but welds still gets a column. The result holds size indices in rising order and is
// empty when there are no figures.
std::vector<int> usedSizesPortrait(const TallyResult& r)
{
    std::vector<int> used;
    for (int d = 0; d < kSizes; ++d) {
        bool any = r.Syu_TeiJyuuryoKei[d] != Currency() || r.Syu_Assetu[d] != 0;
        for (int l = 0; l < kLengths && !any; ++l)
            any = r.Syu_TeiJyuuryo[d][l] != Currency() || r.Syu_TeiHonsu[d][l] != 0;
        if (any)
            used.push_back(d);
    }
    return used;
}

// Goes by weights alone: the fixed-length and installed totals together must be above zero. A size
// that has only welds is listed by the portrait test but not by this one.
std::vector<int> usedSizesLandscape(const TallyResult& r)
{
    std::vector<int> used;
    for (int d = 0; d < kSizes; ++d)
        if (r.Syu_TeiJyuuryoKei[d] + r.Syu_ToriJyuuryoKei[d] > Currency())
            used.push_back(d);
    return used;
}

// With emptySizes the list runs without gaps from the first size to the last one that has a total
// weight, so weights at d = 1 and d = 4 give 0 to 4. Otherwise it tests each size as the portrait
// list does, adding the installed weight and, if asked, the 13.0 m length.
std::vector<int> usedSizesWithInstalled(const TallyResult& r, bool teijyaku13, bool emptySizes)
{
    std::vector<int> used;
    if (emptySizes) {
        // If no size has a weight, `last` stays −1, the second loop does not run and the list is
        // empty.
        int last = -1;
        for (int d = kSizes - 1; d >= 0 && last < 0; --d)
            if (r.Syu_TeiJyuuryoKei[d] != Currency())
                last = d;
        for (int d = 0; d <= last; ++d)
            used.push_back(d);
        return used;
    }
    const int lengths = kLengths + (teijyaku13 ? 1 : 0);
    for (int d = 0; d < kSizes; ++d) {
        bool any = r.Syu_TeiJyuuryoKei[d] != Currency() || r.Syu_ToriJyuuryoKei[d] != Currency()
            || r.Syu_Assetu[d] != 0;
        for (int l = 0; l < lengths && !any; ++l)
            any = r.Syu_TeiJyuuryo[d][l] != Currency() || r.Syu_TeiHonsu[d][l] != 0;
        if (any)
            used.push_back(d);
    }
    return used;
}

// Sets up one Print object for the whole run and draws page after page. The order inside the loop
// matters: the heading sets the grid, the pitch is then adjusted, and only after that do frame,
// columns and memos use it.
void drawZaimeiHyo(Session& s, PrintContext& p, MaterialLayout layout, const TallyResult& r,
                   const HeaderTexts& texts, const ReportSettings& settings,
                   const std::vector<int>& used, const MaterialVariant& variant)
{
    const bool upright = portrait(layout);
    Print run{s, p, layout, r, texts, settings, upright ? kPortraitHeader : kLandscapeHeader, variant, {}};
    run.g13 = variant.teijyaku13 ? 1 : 0;
    if (!upright) {
        // A variant can drop the three extra rows altogether. Otherwise couplers and plates show
        // when their grand total is not zero or the variant forces them, so the row stays the same
        // on every page of a run.
        const bool extraRows = !variant.noExtraRows;
        run.couplers = extraRows && (r.Syu_NejisuSou != 0 || variant.typedCouplers);
        run.plates = extraRows && (r.Syu_TeityakubanSou != 0 || variant.typedPlates);
        run.cutRow = extraRows && variant.cuts;
        run.optionalRows = (run.couplers ? 1 : 0) + (run.plates ? 1 : 0) + (run.cutRow ? 1 : 0);
        run.fittedRow = settings.Insatu_ToriJyuu == 1 ? 1 : 0;
    }
    // The number of places the frame draws: three columns in two halves upright, seven or eight
    // columns in landscape. A slot index has to stay below it to land inside the frame.
    const int perPage = upright ? 6 : landscapeRecord(layout, variant).slotCount;
    const auto pages = dealSizes(used, perPage);
    const QString font = reportFont();
    // The page break comes before every page but the first, so nothing is ejected after the last
    // one.
    for (size_t page = 0; page < pages.size(); ++page) {
        if (page > 0)
            p.NewPage();
        const bool tally = !upright && variant.tallyLandscape;
        if (upright && variant.fittedHeading)
            run.fittedHeader(page == 0);
        else if (tally)
            run.tallyHeader(page == 0);
        else
            run.header(page == 0);
        if (tally) {
            // A fixed pitch, 5 smaller with the 13.0 m row; the rows are
            // counted from the base plus one pitch.
            run.g.P = run.g13 ? 275 : 280;
            run.g.B = 700 + run.g.P;
        } else if (run.g13) {
            // The 13.0 m row makes room for itself with a smaller pitch.
            run.g.P -= upright ? 15 : 5;
        }
        if (upright)
            run.portraitFrame();
        else
            run.landscapeFrame();
        for (size_t slot = 0; slot < pages[page].size(); ++slot) {
            if (upright)
                run.portraitColumn(pages[page][slot], static_cast<int>(slot));
            else
                run.landscapeColumn(pages[page][slot], static_cast<int>(slot), page == 0);
        }
        if (upright) {
            Print_Jisya(s, p, variant.jisya, 6550, 1100, font, font, font, QVariant(2), 0, 0);
        } else {
            Print_Jisya(s, p, variant.jisya, 11200, static_cast<float>(variant.landscapeJisyaY), font, font, font, QVariant(2), 0, 10);
            // bottomMemo relies on this bold face, whereas tallyMemo chooses its own font.
            setFont(p, 12, true);
            p.DrawWidth = 4;
            if (variant.tallyLandscape)
                run.tallyMemo();
            else
                run.bottomMemo();
        }
    }
}

namespace {

// Works out the used sizes itself and returns them, so the caller learns which columns were
// printed. The lambda holds references to `used` and the parameters, so it must run before this
// function returns.
std::vector<int> printPortrait(Session& s, MaterialLayout layout, const TallyResult& r,
                               const HeaderTexts& texts, const ReportSettings& settings)
{
    const std::vector<int> used = usedSizesPortrait(r);
    runReport(s, 1, 2, [&](PrintContext& p) { drawZaimeiHyo(s, p, layout, r, texts, settings, used); });
    return used;
}

// Unlike the portrait path it takes the size list from the caller, who can therefore choose which
// of the selection rules applies.
void printLandscape(Session& s, MaterialLayout layout, const TallyResult& r, const HeaderTexts& texts,
                    const ReportSettings& settings, const std::vector<int>& used)
{
    runReport(s, 2, 2, [&](PrintContext& p) { drawZaimeiHyo(s, p, layout, r, texts, settings, used); });
}

} // namespace

// Upright, counts only.
std::vector<int> Print_ZaimeiHyo_A4T2(Session& s, const TallyResult& r, const HeaderTexts& texts,
                                      const ReportSettings& settings)
{
    return printPortrait(s, MaterialLayout::PortraitCount, r, texts, settings);
}

// Upright, with a weight beside each count.
std::vector<int> Print_ZaimeiHyo_A4T(Session& s, const TallyResult& r, const HeaderTexts& texts,
                                     const ReportSettings& settings)
{
    return printPortrait(s, MaterialLayout::PortraitCountWeight, r, texts, settings);
}

// Landscape, counts only, eight sizes to a page.
void Print_ZaimeiHyo_A4Y2(Session& s, const TallyResult& r, const HeaderTexts& texts,
                          const ReportSettings& settings, const std::vector<int>& used)
{
    printLandscape(s, MaterialLayout::LandscapeCount, r, texts, settings, used);
}

// Landscape with weights. The wider columns leave room for seven sizes to a page.
void Print_ZaimeiHyo_A4Y(Session& s, const TallyResult& r, const HeaderTexts& texts,
                         const ReportSettings& settings, const std::vector<int>& used)
{
    printLandscape(s, MaterialLayout::LandscapeCountWeight, r, texts, settings, used);
}

} // namespace qmv::shared::reports
