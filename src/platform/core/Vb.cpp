/*
 * Converts, rounds and formats numbers, amounts, dates and Japanese text by the rules of the Basic
 * runtime whose function names it carries. Doubles, amounts and numeric text pass through a
 * Decimal, a digit string with a power of ten, are rounded there, and leave as a double, a scaled
 * 64-bit integer or text. Currency counts ten-thousandths in an integer, and its products and
 * quotients go through 128 bits. Text measured in bytes is converted to CP932 by a converter that
 * each thread builds on first use. Integer and amount conversions throw OverflowError when a
 * result does not fit.
 */
#include "platform/core/Vb.h"

#include <QTime>

#include <iconv.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace qmv::vb {
namespace {

using Int128 = __int128;

// ---------------------------------------------------------------------------
// Decimal digits. Rounding for Format, Round and Currency works on the decimal
// digits a value prints as (15 significant digits, the runtime's precision),
// not on the binary double: 2.675 is 2.67499999... in binary, but every user
// who typed it expects it to round to 2.68.

struct Decimal {
    bool negative = false;
    std::string digits;  // significant digits without leading or trailing zeros; empty for zero
    // 123.45 is held as digits "12345" with point 3, and 0.05 as "5" with point -1.
    int point = 0;       // value = 0.<digits> x 10^point
};

// Brings a number to the one form the other helpers count on: zero is recognized by its empty
// digits, and roundTo takes the digit count as the number of significant digits. A leading zero
// moves the point when it goes, a trailing one does not: "0050" with point 4 becomes "5" with
// point 2, still 50. Zero loses its sign, so no "-0" can be printed.
void normalize(Decimal& d)
{
    std::size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0')
        ++lead;
    d.digits.erase(0, lead);
    d.point -= int(lead);
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty()) {
        d.point = 0;
        d.negative = false;
    }
}

// The digits of a value in scientific form: `precision` digits after the
// first, or all the double needs to read back as itself (up to 17) when
// there is no precision.
Decimal scientificDigits(double v, std::optional<int> precision)
{
    Decimal d;
    // Infinities and NaN come out as zero here, so the public functions test isfinite before they
    // get this far.
    if (v == 0 || !std::isfinite(v))
        return d;
    d.negative = v < 0;
    // to_chars rather than printf: the digits must not depend on the locale.
    char buf[64];
    const auto res = precision
                         ? std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, *precision)
                         : std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    const std::string s(buf, res.ptr);
    const std::size_t e = s.find('e');
    // The text reads "d.ddde+XX", or "de+XX" without a point when there is one digit, which is why
    // e is compared with 1. The exponent grows by one because the first digit moves behind the
    // "0.": 2.5e+03 gives digits "25" and point 4.
    d.digits = s.substr(0, 1) + (e > 1 ? s.substr(2, e - 2) : std::string());
    d.point = std::atoi(s.c_str() + e + 1) + 1;
    normalize(d);
    return d;
}

// The 15 digits a value prints with.
Decimal decimalOf(double v)
{
    return scientificDigits(v, 14);
}

// All its digits: where the 15 printed ones stop short of the place a value
// is rounded at.
Decimal shortestDecimalOf(double v)
{
    return scientificDigits(v, std::nullopt);
}

// The digits a value is rounded on to `decimals` places: its 15 printed
// digits, so that 2.675 rounds as the 2.675 the user typed. Where the place
// lies beyond the 15th digit (ten million kept to 8 decimals), the printed
// digits have already dropped the digits that decide, and all the digits of
// the double are taken instead.
Decimal decimalForRounding(double v, int decimals)
{
    Decimal all = shortestDecimalOf(v);
    // The sum is the number of digits that stay, the one roundTo calls `keep`. 2.675 to 2 places
    // keeps 1 + 2 = 3, so the printed digits decide. An eight-digit whole part to 8 places keeps
    // 16, more than are printed, and the full digits are used.
    if (all.point + decimals < 15)
        return decimalOf(v);
    return all;
}

Decimal decimalOfRaw(int64_t raw, int scale)
{
    Decimal d;
    d.negative = raw < 0;
    // Negated as unsigned, because the smallest int64 has no positive counterpart and negating it
    // as signed would overflow. The point then follows from the scale: raw 12345 at scale 4 has
    // five digits and point 1, which is 1.2345; raw 5 has point -3, which is 0.0005.
    const uint64_t mag = raw < 0 ? uint64_t(0) - uint64_t(raw) : uint64_t(raw);
    d.digits = std::to_string(mag);
    d.point = int(d.digits.size()) - scale;
    normalize(d);
    return d;
}

enum class Half { AwayFromZero, Even };

// Rounds in the digit string, so a half is a half in decimal and not in binary. It cuts the digits
// after the last kept place, decides from the first dropped digit and what follows it, then
// carries. `decimals` may be negative to round to tens or hundreds.
Decimal roundTo(Decimal d, int decimals, Half mode)
{
    const int keep = d.point + decimals;  // significant digits that stay
    if (keep >= int(d.digits.size()))
        return d;
    // The first significant digit lies at least two places below the last kept one, so the value
    // is under a tenth of that unit: 0.004 to 1 place has keep -2 + 1 = -1 and gives zero. With
    // keep 0 the first digit itself still decides.
    if (keep < 0)
        return Decimal{};
    const char first = d.digits[std::size_t(keep)];
    const bool restNonZero = d.digits.find_first_not_of('0', std::size_t(keep) + 1) != std::string::npos;
    bool up;
    // It is an exact half only when the first dropped digit is 5 and nothing but zeros follows.
    // Then 2.5 to 0 places gives 3 away from zero and 2 to even. With keep 0 there is no digit in
    // front, which counts as an even 0, so 0.5 to even gives 0.
    if (first != '5' || restNonZero)
        up = first >= '5';
    else if (mode == Half::AwayFromZero)
        up = true;
    else
        up = keep > 0 && ((d.digits[std::size_t(keep) - 1] - '0') & 1);
    d.digits.resize(std::size_t(keep));
    if (up) {
        // The carry runs left through the nines. If it leaves the front, a new leading 1 needs the
        // point moved along: 9.99 to 1 place keeps "99", turns it to "00", then to "100" with
        // point 2, which is 10.
        int i = keep - 1;
        while (i >= 0 && d.digits[std::size_t(i)] == '9')
            d.digits[std::size_t(i--)] = '0';
        if (i < 0) {
            d.digits.insert(0, "1");
            ++d.point;
        } else {
            ++d.digits[std::size_t(i)];
        }
    }
    normalize(d);
    return d;
}

std::string integerDigits(const Decimal& d)  // "" when the whole part is zero
{
    if (d.point <= 0)
        return {};
    std::string s = d.digits.substr(0, std::size_t(std::min<int>(d.point, int(d.digits.size()))));
    // Places past the stored digits are the zeros that normalize cut off: "12" with point 4 reads
    // "1200".
    s.append(std::size_t(d.point) - s.size(), '0');
    return s;
}

// Cuts without rounding, so the caller rounds first or asks for as many places as there are
// digits. A negative index stands for a zero right after the decimal point: 0.05 has point -1, and
// two places give "05".
std::string fractionDigits(const Decimal& d, int decimals)
{
    std::string s;
    for (int i = 0; i < decimals; ++i) {
        const int idx = d.point + i;
        s += (idx >= 0 && idx < int(d.digits.size())) ? d.digits[std::size_t(idx)] : '0';
    }
    return s;
}

