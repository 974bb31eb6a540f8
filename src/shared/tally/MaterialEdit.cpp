/*
 * Holds a tally result twice, one copy untouched and one that edits change, and does the material
 * grid's arithmetic and cell texts on the second. A changed bar count is carried upwards: the
 * cell's weight first, then the diameter's weight, then the totals, because each level is summed
 * from the one below. Percentages are worked in 128-bit integers over Currency's raw
 * ten-thousandths, so no binary fraction enters a rounding. The policy's row layout, read through
 * MaterialRows, decides both which cells take typing and what each cell shows.
 */
#include "shared/tally/MaterialEdit.h"

#include "platform/core/Vb.h"
#include "shared/tally/AddOnRate.h"
#include "shared/tally/Tally.h"

#include <limits>

namespace qmv::shared::tally {

namespace {

using i128 = __int128;

// num / den with the fraction dropped towards zero (Fix), or towards minus
// infinity (so that num / den is x + 1/2 rounded half up as floor(x + 1/2)).
int64_t quotient(i128 num, i128 den, bool fix)
{
    i128 q = num / den;  // division truncates: Fix
    // Steps down only for a negative quotient with a remainder, which relies on den being
    // positive, as it is in both callers. −10 % of 20 bars gives −3000000 / 2000000 = −1.5: Fix
    // keeps −1 (19 bars left), the floor gives −2 (18 left).
    if (!fix && num % den != 0 && num < 0)
        --q;
    return static_cast<int64_t>(q);
}

// p / 100 × n + 0.5 for a percentage p (Currency) and a whole number n, with
// the fraction dropped as `fix` says, exactly: p.raw / 10^4 / 100 × n + 1/2 =
// (2 p.raw n + 10^6) / (2 × 10^6).
int64_t raise(Currency p, int64_t n, bool fix)
{
    const i128 den = i128{2} * 1000000;
    // The i128 factor stands first so that the whole product is formed in 128 bits; p.raw() * n on
    // its own would be a 64-bit product.
    const i128 num = i128{2} * p.raw() * n + 1000000;
    return quotient(num, den, fix);
}

// T × p / 100 rounded half up to whole kilograms for a weight T:
// floor(T.raw p.raw / 10^10 + 1/2).
int64_t raiseKg(Currency t, Currency p)
{
    const i128 den = i128{2} * 10000000000LL;
    const i128 num = i128{2} * t.raw() * p.raw() + 10000000000LL;
    return quotient(num, den, false);
}

// Fix(v + v × p / 100 + 0.5) kilograms for a weight v:
// (v.raw (10^6 + p.raw) + 10^10 / 2) / 10^10.
int64_t raisedWholeKg(Currency v, Currency p)
{
    const i128 den = 10000000000LL;
    // Weight and raise are added before the single rounding. 100.5 kg at 10 % is 1005000 × 1100000
    // + 5 × 10^9 = 1110500000000, and dividing by 10^10 leaves 111 kg.
    const i128 num = i128{v.raw()} * (i128{1000000} + p.raw()) + den / 2;
    return static_cast<int64_t>(num / den);
}

// Fix(n × w + 0.5) whole kilograms of n bars of w kg.
Currency wholeBarsKg(int64_t n, Currency w)
{
    const i128 raw = i128{n} * w.raw() + Currency::Scale / 2;
    return Currency::fromLong(static_cast<int64_t>(raw / Currency::Scale));
}

// Indexed by length slot, and the steps are half metres up to 12.0 but then jump to 13.0. A policy
// may not have more than these 19 lengths, since countCellText looks labels up by row alone.
const char* const kLengthLabels[] = {"3.5", "4.0", "4.5", "5.0", "5.5", "6.0", "6.5",  "7.0",  "7.5", "8.0",
                                     "8.5", "9.0", "9.5", "10.0", "10.5", "11.0", "11.5", "12.0", "13.0"};
const char* const kHeads[] = {"m/D", "D10", "D13", "D16", "D19", "D22", "D25",
                              "D29", "D32", "D35", "D38", "D41", "D51"};

} // namespace

MaterialPolicy defaultMaterialPolicy()
{
    MaterialPolicy p;
    // A MaterialPolicy built by hand has an empty barWeight. addPercent and enterCell call it
    // without testing it, and an empty std::function throws, so such a policy must set its own.
    p.barWeight = [](int d, int t) { return standardBarWeight(d, t); };
    return p;
}

namespace {

// The leading number of a text as it stands: blanks skipped, an optional
// sign, digits with one decimal point; empty when no digit comes.
QString leadingNumberText(const QString& text)
{
    int i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    QString number;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        number += text[i++];
    bool point = false;
    bool digits = false;
    // Stops at the first character that cannot continue the number: "12.5kg" gives "12.5" and
    // "1.2.3" gives "1.2". A lone sign or point has no digit and ends as an empty text.
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits = true;
            number += c;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
            number += c;
        } else {
            break;
        }
    }
    return digits ? number : QString();
}

} // namespace

