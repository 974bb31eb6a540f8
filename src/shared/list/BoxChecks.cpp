/*
 * Reads the text of the entry boxes and, for the quantity boxes, writes an accepted figure into
 * the line together with the fields that follow from it. Most boxes read through boxWhole, the
 * count and places boxes through the stricter wholeCount, and each then applies its own range. The
 * quantity boxes meet in the line: the pieces-per-bar box needs the cut length and the total that
 * the cut, count and places boxes left there. Checks come before writes, so a refusal leaves the
 * line alone.
 */
#include "shared/list/BoxChecks.h"

#include "platform/core/Vb.h"
#include "shared/CodeTables.h"
#include "shared/list/ColumnChecks.h"
#include "shared/list/LineDerived.h"
#include "shared/list/ListLookups.h"

#include <algorithm>
#include <cmath>

namespace qmv::shared::list {

const QString kProductMessageShort = QStringLiteral(
    "本数、ヶ所　が大きすぎます　\rヶ所が　999 の場合、本数は約250本以内　\r２行に分けて入力して下さい");

namespace {

// Beyond this a number is out of every box's range (and still fits 64 bits
// in any product of three box values).
constexpr int64_t kWholeLimit = 999'999'999;

bool digitsOnly(const QString& t, int from)
{
    // Nothing after the sign is no number, so "-" alone fails here.
    if (t.size() <= from)
        return false;
    for (int i = from; i < t.size(); ++i)
        if (t[i] < u'0' || t[i] > u'9')
            return false;
    return true;
}

// A whole number that may be too long for any limit: its digits are read up
// to the limit, past it the number stands for "too large".
int64_t cappedDigits(const QString& digits)
{
    int64_t v = 0;
    for (QChar c : digits) {
        v = v * 10 + (c.unicode() - u'0');
        // Tested after each digit, so v gets no higher than 9,999,999,999 and cannot overflow
        // however long the text is.
        if (v > kWholeLimit)
            return kWholeLimit + 1;
    }
    return v;
}

BoxCheck refuse(BoxRefusal how, const QString& message = QString())
{
    return BoxCheck{how, message};
}

int64_t valueOf(const OptInt& v)
{
    return v.value_or(0);
}

} // namespace

std::optional<int64_t> boxWhole(const QString& text)
{
    // NFKC folds full-width digits, commas and minus signs into ASCII, which digitsOnly needs.
    QString t = text.normalized(QString::NormalizationForm_KC).trimmed();
    // Commas go wherever they stand, so "1,5" reads as 15 here, while wholeCount refuses it.
    t.remove(u',');
    if (t.isEmpty())
        return 0;
    const bool negative = t.startsWith(u'-');
    if (!digitsOnly(t, negative ? 1 : 0))
        return std::nullopt;
    // An overlong number comes back as 1,000,000,000 with its sign, so a caller's range check is
    // what turns it away.
    const int64_t v = cappedDigits(t.mid(negative ? 1 : 0));
    return negative ? -v : v;
}

std::optional<int32_t> memberBoxValue(const QString& text, bool processingDateManagement)
{
    const auto n = boxWhole(text);
    const int32_t max = processingDateManagement ? kMaxMemberProcessingDates : kMaxMember;
    if (!n || *n < 0 || *n > max)
        return std::nullopt;
    return static_cast<int32_t>(*n);
}

std::optional<int32_t> floorBoxValue(const QString& text)
{
    // Only a truly empty box is refused: a box of blanks passes this test, holds no digits and
    // counts as floor 0.
    if (text.isEmpty())
        return std::nullopt;
    // The leading signed number; what follows it does not count.
    const QString t = text.trimmed();
    int i = 0;
    const bool negative = i < t.size() && t[i] == u'-';
    if (negative)
        ++i;
    int end = i;
    while (end < t.size() && t[end] >= u'0' && t[end] <= u'9')
        ++end;
    // "5F" gives 5 and "-3x" gives -3; capped digits keep a very long number outside the floor
    // range.
    const int64_t v = end > i ? cappedDigits(t.mid(i, end - i)) : 0;
    const int64_t n = negative ? -v : v;
    if (n < kMinFloor || n > kMaxFloor)
        return std::nullopt;
    return static_cast<int32_t>(n);
}

QString floorKeyLabel(int32_t floor)
{
    if (floor == kFloorRoof)
        return QStringLiteral("Ｒ 階");
    if (floor == kFloorPenthouse)
        return QStringLiteral("Ｐ 階");
    return {};
}

std::optional<int32_t> masterPick(const QString& numberText)
{
    const auto n = boxWhole(numberText);
    if (!n || *n < 1 || *n > kMaxMasterPick)
        return std::nullopt;
    return static_cast<int32_t>(*n);
}

QString numberBoxText(const QString& text)
{
    const auto n = boxWhole(text);
    if (!n || *n == 0)
        return {};
    // "05" shows as "5".
    return QString::number(*n);
}

bool fitsBytes(const QString& text, int limitBytes)
{
    return vb::LenB(text) <= limitBytes;
}

QString fitToBytes(const QString& text, int limitBytes)
{
    return fitsBytes(text, limitBytes) ? text : vb::LeftB(text, limitBytes);
}

QString confirmedMark(const QString& text)
{
    // The five characters are counted on the untrimmed text, so leading blanks use up places. A
    // blank mark is returned as it is.
    if (!text.trimmed().isEmpty() && text.left(5).contains(u'\''))
        return QStringLiteral(" ");
    return text;
}

std::optional<int32_t> diameterBoxValue(const QString& text)
{
    const auto d = boxWhole(text);
    if (!d || !Is_Futosa(*d))
        return std::nullopt;
    return static_cast<int32_t>(*d);
}

PartnerDiameter partnerDiameterBox(const QString& text)
{
    if (text.isEmpty())
        return {true, std::nullopt};
    const auto d = diameterBoxValue(text);
    // 16 passes before the ウルボン lookup is asked, so it is accepted even if that table holds it.
    // The narrowing cast comes after Is_Futosa has accepted the number.
    if (!d || (*d != 16 && Get_UrubonIndex(static_cast<int16_t>(*d)) >= 0))
        return {};
    return {true, *d};
}

void applyDiameter(ListLine& line, int32_t diameter)
{
    line.futosa = diameter;
    // The old class goes in as well, because a class that still suits the new diameter is kept.
    line.yobi2 = steelClassForDiameter(diameter, line.yobi2);
}

BoxCheck cutLengthBox(ListLine& line, const QString& text, int64_t formulaLength, int32_t plusNagasa)
{
    const auto v = boxWhole(text);
    if (!v || *v <= 0)
        return refuse(BoxRefusal::Emptied);
    // 1 to 12 are metres.
    const int64_t mm = *v <= 12 ? *v * 1000 : *v;
    const int64_t diameter = valueOf(line.futosa);
    // The cut may fall short by ten diameters: with a formula length of 1500 and diameter 13 the
    // least is 1370, so 1369 is emptied. An empty diameter allows nothing.
    if (formulaLength - 10 * diameter > mm)
        return refuse(BoxRefusal::Emptied);
    // A negative plusNagasa counts as 0 and does not lower the limit.
    if (mm > kMaxCut + std::max<int32_t>(plusNagasa, 0))
        return refuse(BoxRefusal::Kept);
    line.kirisun = static_cast<int32_t>(mm);
    return {};
}

namespace {

// A count or places box's figure: an empty box counts 0; a text that is not
// a whole count (a fraction, a comma out of place) is no figure at all.
std::optional<int64_t> countBoxFigure(const QString& text)
{
    return text.trimmed().isEmpty() ? std::optional<int64_t>(0) : wholeCount(text);
}

} // namespace

BoxCheck countBox(ListLine& line, const QString& text)
{
    const auto n = countBoxFigure(text);
    if (!n)
        return refuse(BoxRefusal::Beep);
    if (*n < 1)
        return refuse(BoxRefusal::Emptied);
    if (*n > kMaxHonsu)
        return refuse(BoxRefusal::Kept);
    line.honsu = static_cast<int32_t>(*n);
    // 合計 follows at once, since piecesPerBarBox reads it. The 32-bit product is tested in
    // placesBox, not here.
    line.goukei = static_cast<int32_t>(*n * valueOf(line.kasho));
    return {};
}

BoxCheck placesBox(ListLine& line, const QString& text, bool lineConfirmedBefore)
{
    const auto n = countBoxFigure(text);
    if (!n)
        return refuse(BoxRefusal::Beep);
    if (*n < 1)
        return refuse(BoxRefusal::Emptied);
    if (*n > kMaxKasho)
        return refuse(BoxRefusal::Kept);
    // Every factor is within its bounds, so the product fits 64 bits.
    if (valueOf(line.kirisun) * valueOf(line.honsu) * *n > kProductLimit)
        return refuse(BoxRefusal::Message, lineConfirmedBefore ? kProductMessage : kProductMessageShort);
    line.kasho = static_cast<int32_t>(*n);
    line.goukei = static_cast<int32_t>(valueOf(line.honsu) * *n);
    return {};
}

BoxCheck piecesPerBarBox(ListLine& line, const QString& text, int32_t plusNagasa)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return refuse(BoxRefusal::Refilled);
    // The line's own text is taken as it stands: the length follows "/".
    const int slash = t.indexOf(u'/');
    const QString lengthText = slash >= 0 ? t.mid(slash + 1).trimmed() : t;
    bool ok = false;
    const double metres = lengthText.toDouble(&ok);
    if (vb::Val(t) <= 0 || !ok || !std::isfinite(metres) || metres <= 0 || Get_TeijyakuIndex(metres) < 0)
        return refuse(BoxRefusal::Emptied);
    const int64_t cut = valueOf(line.kirisun);
    const int64_t total = std::abs(valueOf(line.goukei));
    if (cut < 1 || total < 1)
        return refuse(BoxRefusal::Emptied);
    const int64_t available = std::llround(metres * 1000) + std::max<int32_t>(plusNagasa, 0);
    if (cut > available)
        return refuse(BoxRefusal::Emptied);
    // No more pieces than the line needs: with 6000 available and a cut of 1900, a total of 10
    // gives 6000 / 1900 = 3, but a total of 2 gives 2.
    const int64_t pieces = available > cut * total ? total : available / cut;
    applyStandardBar(line, standardBarFields(vb::Currency::fromDouble(metres), static_cast<int32_t>(pieces), total,
                                             TeijyakuTextForm::OneDecimal));
    return {};
}

