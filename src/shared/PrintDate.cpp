#include "shared/PrintDate.h"

#include "platform/core/MessageService.h"
#include "platform/core/Vb.h"
#include "platform/ui/Form.h"
#include "platform/ui/TextBox.h"
#include "shared/reports/ReportKit.h"

#include <cmath>

namespace qmv::shared {

namespace {

// The value of a box: its leading number rounded (0 without one).
double boxValue(const QString& text)
{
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
    if (d < 1 || d > 31 || !reports::typedDate(date.year, date.month, date.day, rules.eraYears, rules.today))
        return outcome(DateCheck::NoDate, DateBox::Day);
    return outcome(DateCheck::Next, DateBox::Day);
}

DateCheck confirmDateBox(DateBox box, const PrintDateTexts& date, const PrintDateRules& rules)
{
    const double y = boxValue(date.year);
    switch (box) {
    case DateBox::Year:
        if (eraRules(rules) && y > 31)
            return outcome(DateCheck::Emptied, box);
        return outcome(y >= 1 ? DateCheck::Next : DateCheck::NoDate, box);
    case DateBox::Month: {
        const double m = boxValue(date.month);
        if (m < 1 || m > 12)
            return outcome(DateCheck::NoDate, box);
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

QString noDateMessage()
{
    return QStringLiteral("日付が正しくありません。");
}

namespace {

void sayNoDate()
{
    MsgBox(noDateMessage(), Mb::OKOnly + Mb::Exclamation, QStringLiteral("入力エラー"));
}

} // namespace

PrintDateTexts PrintDateBoxes::texts() const
{
    return {box(DateBox::Year)->text().trimmed(), box(DateBox::Month)->text().trimmed(),
            box(DateBox::Day)->text().trimmed()};
}

std::optional<DateBox> PrintDateBoxes::part(const QObject* widget) const
{
    for (const DateBox p : {DateBox::Year, DateBox::Month, DateBox::Day})
        if (widget && widget == box(p))
            return p;
    return std::nullopt;
}

void PrintDateBoxes::confirm(DateBox part, const PrintDateRules& rules, const std::function<void()>& next,
                             const std::function<void(TextBox*)>& askAgain) const
{
    const DateCheck c = confirmDateBox(part, texts(), rules);
    switch (c.outcome) {
    case DateCheck::Next:
        next();
        break;
    case DateCheck::Emptied:
        box(part)->clear();
        box(part)->setFocus();
        break;
    case DateCheck::NoDate:
        sayNoDate();
        askAgain(box(c.box));
        break;
    }
}

bool PrintDateBoxes::key(const QObject* widget, int vbKey, const PrintDateRules& rules, QWidget* aboveYear,
                         const std::function<void(TextBox*)>& focus, const std::function<void()>& dayTaken) const
{
    const auto at = part(widget);
    if (!at)
        return false;
    if (vbKey == VbKey::Up) {
        if (*at != DateBox::Year)
            focus(box(*at == DateBox::Day ? DateBox::Month : DateBox::Year));
        else if (aboveYear)
            aboveYear->setFocus();
        return true;
    }
    if (vbKey != VbKey::Return)
        return false;
    confirm(
        *at, rules,
        [&] {
            if (*at == DateBox::Day)
                dayTaken();
            else
                focus(box(*at == DateBox::Year ? DateBox::Month : DateBox::Day));
        },
        focus);
    return true;
}

bool PrintDateBoxes::ready(const PrintDateRules& rules, const std::function<void(TextBox*)>& askAgain) const
{
    const DateCheck c = checkPrintDate(texts(), rules);
    if (c.outcome == DateCheck::Next)
        return true;
    sayNoDate();
    askAgain(box(c.box));
    return false;
}

} // namespace qmv::shared
