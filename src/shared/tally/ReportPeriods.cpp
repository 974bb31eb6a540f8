/*
 * Turns closing settings and typed texts into checked dates and periods. Settings and typed months
 * are read leniently by their leading number, while typed years and days must consist of digits
 * alone. Period functions return nullopt for values out of range, so a returned period has valid
 * ends. The business year is built as a chain in which each period starts the day after the one
 * before it ends.
 */
#include "shared/tally/ReportPeriods.h"

#include "platform/core/Vb.h"
#include "shared/DateEra.h"

#include <cmath>

namespace qmv::shared::tally {

namespace {

bool yearInRange(int y) { return y >= 1900 && y <= 9999; }

bool allDigits(const QString& t)
{
    if (t.isEmpty())
        return false;
    // Compares with the ASCII digits, so signs, decimal points and full-width digits are refused.
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The leading number of a setting or box as a whole number; nullopt when it
// does not fit one.
std::optional<int> wholeNumber(const QString& text)
{
    const double v = vb::RoundHalfEven(vb::Val(text));
    // The limit is checked before the cast, since converting a double that does not fit an int is
    // undefined. Halves go to the even number, so 20.5 reads as 20 and 21.5 as 22. Text without a
    // number reads as 0, which the callers' ranges refuse.
    if (!std::isfinite(v) || std::abs(v) > 1e6)
        return std::nullopt;
    return static_cast<int>(v);
}

} // namespace

std::optional<DatePeriod> monthlyPeriod(int year, int month, int closingDay)
{
    if (closingDay < 1 || closingDay > 31 || month < 1 || month > 12 || !yearInRange(year))
        return std::nullopt;
    const QDate firstOfMonth(year, month, 1);
    // Up to 26, the day after the closing day exists in every month, February included, so the
    // start below needs no clamping. Closing day 20 for March gives 21 February to 20 March;
    // closing day 27 gives 1 to 31 March.
    if (closingDay > 26)
        return DatePeriod{firstOfMonth, firstOfMonth.addMonths(1).addDays(-1)};
    const QDate monthBefore = firstOfMonth.addMonths(-1);
    // January 1900 would start in December 1899 and is refused here.
    if (!yearInRange(monthBefore.year()))
        return std::nullopt;
    return DatePeriod{QDate(monthBefore.year(), monthBefore.month(), closingDay + 1), QDate(year, month, closingDay)};
}

QDate closingDateIn(int year, int month, int closingDay)
{
    const QDate first(year, month, 1);
    // The callers here check month and day beforehand; an invalid month would give an invalid
    // date.
    return QDate(year, month, std::min(closingDay, first.daysInMonth()));
}

std::optional<BusinessYear> businessYear(int closingYear, int closingMonth, int closingDay)
{
    if (closingDay < 1 || closingDay > 31 || closingMonth < 1 || closingMonth > 12 || !yearInRange(closingYear)
        || !yearInRange(closingYear - 1))
        return std::nullopt;
    BusinessYear y;
    y.closing = closingDateIn(closingYear, closingMonth, closingDay);
    y.previousYearEnd = closingDateIn(closingYear - 1, closingMonth, closingDay);
    QDate end = y.previousYearEnd;
    // Months are counted from the first, and each end is taken from the closing day itself, not
    // from the previous end. With closing day 31, a period ending on 28 February is thus followed
    // by one ending on 31 March.
    QDate monthOf(closingYear - 1, closingMonth, 1);
    for (int k = 0; k < 12; ++k) {
        monthOf = monthOf.addMonths(1);
        const QDate start = end.addDays(1);
        end = closingDateIn(monthOf.year(), monthOf.month(), closingDay);
        y.periods[size_t(k)] = {start, end};
        y.months[size_t(k)] = monthOf.month();
    }
    return y;
}

ClosingFault readClosing(const QString& nen, const QString& tsuki, const QString& bi, bool wholeDate,
                         ClosingSettings& out)
{
    const auto day = wholeNumber(bi);
    if (!day || *day < 1 || *day > 31)
        return ClosingFault::Day;
    // Each field is stored as soon as it passes, so after a Month or Year fault the earlier fields
    // of out are already changed.
    out.day = *day;
    if (!wholeDate)
        return ClosingFault::None;
    const auto month = wholeNumber(tsuki);
    if (!month || *month < 1 || *month > 12)
        return ClosingFault::Month;
    out.month = *month;
    const auto year = wholeNumber(nen);
    // The year before must be in range too, because the business year starts in it; 1901 is
    // therefore the first year accepted.
    if (!year || !yearInRange(*year) || !yearInRange(*year - 1))
        return ClosingFault::Year;
    out.year = *year;
    return ClosingFault::None;
}

QString closingFaultMessage(ClosingFault fault)
{
    switch (fault) {
    case ClosingFault::Day:
        return QStringLiteral("締日の設定が正しくありません。\n設定（Zorez / 日付 / 締日）に 1 から 31 の日を入れて下さい。");
    case ClosingFault::Month:
        return QStringLiteral("締月の設定が正しくありません。\n設定（Zorez / 日付 / 締月）に 1 から 12 の月を入れて下さい。");
    case ClosingFault::Year:
        return QStringLiteral("締年の設定が正しくありません。\n設定（Zorez / 日付 / 締年）に西暦の年を入れて下さい。");
    case ClosingFault::None:
        break;
    }
    return {};
}

int closingYearHolding(const QDate& today, const QString& tsuki, const QString& bi)
{
    const auto month = wholeNumber(tsuki);
    const auto day = wholeNumber(bi);
    if (!month || !day || *month < 1 || *month > 12 || *day < 1 || *day > 31 || !yearInRange(today.year()))
        return today.year() + 1;
    // The closing date itself still belongs to the year: with a closing of 20 March, that day
    // gives today's year and 21 March the next.
    return closingDateIn(today.year(), *month, *day) >= today ? today.year() : today.year() + 1;
}

std::optional<int> readTypedYear(const Session& s, const QString& text)
{
    const QString t = text.trimmed();
    if (!allDigits(t))
        return std::nullopt;
    if (t.size() == 4) {
        const int y = t.toInt();
        return yearInRange(y) ? std::optional<int>(y) : std::nullopt;
    }
    if (t.size() > 2)
        return std::nullopt;
    const int y = shared::westernYearOfTyped(s, static_cast<int16_t>(t.toInt()));
    return yearInRange(y) ? std::optional<int>(y) : std::nullopt;
}

std::optional<int> readTypedMonth(const QString& text)
{
    // More lenient than the month of readTypedDate: 3.6 is taken as 4 here but refused there.
    const auto m = wholeNumber(text);
    if (!m || *m < 1 || *m > 12)
        return std::nullopt;
    return m;
}

std::optional<QDate> readTypedDate(const Session& s, const QString& year, const QString& month, const QString& day)
{
    const auto y = readTypedYear(s, year);
    const QString m = month.trimmed();
    const QString d = day.trimmed();
    if (!y || !allDigits(m) || !allDigits(d) || m.size() > 2 || d.size() > 2)
        return std::nullopt;
    const QDate date(*y, m.toInt(), d.toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString periodLabel(const DatePeriod& p)
{
    // Needs both ends; a period with a null start would show month 0 and day 0.
    return QStringLiteral("%1月%2日～%3月%4日")
        .arg(p.first.month())
        .arg(p.first.day())
        .arg(p.last.month())
        .arg(p.last.day());
}

} // namespace qmv::shared::tally