double toDouble(const Decimal& d)
{
    if (d.digits.empty())
        return 0;
    const std::string s = "0." + d.digits + "e" + std::to_string(d.point);
    double v = 0;
    // from_chars leaves v as it was when the number is out of range, for one too large and one too
    // small alike; the point tells the two apart. A large one becomes infinity, a tiny one zero.
    if (std::from_chars(s.data(), s.data() + s.size(), v).ec == std::errc::result_out_of_range)
        v = d.point > 0 ? HUGE_VAL : 0.0;
    return d.negative ? -v : v;
}

// The value scaled by 10^scale as an integer; the decimal must already be
// rounded to `scale` places. Empty when it does not fit in 64 bits.
std::optional<int64_t> scaled(const Decimal& d, int scale)
{
    // The number of digits of the scaled integer: 1.5 at scale 4 has 1 + 4 = 5 digits, "15" filled
    // up with zeros to 15000. With more than 19 digits the value is at least 10^19 and cannot fit;
    // up to 19 the sum stays well within 128 bits, so the range can be tested afterwards.
    const int intDigits = d.point + scale;
    if (intDigits > 19)
        return std::nullopt;
    Int128 v = 0;
    for (int i = 0; i < intDigits; ++i)
        v = v * 10 + (i < int(d.digits.size()) ? d.digits[std::size_t(i)] - '0' : 0);
    if (d.negative)
        v = -v;
    if (v > std::numeric_limits<int64_t>::max() || v < std::numeric_limits<int64_t>::min())
        return std::nullopt;
    return int64_t(v);
}

// Integer division cuts toward zero, so the quotient is moved one step away from zero when the
// remainder is over half the divisor, or exactly half with an odd quotient: 25 / 10 gives 2, 35 /
// 10 gives 4 and -35 / 10 gives -4. The sign comes from the operands because a quotient of 0 has
// none: -7 / 10 must become -1. The divisor must not be 0.
Int128 divRoundHalfEven(Int128 n, Int128 d)
{
    Int128 q = n / d;
    const Int128 r = n % d;
    const Int128 twiceR = r < 0 ? -2 * r : 2 * r;
    const Int128 absD = d < 0 ? -d : d;
    const int sign = ((n < 0) != (d < 0)) ? -1 : 1;
    if (twiceR > absD || (twiceR == absD && (q % 2 != 0)))
        q += sign;
    return q;
}

int64_t checked64(Int128 v)
{
    if (v > std::numeric_limits<int64_t>::max() || v < std::numeric_limits<int64_t>::min())
        throw OverflowError();
    return int64_t(v);
}

// ---------------------------------------------------------------------------
// Text that is a number as a whole, for the variant conversions.

QString asciiDigits(const QString& text)
{
    // Full-width digits, signs and points count, as the Japanese runtime read them.
    QString s = text;
    for (QChar& c : s) {
        const char16_t u = c.unicode();
        if (u >= 0xFF10 && u <= 0xFF19)
            c = QChar(u - 0xFF10 + '0');
        else if (u == 0xFF0B)
            c = QLatin1Char('+');
        else if (u == 0xFF0D)
            c = QLatin1Char('-');
        else if (u == 0xFF0E)
            c = QLatin1Char('.');
        else if (u == 0xFF0C)
            c = QLatin1Char(',');
    }
    return s;
}

// The number a whole text stands for, with its digits kept exact; nullopt
// when the text is not a number as a whole. "1,234" groups are accepted.
std::optional<Decimal> wholeNumber(const QString& text, bool& hasExponent)
{
    const QString s = asciiDigits(text).trimmed();
    hasExponent = false;
    qsizetype i = 0;
    Decimal d;
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        d.negative = s[i++] == QLatin1Char('-');
    std::string intPart;
    std::string fracPart;
    bool anyDigit = false;
    // Commas are dropped wherever they stand once a digit has been seen; the groups are not
    // counted, so "1,234" and "12,34" both read as 1234. A comma in front of the first digit ends
    // the scan and the text is no number.
    while (i < s.size() && ((s[i].unicode() >= '0' && s[i].unicode() <= '9') || (s[i] == QLatin1Char(',') && anyDigit))) {
        if (s[i] != QLatin1Char(',')) {
            intPart += char(s[i].unicode());
            anyDigit = true;
        }
        ++i;
    }
    if (i < s.size() && s[i] == QLatin1Char('.')) {
        ++i;
        while (i < s.size() && s[i].unicode() >= '0' && s[i].unicode() <= '9') {
            fracPart += char(s[i++].unicode());
            anyDigit = true;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    int exponent = 0;
    if (i < s.size() && QStringLiteral("eEdD").contains(s[i])) {
        ++i;
        bool negExp = false;
        if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
            negExp = s[i++] == QLatin1Char('-');
        qsizetype start = i;
        // At most five exponent digits are read, which keeps the int far from overflowing. A sixth
        // is left over, and the test for the end of the text below then refuses the whole.
        while (i < s.size() && s[i].unicode() >= '0' && s[i].unicode() <= '9' && i - start < 5)
            exponent = exponent * 10 + (s[i++].unicode() - '0');
        if (i == start)
            return std::nullopt;
        if (negExp)
            exponent = -exponent;
        hasExponent = true;
    }
    // Anything left over refuses the text, so "12abc" is no number here, whereas Val reads it as
    // 12.
    if (i != s.size())
        return std::nullopt;
    d.digits = intPart + fracPart;
    // The whole digits and the exponent together place the point: "1.5D3" has digits "15" and
    // point 1 + 3 = 4, which is 1500. Leading zeros in the whole part are put right by normalize.
    d.point = int(intPart.size()) + exponent;
    normalize(d);
    return d;
}

// "&HFF", "&O17": the whole text, not only its start.
bool isRadixLiteral(const QString& t)
{
    // At least one digit must follow the two-character prefix. The check comes before Val, which
    // would stop quietly at the first character that does not belong.
    if (t.size() < 3 || t[0] != QLatin1Char('&'))
        return false;
    const QChar kind = t[1].toUpper();
    if (kind != QLatin1Char('H') && kind != QLatin1Char('O'))
        return false;
    for (qsizetype i = 2; i < t.size(); ++i) {
        const char16_t c = t[i].toUpper().unicode();
        const bool ok = kind == QLatin1Char('H') ? ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))
                                                 : (c >= '0' && c <= '7');
        if (!ok)
            return false;
    }
    return true;
}

// Days since 1899-12-30 with the time of day as a fraction: noon on 1900-01-01 is 2.5. Before that
// day the fraction is taken away instead of added, so 6:00 on 1899-12-29 is -1.25; the whole part
// names the day and the size of the fraction the time.
double dateSerial(const QDateTime& dt)
{
    const QDate epoch(1899, 12, 30);
    const double days = double(epoch.daysTo(dt.date()));
    const double frac = dt.time().isValid() ? dt.time().msecsSinceStartOfDay() / 86400000.0 : 0.0;
    return days + (days < 0 ? -frac : frac);
}

