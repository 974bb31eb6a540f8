/*
 * Prints grouped lines in two stages: planDetailSheet settles the standard length and weights of
 * every group without drawing, then drawDetailSheet lays the planned lines out page by page.
 * Print_DetailSheet joins the two and starts the print run only when no group was left
 * unprintable. On each page the head and frame come first, then up to 20 lines, then the foot; a
 * PageTotals object gathers what the foot needs while the lines are drawn.
 */
#include "shared/reports/DetailSheet.h"

#include "platform/core/MessageService.h"
#include "platform/print/PrintContext.h"
#include "shared/CodeTables.h"
#include "shared/CommandFailure.h"
#include "shared/Session.h"
#include "shared/ShapePicture.h"
#include "shared/reports/ReportKit.h"

#include <QStringList>

#include <array>

namespace qmv::shared::reports {

namespace {

using vb::Currency;

// The measures depend on each other: 20 slots of 700 from 1650 end at 15650, just inside the frame
// bottom at 15775. A change to one of them has to keep the lines within the frame and the foot
// below it.
constexpr int kLinesPerPage = 20;
constexpr double kFirstSlot = 1650;
constexpr double kSlotHeight = 700;
constexpr double kLeft = 200;
constexpr double kRight = 11200;
constexpr double kFrameTop = 1300;
constexpr double kFrameBottom = 15775;
constexpr double kFootY = 15900;
// A formal project name longer than this prints in the small size.
constexpr int kLongNameChars = 35;
// At most this many groups are named in the refusal; the rest are counted.
constexpr int kNamedGroups = 20;

bool isUrubonSize(int32_t futosa)
{
    return futosa == 6 || futosa == 7 || futosa == 9 || futosa == 11 || futosa == 12;
}

// The formatted text of a number right-aligned in `width` characters.
QString numberField(double v, const char* pattern, int width)
{
    return rightField(vb::Format(v, QString::fromLatin1(pattern)), width);
}

void pageHead(PrintContext& p, const DetailSheetSettings& settings)
{
    setFont(p, 20, true);
    textAt(p, 3800, 200, QStringLiteral("加  工　明  細　書"));
    // Only a formal name shrinks: at 35 characters it still prints in size 14, at 36 in size 10.
    // Any other name keeps size 14 whatever its length.
    const bool small = settings.formalName && settings.projectName.size() > kLongNameChars;
    setFont(p, small ? 10 : 14, true);
    textAt(p, kLeft, 800, QStringLiteral("工事名：") + settings.projectName);

    // The caption row ends where the first slot begins, and the first rule at 2350 is the lower
    // edge of that slot (1650 + 700).
    drawDetailFrame(p, kFrameTop, kFrameBottom, kFirstSlot, 2350);

    setFont(p, 11, true);
    const std::array<std::pair<double, const char*>, 7> heads{{{400, "No"},
                                                                {3000, "形    状"},
                                                                {5800, "径"},
                                                                {6600, "切寸"},
                                                                {7650, "本数"},
                                                                {8650, "本数／定尺"},
                                                                {10350, "本数"}}};
    for (const auto& [x, text] : heads)
        textAt(p, x, 1350, QString::fromUtf8(text));
}

// Sums of one page. Only the fitted weight is printed; standardKg merely helps decide whether the
// last page gets a foot, and star asks for the note that explains the ★ mark.
struct PageTotals {
    Currency fittedGrams;
    Currency standardKg;
    bool star = false;
};

void pageFoot(PrintContext& p, const PageTotals& t)
{
    setFont(p, 12, false);
    if (t.star)
        textAt(p, kLeft, kFootY, QStringLiteral("★はNXW"));
    textAt(p, 1900, kFootY, QStringLiteral("ページ"));
    textAt(p, 2600, kFootY, QStringLiteral("取付重量"));
    // Dividing the raw value by 1000 turns grams into kilograms before the rounding, so 1,234,500
    // g becomes 1234.5 kg and prints as 1,235. The page sum is rounded once, so it can differ from
    // the sum of the rounded weights on the lines.
    const int64_t kg = Currency::fromRaw(t.fittedGrams.raw() / 1000).toLongHalfUp();
    textAt(p, 4650, kFootY, numberField(double(kg), "#,###,###", 9) + QStringLiteral(" ㎏"));
}

// Draws one line into its slot, whose upper edge is `top`: number and mark at +100, values at
// +250, weights at +450. It also adds the line to the page totals, so it must run exactly once per
// printed line.
void printLine(Session& s, PrintContext& p, const DetailLine& line, int64_t number, double top,
               const DetailSheetSettings& settings, PageTotals& totals)
{
    const DetailGroup& g = line.group;
    setFont(p, 11, false);
    textAt(p, 400, top + 100, rightField(QString::number(number), 5));
    // An empty steel class compares unequal to 3, so such a line gets no mark.
    if (g.yobi2 == 3) {
        setFont(p, 8, false);
        textAt(p, 5800, top + 100, QStringLiteral("★"));
        totals.star = true;
        setFont(p, 11, false);
    }
    textAt(p, 5700, top + 250, diameterText(g));
    textAt(p, 6500, top + 250, g.kirisun ? numberField(*g.kirisun, "##,###", 6) : rightField(QString(), 6));
    textAt(p, 7450, top + 250, numberField(double(g.goukeiHonsu), "###,###", 7));
    // The # pattern prints nothing for zero, which leaves the pieces and stock bars blank when the
    // stored length is shorter than the cut.
    textAt(p, 8500, top + 250, numberField(line.choice.Tei_Torisu, "####", 4));
    textAt(p, 9100, top + 250, QStringLiteral("/"));
    textAt(p, 9300, top + 250, rightField(vb::Format(line.choice.Tei_Nagasa, QStringLiteral("##.0")), 4));
    textAt(p, 10050, top + 250, numberField(double(line.choice.Tei_Honsu), "#,###,###", 9));

    // Switch value 2 prints no weights here, but the sums below still run because the page foot
    // needs them.
    if (settings.KakouchoJyuuryo == 1) {
        setFont(p, 9, false);
        textAt(p, 7450, top + 450, numberField(line.weights.fittedKg().toDouble(), "###,###", 7));
        if (line.standardIndexed)
            textAt(p, 8650, top + 450, numberField(line.weights.standardKg.toDouble(), "###,###", 7));
        setFont(p, 11, false);
    }
    totals.fittedGrams += line.weights.fittedGrams;
    totals.standardKg += line.weights.standardKg;

    // The position of the picture is handed over in session fields, so they are set anew for each
    // line before the drawing call.
    if (g.keijouNo) {
        s.KeijouGentenX = 2500;
        s.KeijouGentenY = top + 50;
        const QString list = g.yobi5 + QLatin1Char(' ');
        std::array<int32_t, 10> dims{};
        for (int n = 0; n < 10; ++n)
            dims[size_t(n)] = list::Get_CommaValue(list, static_cast<int16_t>(n));
        Print_GroupKeijouImage(s, p, *g.keijouNo, dims);
    }
}

} // namespace

// The 19 rules are a fixed number and do not follow `bottom`: the last one lies 12600 below
// firstRule, which is 14950 for this sheet. A caller with other measures has to leave that much
// room. The line width is left at 2 on return.
void drawDetailFrame(PrintContext& p, double top, double bottom, double headFoot, double firstRule)
{
    p.DrawWidth = 5;
    p.Line(kLeft, top, kRight, bottom, -1, BoxKind::Box);
    p.DrawWidth = 2;
    for (double x : {1500.0, 5500.0, 6300.0, 7400.0, 8400.0, 10000.0, 11200.0})
        p.Line(x, top, x, bottom);
    p.DrawWidth = 5;
    p.Line(kLeft, headFoot, kRight, headFoot);
    p.DrawWidth = 2;
    for (int k = 0; k <= 18; ++k) {
        const double y = firstRule + kSlotHeight * k;
        p.Line(kLeft, y, kRight, y);
    }
}

QString diameterText(const DetailGroup& g)
{
    // Size 16 depends on the steel class: "U 16" for class 2, "D 16" for any other or none.
    const bool u = isUrubonSize(g.futosa) || (g.futosa == 16 && g.yobi2 == 2);
    return (u ? QStringLiteral("U ") : QStringLiteral("D ")) + rightField(QString::number(g.futosa), 2);
}

// Keeps the order of the groups and puts each one in exactly one of the two lists. A missing cut
// counts as 0 for the calculation, and the test that follows sends that group to unprintable.
DetailSheetPlan planDetailSheet(const std::vector<DetailGroup>& groups, int16_t teijyakuCheck,
                                const list::StandardLengthRules& rules)
{
    DetailSheetPlan plan;
    plan.lines.reserve(groups.size());
    for (const DetailGroup& g : groups) {
        const int32_t cut = g.kirisun.value_or(0);
        const Currency count = Currency::fromLong(g.goukeiHonsu);
        const tally::TeiChoice c = teijyakuCheck != 0
                                       ? tally::Teijyaku_Honsu_Keisan(cut, count, g.teijyaku, rules.allowance)
                                       : tally::Teijyaku_Keisan(cut, count, g.futosa, rules);
        // With a stored standard length and a cut the choice always has its
        // answer: a length shorter than the cut serves no piece, and the line
        // prints with its stock fields empty rather than stopping the sheet.
        const bool storedLengthAnswers = teijyakuCheck != 0 && g.teijyaku && g.kirisun && cut > 0;
        if (!storedLengthAnswers && (!c.chosen || !g.kirisun || cut <= 0)) {
            plan.unprintable.push_back(g);
            continue;
        }
        DetailLine line;
        line.group = g;
        line.choice = c;
        // The weights build on the chosen length and stock count, so the choice has to be made
        // first.
        line.weights = list::lineWeights({g.futosa, g.goukeiHonsu, cut, c.Tei_Nagasa, c.Tei_Honsu});
        line.standardIndexed = Get_TeijyakuIndex(c.Tei_Nagasa.toDouble()) >= 0;
        plan.lines.push_back(std::move(line));
    }
    return plan;
}

QString unprintableMessage(const std::vector<DetailGroup>& groups)
{
    QStringList lines{QStringLiteral("次の明細は定尺が決まらないため、印字できません。")};
    int named = 0;
    for (const DetailGroup& g : groups) {
        // The counter reaches 20 only at the 21st group, so exactly 20 groups are all named
        // without a closing count, while 23 groups give 20 names and "ほか 3 件".
        if (named++ == kNamedGroups) {
            lines << QStringLiteral("ほか %1 件").arg(groups.size() - kNamedGroups);
            break;
        }
        lines << QStringLiteral("%1  形状No %2  切寸 %3")
                     .arg(diameterText(g), g.keijouNo ? QString::number(*g.keijouNo) : QString(),
                          g.kirisun ? QString::number(*g.kirisun) : QString());
    }
    return lines.join(QLatin1Char('\r'));
}

// The running number continues across pages, while slots and totals start afresh on each.
void drawDetailSheet(Session& s, PrintContext& p, const DetailSheetPlan& plan, const DetailSheetSettings& settings,
                     const std::function<void(int page)>& onPage)
{
    const auto& lines = plan.lines;
    size_t next = 0;
    int64_t number = 1;
    int page = 1;
    PageTotals totals;
    while (next < lines.size()) {
        // A new page is asked for only when a line is waiting for it, so no blank page follows the
        // last one.
        if (page > 1)
            p.NewPage();
        if (onPage)
            onPage(page);
        pageStart(p);
        pageHead(p, settings);
        // Ends a page before its 20 slots are full. With kaipage, the diameters 13, 13, 16 put two
        // lines on the first page and the third on the next; a falling diameter does not break the
        // page.
        bool endOfPage = false;
        for (int slot = 0; slot < kLinesPerPage && next < lines.size() && !endOfPage; ++slot) {
            const DetailLine& line = lines[next];
            printLine(s, p, line, number++, kFirstSlot + kSlotHeight * slot, settings, totals);
            ++next;
            // Shape-wise: a growing diameter starts a new page.
            if (settings.kaipage && next < lines.size() && line.group.futosa < lines[next].group.futosa)
                endOfPage = true;
        }
        // Leaves before the foot below, because the last page gets its foot after the loop under a
        // condition of its own.
        if (next >= lines.size())
            break;
        // Clearing the totals after each foot makes the printed weight that of a single page and
        // not a running sum.
        if (settings.KakouchoJyuuryo > 0) {
            pageFoot(p, totals);
            totals = {};
        }
        ++page;
    }
    // The last page has its foot when it carries any weight.
    if (settings.KakouchoJyuuryo > 0 && !lines.empty() && (!totals.fittedGrams.isZero() || !totals.standardKg.isZero()))
        pageFoot(p, totals);
}

DetailPrintOutcome Print_DetailSheet(Session& s, const std::vector<DetailGroup>& groups,
                                     const DetailSheetSettings& settings, const PageProgress& progress,
                                     const std::function<void()>& printEnded)
{
    // This return and the next one happen before any run has begun, so neither calls printEnded.
    if (groups.empty()) {
        MsgBox(QStringLiteral("印字データはありません"), Mb::OKOnly);
        return DetailPrintOutcome::NothingToPrint;
    }
    const DetailSheetPlan plan = planDetailSheet(groups, settings.TeijyakuCheck, tally::tallyRules(s));
    if (!plan.unprintable.empty()) {
        MsgBox(unprintableMessage(plan.unprintable), Mb::OKOnly | Mb::Exclamation);
        return DetailPrintOutcome::Unprintable;
    }
    try {
        runReport(s, 1, 2, progress, [&](PrintContext& p, const PageProgress& pages) {
            drawDetailSheet(s, p, plan, settings, pages);
        });
    } catch (const PrintError& e) {
        if (printEnded)
            printEnded();
        shared::sayFailure(QStringLiteral("明細表"), QStringLiteral("印刷できませんでした。"), e);
        return DetailPrintOutcome::Failed;
    }
    if (printEnded)
        printEnded();
    return DetailPrintOutcome::Printed;
}

} // namespace qmv::shared::reports
