/*
 * Judges the three date boxes and proposes their contents, keeping no state of its own. Confirming
 * the year or month looks at that box's range and the era rules; confirming the day hands all
 * three to the check made before a print, so both apply one rule. The caller shows the message and
 * moves between the boxes according to the outcome returned.
 */
#include "shared/PrintDate.h"

#include "platform/core/Vb.h"
#include "shared/Session.h"
#include "shared/reports/ReportKit.h"

#include <cmath>

namespace qmv::shared {

namespace {

// The value of a box: its leading number rounded (0 without one).
double boxValue(const QString& text)
{
    // An empty box gives 0, as does a value that is not finite, and 0 fails the lower limit of 1
    // that each box has.
    const double v = vb::Val(text);
    return std::isfinite(v) ? vb::RoundHalfEven(v) : 0;
}

bool eraRules(const PrintDateRules& rules)
{
    return rules.eraYears && rules.eraChecks;
}

// The era year 1 begins and 31 ends in May (the change of era on 1 May 2019).
bool monthOutsideEraYear(double year, double month)
{
    // Goes by the numbers alone: 31 with month 4 passes, 31 with month 5 does not.
    return (year == 1 && month <= 4) || (year == 31 && month >= 5);
}

DateCheck outcome(DateCheck::Outcome o, DateBox box)
{
    return DateCheck{o, box};
}

} // namespace

DateCheck checkPrintDate(const PrintDateTexts& date, const PrintDateRules& rules)
{
    const double y = boxValue(date.year);
    const double m = boxValue(date.month);
    const double d = boxValue(date.day);
    if (y < 1 || (eraRules(rules) && y > 31))
        return outcome(DateCheck::NoDate, DateBox::Year);
    if (m < 1 || m > 12 || (eraRules(rules) && monthOutsideEraYear(y, m)))
        return outcome(DateCheck::NoDate, DateBox::Month);
    // The range lets 31 through for every month, so typedDate, given the texts as typed, has to
    // refuse a day such as 31 February.
    if (d < 1 || d > 31 || !reports::typedDate(date.year, date.month, date.day, rules.eraYears, rules.today))
        return outcome(DateCheck::NoDate, DateBox::Day);
    return outcome(DateCheck::Next, DateBox::Day);
}

DateCheck confirmDateBox(DateBox box, const PrintDateTexts& date, const PrintDateRules& rules)
{
    const double y = boxValue(date.year);
    switch (box) {
    case DateBox::Year:
        // Year 32 is Emptied here, but NoDate in checkPrintDate.
        if (eraRules(rules) && y > 31)
            return outcome(DateCheck::Emptied, box);
        return outcome(y >= 1 ? DateCheck::Next : DateCheck::NoDate, box);
    case DateBox::Month: {
        const double m = boxValue(date.month);
        if (m < 1 || m > 12)
            return outcome(DateCheck::NoDate, box);
        // An unfilled year counts as 0 and meets neither era rule, so the month is then judged by
        // 1 to 12 alone.
        if (eraRules(rules) && monthOutsideEraYear(y, m))
            return outcome(DateCheck::Emptied, box);
        return outcome(DateCheck::Next, box);
    }
    case DateBox::Day:
        break;
    }
    const double d = boxValue(date.day);
    if (d < 1 || d > 31)
        return outcome(DateCheck::NoDate, box);
    // The day completes the date: a box before it that does not fit (typed
    // over after it was confirmed) is asked again.
    return checkPrintDate(date, rules);
}

QString proposedDatePart(const Session& s, DateBox part, int16_t Hizuke_Hyouki, const QDate& today)
{
    const auto twoDigits = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    switch (part) {
    case DateBox::Year: {
        if (Hizuke_Hyouki == 1)
            return QString::number(today.year());
        const QString era = reports::eraOfTypedYear(QString::number(today.year()), QString::number(today.month()),
                                                    QString::number(today.day()), today)
                                .year;
        // Pads only: "8" becomes "08", and a year of two digits stays as it is.
        return s.EraYearTwoDigits ? era.rightJustified(2, u'0') : era;
    }
    case DateBox::Month: return twoDigits(today.month());
    case DateBox::Day: break;
    }
    return twoDigits(today.day());
}

QString noDateMessage()
{
    return QStringLiteral("日付が正しくありません。");
}

} // namespace qmv::shared