Currency leadingNumber(const QString& text)
{
    const QString number = leadingNumberText(text);
    if (number.isEmpty())
        return {};
    try {
        return Currency::fromVariant(number);
    } catch (const std::exception&) {
        return {};  // beyond the range of a weight: no add-on
    }
}

// m_result is copied from m_original, not from the parameter, which has already been moved from.
// This depends on m_original being declared before m_result in the class.
MaterialEdit::MaterialEdit(TallyResult original, MaterialPolicy policy)
    : m_original(std::move(original)), m_result(m_original), m_policy(std::move(policy))
{
}

void MaterialEdit::sumTotals()
{
    const bool asTheyStand = m_policy.tallyArithmetic && !m_policy.totalsRounded;
    Currency tei, tori;
    for (int d = 0; d < m_policy.diameters; ++d) {
        const Currency t = m_result.Syu_TeiJyuuryoKei[size_t(d)], f = m_result.Syu_ToriJyuuryoKei[size_t(d)];
        // Rounding before or after the sum matters: two diameters of 10.5 kg give 22 when each is
        // rounded first, but 21 as they stand.
        tei += asTheyStand ? t : wholeKg(t);
        tori += asTheyStand ? f : wholeKg(f);
    }
    m_result.Syu_TeiJyuuryoSou = tei;
    m_result.Syu_ToriJyuuryoSou = tori;
}

