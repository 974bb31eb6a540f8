/*
 * Checks the date spans of monthly and yearly reports, and the reading of typed dates and closing
 * settings, against results written out by hand. monthlyPeriod yields one span with both ends
 * included, and businessYear yields twelve that lead up to a closing date. Besides fixed dates,
 * two tests walk the spans in order and require each to start the day after the one before. The
 * readers turn text into numbers or dates and refuse what forms none, through an empty optional or
 * a ClosingFault.
 */
#include "shared/tally/ReportPeriods.h"

#include "shared/Session.h"

#include <gtest/gtest.h>

using namespace qmv;
using namespace qmv::shared::tally;

namespace {

QDate d(int y, int m, int day) { return QDate(y, m, day); }

struct MonthCase {
    int closingDay;
    int year;
    int month;
    QDate first;
    QDate last;
};

// Closing days over January (a year's end), February of common and leap
// years and an ordinary month.
TEST(MonthlyPeriod, EndsOnTheClosingDayOrCoversTheCalendarMonth)
{
    // Up to closing day 26 the period starts the day after the closing day of the previous month;
    // from 27 on it is the calendar month. For March 2024, 26 gives 27 February to 26 March, but
    // 27 gives 1 to 31 March.
    const MonthCase cases[] = {
        {1, 2024, 1, d(2023, 12, 2), d(2024, 1, 1)},
        {20, 2024, 3, d(2024, 2, 21), d(2024, 3, 20)},
        {20, 2024, 1, d(2023, 12, 21), d(2024, 1, 20)},
        {25, 2024, 1, d(2023, 12, 26), d(2024, 1, 25)},
        {25, 2019, 4, d(2019, 3, 26), d(2019, 4, 25)},
        {26, 2024, 3, d(2024, 2, 27), d(2024, 3, 26)},  // the daily report's period, for the tallies too
        {26, 2023, 3, d(2023, 2, 27), d(2023, 3, 26)},
        {26, 2024, 1, d(2023, 12, 27), d(2024, 1, 26)},
        {27, 2024, 3, d(2024, 3, 1), d(2024, 3, 31)},
        {28, 2023, 2, d(2023, 2, 1), d(2023, 2, 28)},
        {29, 2024, 2, d(2024, 2, 1), d(2024, 2, 29)},
        {30, 2024, 4, d(2024, 4, 1), d(2024, 4, 30)},
        {31, 2023, 2, d(2023, 2, 1), d(2023, 2, 28)},
        {31, 2024, 2, d(2024, 2, 1), d(2024, 2, 29)},
        {31, 2024, 12, d(2024, 12, 1), d(2024, 12, 31)},
    };
    for (const MonthCase& c : cases) {
        const auto p = monthlyPeriod(c.year, c.month, c.closingDay);
        // Stops the test before an empty optional is dereferenced below.
        ASSERT_TRUE(p) << c.closingDay << " " << c.month;
        EXPECT_EQ(p->first, c.first) << c.closingDay << " " << c.year << "/" << c.month;
        EXPECT_EQ(p->last, c.last) << c.closingDay << " " << c.year << "/" << c.month;
    }
}

TEST(MonthlyPeriod, ConsecutiveMonthsCountEveryDayOnce)
{
    for (int closing : {1, 20, 25, 26, 27, 28, 29, 30, 31}) {
        // The start is taken from the function itself, so this test proves that the periods join
        // up, while the table above fixes the dates.
        QDate expected = monthlyPeriod(2023, 1, closing)->first;
        for (int m = 1; m <= 24; ++m) {
            // m counts on over the year's end: 13 gives 2023 + 12 / 12 = 2024 and month 1. The 24
            // months hold a February of 28 and one of 29 days.
            const auto p = monthlyPeriod(2023 + (m - 1) / 12, (m - 1) % 12 + 1, closing);
            ASSERT_TRUE(p);
            EXPECT_EQ(p->first, expected) << closing << " month " << m;
            expected = p->last.addDays(1);
        }
    }
}

TEST(MonthlyPeriod, RefusesWhatFormsNoDate)
{
    EXPECT_FALSE(monthlyPeriod(2024, 3, 0));
    EXPECT_FALSE(monthlyPeriod(2024, 3, 32));
    EXPECT_FALSE(monthlyPeriod(2024, 0, 20));
    EXPECT_FALSE(monthlyPeriod(2024, 13, 20));
    // A two-digit year is refused here, not expanded; readTypedYear is what turns 24 into 2024.
    EXPECT_FALSE(monthlyPeriod(24, 3, 20));
}

TEST(BusinessYear, TwelvePeriodsEndOnTheClosingDayOfTheirMonth)
{
    const auto y = businessYear(2023, 3, 20);
    ASSERT_TRUE(y);
    EXPECT_EQ(y->previousYearEnd, d(2022, 3, 20));
    EXPECT_EQ(y->first(), d(2022, 3, 21));
    EXPECT_EQ(y->periods[0], (DatePeriod{d(2022, 3, 21), d(2022, 4, 20)}));
    EXPECT_EQ(y->periods[11], (DatePeriod{d(2023, 2, 21), d(2023, 3, 20)}));
    // months holds the month each period ends in, so a year closing in March runs from 4 to 3.
    EXPECT_EQ(y->months[0], 4);
    EXPECT_EQ(y->months[11], 3);

    // Day 31 falls back to the last day of shorter months: 30 April, 28 February.
    const auto e = businessYear(2023, 3, 31);
    EXPECT_EQ(e->periods[0], (DatePeriod{d(2022, 4, 1), d(2022, 4, 30)}));
    EXPECT_EQ(e->periods[10], (DatePeriod{d(2023, 2, 1), d(2023, 2, 28)}));

    const auto dec = businessYear(2024, 12, 25);
    // The first period counts as January although it begins on 26 December.
    EXPECT_EQ(dec->months[0], 1);
    EXPECT_EQ(dec->periods[0], (DatePeriod{d(2023, 12, 26), d(2024, 1, 25)}));
}

// Closing days 28 to 31 and 29 February: the periods meet without a gap and
// the last ends on the closing date, so every day of the year is in one.
TEST(BusinessYear, EveryDayFromTheFirstToTheClosingDateIsInOnePeriod)
{
    // Each closing date is fitted to its own month, not copied from the year before: day 29 in
    // February 2021 closes on the 28th, yet the previous year end is 29 February 2020.
    struct Case {
        int year, month, day;
        QDate closing, previous;
    } cases[] = {
        {2023, 3, 28, d(2023, 3, 28), d(2022, 3, 28)},
        {2023, 3, 29, d(2023, 3, 29), d(2022, 3, 29)},
        {2023, 3, 30, d(2023, 3, 30), d(2022, 3, 30)},
        {2023, 3, 31, d(2023, 3, 31), d(2022, 3, 31)},
        {2020, 2, 29, d(2020, 2, 29), d(2019, 2, 28)},
        {2021, 2, 29, d(2021, 2, 28), d(2020, 2, 29)},
        {2024, 4, 31, d(2024, 4, 30), d(2023, 4, 30)},
    };
    for (const Case& c : cases) {
        const auto y = businessYear(c.year, c.month, c.day);
        ASSERT_TRUE(y);
        EXPECT_EQ(y->closing, c.closing) << c.year << "/" << c.month << "/" << c.day;
        EXPECT_EQ(y->previousYearEnd, c.previous) << c.year << "/" << c.month << "/" << c.day;
        EXPECT_EQ(y->first(), c.previous.addDays(1));
        // Walking from the first day, with each period starting where the last one stopped, shows
        // that there is neither a gap nor an overlap.
        QDate next = y->first();
        for (const DatePeriod& p : y->periods) {
            EXPECT_EQ(p.first, next) << c.day;
            EXPECT_GE(p.last, p.first);
            next = p.last.addDays(1);
        }
        EXPECT_EQ(y->periods[11].last, y->closing) << c.day;
    }
    // With the 30th, the first period ends on 30 April, not the 29th.
    EXPECT_EQ(businessYear(2023, 3, 30)->periods[0], (DatePeriod{d(2022, 3, 31), d(2022, 4, 30)}));
    // Unlike monthlyPeriod, which would give 1 to 28 February for day 30, the business year keeps
    // the closing day, so this period begins on 31 January.
    EXPECT_EQ(businessYear(2023, 3, 30)->periods[10], (DatePeriod{d(2023, 1, 31), d(2023, 2, 28)}));
}

TEST(ClosingSettings, AFaultNamesTheSetting)
{
    ClosingSettings c;
    EXPECT_EQ(readClosing("2024", "3", "20", true, c), ClosingFault::None);
    EXPECT_EQ(c.year, 2024);
    EXPECT_EQ(c.month, 3);
    EXPECT_EQ(c.day, 20);
    // With the flag false, an empty year and month raise no fault and the day alone decides; with
    // true, all three are checked.
    EXPECT_EQ(readClosing("", "", "0", false, c), ClosingFault::Day);
    EXPECT_EQ(readClosing("", "", "32", false, c), ClosingFault::Day);
    EXPECT_EQ(readClosing("", "", "x", false, c), ClosingFault::Day);
    EXPECT_EQ(readClosing("", "", "31", false, c), ClosingFault::None);
    EXPECT_EQ(readClosing("2024", "13", "20", true, c), ClosingFault::Month);
    EXPECT_EQ(readClosing("abc", "3", "20", true, c), ClosingFault::Year);
    EXPECT_EQ(readClosing("24", "3", "20", true, c), ClosingFault::Year);
    EXPECT_TRUE(closingFaultMessage(ClosingFault::Day).contains(QStringLiteral("Zorez / 日付 / 締日")));
    EXPECT_TRUE(closingFaultMessage(ClosingFault::Month).contains(QStringLiteral("Zorez / 日付 / 締月")));
    EXPECT_TRUE(closingFaultMessage(ClosingFault::Year).contains(QStringLiteral("Zorez / 日付 / 締年")));
}

TEST(TypedYear, FourDigitsFrom1900OrTheSharedShortYearRule)
{
    // NyuryokuReki chooses how a short year is read: 24 is 2024 in the western session, and 6 is
    // 2024 in the other, as Reiwa 6. Four digits mean the western year in both.
    Session western;
    western.NyuryokuReki = true;
    Session reiwa;
    reiwa.NyuryokuReki = false;
    reiwa.NengouMoji = QStringLiteral("R");
    reiwa.KaisiNen = QStringLiteral("1989");
    struct Case {
        const Session* s;
        const char* text;
        std::optional<int> year;
    } cases[] = {
        {&western, "2024", 2024}, {&western, " 2024 ", 2024}, {&western, "1900", 1900}, {&western, "1899", {}},
        {&western, "24", 2024},   {&western, "5", 2005},      {&western, "95", 1995},    {&western, "024", {}},
        {&western, "", {}},       {&western, "+24", {}},      {&western, "2e3", {}},     {&western, "20.4", {}},
        {&western, "１２", {}},   {&western, "12345", {}},    {&reiwa, "6", 2024},       {&reiwa, "2024", 2024},
    };
    // An empty optional in the table means the text must be refused. fromUtf8 keeps the full-width
    // digits intact, so that case tests the digits themselves.
    for (const Case& c : cases)
        EXPECT_EQ(readTypedYear(*c.s, QString::fromUtf8(c.text)), c.year) << c.text;
}

TEST(TypedDate, ADayItsMonthLacksIsNoDate)
{
    Session s;
    EXPECT_EQ(readTypedDate(s, "2024", "5", "07"), d(2024, 5, 7));
    // 29 February passes in 2024 and fails in 2023, so the day is checked against its month and
    // year. Leading zeros are accepted.
    EXPECT_EQ(readTypedDate(s, "2024", "02", "29"), d(2024, 2, 29));
    EXPECT_FALSE(readTypedDate(s, "2023", "2", "29"));
    EXPECT_FALSE(readTypedDate(s, "2024", "4", "31"));
    EXPECT_FALSE(readTypedDate(s, "2024", "4", "00"));
    EXPECT_FALSE(readTypedDate(s, "2024", "13", "1"));
    EXPECT_FALSE(readTypedDate(s, "2024", "4", ""));
    EXPECT_FALSE(readTypedDate(s, "-2024", "4", "1"));
    EXPECT_EQ(readTypedMonth("03"), 3);
    EXPECT_EQ(readTypedMonth("3"), 3);
    EXPECT_FALSE(readTypedMonth("0"));
    EXPECT_FALSE(readTypedMonth("13"));
    EXPECT_FALSE(readTypedMonth(""));
}

TEST(PeriodLabel, MonthsAndDaysWithoutLeadingZeros)
{
    // The label carries no year, and both ends name their month even when it is the same one.
    EXPECT_EQ(periodLabel(*monthlyPeriod(2024, 3, 20)), QStringLiteral("2月21日～3月20日"));
    EXPECT_EQ(periodLabel(*monthlyPeriod(2024, 3, 31)), QStringLiteral("3月1日～3月31日"));
}

} // namespace
