/*
 * Checks number parsing, rounding, money, formatting, dates, CP932 byte cuts, Japanese eras and
 * character width against tables of inputs and expected results. The tests keep no state between
 * them and share just the helper that turns UTF-8 literals into QString. Two rounding rules run
 * through the tables and must not be mixed: conversions and Currency arithmetic send halves to the
 * even neighbour, while Format and toLongHalfUp send them away from zero. Errors are told apart as
 * well: a value out of range throws OverflowError, text that is no number throws
 * std::invalid_argument.
 */
#include "platform/core/Vb.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qmv::vb;

namespace {

QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

TEST(Val, ReadsTheLeadingNumber)
{
    // Blanks between digits are skipped, so "  1 2 3" is 123, and reading stops at the first
    // character that cannot continue the number: "1,000" gives 1. The letter d marks an exponent
    // as e does. Hex digits that fit 16 bits are read as signed, so &hFFFF is -1, while &H10000 is
    // 65536. Full-width digits are not read here.
    struct Case { const char* text; double want; } cases[] = {
        {"123", 123}, {"  1 2 3", 123}, {"12abc", 12}, {"abc", 0}, {"", 0}, {"-4.5", -4.5}, {"+7", 7},
        {"1.2.3", 1.2}, {"3.", 3}, {".5", 0.5}, {"-", 0}, {"1e3", 1000}, {"1E", 1}, {"2.5d2", 250},
        {"1e-2x", 0.01}, {"1,000", 1}, {"&HFF", 255}, {"&hFFFF", -1}, {"&H10000", 65536}, {"&O17", 15},
        {"&H", 0}, {"\t-\t3", -3}, {"１２", 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Val(u(c.text)), c.want) << c.text;
    // Too large is an error, too small is simply 0.
    EXPECT_THROW(Val("1e999"), OverflowError);
    EXPECT_EQ(Val("1e-999"), 0);
}

TEST(CIntCLng, RoundHalvesToEven)
{
    // The range applies to the rounded value: 32767.4 becomes 32767 and fits, -32768.5 goes to the
    // even -32768 and fits, but 32767.5 below would become 32768 and throws.
    struct Case { double v; int want; } cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {2.5001, 3},
        {-0.4, 0}, {32767.4, 32767}, {-32768.5, -32768}, {-32767.6, -32768},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CInt(c.v), c.want) << c.v;
        EXPECT_EQ(CLng(c.v), c.want) << c.v;
    }
    // NaN and infinity must be caught as well, since neither has an integer to convert to.
    for (double bad : {32767.5, 32768.0, -32768.6, -32769.0, std::nan(""), HUGE_VAL})
        EXPECT_THROW(CInt(bad), OverflowError) << bad;
    EXPECT_EQ(CLng(32768.0), 32768);
    EXPECT_EQ(CLng(2147483647.4), 2147483647);
    // The half goes to the even -2147483648, the lowest 32-bit value; half a step further up, at
    // 2147483647.5, the result no longer fits.
    EXPECT_EQ(CLng(-2147483648.5), -2147483648LL);
    EXPECT_THROW(CLng(2147483647.5), OverflowError);
    EXPECT_THROW(CLng(-2147483649.0), OverflowError);
}