bool MaterialEdit::addPercent(int d, Currency percent)
{
    // A diameter outside the table counts as done, not as refused; percentRefusal likewise has no
    // objection to it.
    if (d < 0 || d >= m_policy.diameters)
        return true;
    const auto k = size_t(d);
    TallyResult& r = m_result;
    const auto in32 = [](int64_t v) {
        return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
    };
    // The tally programs drop the fraction of a lowered count towards zero;
    // the main program rounds half up, so that -100 % leaves nothing.
    const bool fix = m_policy.tallyArithmetic;
    // Every bar count of the diameter is tried before one is written, so a refusal halfway along
    // the lengths cannot leave the row partly raised.
    for (int l = 0; l < m_policy.lengths; ++l) {
        const int64_t n = r.Syu_TeiHonsu[k][size_t(l)];
        if (!in32(n + raise(percent, n, fix)))
            return false;
    }
    Currency kei;
    for (int l = 0; l < m_policy.lengths; ++l) {
        int64_t& n = r.Syu_TeiHonsu[k][size_t(l)];
        // The raise starts from the present count, not the original one, so repeated steps
        // compound: 100 bars at 10 % become 110, then 121.
        n += raise(percent, n, fix);
        // The cell's weight is worked out afresh from the new count instead of being raised
        // itself, so count and weight stay in step and rounding does not build up over several
        // steps.
        const Currency w = wholeBarsKg(n, m_policy.barWeight(d, l));
        r.Syu_TeiJyuuryo[k][size_t(l)] = w;
        kei += w;
    }
    r.Syu_TeiJyuuryoKei[k] = kei;
    const Currency tori = r.Syu_ToriJyuuryoKei[k];
    // The two rules part on fractions: 100.5 kg at −10 % becomes 90 kg with the tally arithmetic
    // (90.95 cut off), but 90.5 kg otherwise, where a whole −10 kg is added to the weight.
    if (m_policy.tallyArithmetic) {
        r.Syu_ToriJyuuryoKei[k] = Currency::fromLong(raisedWholeKg(tori, percent));
    } else {
        // The raise is whole kilograms beside a weight that has a fraction:
        // a lowered weight stops at nothing, and -100 % leaves nothing.
        const Currency lowered = tori + Currency::fromLong(raiseKg(tori, percent));
        // Both tests are needed. 0.4 kg at −100 % has a raise that rounds to 0 and would stay at
        // 0.4; 0.6 kg at −99 % has a raise of −1 and would end at −0.4.
        const bool none = percent <= Currency::fromLong(-100) || lowered < Currency();
        r.Syu_ToriJyuuryoKei[k] = none ? Currency() : lowered;
        r.Syu_Assetu[k] += raise(percent, r.Syu_Assetu[k], fix);
        r.Syu_Setudan[k] += raise(percent, r.Syu_Setudan[k], fix);
    }
    sumTotals();
    return true;
}

std::optional<QString> MaterialEdit::percentRefusal(int d, const QString& typed) const
{
    if (d < 0 || d >= m_policy.diameters)
        return std::nullopt;
    const QString number = leadingNumberText(typed);
    // Read as a double, so a number too large for Currency keeps its size for the check here,
    // whereas leadingNumber turns it into 0.
    const double percent = number.isEmpty() ? 0 : vb::Val(number);
    const auto k = size_t(d);
    const TallyResult& r = m_result;
    AddOnFigures figures;
    for (int l = 0; l < m_policy.lengths; ++l)
        figures.takeCount(r.Syu_TeiHonsu[k][size_t(l)]);
    figures.takeCount(r.Syu_Assetu[k]);
    figures.takeCount(r.Syu_Setudan[k]);
    // The totals are summed anew over every diameter.
    for (int e = 0; e < m_policy.diameters; ++e) {
        figures.addWeight(r.Syu_TeiJyuuryoKei[size_t(e)]);
        figures.addWeight(r.Syu_ToriJyuuryoKei[size_t(e)]);
    }
    return addOnRefusal(percent, figures);
}

int MaterialEdit::diameterOf(int column) const
{
    if (column < 1 || column >= columnCount())
        return -1;
    // With weight columns, columns 1 and 2 belong to diameter 0, 3 and 4 to diameter 1, and so on;
    // column 0 was turned away above.
    return m_policy.weightColumns ? (column - 1) / 2 : column - 1;
}

QString MaterialEdit::columnHeading(int column) const
{
    if (!m_policy.weightColumns)
        return heading(column);
    if (column == 0)
        return heading(0);
    const int d = diameterOf(column);
    if (d < 0)
        return {};
    return isWeightColumn(column) ? m_result.Syu_SDMei[size_t(d)] : heading(d + 1);
}

int MaterialEdit::entryColumn(int row, int column) const
{
    // Passed on unchecked, even column 0 or one beyond the table; acceptsIn does the range check.
    if (!m_policy.weightColumns)
        return column;
    const int d = diameterOf(column);
    if (d < 0)
        return -1;
    const MaterialRows rs = rows();
    const bool lengthRow = row >= rs.firstLength() && row < rs.firstLength() + rs.lengths;
    // Counts in the count columns, the total rows in the weight columns.
    if (lengthRow == isWeightColumn(column))
        return -1;
    // Both columns of a diameter lead to the same number, so for diameter 1 a count typed in
    // column 3 and a weld typed in column 4 both give 2.
    return d + 1;
}

