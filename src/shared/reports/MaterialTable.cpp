#include "shared/reports/MaterialTable.h"

#include "platform/print/PrintContext.h"
#include "platform/core/SystemInfo.h"
#include "shared/FormHelpers.h"
#include "shared/JisyaBlock.h"
#include "shared/reports/ReportKit.h"

#include <cmath>

namespace qmv::shared::reports {

using tally::TallyResult;

namespace {

constexpr int kSizes = 12;
constexpr int kLengths = 18;

const QString kSizeLabels[kSizes] = {
    QStringLiteral("D 10"), QStringLiteral("D 13"), QStringLiteral("D 16"), QStringLiteral("D 19"),
    QStringLiteral("D 22"), QStringLiteral("D 25"), QStringLiteral("D 29"), QStringLiteral("D 32"),
    QStringLiteral("D 35"), QStringLiteral("D 38"), QStringLiteral("D 41"), QStringLiteral("D 51"),
};

QString lengthHead(int i)
{
    if (i == 18)
        return QStringLiteral("13.0");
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
    double titleDown;            // CurrentY moves down this much before the title
    double titleX;
    double titleRuleDown;        // the title rule this far below the line end
    double titleRuleX1, titleRuleX2;
    double fixedBase;            // B when the paper fixes it (0: 2.5 × (h(18, bold) + 100))
    double addresseeSize;
    double addresseeUp;          // addressee and 御中 stand this far above B
    double honorificX;
    double addresseeRuleX2;
    double pitchExtra;           // P = h(size, bold) + this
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

struct Print {
    Session& s;
    PrintContext& p;
    MaterialLayout layout;
    const TallyResult& r;
    const HeaderTexts& texts;
    const ReportSettings& settings;
    const HeaderRecord& head;
    const MaterialVariant& v;
    Grid g;
    int g13 = 0;           // 1 with the 13.0 m row
    int optionalRows = 0;  // couplers, anchor plates and cuts (landscape)
    bool couplers = false, plates = false, cutRow = false;
    int fittedRow = 0;     // 1 when the fitted weights print (landscape)

    QDate today() const
    {
        return settings.today.isValid() ? settings.today : SystemInfo::now().date();
    }

    void header(bool firstPage);
    void fittedHeader(bool firstPage);
    double fittedName(double startSize, int bytes);
    void title();
    bool cutsShown() const;
    int lengths() const { return kLengths + g13; }
    void projectName();
    void topMemo();
    void dateLine();
    void portraitFrame();
    void portraitColumn(int d, int slot);
    void landscapeFrame();
    void landscapeColumn(int d, int slot);
    void bottomMemo();
};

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
    p.CurrentY = b0;
    p.Print();
    const double p1 = p.CurrentY - b0 + 100;
    g.B = head.fixedBase > 0 ? b0 + head.fixedBase : b0 + 2.5 * p1;

    setFont(p, head.addresseeSize, true);
    p.DrawWidth = 3;
    textAt(p, 500, g.B - head.addresseeUp, texts.customer);
    textAt(p, head.honorificX, g.B - head.addresseeUp, QStringLiteral("御中"));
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

    if (firstPage) {
        p.setFontSize(14);
        p.DrawWidth = 3;
        textAt(p, 700, g.Y(5),
               QStringLiteral("総重量  ")
                   + (v.totalOnSum ? weightTextOnSum(r.Syu_TeiJyuuryoSou) : weightText(r.Syu_TeiJyuuryoSou)));
        ruleAt(p, head.totalRuleX1, head.totalRuleX2, p.CurrentY);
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
    const double p1 = lineHeight(p) + 50;
    setFont(p, 13, false);
    const double T = 2.5 * p1;
    int pen = 4;
    double pitch = lineHeight(p) + 35;
    if (!texts.customer.isEmpty()) {
        pen = 3;
        p.DrawWidth = pen;
        const QString line = texts.customer + QStringLiteral("　御中");
        textAt(p, 500, T - 200, line);
        ruleAt(p, 500, 500 + AnsiLenB(line) * 283.0 / 2 + 100, p.CurrentY);
        pitch = lineHeight(p) + 25;
    }
    g.B = T;
    g.P = pitch;
    auto Ym = [&](double m) { return static_cast<float>(T + m * pitch - lineHeight(p) + 400); };

    setFont(p, 12, false);
    p.DrawWidth = pen;
    const bool memo = !texts.memo1.isEmpty();
    auto memoLine = [&](double fromY) {
        p.setFontSize(texts.memo1.size() > 22 ? 7 : 12);
        p.CurrentY = fromY;
        p.Print();
        p.Print(QStringLiteral("　　　（") + texts.memo1 + QStringLiteral("）"));
    };
    if (!texts.longName.isEmpty() && v.splitAt == 50) {
        const double m = memo ? 1.3 : 2;
        textAt(p, 500, Ym(m), QStringLiteral("工事名　"));
        const int n = AnsiLenB(texts.longName);
        const double fs = fittedName(12, n);
        p.CurrentY = Ym(m);
        p.CurrentX = 1460;
        p.Print(texts.longName);
        const double after = p.CurrentY;
        ruleAt(p, 500, 500 + (n / 2.0) * (fs * 20.1) + 960, after);
        if (memo)
            memoLine(after);
    } else if (!texts.longName.isEmpty()) {
        const double m1 = memo ? 1.6 : 2.1, m2 = memo ? 0.6 : 1.1;
        const int k = std::max(0, v.splitAt);
        textAt(p, 500, Ym(m1), QStringLiteral("工事名  "));
        const int n = AnsiLenB(Get_KojiNaLine(texts.longName, k));
        const double fs = fittedName(12, n);
        textAt(p, 1460, Ym(m2), texts.longName.left(k));
        textAt(p, 1460, Ym(m1), texts.longName.mid(k));
        const double ruleY = p.CurrentY + 50;
        ruleAt(p, 500, 500 + (n / 2.0) * (fs * 20.1) + 960, ruleY);
        if (memo)
            memoLine(ruleY - 100);
    } else if (memo) {
        fittedName(12, AnsiLenB(texts.shortName));
        textAt(p, 1460, Ym(1), texts.shortName);
        p.setFontSize(texts.memo1.size() > 22 ? 7 : 12);
        textAt(p, 500, Ym(2.7), QStringLiteral("　　　（") + texts.memo1 + QStringLiteral("）"));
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
        const QString yy = rightField(texts.year, 2), mm = rightField(texts.month, 2), dd = rightField(texts.day, 2);
        const QString era = Get_GengouMei(yy + mm + dd, today());
        const QString gap = layout == MaterialLayout::PortraitCountWeight ? QStringLiteral("  ") : QStringLiteral(" ");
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
    return fitFontSize(p, startSize,
                       [bytes](PrintContext& q) { return q.TextWidth(QStringLiteral("M")) * bytes + 960 >= 5500; });
}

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
        p.setFontBold(true);
        double x = head.titleX;
        for (qsizetype j = 0; j < v.ownTitle.size(); ++j) {
            if (j > 0)
                x = std::nearbyint(x + p.TextWidth(v.ownTitle.at(j - 1)) + pitch);
            p.CurrentX = x;
            p.CurrentY = y;
            p.Print(QString(v.ownTitle.at(j)));
        }
    }
}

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
    const double v = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

void Print::topMemo()
{
    if (memoPosition(settings.Memo_InsatuIchi) != 1.0)
        return;
    const QString* lines[3] = {&texts.memo1, &texts.memo2, &texts.memo3};
    for (int i = 0; i < 3; ++i) {
        if (lines[i]->isEmpty())
            continue;
        p.setFontSize(lines[i]->size() > 18 ? 7 : 12);
        textAt(p, 6700, g.Y(i), *lines[i]);
    }
}

void Print::dateLine()
{
    setFont(p, 12, false);
    p.DrawWidth = 2;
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
    if (weights)
        for (double top : {8.0, 8.0 + half})
            for (double x : {2450, 5900, 9350})
                rules.push_back({x, top, x, top + half - 3, 1});
    if (cuts)
        for (double r : {half + 6, 2 * half + 6})
            for (double x : {2225, 5675, 9125})
                for (double edge : {x, x + 500})
                    rules.push_back({edge, r, edge, r + 1, 1});
    for (int t = 0; t < 2; ++t) {
        const int T = 7 + static_cast<int>(half) * t;
        auto row = [&](int k, int w) { rules.push_back({500, double(k), 10850, double(k), w}); };
        if (t == 0)
            row(T, 5);
        row(T + 1, 1);
        row(T + 2, 5);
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

void Print::portraitFrame()
{
    drawRules(p, g, portraitRules(withWeights(layout), g13, cutsShown()));
    if (cutsShown()) {
        setFont(p, 11, false);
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

void Print::portraitColumn(int d, int slot)
{
    const double x = 3450.0 * (slot % 3);
    const int T = 7 + (22 + g13) * (slot / 3);
    const bool weights = withWeights(layout);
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
};
const LandscapeRecord kLandscapeCount{8, 1910, 15780, 750, 1500, 1580, 0, 1150, 1580, 1850, 0};
const LandscapeRecord kLandscapeWeight{7, 2190, 15830, 1000, 1750, 970, 1720, 1400, 1830, 1100, 1900};

const LandscapeRecord& landscapeRecord(MaterialLayout l)
{
    return l == MaterialLayout::LandscapeCount ? kLandscapeCount : kLandscapeWeight;
}

void Print::landscapeFrame()
{
    const LandscapeRecord& rec = landscapeRecord(layout);
    const bool weights = withWeights(layout);
    const int t = g13;  // the 13.0 m row moves every row under the lengths down one
    const double e = 29 + t + optionalRows + fittedRow;
    const double W = rec.pitch;
    std::vector<Rule> rules;
    rules.push_back({500, 7, 500, 33.0 + t, 3});
    for (int j = 1; j < rec.slotCount; ++j)
        rules.push_back({500 + W * j, 7, 500 + W * j, e, 3});
    if (!weights) {
        rules.push_back({rec.rightBorder, 7, rec.rightBorder, 33.0 + t, 3});
        for (int k = 0; k < rec.slotCount; ++k)
            rules.push_back({950 + W * k, 8, 950 + W * k, e, k == rec.slotCount - 1 ? 1 : 2});
    } else {
        for (int k = 0; k < rec.slotCount; ++k)
            rules.push_back({950 + W * k, 8, 950 + W * k, e, 2});
        rules.push_back({rec.rightBorder, 7, rec.rightBorder, 33.0 + t, 2});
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
    row(28 + t, 1);
    for (int m = 0; m <= optionalRows; ++m)
        row(29 + t + m, 3);
    if (fittedRow)
        row(30 + t + optionalRows, weights ? 3 : 1);
    row(33 + t, 3);
    drawRules(p, g, rules);

    for (int k = 0; k < rec.slotCount; ++k) {
        p.setFontSize(9);
        const double x = W * k;
        textAt(p, x + 650, g.Y(8) + 50, QStringLiteral("ｍ"));
        for (int i = 0; i < lengths(); ++i)
            textAt(p, x + 530, g.Y(9 + i) + 50, lengthHead(i));
        textAt(p, x + 530, g.Y(27 + t) + 50, QStringLiteral("重量"));
        if (fittedRow)
            textAt(p, x + 530, g.Y(29 + t + optionalRows) + 50, QStringLiteral("取重"));
        textAt(p, x + 530, g.Y(28 + t) + 50, QStringLiteral("圧接"));
        int extra = 29 + t;
        if (couplers)
            textAt(p, x + 530, g.Y(extra++) + 50, QStringLiteral("ｶﾌﾟﾗ"));
        if (plates)
            textAt(p, x + 530, g.Y(extra++) + 50, QStringLiteral("ＤＢ"));
        if (cutRow)
            textAt(p, x + 530, g.Y(extra) + 50, QStringLiteral("切断"));
    }
    for (int k = 0; k < rec.slotCount; ++k) {
        textAt(p, W * k + rec.countHead, g.Y(8) + 50, QStringLiteral("本 数"));
        if (weights)
            textAt(p, W * k + rec.weightHead, g.Y(8) + 50, QStringLiteral("重 量"));
    }
}

void Print::landscapeColumn(int d, int slot)
{
    const LandscapeRecord& rec = landscapeRecord(layout);
    const double x = rec.pitch * slot;
    const int t = g13;
    setFont(p, 12, false);
    textAt(p, x + rec.label, g.Y(7) + 30, kSizeLabels[d]);
    textAt(p, x + rec.grade, g.Y(7) + 30, r.Syu_SDMei[d]);
    for (int k = 0; k < lengths(); ++k) {
        p.setFontSize(10);
        textAt(p, x + rec.count, g.Y(9 + k) + 50, field(r.Syu_TeiHonsu[d][k], 7));
        if (withWeights(layout))
            textAt(p, x + rec.weight, g.Y(9 + k) + 50, field(r.Syu_TeiJyuuryo[d][k], 9));
    }
    p.setFontSize(11);
    textAt(p, x + rec.total, g.Y(27 + t) + 50, field(r.Syu_TeiJyuuryoKei[d], 11));
    textAt(p, x + rec.smallValue, g.Y(28 + t) + 50, field(r.Syu_Assetu[d], 7));
    int extra = 29 + t;
    if (couplers)
        textAt(p, x + rec.smallValue, g.Y(extra++) + 50, field(r.Syu_Nejisu[d], 7));
    if (plates)
        textAt(p, x + rec.smallValue, g.Y(extra++) + 50, field(r.Syu_Teityakuban[d], 7));
    if (cutRow)
        textAt(p, x + rec.smallValue, g.Y(extra) + 50, field(r.Syu_Setudan[d], 7));
    if (fittedRow)
        textAt(p, x + rec.total, g.Y(29 + t + optionalRows) + 50, field(r.Syu_ToriJyuuryoKei[d], 11));
}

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

} // namespace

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

std::vector<int> usedSizesLandscape(const TallyResult& r)
{
    std::vector<int> used;
    for (int d = 0; d < kSizes; ++d)
        if (r.Syu_TeiJyuuryoKei[d] + r.Syu_ToriJyuuryoKei[d] > Currency())
            used.push_back(d);
    return used;
}

std::vector<int> usedSizesWithInstalled(const TallyResult& r, bool teijyaku13, bool emptySizes)
{
    std::vector<int> used;
    if (emptySizes) {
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

void drawZaimeiHyo(Session& s, PrintContext& p, MaterialLayout layout, const TallyResult& r,
                   const HeaderTexts& texts, const ReportSettings& settings,
                   const std::vector<int>& used, const MaterialVariant& variant)
{
    const bool upright = portrait(layout);
    Print run{s, p, layout, r, texts, settings, upright ? kPortraitHeader : kLandscapeHeader, variant, {}};
    run.g13 = variant.teijyaku13 ? 1 : 0;
    if (!upright) {
        const bool extraRows = !variant.noExtraRows;
        run.couplers = extraRows && (r.Syu_NejisuSou != 0 || variant.typedCouplers);
        run.plates = extraRows && (r.Syu_TeityakubanSou != 0 || variant.typedPlates);
        run.cutRow = extraRows && variant.cuts;
        run.optionalRows = (run.couplers ? 1 : 0) + (run.plates ? 1 : 0) + (run.cutRow ? 1 : 0);
        run.fittedRow = settings.Insatu_ToriJyuu == 1 ? 1 : 0;
    }
    const int perPage = upright ? 6 : landscapeRecord(layout).slotCount;
    const auto pages = dealSizes(used, perPage);
    const QString font = reportFont();
    for (size_t page = 0; page < pages.size(); ++page) {
        if (page > 0)
            p.NewPage();
        if (upright && variant.fittedHeading)
            run.fittedHeader(page == 0);
        else
            run.header(page == 0);
        // The 13.0 m row makes room for itself with a smaller pitch.
        if (run.g13)
            run.g.P -= upright ? 15 : 5;
        if (upright)
            run.portraitFrame();
        else
            run.landscapeFrame();
        for (size_t slot = 0; slot < pages[page].size(); ++slot) {
            if (upright)
                run.portraitColumn(pages[page][slot], static_cast<int>(slot));
            else
                run.landscapeColumn(pages[page][slot], static_cast<int>(slot));
        }
        if (upright) {
            Print_Jisya(s, p, variant.jisya, 6550, 1100, font, font, font, QVariant(2), 0, 0);
        } else {
            Print_Jisya(s, p, variant.jisya, 11200, static_cast<float>(variant.landscapeJisyaY), font, font, font, QVariant(2), 0, 10);
            setFont(p, 12, true);
            p.DrawWidth = 4;
            run.bottomMemo();
        }
    }
}

namespace {

std::vector<int> printPortrait(Session& s, MaterialLayout layout, const TallyResult& r,
                               const HeaderTexts& texts, const ReportSettings& settings)
{
    const std::vector<int> used = usedSizesPortrait(r);
    runReport(s, 1, 2, [&](PrintContext& p) { drawZaimeiHyo(s, p, layout, r, texts, settings, used); });
    return used;
}

void printLandscape(Session& s, MaterialLayout layout, const TallyResult& r, const HeaderTexts& texts,
                    const ReportSettings& settings, const std::vector<int>& used)
{
    runReport(s, 2, 2, [&](PrintContext& p) { drawZaimeiHyo(s, p, layout, r, texts, settings, used); });
}

} // namespace

std::vector<int> Print_ZaimeiHyo_A4T2(Session& s, const TallyResult& r, const HeaderTexts& texts,
                                      const ReportSettings& settings)
{
    return printPortrait(s, MaterialLayout::PortraitCount, r, texts, settings);
}

std::vector<int> Print_ZaimeiHyo_A4T(Session& s, const TallyResult& r, const HeaderTexts& texts,
                                     const ReportSettings& settings)
{
    return printPortrait(s, MaterialLayout::PortraitCountWeight, r, texts, settings);
}

void Print_ZaimeiHyo_A4Y2(Session& s, const TallyResult& r, const HeaderTexts& texts,
                          const ReportSettings& settings, const std::vector<int>& used)
{
    printLandscape(s, MaterialLayout::LandscapeCount, r, texts, settings, used);
}

void Print_ZaimeiHyo_A4Y(Session& s, const TallyResult& r, const HeaderTexts& texts,
                         const ReportSettings& settings, const std::vector<int>& used)
{
    printLandscape(s, MaterialLayout::LandscapeCountWeight, r, texts, settings, used);
}

} // namespace qmv::shared::reports