TEST(CIntCLng, Variants)
{
    // An unset variant and blank text count as 0. Other text is read more strictly than by Val:
    // the whole of it must be a number, so "12abc" throws where Val gives 12. On the other hand,
    // group commas and full-width digits are accepted here.
    EXPECT_EQ(CInt(QVariant()), 0);
    EXPECT_EQ(CInt(QVariant(QString())), 0);
    EXPECT_EQ(CInt(QVariant("  ")), 0);
    EXPECT_EQ(CInt(QVariant(" 12 ")), 12);
    EXPECT_EQ(CInt(QVariant("2.5")), 2);
    EXPECT_EQ(CInt(QVariant("-3.5")), -4);
    EXPECT_EQ(CInt(QVariant("1,234")), 1234);
    EXPECT_EQ(CInt(QVariant("1E3")), 1000);
    EXPECT_EQ(CInt(QVariant("&HFF")), 255);
    EXPECT_EQ(CInt(QVariant(u("１２３"))), 123);
    // True is -1, not the 1 that a C++ conversion would give.
    EXPECT_EQ(CInt(QVariant(true)), -1);
    EXPECT_EQ(CInt(QVariant(6.5)), 6);
    EXPECT_EQ(CLng(QVariant(qlonglong(100000))), 100000);
    EXPECT_THROW(CInt(QVariant(qlonglong(32768))), OverflowError);
    EXPECT_THROW(CInt(QVariant("32768")), OverflowError);
    // 2^63 is one more than a signed 64-bit integer holds, so the range has to be checked without
    // first forcing the value into one.
    EXPECT_THROW(CLng(QVariant(qulonglong(1) << 63)), OverflowError);
    EXPECT_THROW(CInt(QVariant("1e400")), OverflowError);
    EXPECT_EQ(CInt(QVariant("1e-400")), 0);
    for (const char* bad : {"12abc", "abc", "1 2", "1.2.3", ",1", "-", "1e", "&HFFzz", "&O8"})
        EXPECT_THROW(CInt(QVariant(bad)), std::invalid_argument) << bad;
}

TEST(IntFixRound, Table)
{
    // Int goes down and Fix goes towards zero, so they part only for negative fractions.
    EXPECT_EQ(Int(-2.5), -3);
    EXPECT_EQ(Fix(-2.5), -2);
    EXPECT_EQ(Int(2.9), 2);
    EXPECT_EQ(Fix(2.9), 2);
    // Halves are judged by the decimal digits, not by the stored binary value: 2.675 is held
    // slightly below the half, yet goes to the even 2.68. Negative digits round to the left of the
    // point, so 1250 at -2 gives 1200.
    struct Case { double v; int digits; double even; } cases[] = {
        {2.5, 0, 2}, {-2.5, 0, -2}, {3.5, 0, 4}, {2.675, 2, 2.68}, {2.665, 2, 2.66},
        {1.005, 2, 1.0}, {0.125, 2, 0.12}, {1250, -2, 1200}, {0.049, 1, 0.0},
        {9.995, 2, 10.0}, {0.1 + 0.2, 1, 0.3},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RoundHalfEven(c.v, c.digits), c.even) << c.v << " " << c.digits;
}

TEST(IntFixRound, PlacesBeyondTheFifteenthDigitAreKept)
{
    // 15 printed digits would end at the seventh decimal or earlier.
    struct Case { double v; int digits; double even; } cases[] = {
        {37037035.0 / 3, 8, 12345678.33333333},
        {-37037035.0 / 3, 8, -12345678.33333333},
        {9999999000.0 / 7, 8, 1428571285.71428571},
        {1234567.125, 2, 1234567.12},
        {12345678.5, 8, 12345678.5},
    };
    // EXPECT_DOUBLE_EQ would let a difference of a few units in the last bit pass; here the result
    // must be the very double that the literal names.
    for (const Case& c : cases)
        EXPECT_EQ(RoundHalfEven(c.v, c.digits), c.even) << c.v << " " << c.digits;
    EXPECT_EQ(Currency::fromDouble(123456789012.3456).raw(), 1234567890123456);
    EXPECT_EQ(Currency::fromDouble(-98765432109.8765).raw(), -987654321098765);
}