namespace {

// The typed count of a cell; nullopt when it is refused.
std::optional<int64_t> typedCount(const QString& text)
{
    // Signs, blanks, points and full-width digits all fail here, so the conversion below sees
    // plain digits and can fail only by overflow.
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok);
    if (!ok || v > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return v;
}

} // namespace

bool MaterialEdit::accepts(int row, int column, const QString& text) const
{
    const int c = entryColumn(row, column);
    return c >= 0 && acceptsIn(row, c, text);
}

bool MaterialEdit::acceptsIn(int row, int column, const QString& text) const
{
    const MaterialRows rs = rows();
    const bool countRow = (row >= rs.firstLength() && row < rs.firstLength() + rs.lengths) || row == rs.welds()
                          || row == rs.couplers() || row == rs.plates() || (rs.tally && row == rs.cuts());
    // The test for row >= 0 is essential: absent rows are numbered -1, so a row of -1 would
    // otherwise match one of them. The cut row of the non-tally layout exists but takes no typing.
    return row >= 0 && countRow && column >= 1 && column <= m_policy.diameters && typedCount(text).has_value();
}

bool MaterialEdit::enterCell(int row, int column, const QString& text)
{
    if (!accepts(row, column, text))
        return false;
    const MaterialRows rs = rows();
    // accepts has parsed this same text, so the optional holds a value.
    const int64_t v = *typedCount(text);
    const int d = entryColumn(row, column) - 1;
    const auto k = size_t(d);
    TallyResult& r = m_result;
    if (row == rs.welds()) {
        r.Syu_Assetu[k] = v;
        return true;
    }
    // The extra rows keep the typed value as their marker too.
    if (row == rs.couplers() || row == rs.plates() || row == rs.cuts()) {
        int64_t& cell = row == rs.couplers() ? r.Syu_Nejisu[k] : row == rs.plates() ? r.Syu_Teityakuban[k] : r.Syu_Setudan[k];
        int64_t& total = row == rs.couplers() ? r.Syu_NejisuSou : row == rs.plates() ? r.Syu_TeityakubanSou : r.Syu_SetudanSou;
        int64_t& marker = row == rs.couplers() ? m_markers.couplers : row == rs.plates() ? m_markers.plates : m_markers.cuts;
        // The total moves by the difference, without a new sum over the diameters: with a total of
        // 50, changing a cell from 10 to 4 gives 44. It must come before the cell is overwritten.
        total += v - cell;
        cell = v;
        // One marker serves the whole row, so the latest entry in any diameter replaces it, and
        // typing 0 clears it.
        marker = v;
        return true;
    }
    const int l = row - rs.firstLength();
    r.Syu_TeiHonsu[k][size_t(l)] = v;
    const Currency exact = m_policy.barWeight(d, l) * Currency::fromLong(v);
    r.Syu_TeiJyuuryo[k][size_t(l)] = m_policy.tallyArithmetic ? wholeKg(exact) : exact;
    Currency kei;
    // Without the tally arithmetic the cells keep their fractions, and each is rounded for this
    // sum: two cells of 10.5 kg make a weight of 22.
    for (int t = 0; t < m_policy.lengths; ++t)
        kei += wholeKg(r.Syu_TeiJyuuryo[k][size_t(t)]);
    r.Syu_TeiJyuuryoKei[k] = kei;
    // Only the standard total is summed anew, since a typed bar count does not touch the fitted
    // weights.
    Currency sou;
    for (int e = 0; e < m_policy.diameters; ++e)
        sou += wholeKg(r.Syu_TeiJyuuryoKei[size_t(e)]);
    r.Syu_TeiJyuuryoSou = sou;
    return true;
}

