#include "shared/reports/MemberReports.h"

#include "platform/print/PrintContext.h"
#include "shared/reports/FloorReports.h"
#include "shared/tally/MemberTallyRun.h"

namespace qmv::shared::reports {

using tally::MemberTally;

HeadingMetrics drawMemberHeading(PrintContext& p, const MemberPrintInput& in, const MemberHeadingLayout& lay,
                                 int64_t totalKg)
{
    pageStart(p);
    pageStart(p);
    p.setFontName(reportFont());
    setFont(p, 18, true);
    p.DrawWidth = 4;
    const double T = p.CurrentY + lay.titleTopGap;
    textAt(p, lay.titleX, T + lay.titleYOffset, QString::fromUtf8(lay.title));
    const double Yt = p.CurrentY;
    setFont(p, 11, true);
    textAt(p, lay.subtitleX, T + lay.subtitleDy, floorSubtitle(in.Zaisitu_Kubun, in.Zairyou_Kubun));
    setFont(p, 18, true);
    ruleAt(p, lay.underlineX1, lay.underlineX2, Yt + lay.underlineGap);

    HeadingMetrics h;
    h.B = p.CurrentY - Yt;
    h.L = lay.fixedLine > 0 ? lay.fixedLine : lineHeight(p) + lay.lineGap;
    const double B = h.B, L = h.L;

    setFont(p, 14, true);
    p.DrawWidth = 3;
    textAt(p, 500, B + 3 * L, in.texts.customer);
    textAt(p, 6000, B + 3 * L, QStringLiteral("御中"));
    ruleAt(p, 500, 6700, p.CurrentY);

    setFont(p, 14, false);
    const QString label = QStringLiteral("工事名  ");
    switch (projectNameCase(in.texts.longName, QString(), 25)) {
    case NameCase::OneLine:
        textAt(p, 500, B + 4.5 * L, label + in.texts.longName);
        ruleAt(p, 500, 8100, p.CurrentY);
        break;
    case NameCase::TwoLines:
        p.setFontSize(12);
        textAt(p, 500, B + 4 * L, label + in.texts.longName.left(25));
        textAt(p, 500, B + 5 * L, QStringLiteral("    　  ") + in.texts.longName.mid(25));
        ruleAt(p, 500, 7500, p.CurrentY);
        break;
    default:
        textAt(p, 500, B + 4.5 * L, label + in.texts.shortName);
        ruleAt(p, 500, 8000, p.CurrentY);
        break;
    }

    setFont(p, 14, false);
    p.DrawWidth = 3;
    textAt(p, lay.weightX, B + lay.weightRow * L, QStringLiteral("総重量  ") + weightText(Currency::fromLong(totalKg)));
    ruleAt(p, 500, lay.weightUnderlineX2, p.CurrentY);

    setFont(p, 12, false);
    textAt(p, lay.rangeX, B + lay.rangeRow * L, floorRangeHeading(in.range.start, in.range.end));
    textAt(p, lay.rangeX + 100, p.CurrentY, includedFloorsNote(in.range));

    p.DrawWidth = 2;
    const bool western = in.settings.Hizuke_Hyouki == 1;
    textAt(p, western ? lay.westernX : lay.eraX, B + lay.dateRow * L,
           floorDateLine(in.texts, in.settings, lay.blankAfterEra));
    if (western)
        ruleAt(p, lay.westernLine1, lay.westernLine2, p.CurrentY);
    else
        ruleAt(p, lay.eraLine1, lay.eraLine2, p.CurrentY);
    return h;
}

// ---- the member total table ----

namespace {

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
    const HeadingMetrics h = drawMemberHeading(p, in, MemberHeadingLayout{}, k.JyuuryoSou);
    const double U = h.L;
    totalTableHeads(p, U, QStringLiteral("太さ"), in.memberNames);
    totalTableCompany(s, p, 1000, QStringLiteral("ＭＳ Ｐゴシック"), 0);
    // Twelve size rows whatever the tally; under the ウルボン class the
    // rows below U16 stay empty bands.
    for (int r = 0; r < tally::kMemberGridTotal; ++r) {
        totalTableRow(p, U, r);
        const int size = tally::memberGridSize(r, urubon);
        if (urubon && size < 12) {
            setFont(p, 10, false);
            textAt(p, 600, (9 + r) * U + 100, totalTableLabel(r, true));
            continue;
        }
        totalTableCells(p, U, r, totalTableLabel(r, urubon),
                        [&](int m) { return k.Jyuuryo[size_t(m)][size_t(size)]; }, k.SizeJyuuryoKei[size_t(size)],
                        urubon ? 14150 : 14250, 150);
    }
    totalTableRow(p, U, tally::kMemberGridTotal);
    totalTableCells(p, U, tally::kMemberGridTotal, QStringLiteral("合　計"),
                    [&](int m) { return k.JyuuryoKei[size_t(m)]; }, k.JyuuryoSou, 14150, 100);
}

void Print_BuiGoukei(Session& s, const MemberPrintInput& in)
{
    runReport(s, 2, 2, [&](PrintContext& p) { drawBuiGoukei(s, p, in); });
}

} // namespace qmv::shared::reports