BoxCheck weldsBox(ListLine& line, const QString& text)
{
    const auto n = boxWhole(text);
    if (!n || *n < 0 || *n > kMaxAssetu)
        return refuse(BoxRefusal::Kept);
    line.assetu = static_cast<int32_t>(*n);
    return {};
}

bool lineEndsAtPiecesPerBar(int64_t diameter)
{
    return diameter <= 16;
}

bool RememberedValues::differs(const ListLine& line) const
{
    // A remembered 0 means nothing was confirmed yet and does not count as a difference.
    auto off = [](int32_t remembered, const OptInt& v) { return remembered > 0 && remembered != valueOf(v); };
    return off(kirisun, line.kirisun) || off(honsu, line.honsu) || off(kasho, line.kasho);
}

void RememberedValues::remember(const ListLine& line)
{
    kirisun = static_cast<int32_t>(valueOf(line.kirisun));
    honsu = static_cast<int32_t>(valueOf(line.honsu));
    kasho = static_cast<int32_t>(valueOf(line.kasho));
}

bool rememberedValueChanged(int32_t& remembered, const OptInt& lineValue)
{
    if (remembered <= 0 || remembered == valueOf(lineValue))
        return false;
    // Following the line makes the answer true once per change: 3000 remembered against 3500 gives
    // true, and the next call gives false. An emptied line value sets it to 0, which turns the
    // check off.
    remembered = static_cast<int32_t>(valueOf(lineValue));
    return true;
}

} // namespace qmv::shared::list
