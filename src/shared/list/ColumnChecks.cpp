/*
 * Checks a text committed in a grid cell and writes the accepted value into the line. checkCell
 * picks the check by field; each one parses, tests the range, then writes the value with its
 * dependent fields, so a refusal leaves the line unchanged. Follow-up work such as evaluating the
 * cut length, choosing the standard length, beeping or showing a message is only flagged in the
 * CheckResult for the caller to do. The WeightEntry profile changes several of the rules. The
 * public helpers at the end hold rules that the entry boxes use as well.
 */
#include "shared/list/ColumnChecks.h"

#include "shared/CodeTables.h"
#include "shared/list/LineDerived.h"
#include "shared/list/ListLookups.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace qmv::shared::list {

const QString kProductMessage = QStringLiteral("本数、ヶ所　が大きすぎます　\r \rヶ所が　999 の場合、本数は約250本以内　\r \r"
                                               "　　２行に分けて入力して下さい");

namespace {

struct FieldName {
    ListField field;
    const char16_t* name;
};

// Both lookups, fieldName and fieldOfColumn, read this one table. A new column needs a row here, a
// larger array size and a case in checkCell.
constexpr std::array<FieldName, 11> kFieldNames = {{
    {ListField::Futosa, u"太さ"},
    {ListField::Kirisun, u"伸切寸"},
    {ListField::Honsu, u"本数"},
    {ListField::Kasho, u"ヶ所"},
    {ListField::TeijyakuHon, u"定尺本"},
    {ListField::Assetu, u"圧接"},
    {ListField::Yobi2, u"予備2"},
    {ListField::KakoukiId, u"加工機ID"},
    {ListField::Yobi7, u"予備7"},
    {ListField::Yobi4, u"予備4"},
    {ListField::TenDate, u"転日付"},
}};

// Largest magnitude read as a whole number; anything beyond is out of every range.
constexpr double kWholeLimit = 1e15;

// Whether the commas of a number's whole part stand between groups of three
// digits, the first group of one to three ("12,000"): "1,5" is no number at
// all rather than 15. A whole part without commas passes.
bool commasGroupThrees(QStringView whole)
{
    if (!whole.contains(u','))
        return true;
    if (whole.startsWith(u'-') || whole.startsWith(u'+'))
        whole = whole.mid(1);
    const auto groups = whole.split(u',');
    for (qsizetype g = 0; g < groups.size(); ++g) {
        const qsizetype n = groups[g].size();
        // "12,000" passes with groups of 2 and 3 digits; "1,5" fails on its second group, and
        // ",500" or "12," on an empty one.
        if (n == 0 || (g == 0 ? n > 3 : n != 3))
            return false;
    }
    return true;
}

// The cell text as a number: blanks and thousands commas ignored, full-width
// digits read as digits; nullopt for an empty text, one that is not a number
// and one whose commas group no thousands.
std::optional<double> cellNumber(const QString& text)
{
    QString t = text.normalized(QString::NormalizationForm_KC).trimmed();
    // Grouping is tested before the commas go, because afterwards "1,5" could not be told from 15.
    if (!commasGroupThrees(QStringView(t).left(t.indexOf(u'.') < 0 ? t.size() : t.indexOf(u'.'))))
        return std::nullopt;
    t.remove(u',');
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// The number rounded to a whole number (halves to even).
std::optional<int64_t> wholeOf(double v)
{
    // The limit comes before the cast, because casting a double outside the 64-bit range is
    // undefined.
    if (std::fabs(v) > kWholeLimit)
        return std::nullopt;
    // 2.5 becomes 2 and 3.5 becomes 4.
    return static_cast<int64_t>(vb::RoundHalfEven(v));
}

std::optional<int64_t> cellWhole(const QString& text)
{
    const auto v = cellNumber(text);
    return v ? wholeOf(*v) : std::nullopt;
}

bool within(const std::optional<int64_t>& v, int64_t lo, int64_t hi)
{
    // An absent value is outside every range, so callers need no separate test for it.
    return v && *v >= lo && *v <= hi;
}

CheckResult refused()
{
    // Relies on the default outcome of CheckResult being the refusal; the results below that carry
    // only a message or a beep do the same.
    return {};
}

CheckResult accepted(const QString& cellText)
{
    CheckResult r;
    r.outcome = CheckOutcome::Accepted;
    r.cellText = cellText;
    return r;
}

int64_t valueOf(const OptInt& v)
{
    return v.value_or(0);
}

bool weightEntry(const CheckContext& ctx)
{
    return ctx.profile == CheckProfile::WeightEntry;
}

int64_t maxCut(const CheckContext& ctx)
{
    // Weight entry gets no extra length; elsewhere a negative plusNagasa counts as 0.
    return weightEntry(ctx) ? kMaxCut : kMaxCut + std::max<int64_t>(ctx.plusNagasa, 0);
}

// Cut length × count × places within 32 bits. The cut is a 32-bit value
// and the counts are checked against their bounds first, so the product
// fits 64 bits.
bool productFits(int64_t cut, int64_t honsu, int64_t kasho)
{
    return cut * honsu * kasho <= kProductLimit;
}

void updateTotal(ListLine& line)
{
    // With the counts inside their bounds the largest total is 9999 × 999 = 9,989,001, well within
    // 32 bits.
    line.goukei = static_cast<int32_t>(valueOf(line.honsu) * valueOf(line.kasho));
}

CheckResult checkFutosa(ListLine& line, const QString& text, const CheckContext& ctx)
{
    const auto d = cellWhole(text);
    // The text is rounded first, so "13.4" is tested as 13. Weight entry looks only in the
    // deformed-bar table.
    if (!d || !(weightEntry(ctx) ? isDeformedDiameter(*d) : Is_Futosa(*d)))
        return refused();
    // Compared before the write; a diameter typed into an empty field counts as changed.
    const bool changed = line.futosa != *d;
    line.futosa = static_cast<int32_t>(*d);
    CheckResult r = accepted(QString::number(*d));
    // The diameter's limits bound the standard length: bars chosen for the
    // old one are chosen again for the new.
    r.chooseStandardLength = changed && holdsStandardLength(line);
    // Weight entry ends here: steel class, processing date and foreman stay as they were.
    if (weightEntry(ctx))
        return r;
    line.yobi2 = steelClassForDiameter(*d, line.yobi2);
    stampDateAndForeman(line, ctx.dadorBiText, ctx.dadorSyokuNo);
    return r;
}

CheckResult checkKirisun(ListLine& line, const QString& text, const CheckContext& ctx)
{
    auto v = cellNumber(text);
    if (!v)
        return refused();
    // A length from 0.5 to 12 was typed in metres; any other is whole
    // millimetres: 12.5 is no length rather than a 12 mm cut.
    if (*v >= 0.5 && *v <= 12)
        *v *= 1000;
    else if (*v != std::floor(*v))
        return refused();
    // Rounding also absorbs the tiny error that multiplying a decimal such as 2.345 by 1000 can
    // leave.
    const auto c = wholeOf(*v);
    if (!within(c, 1, maxCut(ctx)))
        return refused();
    // Only weight entry tests the product at the cut length; the other profiles test it when 本数 or
    // ヶ所 is committed.
    if (weightEntry(ctx) && !productFits(*c, valueOf(line.honsu), valueOf(line.kasho))) {
        CheckResult r;
        r.message = kProductMessage;
        return r;
    }
    const bool changed = line.kirisun != *c;
    line.kirisun = static_cast<int32_t>(*c);
    CheckResult r = accepted(QString::number(*c));
    r.evaluateCutLength = true;
    // A stored line completed here (its cut length shown from the formula as
    // the cell was entered, so unchanged) gets its standard length too; a
    // new line whose bars were chosen for another cut length has them chosen
    // again, as Enter along it chooses them.
    const bool held = holdsStandardLength(line);
    // On a stored line, a changed cut or missing bars ask for a choice. On a new line it takes a
    // changed cut and bars already held, so a first cut length typed there asks for nothing yet.
    r.chooseStandardLength = ((changed || !held) && !ctx.newRow) || (changed && held);
    return r;
}

// Serves both 本数 and ヶ所: the member pointer says which one is written, and the product and total
// take the other from the line.
CheckResult checkCount(ListLine& line, OptInt ListLine::*member, const QString& text, int64_t max,
                       const CheckContext& ctx)
{
    const auto n = wholeCount(text);
    if (!n) {
        CheckResult r;
        // An empty cell is refused silently; only a text that is no whole count beeps.
        r.beep = !text.trimmed().isEmpty();
        return r;
    }
    if (!within(n, 1, max))
        return refused();
    const int64_t honsu = member == &ListLine::honsu ? *n : valueOf(line.honsu);
    const int64_t kasho = member == &ListLine::kasho ? *n : valueOf(line.kasho);
    // The typed value stands in for its own field before anything is written. While the cut length
    // is empty the product is 0 and passes.
    if (!productFits(valueOf(line.kirisun), honsu, kasho)) {
        CheckResult r;
        r.message = kProductMessage;
        return r;
    }
    const bool changed = line.*member != *n;
    line.*member = static_cast<int32_t>(*n);
    updateTotal(line);
    CheckResult r = accepted(QString::number(*n));
    // An unchanged value still asks for the choice in two cases: ヶ所 on a new line or in weight
    // entry, and either count on a stored line whose 定尺本 text is blank.
    r.chooseStandardLength = changed || (member == &ListLine::kasho && (ctx.newRow || weightEntry(ctx)))
                             || (!ctx.newRow && line.teijyakuHon.trimmed().isEmpty());
    return r;
}

CheckResult checkTeijyakuHon(ListLine& line, const QString& text, const CheckContext& ctx)
{
    // Prepared first because every failure below answers alike: the cell gets the line's own text
    // back and the line is not touched.
    CheckResult restored;
    restored.outcome = CheckOutcome::Restored;
    restored.cellText = line.teijyakuHon;
    const int64_t cut = valueOf(line.kirisun);
    const int64_t total = valueOf(line.goukei);
    // Without a cut length and a total there is nothing to divide, so no length can be accepted.
    if (cut <= 0 || total <= 0)
        return restored;

    // A length typed alone; a text with "/" keeps the line's own length.
    double metres = 0;
    // "5.5" is read as 5.5 m. In "2/5.5" neither figure is read: the length already in the line is
    // used, and if there is none metres stays 0.
    if (!text.contains(u'/'))
        metres = vb::Val(QString(text).remove(u','));
    else if (line.teijyaku)
        metres = line.teijyaku->toDouble();
    if (weightEntry(ctx)) {
        if (!Is_Teijyaku(metres, ctx.teijyaku13))
            return restored;
    } else if (metres == 0) {
        // A length of 0 outside weight entry removes the bar choice; an empty text arrives here
        // too, as Val gives 0 for it.
        clearStandardBar(line);
        CheckResult r = accepted(line.teijyakuHon);
        r.toLabelColumn = true;
        return r;
    } else if (Get_TeijyakuIndex(metres) < 0) {
        return restored;
    }
    const int64_t available = std::llround(metres * 1000) + std::max<int64_t>(ctx.plusNagasa, 0);
    if (available < cut)
        return restored;
    // The total caps the pieces: 5.5 m with a cut of 1800 holds 5500 / 1800 = 3, but a total of 2
    // gives 2. At exact equality the division gives the total itself.
    const int64_t pieces = available > cut * total ? total : available / cut;
    // The weight-calculation entry writes a typed length as typed (2/5.5, 1/6).
    const auto form = ctx.way == CommitWay::Enter && !weightEntry(ctx) ? TeijyakuTextForm::OneDecimal
                                                                       : TeijyakuTextForm::Shortest;
    applyStandardBar(line, standardBarFields(vb::Currency::fromDouble(metres), static_cast<int32_t>(pieces), total, form));
    return accepted(line.teijyakuHon);
}

// A small whole-number column: empty gives `emptyValue` (nullopt: stays empty).
CheckResult checkSmall(ListLine& line, OptInt ListLine::*member, const QString& text, const OptInt& emptyValue,
                       int64_t max, bool integralOnly)
{
    // The caller picks the meaning of empty: 0 for 圧接, 1 for 予備2, no value for 予備4.
    if (text.trimmed().isEmpty()) {
        line.*member = emptyValue;
        return accepted(emptyValue ? QString::number(*emptyValue) : QString());
    }
    const auto v = cellNumber(text);
    // Only 予備4 refuses a fraction; for 圧接 and 予備2 a 2.5 is rounded to 2 below.
    if (!v || (integralOnly && *v != std::floor(*v)))
        return refused();
    const auto n = wholeOf(*v);
    if (!within(n, 0, max))
        return refused();
    line.*member = static_cast<int32_t>(*n);
    return accepted(QString::number(*n));
}

CheckResult checkKakoukiId(ListLine& line, const QString& text)
{
    const QString t = text.trimmed();
    // One capital A to Z or nothing; a lower-case or full-width letter is refused, not converted.
    if (!t.isEmpty() && (t.size() != 1 || t[0] < u'A' || t[0] > u'Z'))
        return refused();
    line.kakoukiId = t;
    return accepted(t);
}

CheckResult checkYobi7(ListLine& line, const QString& text)
{
    if (text.trimmed().isEmpty()) {
        line.yobi7.clear();
        return accepted({});
    }
    const auto d = parseProcessingDate(text);
    if (!d)
        return refused();
    // Stored in one form however it was typed: "2024-5-3" becomes "24/05/03".
    line.yobi7 = vb::FormatDate(*d, QStringLiteral("yy/mm/dd"));
    return accepted(line.yobi7);
}

CheckResult checkTenDate(ListLine& line, const QString& text)
{
    if (text.trimmed().isEmpty()) {
        line.tenDate.clear();
    } else {
        // Unlike 予備7, this date goes straight to vb::ParseDate and is stored with a four-digit
        // year.
        const auto d = vb::ParseDate(text.trimmed());
        if (!d)
            return refused();
        line.tenDate = vb::FormatDate(*d, QStringLiteral("yyyy/mm/dd"));
    }
    // The transfer mark of the label follows the date.
    refreshPageRow(line);
    return accepted(line.tenDate);
}

} // namespace

QString fieldName(ListField field)
{
    for (const FieldName& f : kFieldNames)
        if (f.field == field)
            return QString::fromUtf16(f.name);
    return {};
}

std::optional<ListField> fieldOfColumn(const QString& column)
{
    for (const FieldName& f : kFieldNames)
        if (column == QString::fromUtf16(f.name))
            return f.field;
    return std::nullopt;
}

CheckResult checkCell(ListLine& line, ListField field, const QString& text, const CheckContext& ctx)
{
    // There is no default case, so a compiler that warns about unhandled enumerators points out a
    // new field; until it has a case its text is refused.
    switch (field) {
    case ListField::Futosa:
        return checkFutosa(line, text, ctx);
    case ListField::Kirisun:
        return checkKirisun(line, text, ctx);
    case ListField::Honsu:
        return checkCount(line, &ListLine::honsu, text, kMaxHonsu, ctx);
    case ListField::Kasho:
        return checkCount(line, &ListLine::kasho, text, kMaxKasho, ctx);
    case ListField::TeijyakuHon:
        return checkTeijyakuHon(line, text, ctx);
    case ListField::Assetu:
        return checkSmall(line, &ListLine::assetu, text, 0, kMaxAssetu, false);
    case ListField::Yobi2:
        return checkSmall(line, &ListLine::yobi2, text, 1, kMaxSteelClass, false);
    case ListField::KakoukiId:
        return checkKakoukiId(line, text);
    case ListField::Yobi7:
        return checkYobi7(line, text);
    case ListField::Yobi4:
        return checkSmall(line, &ListLine::yobi4, text, std::nullopt, kMaxYobi4, true);
    case ListField::TenDate:
        return checkTenDate(line, text);
    }
    return refused();
}

bool Is_Teijyaku(double metres, bool teijyaku13)
{
    return Get_TeijyakuIndex(metres) >= 0 || (teijyaku13 && metres == 13.0);
}

bool isDeformedDiameter(int64_t diameter)
{
    // The range test guards the narrowing cast: 65549 would wrap to 13 in 16 bits and pass as a
    // real diameter.
    return diameter >= 0 && diameter <= 100 && Get_FutosaIndex(static_cast<int16_t>(diameter)) >= 0;
}

OptInt steelClassForDiameter(int64_t diameter, const OptInt& steelClass)
{
    // The clamp keeps the narrowing cast from wrapping a large number onto a listed size.
    if (diameter != 16 && Get_UrubonIndex(static_cast<int16_t>(std::clamp<int64_t>(diameter, -1, 100))) >= 0)
        return 2;
    // Class 2 does not outlive its sizes: going from diameter 9 to 13 turns 2 into 1, while going
    // to 16 keeps 2. Classes such as 3 or 4 pass through unchanged.
    if (!steelClass || (*steelClass == 2 && diameter != 16))
        return 1;
    return steelClass;
}

void stampDateAndForeman(ListLine& line, const QString& dadorBiText, int32_t dadorSyokuNo)
{
    // The two stamps are independent: an unreadable date keeps the line's 予備7, and kNoForeman
    // keeps its 予備4.
    if (const auto d = parseProcessingDate(dadorBiText))
        line.yobi7 = vb::FormatDate(*d, QStringLiteral("yy/mm/dd"));
    if (dadorSyokuNo != kNoForeman)
        line.yobi4 = dadorSyokuNo;
}

std::optional<QDate> parseProcessingDate(const QString& text)
{
    const QString t = text.trimmed();
    // "24/05/03" also has eight characters, so the separators are tested too, and only an
    // unseparated text goes to vb::ParseDate.
    if (t.size() == 8 && !t.contains(u'/') && !t.contains(u'-'))
        return vb::ParseDate(t);
    const QStringList parts = t.split(t.contains(u'/') ? u'/' : u'-');
    // Mixed separators fail here: "2024/5-3" splits at "/" into two parts.
    if (parts.size() != 3)
        return std::nullopt;
    for (const QString& p : parts) {
        if (p.isEmpty())
            return std::nullopt;
        // toInt would accept a sign, so the digits are tested one by one first.
        for (QChar c : p)
            if (c < u'0' || c > u'9')
                return std::nullopt;
    }
    int year = parts[0].toInt();
    if (parts[0].size() == 2)
        year += parts[0] <= QLatin1String("90") ? 2000 : 1900;
    else if (parts[0].size() != 4)
        return std::nullopt;
    if (parts[1].size() > 2 || parts[2].size() > 2)
        return std::nullopt;
    const QDate d(year, parts[1].toInt(), parts[2].toInt());
    // Catches days the calendar lacks, such as 30 February.
    if (!d.isValid())
        return std::nullopt;
    return d;
}

bool isThreadedShape(int64_t n)
{
    return (n >= 138 && n <= 143) || (n >= 162 && n <= 163) || (n >= 166 && n <= 174) || (n >= 176 && n <= 177);
}

OptInt steelClassForShape(const OptInt& shapeNo, const OptInt& diameter, const OptInt& steelClass, int32_t shapeClass)
{
    if (!shapeNo)
        return steelClass;
    OptInt cls = steelClass;
    // Class 4 belongs to the threaded shapes. When a line leaves them, a 4 is replaced by
    // diameter: 9 gives 2, 19 gives 1, and 16 keeps 4. Any other class is left alone.
    if (isThreadedShape(*shapeNo)) {
        cls = 4;
    } else if (cls == 4) {
        const int64_t d = valueOf(diameter);
        if (d == 16)
            cls = 4;
        else if (d == 6 || d == 7 || d == 9 || d == 11 || d == 12)
            cls = 2;
        else
            cls = 1;
    }
    // Applied last, so a shape's own class overrides even the threaded rule; 0 means it has none.
    if (shapeClass != 0)
        cls = shapeClass;
    return cls;
}

bool emptiesCutOnEntry(bool lineBeingEntered, int64_t formulaLength, int64_t diameter, int64_t cut)
{
    // The same ten-diameter allowance as in cutLengthBox: formula length 2000 and diameter 10
    // empty a cut of 1899 but leave 1900.
    return lineBeingEntered && formulaLength - 10 * diameter > cut;
}

bool weldsAreTyped(int64_t diameter, int64_t shapeNo)
{
    return diameter > 16 || shapeNo == kWeldShape;
}

bool countEntryClearsWelds(int64_t diameter, int64_t shapeNo, bool newRow)
{
    // On a stored line of exactly diameter 16 that is not the weld shape, welds are neither typed
    // nor cleared.
    return (diameter < 16 && shapeNo != kWeldShape) || newRow;
}

std::optional<int64_t> wholeCount(const QString& text)
{
    const QString t = text.normalized(QString::NormalizationForm_KC).trimmed();
    const qsizetype point = t.indexOf(u'.');
    const QString whole = point < 0 ? t : t.left(point);
    // Only zeros may follow the point: "5.0" and "5." count as 5, and "2.5" is no count.
    if (point >= 0)
        for (qsizetype i = point + 1; i < t.size(); ++i)
            if (t[i] != u'0')
                return std::nullopt;
    if (whole.isEmpty() || !commasGroupThrees(whole))
        return std::nullopt;
    int64_t v = 0;
    for (QChar c : whole) {
        if (c == u',')
            continue;
        // A sign fails here too, so "-5" is no count at all rather than one below the range.
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // Capping at each digit prevents overflow and still leaves a long number above the limits
        // of both counts.
        v = std::min<int64_t>(v * 10 + (c.unicode() - u'0'), 1'000'000'000);
    }
    return v;
}

QString countBoxText(const OptInt& value)
{
    const int64_t v = valueOf(value);
    // Empty and 0 are offered as 1, the least that countBox, placesBox and checkCount accept.
    return v == 0 ? QStringLiteral("1") : QString::number(v);
}

} // namespace qmv::shared::list
