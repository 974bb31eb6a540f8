#pragma once
// The number and text rules the suite inherited from its first implementation
// language: leading-number reading, banker's rounding to whole numbers, the
// fixed-point Currency type for weights, Format patterns, Japanese ANSI (CP932)
// byte counting and the Japanese eras. Everything that depends on these rules
// calls this one library.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace qmv::vb {

// Raised where the original raised run-time error 6 ("Overflow").
struct OverflowError : std::runtime_error {
    OverflowError() : std::runtime_error("Overflow") {}
};

// Leading number of a text: blanks anywhere are skipped, an optional sign,
// digits with one decimal point, an optional exponent, or &H / &O prefixes.
// Reading stops at the first character that cannot belong to the number; no
// number gives 0.
double Val(const QString& text);

// Round to a whole number, halves to even; OverflowError when out of range.
int16_t CInt(double v);
int32_t CLng(double v);
// Same, for a variant: null, an invalid variant or an empty (blank) text is 0;
// numbers convert as they are (True is -1); a text that is a number as a whole
// ("12", " -3.5 ", "1,234", "1E3", "&HFF", full-width digits) converts to its
// value; any other text raises std::invalid_argument (a type mismatch).
int16_t CInt(const QVariant& v);
int32_t CLng(const QVariant& v);

double Int(double v);  // floor
double Fix(double v);  // toward zero

// VB Round(): halves to even.
double RoundHalfEven(double v, int digits = 0);
// Both round the value's 15 printed digits, so 2.675 goes to 2.68 as typed;
// where `digits` reaches past the 15th digit (ten million to 8 places), on
// all the digits of the double instead, so no place asked for is lost.

// a / b rounded to `decimals` places (0 to kMaxQuotientDecimals), halves to
// even, worked out exactly on the shortest digits of a and b (for a number
// written with up to 15 digits, the digits written) rather than on a double
// quotient: 37037035 / 3 keeps 12345678.33333333, and 0.0000015 / 100 is the
// exact half 0.000000015, which goes to 0.00000002. The nearest double of the
// rounded quotient; a quotient beyond the doubles is infinite. A zero
// divisor, a non-finite operand or decimals out of range give the plain a / b.
inline constexpr int kMaxQuotientDecimals = 30;
double RoundedQuotient(double a, double b, int decimals);

// Fixed-point amount with four decimal places held in 64 bits, as weights are
// kept. Conversions from double round to the nearest ten-thousandth, halves to
// even; arithmetic is exact for + and -, multiplication and division round the
// result the same way. Overflow raises OverflowError.
class Currency {
public:
    static constexpr int64_t Scale = 10000;
    constexpr Currency() = default;
    static constexpr Currency fromRaw(int64_t raw) { Currency c; c.m_raw = raw; return c; }
    static Currency fromDouble(double v);
    static Currency fromLong(int64_t whole);
    // Null or blank text → 0; text is read by its decimal digits exactly; a
    // non-numeric text raises std::invalid_argument, as CInt does.
    static Currency fromVariant(const QVariant& v);
    constexpr int64_t raw() const { return m_raw; }
    double toDouble() const;
    // Whole number by the integer conversion rules (halves to even).
    int64_t toLongHalfEven() const;
    // Whole number, halves away from zero (the reports' "#,###").
    int64_t toLongHalfUp() const;

    Currency operator+(Currency o) const;
    Currency operator-(Currency o) const;
    Currency operator-() const;
    Currency operator*(Currency o) const;
    Currency operator*(double o) const;
    Currency operator/(Currency o) const;  // divide by zero throws std::domain_error
    Currency& operator+=(Currency o) { return *this = *this + o; }
    Currency& operator-=(Currency o) { return *this = *this - o; }
    constexpr auto operator<=>(const Currency&) const = default;
    constexpr bool isZero() const { return m_raw == 0; }
    QString toString() const;  // "1234.5" style, no grouping, no trailing zeros

private:
    int64_t m_raw = 0;
};

// Format(number, pattern) for the patterns the suite uses: "#,##0", "#,###",
// "##0", "0", "0.0", "#,##0.0", "000", "00", "#0.00" and the like. Digit
// digit symbols follow the usual rules: 0 forces a digit, # shows one when
// needed; a zero value under an all-# pattern gives "". Rounding is half away
// from zero, as the runtime's Format does.
QString Format(double value, const QString& pattern);
QString Format(Currency value, const QString& pattern);

// Date patterns, tokens in either case: yyyy, yy, mm, m, dd, d, hh, h, nn, n,
// ss, s ("m" after an hour or before seconds is minutes), the era tokens of
// FormatJapanese, and literal characters ("yyyy/mm/dd", "yyyymmdd",
// "hh:nn:ss"); "..." and \x quote literals. An invalid date gives "".
QString FormatDate(const QDateTime& value, const QString& pattern);
QString FormatDate(const QDate& value, const QString& pattern);

// Strict date reading of "yyyy/m/d" or "yyyy-m-d" (also "yyyymmdd"): every
// field must be present and the day must exist.
std::optional<QDate> ParseDate(const QString& text);
bool IsDate(const QString& text);

// CP932 (Japanese ANSI) conversions. Characters CP932 cannot hold become "?".
QByteArray ToCp932(const QString& text);
QString FromCp932(const QByteArray& bytes);
// Byte length in CP932: ASCII and half-width katakana 1, others 2.
int LenB(const QString& text);
// The longest prefix of `text` whose CP932 form has at most `bytes` bytes,
// never splitting a character.
QString LeftB(const QString& text, int bytes);
// MidB semantics on CP932 bytes (1-based start), cut on character boundaries.
// A negative byte count takes the rest; a start below 1 counts as 1.
QString MidB(const QString& text, int start, int bytes = -1);

// Trim: half-width blanks removed at both ends; full-width blanks and
// other white space stay.
QString Trim(const QString& text);

// The width conversions of the Japanese code page. ToWide turns every
// single-byte character (ASCII, the blank, half-width katakana, a voiced or
// semi-voiced mark joining the kana before it) into its double-byte form;
// ToNarrow turns every double-byte character that has a single-byte form back
// (a voiced kana into the kana and its mark). Kanji, hiragana and everything
// else stay as they are.
QString ToWide(const QString& text);
QString ToNarrow(const QString& text);

// Japanese eras: Meiji 1868-01-01, Taisho 1912-07-30, Showa 1926-12-25,
// Heisei 1989-01-08, Reiwa 2019-05-01.
// Japanese calendar formatting: tokens ggg (令和), gg (令), g (R), ee, e (era
// year), yyyy, yy, mm, m, dd, d, aaa (曜日 short); other characters literal.
QString FormatJapanese(const QDate& date, const QString& pattern);

} // namespace qmv::vb