// A variant as a number for the integer conversions. Exact integers are
// returned in `whole` so that large values are range-checked without a detour
// through double.
double variantNumber(const QVariant& v, std::optional<qlonglong>& whole)
{
    whole.reset();
    // A missing or null value counts as 0 and leaves `whole` empty, so the caller rounds the 0 in
    // the ordinary way.
    if (!v.isValid() || v.isNull())
        return 0;
    switch (v.typeId()) {
    case QMetaType::Bool:
        // True is -1 as in Basic, not 1.
        whole = v.toBool() ? -1 : 0;
        return double(*whole);
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::LongLong: case QMetaType::Char: case QMetaType::SChar:
    case QMetaType::UChar:
        whole = v.toLongLong();
        return double(*whole);
    case QMetaType::ULong: case QMetaType::ULongLong:
        // An unsigned value above the signed maximum has to be refused before the conversion,
        // which would otherwise turn it into a negative number and pass the caller's range check.
        if (v.toULongLong() > quint64(std::numeric_limits<qlonglong>::max()))
            throw OverflowError();
        whole = v.toLongLong();
        return double(*whole);
    case QMetaType::Double: case QMetaType::Float:
        return v.toDouble();
    case QMetaType::QDate:
        return dateSerial(v.toDate().startOfDay());
    case QMetaType::QDateTime:
        return dateSerial(v.toDateTime());
    case QMetaType::QString: case QMetaType::QByteArray: {
        const QString text = v.toString();
        if (text.trimmed().isEmpty())
            return 0;
        bool hasExponent = false;
        const auto d = wholeNumber(text, hasExponent);
        if (!d) {
            const QString t = text.trimmed();
            if (isRadixLiteral(t))
                return Val(t);
            throw std::invalid_argument("Type mismatch: \"" + text.toStdString() + "\" is not a number");
        }
        const double value = toDouble(*d);
        if (!std::isfinite(value))
            throw OverflowError();
        return value;
    }
    default: {
        bool ok = false;
        const double value = v.toDouble(&ok);
        if (!ok)
            throw std::invalid_argument("Type mismatch");
        return value;
    }
    }
}

// Works from the floor, so the fraction is not negative for either sign. 2.5 has floor 2, which is
// even, and stays 2; 3.5 goes to 4. -2.5 has floor -3, which is odd, and goes up to -2; -3.5 stays
// at -4.
double roundEvenWhole(double v)
{
    double r = std::floor(v);
    const double diff = v - r;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0))
        r += 1;
    return r;
}

template <typename T>
T roundToInteger(double v)
{
    const double r = roundEvenWhole(v);
    // The range is tested after rounding: for 16 bits 32767.4 still fits, while 32767.5 becomes
    // 32768 and throws. The condition is written as a negated "inside", so that NaN, for which
    // both comparisons are false, throws too instead of reaching the cast.
    if (!(r >= double(std::numeric_limits<T>::min()) && r <= double(std::numeric_limits<T>::max())))
        throw OverflowError();
    return T(r);
}

template <typename T>
T variantToInteger(const QVariant& v)
{
    std::optional<qlonglong> whole;
    const double value = variantNumber(v, whole);
    // An exact integer is checked as it is; other values take the half-even rounding, so the text
    // "2.5" gives 2 and "3.5" gives 4.
    if (whole) {
        if (*whole < std::numeric_limits<T>::min() || *whole > std::numeric_limits<T>::max())
            throw OverflowError();
        return T(*whole);
    }
    return roundToInteger<T>(value);
}

// ---------------------------------------------------------------------------
// Number patterns.

struct NumberSection {
    // The literal text around the digits, without its quotes and backslashes. As an example of the
    // whole, "#,##0.0#" sets grouping and point, minInt 1, minDecimals 1 and maxDecimals 2.
    QString prefix;
    QString suffix;
    bool hasDigits = false;
    bool grouping = false;
    bool point = false;
    bool percent = false;
    int minInt = 0;
    int maxDecimals = 0;
    int minDecimals = 0;
};

bool isDigitSymbol(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#');
}

// Splits a pattern at ";" outside quotes.
QStringList sections(const QString& pattern)
{
    // The result has at least one entry, an empty one for an empty pattern, so the first section
    // can be read without a test. Quotes and backslashes stay in the pieces because parseSection
    // needs them to tell literals from symbols.
    QStringList out;
    QString cur;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (c == QLatin1Char('\\') && !quoted && i + 1 < pattern.size()) {
            cur += c;
            cur += pattern[++i];
            continue;
        }
        if (c == QLatin1Char(';') && !quoted) {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    out << cur;
    return out;
}

NumberSection parseSection(const QString& pattern)
{
    NumberSection sec;
    // The state only moves forward. Once the number has ended, digit symbols are plain text: "0-0"
    // formats one digit and has the suffix "-0". While Inside, a literal goes to the suffix and
    // ends the number.
    enum { Before, Inside, After } where = Before;
    QString intPat;
    QString fracPat;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        QString& literal = where == Before ? sec.prefix : sec.suffix;
        if (c == QLatin1Char('"')) {
            const qsizetype close = pattern.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype end = close < 0 ? pattern.size() : close;
            literal += pattern.mid(i + 1, end - i - 1);
            i = end;
            if (where == Inside)
                where = After;
            continue;
        }
        if (c == QLatin1Char('\\')) {
            if (i + 1 < pattern.size())
                literal += pattern[++i];
            if (where == Inside)
                where = After;
            continue;
        }
        // A point opens the number only with a digit symbol right behind it, so the one in "No. 0"
        // stays in the prefix.
        const bool startsNumber = isDigitSymbol(c)
            || (c == QLatin1Char('.') && i + 1 < pattern.size() && isDigitSymbol(pattern[i + 1]));
        if (where == Before && startsNumber)
            where = Inside;
        if (where == Inside) {
            if (isDigitSymbol(c) || c == QLatin1Char(',') || (c == QLatin1Char('.') && !sec.point)) {
                if (c == QLatin1Char('.'))
                    sec.point = true;
                else
                    (sec.point ? fracPat : intPat) += c;
                continue;
            }
            where = After;
        }
        if (c == QLatin1Char('%'))
            sec.percent = true;
        (where == Before ? sec.prefix : sec.suffix) += c;
    }
    sec.hasDigits = where != Before;
    // From the first 0 on, the digit symbols are obligatory places, a "#" among them too: "0##"
    // sets minInt to 3.
    const qsizetype firstZero = intPat.indexOf(QLatin1Char('0'));
    if (firstZero >= 0)
        for (qsizetype i = firstZero; i < intPat.size(); ++i)
            sec.minInt += isDigitSymbol(intPat[i]) ? 1 : 0;
    const qsizetype lastDigitSymbol = [&] {
        for (qsizetype i = intPat.size() - 1; i >= 0; --i)
            if (isDigitSymbol(intPat[i]))
                return i;
        return qsizetype(-1);
    }();
    // A comma groups only when it stands left of the last digit symbol: "#,##0" groups, "0," does
    // not.
    sec.grouping = intPat.left(lastDigitSymbol).contains(QLatin1Char(','));
    int digitSymbols = 0;
    // The last 0 fixes how many decimals must show, and a "#" in front of it counts as well; those
    // after it may be stripped when they are zeros.
    for (const QChar c : fracPat) {
        if (isDigitSymbol(c)) {
            ++digitSymbols;
            if (c == QLatin1Char('0'))
                sec.minDecimals = digitSymbols;
        }
    }
    sec.maxDecimals = digitSymbols;
    return sec;
}

