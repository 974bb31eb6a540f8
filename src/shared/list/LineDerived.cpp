/*
 * Computes the dependent fields of a list line in two styles: pure builders that return a text or
 * a small struct, and functions that write such results into the line. The page/row label is built
 * from the line number, tag mark and transfer date, so changing one of these calls for
 * refreshPageRow afterwards. Bar fields have two blank states, zeros with the text "0" and truly
 * empty, and holdsStandardLength tells them apart by the text alone.
 */
#include "shared/list/LineDerived.h"

#include <limits>

namespace qmv::shared::list {

namespace {

// The numeric value of a typed box text (its leading number, rounded);
// 0 when there is none or it does not fit.
int32_t boxNumber(const QString& text)
{
    // Halves go to the even neighbour, so "2.5" gives 2 and "3.5" gives 4. The range is tested
    // while the value is still a double, because converting one that does not fit int32_t is
    // undefined.
    const double v = vb::RoundHalfEven(vb::Val(text));
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return 0;
    return static_cast<int32_t>(v);
}

} // namespace

int32_t pageOf(int64_t gyoNo)
{
    return static_cast<int32_t>((gyoNo - 1) / kLinesPerPage + 1);
}

int32_t rowOf(int64_t gyoNo)
{
    return static_cast<int32_t>(gyoNo - ((gyoNo - 1) / kLinesPerPage) * kLinesPerPage);
}

bool isTransferred(const QString& tenDate)
{
    return vb::IsDate(tenDate.trimmed());
}

QString markLetter(const OptInt& yobi1)
{
    if (yobi1 == 1)
        return QStringLiteral("S");
    if (yobi1 == 2)
        return QStringLiteral("E");
    return {};
}

QString pageRowLabel(int64_t gyoNo, const OptInt& yobi1, bool transferred)
{
    QString label = QString::number(pageOf(gyoNo)) + QStringLiteral("\r /\r") + QString::number(rowOf(gyoNo))
                    + markLetter(yobi1);
    if (transferred)
        label += QStringLiteral("済");
    return label;
}

void applyNumber(ListLine& line, int32_t gyoNo)
{
    line.gyoNo = gyoNo;
    line.page = pageOf(gyoNo);
    line.row = rowOf(gyoNo);
    // Must come after gyoNo is set, since the label works page and row out again from that number.
    refreshPageRow(line);
}

void refreshPageRow(ListLine& line)
{
    line.pageRow = pageRowLabel(line.gyoNo, line.yobi1, isTransferred(line.tenDate));
}

void toggleRangeMark(ListLine& line, RangeMark mark)
{
    // An existing mark is never switched directly: asking for End on a line marked Start only
    // clears it, and a second call sets End.
    line.yobi1 = line.yobi1 == 0 ? static_cast<int32_t>(mark) : 0;
    refreshPageRow(line);
}

void dropRangeMark(ListLine& line)
{
    line.yobi1 = 0;
    refreshPageRow(line);
}

GridLines Make_Tori(const QString& t1, const QString& t2, const QString& t3)
{
    GridLines g;
    g.tori1 = t1.trimmed();
    g.tori2 = t2.trimmed();
    g.tori3 = t3.trimmed();
    QString text;
    if (!g.tori1.isEmpty())
        text = g.tori1 + QStringLiteral("通");
    if (!g.tori2.isEmpty())
        text += QStringLiteral("\r") + g.tori2 + QStringLiteral("～");
    if (!g.tori3.isEmpty())
        text += QStringLiteral("\r") + g.tori3;
    // Only blanks are trimmed: a leading CR (no first line) stays.
    while (text.startsWith(u' '))
        text.remove(0, 1);
    while (text.endsWith(u' '))
        text.chop(1);
    g.tori = text;
    return g;
}

void applyGridLines(ListLine& line, const GridLines& g)
{
    line.tori = g.tori;
    line.tori1 = g.tori1;
    line.tori2 = g.tori2;
    line.tori3 = g.tori3;
}

RowLabel Make_BuKaiMeiFu(const QString& memberName, const QString& floorText, const QString& buiText,
                         const QString& kaiText, const QString& meisyoText, const QString& fugoText)
{
    RowLabel r;
    const QString head = memberName.trimmed() + QStringLiteral("・") + floorText.trimmed();
    const QString threeLines = head + QStringLiteral("\r") + meisyoText + QStringLiteral("\r") + fugoText;
    // The two CRs count towards the limit, so a text of 33 bytes with them still fits whole as one
    // line of 31. The final cut to 15 characters takes at most 30 bytes, as a CP932 character has
    // no more than two.
    if (vb::LenB(threeLines) <= kRowLabelBytes) {
        r.buKaiMeiFu = threeLines;
    } else {
        const QString oneLine = head + meisyoText + fugoText;
        r.buKaiMeiFu = vb::LenB(oneLine) <= kRowLabelBytes ? oneLine : oneLine.left(kRowLabelShortChars);
    }
    r.bui = boxNumber(buiText);
    r.kai = boxNumber(kaiText);
    // Trimmed only for the stored field; the label above uses the text as typed, blanks included.
    r.meisyo = meisyoText.trimmed();
    r.fugo = fugoText.trimmed();
    return r;
}

void applyRowLabel(ListLine& line, const RowLabel& label)
{
    line.buKaiMeiFu = label.buKaiMeiFu;
    line.bui = label.bui;
    line.kai = label.kai;
    line.meisyo = label.meisyo;
    line.fugo = label.fugo;
}

QString teijyakuHonText(int64_t pieces, vb::Currency metres, TeijyakuTextForm form)
{
    const QString length =
        form == TeijyakuTextForm::OneDecimal ? vb::Format(metres, QStringLiteral("#0.0")) : metres.toString();
    return QString::number(pieces) + QStringLiteral("/") + length;
}

StandardBar standardBarFields(vb::Currency metres, int32_t pieces, int64_t total, TeijyakuTextForm form)
{
    StandardBar b;
    b.metres = metres;
    b.pieces = pieces;
    b.text = teijyakuHonText(pieces, metres, form);
    if (pieces > 0 && total > 0) {
        // Rounds up, as a started bar is a whole bar: a total of 10 at 3 pieces gives 4, a total
        // of 9 gives 3.
        const int64_t bars = total / pieces + (total % pieces != 0 ? 1 : 0);
        b.bars = static_cast<int32_t>(bars);
    }
    return b;
}

void applyStandardBar(ListLine& line, const StandardBar& bar)
{
    line.teijyaku = bar.metres;
    line.honTei = bar.pieces;
    line.teijyakuHon = bar.text;
    line.souKei = bar.bars;
}

void clearStandardBar(ListLine& line)
{
    line.teijyaku = vb::Currency();
    line.honTei = 0;
    // Not an empty text, so holdsStandardLength still answers true for a line cleared this way,
    // unlike after dropStandardBar.
    line.teijyakuHon = QStringLiteral("0");
    line.souKei = 0;
}

bool holdsStandardLength(const ListLine& line)
{
    return !line.teijyakuHon.trimmed().isEmpty();
}

void dropStandardBar(ListLine& line)
{
    line.teijyaku.reset();
    line.honTei.reset();
    line.teijyakuHon.clear();
    line.souKei.reset();
}

bool dropStandardBarWithoutTotal(ListLine& line)
{
    // An empty cut length reads as 0 and leaves the line alone, while an empty total reads as 0
    // and lets the drop go ahead.
    if (line.kirisun.value_or(0) <= 0 || line.goukei.value_or(0) != 0)
        return false;
    dropStandardBar(line);
    return true;
}

} // namespace qmv::shared::list
