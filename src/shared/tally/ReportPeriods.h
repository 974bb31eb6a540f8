#pragma once
// The periods the production reports count over, as dates: the monthly period
// that ends on the stock side's closing day, the business year with its twelve
// monthly periods and the year-end before it, and a typed day. The reports'
// boxes and the closing settings are read here too, so that every screen and
// print refuses the same texts. No widgets, no database.

#include <QDate>
#include <QString>

#include <array>
#include <optional>

namespace qmv {
struct Session;
}

namespace qmv::shared::tally {

// Both ends included; a null `first` is no lower bound (everything up to last).
struct DatePeriod {
    QDate first;
    QDate last;
    bool contains(const QDate& d) const { return (first.isNull() || d >= first) && d <= last; }
    bool operator==(const DatePeriod&) const = default;
};

// The monthly period of `month` of `year` for the closing day `closingDay`:
// from 27 on the calendar month, otherwise the day after the closing day of
// the month before to the closing day of the month (December of the year
// before for January). Nullopt when the closing day is not 1 to 31, the month
// not 1 to 12 or the year outside 1900 to 9999.
std::optional<DatePeriod> monthlyPeriod(int year, int month, int closingDay);

// The closing day of a month: the day itself, or the month's last day where
// the month is shorter (the 31st closes April on the 30th).
QDate closingDateIn(int year, int month, int closingDay);

// The business year that ends on the closing date of month `closingMonth` of
// `closingYear`. Each of the twelve periods ends on the closing day of its
// month (or that month's last day) and starts the day after the one before,
// the first the day after the previous year-end, so every day from `first()`
// to `closing` lies in exactly one period.
struct BusinessYear {
    QDate closing;          // end of the twelfth period
    QDate previousYearEnd;  // the closing date a year before
    std::array<DatePeriod, 12> periods;
    std::array<int, 12> months{};  // the month each period ends in (its row label)
    QDate first() const { return periods[0].first; }
    DatePeriod year() const { return {first(), closing}; }
    DatePeriod upToPreviousYearEnd() const { return {QDate(), previousYearEnd}; }
};
std::optional<BusinessYear> businessYear(int closingYear, int closingMonth, int closingDay);

// The closing settings (Zorez / 日付 / 締年, 締月, 締日) as numbers, and what
// is wrong with them.
enum class ClosingFault { None, Day, Month, Year };
struct ClosingSettings {
    int year = 0;
    int month = 0;
    int day = 0;
};
// Reads the three texts by their leading numbers. The day must be 1 to 31;
// with `wholeDate` also the month 1 to 12 and the year 1900 to 9999.
ClosingFault readClosing(const QString& nen, const QString& tsuki, const QString& bi, bool wholeDate,
                         ClosingSettings& out);
// The message that names the setting to correct ("" for None).
QString closingFaultMessage(ClosingFault fault);
// The closing year where none is stored: the first year whose closing date
// (the month and day as the settings hold them) falls on today or after it,
// so that the business year holds today. The year after today's where the
// month or the day reads as none (the reports say which setting is wrong).
int closingYearHolding(const QDate& today, const QString& tsuki, const QString& bi);

// A typed year: four digits from 1900, or one or two digits read by the
// shared typed-date rule (Make_DateText); anything else (signs, decimals,
// exponents, three digits, letters) is no year.
std::optional<int> readTypedYear(const Session& s, const QString& text);
// A typed month: its leading number rounded, 1 to 12.
std::optional<int> readTypedMonth(const QString& text);
// A typed day of a typed year and month: the day in digits, and the date must
// exist (31 April and 29 February of a common year do not).
std::optional<QDate> readTypedDate(const Session& s, const QString& year, const QString& month,
                                   const QString& day);

// "yyyy/mm/dd" style label texts of the screens.
QString periodLabel(const DatePeriod& p);  // "2月21日～3月20日"

} // namespace qmv::shared::tally