QString group(const std::string& digits)
{
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes in front of a digit when the digits still to come, itself included, are a
        // multiple of three: "1234567" has n = 7 and gets them at i = 1 and i = 4.
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += QLatin1Char(digits[std::size_t(i)]);
    }
    return out;
}

QString generalNumber(const Decimal& d)
{
    if (d.digits.empty())
        return QStringLiteral("0");
    QString out = d.negative ? QStringLiteral("-") : QString();
    // Plain notation runs up to 15 whole digits and down to 0.000000000000001. Beyond that one
    // digit stands before the point, so the exponent is point - 1, written with at least two
    // digits: 10^15 has point 16 and prints "1E+15".
    if (d.point > 15 || d.point < -14) {
        out += QLatin1Char(d.digits[0]);
        if (d.digits.size() > 1)
            out += QLatin1Char('.') + QString::fromStdString(d.digits.substr(1));
        const int e = d.point - 1;
        return out + QStringLiteral("E%1%2").arg(e < 0 ? QLatin1Char('-') : QLatin1Char('+')).arg(std::abs(e), 2, 10, QLatin1Char('0'));
    }
    const std::string whole = integerDigits(d);
    out += whole.empty() ? QStringLiteral("0") : QString::fromStdString(whole);
    // The digits that lie behind the point, leading zeros included: 0.05 has one digit and point
    // -1, hence two decimals. It is negative or 0 for a whole number, which then shows no point.
    const int decimals = int(d.digits.size()) - d.point;
    if (decimals > 0)
        out += QLatin1Char('.') + QString::fromStdString(fractionDigits(d, decimals));
    return out;
}

QString namedPattern(const QString& pattern)
{
    const QString p = pattern.trimmed().toLower();
    if (p == QLatin1String("fixed"))
        return QStringLiteral("0.00");
    if (p == QLatin1String("standard"))
        return QStringLiteral("#,##0.00");
    if (p == QLatin1String("percent"))
        return QStringLiteral("0.00%");
    return pattern;
}

QString formatDecimal(Decimal value, const QString& rawPattern)
{
    const QString pattern = namedPattern(rawPattern);
    if (pattern.isEmpty() || pattern.compare(QLatin1String("General Number"), Qt::CaseInsensitive) == 0)
        return generalNumber(value);
    const QStringList secs = sections(pattern);
    bool showSign = value.negative;
    QString chosen = secs[0];
    // The sections stand for positive, negative and zero values, and an empty one falls back to
    // the first. A negative section brings its own sign, so none is added: "0;(0)" prints -5 as
    // "(5)". The choice is made before rounding, so -0.4 prints as "(0)" there.
    if (value.digits.empty() && secs.size() >= 3 && !secs[2].isEmpty()) {
        chosen = secs[2];
    } else if (value.negative && secs.size() >= 2 && !secs[1].isEmpty()) {
        chosen = secs[1];
        showSign = false;
    }
    const NumberSection sec = parseSection(chosen);
    if (!sec.hasDigits)
        return (showSign ? QStringLiteral("-") : QString()) + sec.prefix + sec.suffix;
    // Moving the point two places multiplies by 100 without any error, and must come before
    // rounding, since the places are those of the percentage: 0.125 with "0.0%" becomes 12.5 and
    // prints "12.5%". Zero keeps point 0, its normalized form.
    if (sec.percent && !value.digits.empty())
        value.point += 2;
    const Decimal r = roundTo(value, sec.maxDecimals, Half::AwayFromZero);
    std::string whole = integerDigits(r);
    // The fill comes before grouping, so that "0,000" prints 5 as "0,005". Without an obligatory
    // place a zero whole part prints nothing: "#.##" gives ".5" for 0.5.
    if (int(whole.size()) < sec.minInt)
        whole.insert(0, std::size_t(sec.minInt) - whole.size(), '0');
    QString out = sec.grouping ? group(whole) : QString::fromStdString(whole);
    if (sec.point) {
        std::string frac = fractionDigits(r, sec.maxDecimals);
        // roundTo has fixed the value; here only zeros the pattern does not insist on are dropped.
        // The point itself stays, so "0.##" prints 5 as "5.".
        while (int(frac.size()) > sec.minDecimals && frac.back() == '0')
            frac.pop_back();
        out += QLatin1Char('.') + QString::fromStdString(frac);
    }
    // A value that rounds to zero shows no sign.
    if (showSign && !r.digits.empty())
        return QLatin1Char('-') + sec.prefix + out + sec.suffix;
    return sec.prefix + out + sec.suffix;
}

// ---------------------------------------------------------------------------
// Dates and eras.

struct Era {
    int year, month, day;
    const char16_t* name;
    const char16_t* shortName;
    char16_t abbrev;
};

// Ordered by first day. eraOf searches from the end and takes the first start that is not after
// the date, so a further era must be added last. 2019-04-30 still belongs to 平成, 2019-05-01 to 令和;
// a date before the first entry has no era.
constexpr Era kEras[] = {
    {1868, 1, 1, u"明治", u"明", u'M'},
    {1912, 7, 30, u"大正", u"大", u'T'},
    {1926, 12, 25, u"昭和", u"昭", u'S'},
    {1989, 1, 8, u"平成", u"平", u'H'},
    {2019, 5, 1, u"令和", u"令", u'R'},
};

QDate eraStart(const Era& e)
{
    return QDate(e.year, e.month, e.day);
}

const Era* eraOf(const QDate& date)
{
    if (!date.isValid())
        return nullptr;
    for (auto it = std::rbegin(kEras); it != std::rend(kEras); ++it)
        if (date >= eraStart(*it))
            return &*it;
    return nullptr;
}

QString pad(int v, int width)
{
    return QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0'));
}

// Qt numbers the days from Monday = 1 to Sunday = 7, which is why the table begins with 月. The
// date must be valid, as formatDateTime has made sure: an invalid one has day 0 and would read in
// front of the table.
QString weekday(const QDate& date)
{
    static const char16_t names[] = u"月火水木金土日";
    return QString(QChar(names[date.dayOfWeek() - 1]));
}