void MaterialEdit::forgetTypedRows()
{
    m_markers = {};
    // Only the tally programs' rows take typed couplers, plates and cuts;
    // elsewhere the cut row is the add-on's.
    if (!m_policy.tallyRows || !m_policy.extraRows)
        return;
    // Cells and totals are restored together, because enterCell adjusts a total by differences and
    // would carry any mismatch along.
    m_result.Syu_Nejisu = m_original.Syu_Nejisu;
    m_result.Syu_Teityakuban = m_original.Syu_Teityakuban;
    m_result.Syu_Setudan = m_original.Syu_Setudan;
    m_result.Syu_NejisuSou = m_original.Syu_NejisuSou;
    m_result.Syu_TeityakubanSou = m_original.Syu_TeityakubanSou;
    m_result.Syu_SetudanSou = m_original.Syu_SetudanSou;
}

QString MaterialEdit::cellText(int row, int column) const
{
    if (!m_policy.weightColumns)
        return countCellText(row, column);
    const MaterialRows rs = rows();
    if (row < 0 || row >= rs.count() || column < 0 || column >= columnCount())
        return {};
    if (column == 0)
        return row == rs.grade() ? QStringLiteral("m") : countCellText(row, 0);
    const int d = diameterOf(column);
    const bool lengthRow = row >= rs.firstLength() && row < rs.firstLength() + rs.lengths;
    if (row == rs.grade())
        return isWeightColumn(column) ? QStringLiteral("重　量  ") : QStringLiteral("本数  ");
    // Count columns stay blank beside the weld, weight and extra rows, whose figures appear in the
    // weight column.
    if (!isWeightColumn(column))
        return lengthRow ? countCellText(row, d + 1) : QString();
    if (lengthRow)
        return QString::number(wholeKg(m_result.Syu_TeiJyuuryo[size_t(d)][size_t(row - rs.firstLength())]).raw()
                               / Currency::Scale);
    return countCellText(row, d + 1);
}

QString MaterialEdit::countCellText(int row, int column) const
{
    const MaterialRows rs = rows();
    if (row < 0 || row >= rs.count() || column < 0 || column > m_policy.diameters)
        return {};
    if (column == 0) {
        if (row == rs.grade())
            return QStringLiteral("鋼材");
        if (row == rs.welds())
            return QStringLiteral("圧 接");
        if (row == rs.weight())
            return QStringLiteral("重 量");
        if (row == rs.cuts())
            return QStringLiteral("切 断");
        if (row == rs.couplers())
            return QStringLiteral("ｶﾌﾟﾗ");
        if (row == rs.plates())
            return QStringLiteral("Ｄ Ｂ");
        // Reached only by length rows: the bounds check and the tests above have taken the others,
        // and an absent row's -1 cannot match. A new kind of row needs its own test before this
        // line and before the last return.
        return QString::fromLatin1(kLengthLabels[row - rs.firstLength()]);
    }
    const auto k = size_t(column - 1);
    const TallyResult& r = m_result;
    if (row == rs.grade())
        return r.Syu_SDMei[k];
    if (row == rs.welds())
        return QString::number(r.Syu_Assetu[k]);
    if (row == rs.weight())
        return vb::Format(r.Syu_TeiJyuuryoKei[k], QStringLiteral("#,##0"));
    if (row == rs.cuts())
        return vb::Format(double(r.Syu_Setudan[k]), QStringLiteral("#,##0"));
    if (row == rs.couplers())
        return QString::number(r.Syu_Nejisu[k]);
    if (row == rs.plates())
        return QString::number(r.Syu_Teityakuban[k]);
    return QString::number(r.Syu_TeiHonsu[k][size_t(row - rs.firstLength())]);
}

QString MaterialEdit::heading(int column)
{
    // The limit is that of kHeads, whatever number of diameters the policy has.
    if (column < 0 || column > 12)
        return {};
    return QString::fromLatin1(kHeads[column]);
}

} // namespace qmv::shared::tally