TEST(RoundedQuotientOf, ExactQuotientToThePlace)
{
    // The exact quotient is rounded once, with the operands taken as their decimal digits. 1/512
    // is 0.001953125, a half at the eighth place, and goes to the even 0.00195312; 3/512 is
    // 0.005859375 and goes up to 0.00585938. Dividing in double first could push 0.3/4000000,
    // which is 0.000000075, to either side of its half.
    struct Case { double a; double b; int decimals; double q; } cases[] = {
        {37037035, 3, 8, 12345678.33333333},
        {-37037035, 3, 8, -12345678.33333333},
        {37037035, -3, 8, -12345678.33333333},
        {9999999000, 7, 8, 1428571285.71428571},
        {2, 3, 8, 0.66666667},
        {1, 3, 0, 0},
        {5, 2, 0, 2},
        {7, 2, 0, 4},
        // Halves: exact in binary, and exact only in decimal.
        {1, 512, 8, 0.00195312},
        {3, 512, 8, 0.00585938},
        {0.0000015, 100, 8, 0.00000002},
        {0.0000025, 100, 8, 0.00000002},
        {0.1, 4000000, 8, 0.00000002},
        {0.3, 4000000, 8, 0.00000008},
        // Carries through nines, and quotients far from the place.
        {9.999999995, 1, 8, 10},
        {0.999999995, 1, 8, 1},
        {1, 1e300, 8, 0},
        {1e290, 1e-10, 8, 1e300},
        {5e-324, 1, 8, 0},
        {1.7976931348623157e308, 1, 8, 1.7976931348623157e308},
        {0, 7, 8, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundedQuotient(c.a, c.b, c.decimals), c.q) << c.a << " / " << c.b << " to " << c.decimals;
    // Nothing is thrown here: overflow gives infinity and 0/0 gives NaN, unlike the Currency
    // division, which throws on a zero divisor.
    EXPECT_EQ(RoundedQuotient(1e300, 1e-300, 8), HUGE_VAL);
    EXPECT_TRUE(std::isnan(RoundedQuotient(0, 0, 8)));
}

TEST(CurrencyType, SumsOfTenthsHitExactHalves)
{
    // Ten 0.05 kg pieces make exactly half a kilogram: a double sum lands just
    // below 0.5 and rounds the wrong way.
    double d = 0;
    Currency c;
    for (int i = 0; i < 10; ++i) {
        d += 0.05;
        c += Currency::fromDouble(0.05);
    }
    EXPECT_NE(d, 0.5);
    // Raw counts ten-thousandths: 0.05 is 500, and ten of them make 5000.
    EXPECT_EQ(c.raw(), 5000);
    // With 2 added the sum is exactly 2.5, where the two rules part: half up gives 3, half to even
    // gives 2. Format sides with half up.
    EXPECT_EQ((c + Currency::fromLong(2)).toLongHalfUp(), 3);
    EXPECT_EQ((c + Currency::fromLong(2)).toLongHalfEven(), 2);
    EXPECT_EQ(Format(c + Currency::fromLong(2), "#,###"), "3");

    Currency tenths;
    for (int i = 0; i < 25; ++i)
        tenths += Currency::fromDouble(0.1);
    EXPECT_EQ(tenths, Currency::fromDouble(2.5));
    EXPECT_EQ(tenths.toLongHalfUp(), 3);
    // Half up means away from zero, so -2.5 becomes -3 and not -2.
    EXPECT_EQ((-tenths).toLongHalfUp(), -3);
    EXPECT_EQ(tenths.toLongHalfEven(), 2);
    EXPECT_EQ(Currency::fromDouble(3.5).toLongHalfEven(), 4);
    EXPECT_EQ(Currency::fromDouble(-2.5).toLongHalfEven(), -2);
}

TEST(CurrencyType, ConversionsRoundToTenThousandths)
{
    // The fifth decimal decides, with halves to even: 1.23455 is 12345.5 ten-thousandths and
    // becomes 12346, while 1.23445 is 12344.5 and becomes 12344.
    struct Case { double v; int64_t raw; } cases[] = {
        {1.23456, 12346}, {1.23455, 12346}, {1.23445, 12344}, {-1.23455, -12346}, {0.00005, 0},
        {0.00015, 2}, {2.675, 26750}, {922337203685477.0, 9223372036854770000LL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Currency::fromDouble(c.v).raw(), c.raw) << c.v;
    EXPECT_THROW(Currency::fromDouble(1e15), OverflowError);
    EXPECT_THROW(Currency::fromDouble(std::nan("")), OverflowError);
    // The largest whole amount is 922337203685477: one more, times 10000, passes the 64-bit
    // maximum of 9223372036854775807.
    EXPECT_THROW(Currency::fromLong(922337203685478LL), OverflowError);
    EXPECT_EQ(Currency::fromLong(-922337203685477LL).raw(), -9223372036854770000LL);

    EXPECT_EQ(Currency::fromVariant(QVariant()).raw(), 0);
    EXPECT_EQ(Currency::fromVariant(QVariant("")).raw(), 0);
    // Text follows the same rule: 123456.5 ten-thousandths go to the even 123456.
    EXPECT_EQ(Currency::fromVariant(QVariant("12.34565")).raw(), 123456);
    EXPECT_EQ(Currency::fromVariant(QVariant("0.00005")).raw(), 0);
    EXPECT_EQ(Currency::fromVariant(QVariant("1,234.5")).raw(), 12345000);
    EXPECT_EQ(Currency::fromVariant(QVariant(7)).raw(), 70000);
    EXPECT_EQ(Currency::fromVariant(QVariant(0.995)).raw(), 9950);
    EXPECT_THROW(Currency::fromVariant(QVariant("kg")), std::invalid_argument);
    EXPECT_THROW(Currency::fromVariant(QVariant("1e20")), OverflowError);
    EXPECT_DOUBLE_EQ(Currency::fromRaw(12345).toDouble(), 1.2345);
}

TEST(CurrencyType, ArithmeticRoundsAndOverflows)
{
    const Currency a = Currency::fromDouble(1.2345);
    EXPECT_EQ((a * a).raw(), 15240);  // 1.52399025
    EXPECT_EQ((Currency::fromDouble(0.0001) * Currency::fromDouble(0.5)).raw(), 0);   // 0.00005 → even 0
    EXPECT_EQ((Currency::fromDouble(0.0003) * Currency::fromDouble(0.5)).raw(), 2);   // 0.00015 → even 2
    EXPECT_EQ((Currency::fromDouble(-0.0003) * Currency::fromDouble(0.5)).raw(), -2);
    // Length times unit weight: 0.995 is taken as written, not as its binary neighbour.
    EXPECT_EQ((Currency::fromDouble(4.5) * 0.995).raw(), 44775);
    EXPECT_EQ((Currency::fromDouble(0.0001) * 0.5).raw(), 0);
    EXPECT_EQ((Currency::fromDouble(0.0003) * 0.5).raw(), 2);
    // A product too small for the fourth decimal becomes 0 without an error.
    EXPECT_EQ((Currency::fromLong(3) * 1e-30).raw(), 0);
    EXPECT_EQ((Currency::fromLong(3) * 1000.0).raw(), 30000000);
    EXPECT_EQ((Currency::fromLong(1) / Currency::fromLong(3)).raw(), 3333);
    EXPECT_EQ((Currency::fromLong(2) / Currency::fromLong(3)).raw(), 6667);
    EXPECT_EQ((Currency::fromDouble(0.0001) / Currency::fromLong(2)).raw(), 0);
    // Division by zero has an exception of its own, apart from overflow.
    EXPECT_THROW(Currency::fromLong(1) / Currency(), std::domain_error);

    // The two ends of the raw range. The negative side reaches one further, so min has no positive
    // counterpart and negating it throws, while max + min is -1 and fits.
    const Currency max = Currency::fromRaw(std::numeric_limits<int64_t>::max());
    const Currency min = Currency::fromRaw(std::numeric_limits<int64_t>::min());
    EXPECT_THROW(max + Currency::fromRaw(1), OverflowError);
    EXPECT_THROW(min - Currency::fromRaw(1), OverflowError);
    EXPECT_THROW(-min, OverflowError);
    EXPECT_THROW(max * Currency::fromLong(2), OverflowError);
    EXPECT_THROW(max * 1.5, OverflowError);
    EXPECT_THROW(max * 1e20, OverflowError);
    EXPECT_THROW(max / Currency::fromDouble(0.5), OverflowError);
    EXPECT_EQ(max + min, Currency::fromRaw(-1));

    EXPECT_LT(Currency::fromDouble(1.5), Currency::fromDouble(1.5001));
    // The text drops zeros at the end of the fraction, and the point with them, but keeps the 0
    // before it.
    EXPECT_EQ(Currency::fromDouble(1234.5).toString(), "1234.5");
    EXPECT_EQ(Currency::fromDouble(-0.05).toString(), "-0.05");
    EXPECT_EQ(Currency().toString(), "0");
    EXPECT_EQ(Currency::fromLong(100).toString(), "100");
}

TEST(FormatNumber, Patterns)
{
    // Halves go away from zero on the decimal digits, so 1.005 gives 1.01 where RoundHalfEven
    // gives 1.0. The sign and the empty result are settled after rounding: -0.04 as "0.0" loses
    // its minus, and 0.4 as "#,###" shows nothing because # prints no zero. Sections split by
    // semicolons serve positive, negative and zero values in that order, and "#.##" keeps its
    // point even with no decimals after it.
    struct Case { double v; const char* pattern; const char* want; } cases[] = {
        {1234567, "#,##0", "1,234,567"}, {0, "#,##0", "0"}, {-1234.5, "#,##0", "-1,235"}, {999.5, "#,##0", "1,000"},
        {1234, "#,###", "1,234"}, {0, "#,###", ""}, {0.4, "#,###", ""}, {0.5, "#,###", "1"}, {-0.4, "#,###", ""},
        {5, "##0", "5"}, {0, "##0", "0"}, {1234, "##0", "1234"},
        {2.25, "0.0", "2.3"}, {-2.25, "0.0", "-2.3"}, {0.04, "0.0", "0.0"}, {-0.04, "0.0", "0.0"}, {12, "0.0", "12.0"},
        {7, "000", "007"}, {1234, "000", "1234"}, {7, "00", "07"}, {7, "0", "7"},
        {1234.567, "#,##0.0", "1,234.6"}, {2.675, "#0.00", "2.68"}, {1.005, "0.00", "1.01"}, {0.5, "#.##", ".5"},
        {5, "#.##", "5."}, {0.25, "0%", "25%"}, {0, "0%", "0%"}, {1234.5, "\\¥#,##0", "¥1,235"}, {12, "0\"kg\"", "12kg"},
        {-5, "0;(0)", "(5)"}, {0, "0;(0);\"ゼロ\"", "ゼロ"}, {1234.5, "Standard", "1,234.50"}, {3, "Fixed", "3.00"},
        {1234.5, "", "1234.5"}, {-0.25, "", "-0.25"}, {1e20, "", "1E+20"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.v, u(c.pattern)), u(c.want)) << c.v << " " << c.pattern;
    EXPECT_EQ(Format(Currency::fromDouble(2.5), "#,###"), "3");
    EXPECT_EQ(Format(Currency::fromDouble(12345.65), "#,##0.0"), "12,345.7");
    EXPECT_EQ(Format(Currency::fromLong(0), "#,###"), "");
    // The magnitude of this raw value is one beyond the 64-bit maximum, so the sign cannot be
    // taken off by a plain negation. The amount ends in .5808 and rounds away from zero to 478.
    EXPECT_EQ(Format(Currency::fromRaw(std::numeric_limits<int64_t>::min()), "#,##0"), "-922,337,203,685,478");
}

TEST(FormatDateText, Patterns)
{
    const QDateTime t(QDate(2024, 3, 5), QTime(7, 8, 9));
    // The letter m is the month unless it stands next to hours or seconds: "h:mm" and "mm:ss" both
    // show minute 08, "yyyy/mm/dd" shows month 03. Quoted text is copied as it is, so the m in
    // quotes stays a letter.
    struct Case { const char* pattern; const char* want; } cases[] = {
        {"yyyy/mm/dd", "2024/03/05"}, {"YYYY/MM/DD", "2024/03/05"}, {"yyyymmdd", "20240305"}, {"yy/m/d", "24/3/5"},
        {"hh:nn:ss", "07:08:09"}, {"h:mm", "7:08"}, {"mm:ss", "08:09"}, {"yyyy年m月d日", "2024年3月5日"},
        {"m\"m\"", "3m"}, {"aaa", "火"}, {"aaaa", "火曜日"}, {"ggge年", "令和6年"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDate(t, u(c.pattern)), u(c.want)) << c.pattern;
    // A date without a time counts as midnight, and an invalid date gives empty text.
    EXPECT_EQ(FormatDate(QDate(2024, 12, 31), "yyyy/mm/dd hh:nn"), "2024/12/31 00:00");
    EXPECT_EQ(FormatDate(QDate(), "yyyy"), "");
}

TEST(ParseDateText, Strict)
{
    EXPECT_EQ(ParseDate("2024/3/5"), QDate(2024, 3, 5));
    EXPECT_EQ(ParseDate(" 2024-03-05 "), QDate(2024, 3, 5));
    EXPECT_EQ(ParseDate("20240229"), QDate(2024, 2, 29));
    // Refused are days that do not exist, such as 29 February 2023, and also forms that a lenient
    // reader might take: a two-digit year, a missing day, three-digit parts and mixed separators.
    for (const char* bad : {"2023/2/29", "2024/13/1", "2024/0/1", "2024/1/32", "2024/1", "24/1/1", "2024/1/1/1",
                            "20230229", "2024/1/x", "2024/1/-1", "", "abc", "2024/001/01", "2024/1-1"})
        EXPECT_FALSE(IsDate(bad)) << bad;
}

TEST(Cp932, ByteLengthsAndCuts)
{
    // Kanji take two bytes and half-width kana one, so byte lengths differ from character counts.
    EXPECT_EQ(LenB(u("鉄筋")), 4);
    EXPECT_EQ(LenB(u("ｱｲｳ")), 3);
    EXPECT_EQ(LenB("abc"), 3);
    EXPECT_EQ(LenB(u("ｱｲｳ鉄")), 5);
    EXPECT_EQ(LenB(""), 0);
    EXPECT_EQ(ToCp932(u("鉄")), QByteArray("\x93\x53"));
    // The emoji is two UTF-16 units in a QString but must become a single "?".
    EXPECT_EQ(ToCp932(u("a😀b")), QByteArray("a?b"));
    EXPECT_EQ(FromCp932(QByteArray("\x93\x53\xB1")), u("鉄ｱ"));
    // These characters often break in a round trip: some exist only in the Windows extension of
    // Shift-JIS, and 表 and ソ have the backslash code as their second byte.
    EXPECT_EQ(FromCp932(ToCp932(u("～①髙＄表ソ"))), u("～①髙＄表ソ"));

    const QString s = u("a鉄ｱ筋b");  // bytes: a | 鉄鉄 | ｱ | 筋筋 | b
    // A cut through a double-byte character drops it whole: two bytes of this text give just "a".
    // A negative count gives nothing, one too large gives everything.
    struct Case { int bytes; const char* want; } left[] = {
        {0, ""}, {1, "a"}, {2, "a"}, {3, "a鉄"}, {4, "a鉄ｱ"}, {5, "a鉄ｱ"}, {6, "a鉄ｱ筋"}, {7, "a鉄ｱ筋b"}, {99, "a鉄ｱ筋b"}, {-1, ""},
    };
    for (const Case& c : left)
        EXPECT_EQ(LeftB(s, c.bytes), u(c.want)) << c.bytes;
    EXPECT_EQ(LeftB(u("a😀b"), 2), u("a😀"));  // unmappable counts as its "?"

    // Positions count bytes from 1. Byte 3 is the second half of 鉄, which is dropped but still
    // uses up the count: one byte from there gives nothing, two give ｱ. A length of -1 runs to the
    // end, and start 0 is treated as 1.
    struct Mid { int start; int bytes; const char* want; } mids[] = {
        {1, 1, "a"}, {2, 2, "鉄"}, {3, 1, ""}, {3, 2, "ｱ"}, {3, 4, "ｱ筋"}, {2, -1, "鉄ｱ筋b"}, {5, 99, "筋b"}, {0, 1, "a"}, {8, 1, ""},
    };
    for (const Mid& m : mids)
        EXPECT_EQ(MidB(s, m.start, m.bytes), u(m.want)) << m.start << " " << m.bytes;
}

TEST(JapaneseEra, EveryBoundary)
{
    // Each change of era is tested on the last day before it and on its first day, because the day
    // and not the year decides: 7 January 1989 is still 昭和64, the next day is 平成1.
    struct Case { QDate date; const char* full; const char* letters; } cases[] = {
        {QDate(1867, 12, 31), "", ""},
        {QDate(1868, 1, 1), "明治1年01月01日(水)", "M1.1.1"},
        {QDate(1912, 7, 29), "明治45年07月29日(月)", "M45.7.29"},
        {QDate(1912, 7, 30), "大正1年07月30日(火)", "T1.7.30"},
        {QDate(1926, 12, 24), "大正15年12月24日(金)", "T15.12.24"},
        {QDate(1926, 12, 25), "昭和1年12月25日(土)", "S1.12.25"},
        {QDate(1989, 1, 7), "昭和64年01月07日(土)", "S64.1.7"},
        {QDate(1989, 1, 8), "平成1年01月08日(日)", "H1.1.8"},
        {QDate(2019, 4, 30), "平成31年04月30日(火)", "H31.4.30"},
        {QDate(2019, 5, 1), "令和1年05月01日(水)", "R1.5.1"},
        {QDate(2024, 3, 5), "令和6年03月05日(火)", "R6.3.5"},
    };
    for (const Case& c : cases) {
        // Dates before the first era have no name to show and must give empty text.
        if (!*c.full) {
            EXPECT_TRUE(FormatJapanese(c.date, "ggg").isEmpty()) << c.date.toString().toStdString();
            continue;
        }
        EXPECT_EQ(FormatJapanese(c.date, u("ggge年mm月dd日(aaa)")), u(c.full)) << c.full;
        EXPECT_EQ(FormatJapanese(c.date, "ge.m.d"), u(c.letters));
    }
    // The count of letters picks the form: g is the Latin letter, gg the first character, ggg the
    // full name, and ee pads the year to two digits.
    EXPECT_EQ(FormatJapanese(QDate(2019, 5, 1), u("gg ee yyyy yy")), u("令 01 2019 19"));
}

TEST(WidthConversion, Table)
{
    // Voiced half-width kana are two characters, as in ｶ and ﾞ, and join into the single ガ when
    // widened, so the text may get shorter.
    struct Case {
        const char* narrow;
        const char* wide;
    } cases[] = {
        {"AZ az 09", "ＡＺ　ａｚ　０９"},
        {"!#-.@~", "！＃－．＠～"},
        {" ", "　"},
        {"\\", "￥"},
        {"ｶﾞｷﾞﾊﾟﾎﾟｳﾞﾂﾞﾄﾞ", "ガギパポヴヅド"},
        {"ｱｯｰ｡", "アッー。"},
        // A mark after a kana that takes none stays a mark of its own.
        {"ｱﾞﾏﾟ", "ア゛マ゜"},
        {"漢字ひらがな", "漢字ひらがな"},
        {"03-1234-5678", "０３－１２３４－５６７８"},
        {"", ""},
    };
    // Each pair is checked both ways, so a row belongs here only if narrowing gives back exactly
    // the text that was widened.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.narrow);
        EXPECT_EQ(ToWide(u(c.narrow)), u(c.wide));
        EXPECT_EQ(ToNarrow(u(c.wide)), u(c.narrow));
    }
    // Kana without a single-byte form and kanji stay double-byte.
    EXPECT_EQ(ToNarrow(u("ヵヶヮ山")), u("ヵヶヮ山"));
    // Text that is narrow already must pass through unchanged, its separate mark included.
    EXPECT_EQ(ToNarrow(u("ﾊﾟ")), u("ﾊﾟ"));
}

TEST(Trim, HalfWidthBlanksOnly)
{
    // The cut stops at the first character that is not a half-width blank, so the full-width blank
    // after 山田 stays, and so does a leading tab.
    EXPECT_EQ(Trim(u("  山田　 ")), u("山田　"));
    EXPECT_EQ(Trim(u("　a b　")), u("　a b　"));
    EXPECT_EQ(Trim(u("\tx ")), u("\tx"));
    // QString compares null and empty as equal, so this holds for either result.
    EXPECT_EQ(Trim(u("   ")), QString());
}