QString formatDateTime(const QDate& date, const QTime& time, const QString& pattern)
{
    if (!date.isValid())
        return {};
    const Era* era = eraOf(date);
    // The year in which an era begins is its year 1: 1989-01-07 is 昭和 1989 - 1926 + 1 = 64.
    // Without an era the calendar year stands in.
    const int eraYear = era ? date.year() - era->year + 1 : date.year();
    QString out;
    bool afterHour = false;
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('"')) {
            const qsizetype close = pattern.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype end = close < 0 ? n : close;
            out += pattern.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (c == QLatin1Char('\\')) {
            if (i + 1 < n)
                out += pattern[i + 1];
            i += 2;
            continue;
        }
        const QChar lc = c.toLower();
        qsizetype run = 1;
        // Runs are counted without regard to case, but each symbol takes no more letters than its
        // longest form; the rest starts a new symbol. "yyyyy" is therefore the year followed by
        // the day of the year.
        while (i + run < n && pattern[i + run].toLower() == lc)
            ++run;
        auto take = [&](qsizetype k) { i += k; };
        switch (lc.unicode()) {
        case 'y':
            if (run >= 3) {
                out += pad(date.year(), 4);
                take(run >= 4 ? 4 : run);
            } else if (run == 2) {
                out += pad(date.year() % 100, 2);
                take(2);
            } else {
                out += QString::number(date.dayOfYear());
                take(1);
            }
            continue;
        case 'm': {
            // "m" next to an hour or before seconds means minutes.
            qsizetype j = i + std::min<qsizetype>(run, 2);
            while (j < n && !pattern[j].isLetter())
                ++j;
            // In "hh:mm" the hour before decides, in "mm:ss" the next letter after, and in
            // "yyyy/mm/dd" neither, so it is the month. The hour's mark lasts until an m, n or s
            // uses it up.
            const bool minutes = afterHour || (j < n && pattern[j].toLower() == QLatin1Char('s'));
            const int v = minutes ? (time.isValid() ? time.minute() : 0) : date.month();
            out += run >= 2 ? pad(v, 2) : QString::number(v);
            take(std::min<qsizetype>(run, 2));
            afterHour = false;
            continue;
        }
        case 'd':
            out += run >= 2 ? pad(date.day(), 2) : QString::number(date.day());
            take(std::min<qsizetype>(run, 2));
            continue;
        case 'h': {
            const int v = time.isValid() ? time.hour() : 0;
            out += run >= 2 ? pad(v, 2) : QString::number(v);
            take(std::min<qsizetype>(run, 2));
            afterHour = true;
            continue;
        }
        case 'n': {
            const int v = time.isValid() ? time.minute() : 0;
            out += run >= 2 ? pad(v, 2) : QString::number(v);
            take(std::min<qsizetype>(run, 2));
            afterHour = false;
            continue;
        }
        case 's': {
            const int v = time.isValid() ? time.second() : 0;
            out += run >= 2 ? pad(v, 2) : QString::number(v);
            take(std::min<qsizetype>(run, 2));
            afterHour = false;
            continue;
        }
        case 'g':
            if (era)
                out += run >= 3 ? QString::fromUtf16(era->name)
                     : run == 2 ? QString::fromUtf16(era->shortName)
                                : QString(QChar(era->abbrev));
            take(std::min<qsizetype>(run, 3));
            continue;
        case 'e':
            out += run >= 2 ? pad(eraYear, 2) : QString::number(eraYear);
            take(std::min<qsizetype>(run, 2));
            continue;
        case 'a':
            // Only three or more are a weekday; one or two fall through to the end of the loop and
            // print as plain letters.
            if (run >= 3) {
                out += weekday(date);
                if (run >= 4)
                    out += QStringLiteral("曜日");
                take(std::min<qsizetype>(run, 4));
                continue;
            }
            break;
        default:
            break;
        }
        out += c;
        ++i;
    }
    return out;
}

// ---------------------------------------------------------------------------
// CP932 through iconv. One converter pair per thread, reset before each use.

class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from))
    {
        if (m_cd == iconv_t(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~Converter() { iconv_close(m_cd); }
    // A copy would close the same iconv descriptor a second time.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Characters that cannot be converted become "?"; `unitLength` says how
    // many input bytes the offending character takes.
    template <typename UnitLength>
    QByteArray convert(const QByteArray& in, UnitLength unitLength)
    {
        // Returns the descriptor to its initial state, so that nothing a previous text left behind
        // reaches this one.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        QByteArray out;
        out.reserve(in.size() * 2 + 8);
        char* inp = const_cast<char*>(in.constData());
        std::size_t inLeft = std::size_t(in.size());
        char buf[1024];
        while (inLeft > 0) {
            char* outp = buf;
            std::size_t outLeft = sizeof buf;
            const std::size_t r = iconv(m_cd, &inp, &inLeft, &outp, &outLeft);
            out.append(buf, outp - buf);
            // A full buffer is no error: its bytes have been taken over and the loop goes on where
            // iconv stopped. What remains is an invalid, unconvertible or cut-off character. It
            // becomes one "?" and is skipped as a whole, or a three-byte character would leave up
            // to three of them. The skip is capped at the bytes left, so a character cut off at
            // the end cannot carry the pointer past it.
            if (r != std::size_t(-1) || errno == E2BIG)
                continue;
            out.append('?');
            const std::size_t skip = std::min(inLeft, unitLength(reinterpret_cast<const unsigned char*>(inp), inLeft));
            inp += skip;
            inLeft -= skip;
        }
        char* outp = buf;
        std::size_t outLeft = sizeof buf;
        // Without input, iconv writes whatever it still holds back, so this has to follow the last
        // character.
        iconv(m_cd, nullptr, nullptr, &outp, &outLeft);
        out.append(buf, outp - buf);
        return out;
    }

private:
    iconv_t m_cd;
};

// Tells the length from the lead byte alone; convert limits it to the bytes left. A stray
// continuation byte counts as one.
std::size_t utf8Length(const unsigned char* p, std::size_t)
{
    if (*p < 0x80)
        return 1;
    if ((*p & 0xE0) == 0xC0)
        return 2;
    if ((*p & 0xF0) == 0xE0)
        return 3;
    if ((*p & 0xF8) == 0xF0)
        return 4;
    return 1;
}

bool isLeadByte(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

std::size_t cp932Length(const unsigned char* p, std::size_t left)
{
    // Two bytes are one character only if the second can be a trail byte. Otherwise just the lead
    // byte is given up, and the byte behind it is read again as a character of its own.
    if (isLeadByte(p[0]) && left >= 2 && p[1] >= 0x40 && p[1] <= 0xFC && p[1] != 0x7F)
        return 2;
    return 1;
}

Converter& encoder()
{
    // A descriptor carries conversion state, so threads must not share one.
    thread_local Converter c("CP932", "UTF-8");
    return c;
}

Converter& decoder()
{
    thread_local Converter c("UTF-8", "CP932");
    return c;
}

// CP932 byte width of each character (code point) of a text, with the
// UTF-16 position where it starts.
struct CharWidth {
    qsizetype pos;
    qsizetype units;
    int bytes;
};

std::vector<CharWidth> cp932Widths(const QString& text)
{
    std::vector<CharWidth> out;
    out.reserve(std::size_t(text.size()));
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is measured and later cut as one character, so LeftB and MidB cannot
        // split it.
        const qsizetype units = (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
        const char16_t u = text[i].unicode();
        int bytes;
        // ASCII and half-width katakana take one byte in CP932 and need no converter. Others are
        // converted one by one; a character CP932 lacks counts as the one "?" it becomes, which
        // agrees with LenB.
        if (units == 1 && (u < 0x80 || (u >= 0xFF61 && u <= 0xFF9F)))
            bytes = 1;
        else
            bytes = int(ToCp932(text.mid(i, units)).size());
        out.push_back({i, units, bytes});
        i += units;
    }
    return out;
}

} // namespace

// ---------------------------------------------------------------------------

double Val(const QString& text)
{
    // Blanks, tabs and line breaks go wherever they stand, so "1 234" reads as 1234. `at` gives 0
    // past the end, which matches no digit or sign and lets the loops below stop without bounds
    // tests.
    QString s;
    s.reserve(text.size());
    for (const QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            s += c;
    auto at = [&](qsizetype i) { return i < s.size() ? s[i].unicode() : char16_t(0); };

    if (at(0) == '&') {
        const char16_t kind = QChar(at(1)).toUpper().unicode();
        const int base = kind == 'H' ? 16 : 8;
        // A bare "&" means octal: "&17" is 15. Reading stops at the first character that is no
        // digit of the base, an 8 or 9 in octal included.
        qsizetype i = (kind == 'H' || kind == 'O') ? 2 : 1;
        uint64_t v = 0;
        int digits = 0;
        for (;; ++i) {
            const char16_t c = QChar(at(i)).toUpper().unicode();
            int d;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (base == 16 && c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            else
                break;
            if (d >= base)
                break;
            if (++digits > 22)
                throw OverflowError();
            v = v * uint64_t(base) + uint64_t(d);
        }
        // Literals of up to 16 bits are Integers, up to 32 bits Longs, as the
        // runtime typed them: &HFFFF is -1.
        if (v <= 0xFFFF)
            return double(int16_t(uint16_t(v)));
        if (v <= 0xFFFFFFFFull)
            return double(int32_t(uint32_t(v)));
        throw OverflowError();
    }

    std::string num;
    qsizetype i = 0;
    bool negative = false;
    if (at(0) == '+' || at(0) == '-') {
        negative = at(0) == '-';
        ++i;
    }
    bool point = false;
    bool digits = false;
    for (;; ++i) {
        const char16_t c = at(i);
        if (c >= '0' && c <= '9') {
            num += char(c);
            digits = true;
        } else if (c == '.' && !point) {
            num += '.';
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0;
    // A point with nothing behind it goes, so "5." and "5.e3" reach from_chars as "5" and "5e3".
    if (num.back() == '.')
        num.pop_back();
    const char16_t e = at(i);
    // D marks an exponent as E does, but from_chars knows only "e", so it is rewritten. The
    // exponent is collected apart and added only when it has digits: "1e" and "1e+" read as 1.
    if (e == 'e' || e == 'E' || e == 'd' || e == 'D') {
        std::string exp = "e";
        qsizetype j = i + 1;
        if (at(j) == '+' || at(j) == '-')
            exp += char(at(j++));
        bool expDigits = false;
        while (at(j) >= '0' && at(j) <= '9') {
            exp += char(at(j++));
            expDigits = true;
        }
        if (expDigits)
            num += exp;
    }
    double v = 0;
    const auto [ptr, ec] = std::from_chars(num.data(), num.data() + num.size(), v);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        // Out of range covers both ends, and the sign of the exponent tells them apart: "1e-400"
        // is 0, "1e400" throws.
        if (num.find("e-") != std::string::npos)
            return 0;
        throw OverflowError();
    }
    return negative ? -v : v;
}

int16_t CInt(double v)
{
    return roundToInteger<int16_t>(v);
}

int32_t CLng(double v)
{
    return roundToInteger<int32_t>(v);
}

int16_t CInt(const QVariant& v)
{
    return variantToInteger<int16_t>(v);
}

int32_t CLng(const QVariant& v)
{
    return variantToInteger<int32_t>(v);
}

// Goes down, where Fix cuts toward zero: -2.5 gives -3 here and -2 there.
double Int(double v)
{
    return std::floor(v);
}

double Fix(double v)
{
    return std::trunc(v);
}

double RoundHalfEven(double v, int digits)
{
    if (!std::isfinite(v))
        return v;
    // Rounds on decimal digits: 0.125 to 2 places gives 0.12 and 2.675 gives 2.68. A negative
    // count rounds before the point: 1250 with -2 keeps "12", whose last digit is even, and gives
    // 1200.
    return toDouble(roundTo(decimalForRounding(v, digits), digits, Half::Even));
}

namespace {

// A double as the whole number of its shortest digits and a power of ten.
struct ScaledDigits {
    uint64_t mantissa = 0;  // below 10^17
    int exponent = 0;       // value = mantissa x 10^exponent
    bool negative = false;
};

ScaledDigits scaledDigitsOf(double v)
{
    const Decimal d = shortestDecimalOf(v);
    ScaledDigits s;
    s.negative = d.negative;
    // At most 17 digits, so the 64 bits hold them. 0.25 has digits "25" and point 0, hence
    // mantissa 25 and exponent 0 - 2 = -2.
    for (char c : d.digits)
        s.mantissa = s.mantissa * 10 + uint64_t(c - '0');
    s.exponent = d.point - int(d.digits.size());
    return s;
}

} // namespace

// Divides the shortest decimal digits of both numbers exactly and rounds once, so the error of a
// binary quotient cannot tip a half. 1 / 8 to 2 decimals: shift 2 gives the digits "012" and rest
// 4; twice 4 equals the divisor 8 and the last digit is even, so "012e-2" is read as 0.12.
double RoundedQuotient(double a, double b, int decimals)
{
    // Arguments the digit work cannot take get the plain quotient, unrounded; a zero divisor thus
    // gives infinity or NaN rather than an exception.
    if (!std::isfinite(a) || !std::isfinite(b) || b == 0 || decimals < 0 || decimals > kMaxQuotientDecimals)
        return a / b;
    if (a == 0)
        return 0.0;
    const ScaledDigits x = scaledDigitsOf(a);
    const ScaledDigits y = scaledDigitsOf(b);
    // |a / b| x 10^decimals = x.mantissa x 10^shift / y.mantissa; its whole
    // part goes into `digits`, most significant first.
    const int shift = x.exponent - y.exponent + decimals;
    // 17 digits of a whole part, then one per power of ten: at most 17 + 308
    // + 324 + the decimals.
    char digits[720];
    std::size_t n = 0;
    Int128 divisor = y.mantissa;
    Int128 rest = 0;
    if (shift >= 0) {
        // Long division, one digit per power of ten; the rest stays below
        // the divisor, so ten times it fits easily.
        n = std::size_t(std::to_chars(digits, digits + 20, x.mantissa / y.mantissa).ptr - digits);
        uint64_t r = x.mantissa % y.mantissa;
        for (int i = 0; i < shift; ++i) {
            r *= 10;
            digits[n++] = char('0' + r / y.mantissa);
            r %= y.mantissa;
        }
        rest = r;
    } else {
        // Over 10^19 the divisor is more than twice any mantissa: the
        // quotient rounds to 0.
        if (-shift > 19)
            return 0.0;
        // The divisor grows to at most 10^17 x 10^19 = 10^36, which 128 bits hold, and so does
        // twice the rest below.
        for (int i = 0; i < -shift; ++i)
            divisor *= 10;
        n = std::size_t(std::to_chars(digits, digits + 20, uint64_t(Int128(x.mantissa) / divisor)).ptr - digits);
        rest = Int128(x.mantissa) % divisor;
    }
    // Halves to the even neighbour.
    const bool up = 2 * rest > divisor || (2 * rest == divisor && (digits[n - 1] - '0') % 2 != 0);
    if (up) {
        std::size_t i = n;
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i > 0) {
            ++digits[i - 1];
        } else {
            // Only nines: they are zeros by now, move one place right and get a 1 in front, so
            // "99" becomes "100".
            std::memmove(digits + 1, digits, n++);
            digits[0] = '1';
        }
    }
    digits[n++] = 'e';
    digits[n++] = '-';
    n = std::size_t(std::to_chars(digits + n, digits + sizeof digits, decimals).ptr - digits);
    double v = 0;
    // Reading "<digits>e-<decimals>" in one step gives the double nearest to the rounded decimal,
    // with no second rounding by a division.
    if (std::from_chars(digits, digits + n, v).ec == std::errc::result_out_of_range)
        v = HUGE_VAL;
    return x.negative != y.negative ? -v : v;
}

// ---------------------------------------------------------------------------

Currency Currency::fromDouble(double v)
{
    if (!std::isfinite(v))
        throw OverflowError();
    // Rounded to four places first, as `scaled` requires: 1.00005 is a half behind an even 0 and
    // gives raw 10000.
    const auto raw = scaled(roundTo(decimalForRounding(v, 4), 4, Half::Even), 4);
    if (!raw)
        throw OverflowError();
    return fromRaw(*raw);
}

Currency Currency::fromLong(int64_t whole)
{
    // The limit is tested before the multiplication, which could otherwise overflow.
    constexpr int64_t limit = std::numeric_limits<int64_t>::max() / Scale;
    if (whole > limit || whole < -limit)
        throw OverflowError();
    return fromRaw(whole * Scale);
}

Currency Currency::fromVariant(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Double: case QMetaType::Float:
        return fromDouble(v.toDouble());
    case QMetaType::QString: case QMetaType::QByteArray: {
        const QString text = v.toString();
        if (text.trimmed().isEmpty())
            return {};
        bool hasExponent = false;
        const auto d = wholeNumber(text, hasExponent);
        // Unlike the integer conversions, amounts do not take "&H" or "&O" text.
        if (!d)
            throw std::invalid_argument("Type mismatch: \"" + text.toStdString() + "\" is not an amount");
        // The digits as written, so "0.00005" rounds on the decimal half.
        const auto raw = scaled(roundTo(*d, 4, Half::Even), 4);
        if (!raw)
            throw OverflowError();
        return fromRaw(*raw);
    }
    default: {
        std::optional<qlonglong> whole;
        const double value = variantNumber(v, whole);
        // Integers stay exact, True is -1, and a date enters as its day number with the time as a
        // fraction.
        return whole ? fromLong(*whole) : fromDouble(value);
    }
    }
}

double Currency::toDouble() const
{
    return double(m_raw) / double(Scale);
}

int64_t Currency::toLongHalfEven() const
{
    return int64_t(divRoundHalfEven(m_raw, Scale));
}

int64_t Currency::toLongHalfUp() const
{
    // Halves go away from zero on both sides: the remainder has the sign of the amount, so 2.5
    // gives 3 and -2.5 gives -3.
    const int64_t q = m_raw / Scale;
    const int64_t r = m_raw % Scale;
    if (r >= Scale / 2)
        return q + 1;
    if (r <= -Scale / 2)
        return q - 1;
    return q;
}

Currency Currency::operator+(Currency o) const
{
    int64_t r;
    if (__builtin_add_overflow(m_raw, o.m_raw, &r))
        throw OverflowError();
    return fromRaw(r);
}

Currency Currency::operator-(Currency o) const
{
    int64_t r;
    if (__builtin_sub_overflow(m_raw, o.m_raw, &r))
        throw OverflowError();
    return fromRaw(r);
}

Currency Currency::operator-() const
{
    if (m_raw == std::numeric_limits<int64_t>::min())
        throw OverflowError();
    return fromRaw(-m_raw);
}

Currency Currency::operator*(Currency o) const
{
    // The product of two raw values carries the scale twice, so one is divided out: 1.5 x 2.25 is
    // 15000 x 22500 / 10000 = 33750, that is 3.375. The product needs 128 bits even where the
    // result fits in 64.
    return fromRaw(checked64(divRoundHalfEven(Int128(m_raw) * o.m_raw, Scale)));
}

Currency Currency::operator*(double o) const
{
    if (!std::isfinite(o))
        throw OverflowError();
    // The factor as its 15 printed digits, multiplied exactly: a unit weight
    // of 0.995 is 0.995, not the binary neighbour below it.
    const Decimal d = decimalOf(o);
    if (d.digits.empty() || m_raw == 0)
        return {};
    Int128 mantissa = 0;
    for (const char c : d.digits)
        mantissa = mantissa * 10 + (c - '0');
    if (d.negative)
        mantissa = -mantissa;
    const int exp10 = d.point - int(d.digits.size());  // o = mantissa x 10^exp10
    Int128 product = Int128(m_raw) * mantissa;          // below 2^113
    if (exp10 >= 0) {
        for (int i = 0; i < exp10; ++i) {
            // Tested before each step, so the product cannot outgrow 128 bits however large the
            // exponent is; the last step is checked below.
            if (product > Int128(std::numeric_limits<int64_t>::max()) || product < Int128(std::numeric_limits<int64_t>::min()))
                throw OverflowError();
            product *= 10;
        }
        return fromRaw(checked64(product));
    }
    // The product is below 2^113, about 10^34, so over so large a divisor it rounds to 0. The
    // limit also keeps the divisor within 128 bits. An ordinary case: 100 x 0.995 is 1000000 x 995
    // / 10^3 = 995000, that is 99.5.
    if (exp10 < -36)
        return {};
    Int128 divisor = 1;
    for (int i = 0; i < -exp10; ++i)
        divisor *= 10;
    return fromRaw(checked64(divRoundHalfEven(product, divisor)));
}

Currency Currency::operator/(Currency o) const
{
    if (o.m_raw == 0)
        throw std::domain_error("Division by zero");
    // The scale cancels out in a quotient of raw values, so it is multiplied in first: 10 / 4 is
    // 100000 x 10000 / 40000 = 25000, that is 2.5.
    return fromRaw(checked64(divRoundHalfEven(Int128(m_raw) * Scale, o.m_raw)));
}

QString Currency::toString() const
{
    // An amount has at most 15 whole digits and four decimals, so the exponent form is not
    // reached. Trailing zeros do not show: raw 12500 is "1.25".
    return generalNumber(decimalOfRaw(m_raw, 4));
}

// ---------------------------------------------------------------------------

QString Format(double value, const QString& pattern)
{
    if (!std::isfinite(value))
        return {};
    // Fifteen digits hide the binary remainder: 0.1 + 0.2 prints as 0.3. The Currency form starts
    // from the raw integer instead and keeps every digit.
    return formatDecimal(decimalOf(value), pattern);
}

QString Format(Currency value, const QString& pattern)
{
    return formatDecimal(decimalOfRaw(value.raw(), 4), pattern);
}

QString FormatDate(const QDateTime& value, const QString& pattern)
{
    return formatDateTime(value.date(), value.time(), pattern);
}

QString FormatDate(const QDate& value, const QString& pattern)
{
    return formatDateTime(value, QTime(0, 0), pattern);
}

std::optional<QDate> ParseDate(const QString& text)
{
    const QString t = text.trimmed();
    auto allDigits = [](const QString& s) {
        if (s.isEmpty())
            return false;
        for (const QChar c : s)
            if (c.unicode() < '0' || c.unicode() > '9')
                return false;
        return true;
    };
    QStringList parts;
    if (t.size() == 8 && allDigits(t)) {
        parts = {t.left(4), t.mid(4, 2), t.mid(6, 2)};
    } else {
        // One separator must serve for both places: "2024-1/5" is split at the slash into two
        // parts and refused.
        const QChar sep = t.contains(QLatin1Char('/')) ? QLatin1Char('/') : QLatin1Char('-');
        parts = t.split(sep);
        if (parts.size() != 3 || parts[0].size() != 4 || parts[1].size() > 2 || parts[2].size() > 2)
            return std::nullopt;
    }
    // Needed before toInt, which would take a sign as in "2024/+1/5". Empty parts are refused here
    // as well.
    for (const QString& p : parts)
        if (!allDigits(p))
            return std::nullopt;
    const QDate d(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
    if (!d.isValid() || d.year() < 100)
        return std::nullopt;
    return d;
}

bool IsDate(const QString& text)
{
    return ParseDate(text).has_value();
}

// ---------------------------------------------------------------------------

QByteArray ToCp932(const QString& text)
{
    if (text.isEmpty())
        return {};
    return encoder().convert(text.toUtf8(), utf8Length);
}

QString FromCp932(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    return QString::fromUtf8(decoder().convert(bytes, cp932Length));
}

int LenB(const QString& text)
{
    return int(ToCp932(text).size());
}

QString LeftB(const QString& text, int bytes)
{
    if (bytes <= 0)
        return {};
    int used = 0;
    for (const CharWidth& c : cp932Widths(text)) {
        // A character that would cross the limit is left out whole, so the result may be a byte
        // short: "aあい" cut to 4 bytes is "aあ", 3 bytes.
        if (used + c.bytes > bytes)
            return text.left(c.pos);
        used += c.bytes;
    }
    return text;
}

QString MidB(const QString& text, int start, int bytes)
{
    const int first = std::max(start, 1) - 1;  // 0-based byte offset
    // A negative count means up to the end. The sum is made in 64 bits because start and count
    // together may exceed an int.
    const qint64 last = bytes < 0 ? std::numeric_limits<qint64>::max() : qint64(first) + bytes;
    QString out;
    int offset = 0;
    for (const CharWidth& c : cp932Widths(text)) {
        // Only characters that lie wholly inside the range are taken: from "aあb", start 3 with 2
        // bytes falls in the middle of あ and gives "b".
        if (offset >= first && offset + c.bytes <= last)
            out += text.mid(c.pos, c.units);
        offset += c.bytes;
        if (offset >= last)
            break;
    }
    return out;
}

// ---------------------------------------------------------------------------

QString FormatJapanese(const QDate& date, const QString& pattern)
{
    return formatDateTime(date, QTime(0, 0), pattern);
}

} // namespace qmv::vb

namespace qmv::vb {

namespace {

// Half-width katakana U+FF61 .. U+FF9F and their full-width forms, in order.
const QString& halfKanaTargets()
{
    // The position is the half-width code minus U+FF61, so the order and the number of the
    // characters, 63, must stay: U+FF71 is at 16, ア. ToNarrow searches the same table the other
    // way round.
    static const QString t = QStringLiteral(
        "。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜");
    return t;
}
constexpr char16_t kHalfKanaFirst = 0xFF61;
constexpr char16_t kHalfVoiced = 0xFF9E;
constexpr char16_t kHalfSemiVoiced = 0xFF9F;

// Full-width kana that take a voiced mark (カ..ト, ハ..ホ) and ウ.
bool takesVoiced(char16_t c)
{
    static const QString voiced = QStringLiteral("カキクケコサシスセソタチツテトハヒフヘホウ");
    return c != 0 && voiced.contains(QChar(c));
}
bool takesSemiVoiced(char16_t c)
{
    // Unicode lists ハ, バ, パ, then ヒ and so on, so the plain kana of this row are every third one.
    return c >= u'ハ' && c <= u'ホ' && (c - u'ハ') % 3 == 0;
}

} // namespace

QString Trim(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    // Only the ordinary blank goes; tabs and the full-width blank stay, unlike with
    // QString::trimmed.
    while (from < to && text.at(from) == QLatin1Char(' '))
        ++from;
    while (to > from && text.at(to - 1) == QLatin1Char(' '))
        --to;
    return text.mid(from, to - from);
}

QString ToWide(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u' ') {
            out += QChar(0x3000);
        } else if (c == u'\\') {
            out += QChar(0xFFE5);  // the yen sign the code page shows at 5C
        } else if (c > 0x20 && c < 0x7F) {
            // The printable ASCII characters have full-width forms in the same order, one fixed
            // distance away: "A", 0x41, becomes U+FF21. Blank and backslash are handled before, as
            // they do not follow this.
            out += QChar(char16_t(c - 0x21 + 0xFF01));
        } else if (c >= kHalfKanaFirst && c <= kHalfSemiVoiced) {
            char16_t wide = halfKanaTargets().at(c - kHalfKanaFirst).unicode();
            const char16_t next = i + 1 < text.size() ? text.at(i + 1).unicode() : 0;
            // Half-width text writes a voiced kana as two characters, full-width text as one, so
            // the mark is consumed with its kana. The voiced form comes right after the plain one,
            // カ then ガ, except ヴ, and the semi-voiced two after, ハ then パ. A mark behind any other
            // character is converted by itself.
            if (next == kHalfVoiced && takesVoiced(wide)) {
                wide = wide == u'ウ' ? u'ヴ' : char16_t(wide + 1);
                ++i;
            } else if (next == kHalfSemiVoiced && takesSemiVoiced(wide)) {
                wide = char16_t(wide + 2);
                ++i;
            }
            out += QChar(wide);
        } else {
            out += QChar(c);
        }
    }
    return out;
}

QString ToNarrow(const QString& text)
{
    QString out;
    out.reserve(text.size());
    const QString& kana = halfKanaTargets();
    auto halfOf = [&kana](char16_t wide) -> char16_t {
        const qsizetype at = kana.indexOf(QChar(wide));
        return at < 0 ? 0 : char16_t(kHalfKanaFirst + at);
    };
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c == 0x3000) {
            out += QLatin1Char(' ');
        } else if (c == 0xFFE5) {
            out += QLatin1Char('\\');
        } else if (c >= 0xFF01 && c <= 0xFF5E) {
            // A kana's own half-width form has to be looked for before the voiced ones: ェ stands
            // right after ウ in Unicode and would otherwise come out as ウ with a voiced mark.
            out += QChar(char16_t(c - 0xFF01 + 0x21));
        } else if (const char16_t h = halfOf(c)) {
            out += QChar(h);
        } else if (c == u'ヴ') {
            out += QChar(halfOf(u'ウ'));
            // Undoes what ToWide joined: ガ has カ one place before it and パ has ハ two before, so
            // each becomes the plain half-width kana and its mark. The test for taking a mark
            // keeps mere neighbours out: ヮ follows ロ, which takes none, and stays as it is, like
            // kanji and hiragana.
            out += QChar(kHalfVoiced);
        } else if (halfOf(char16_t(c - 1)) && takesVoiced(char16_t(c - 1))) {
            out += QChar(halfOf(char16_t(c - 1)));
            out += QChar(kHalfVoiced);
        } else if (halfOf(char16_t(c - 2)) && takesSemiVoiced(char16_t(c - 2))) {
            out += QChar(halfOf(char16_t(c - 2)));
            out += QChar(kHalfSemiVoiced);
        } else {
            out += ch;
        }
    }
    return out;
}

} // namespace qmv::vb
