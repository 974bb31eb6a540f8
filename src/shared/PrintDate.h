#pragma once
// The print date the print panels take in three boxes (年, 月, 日): what
// confirming a box does and whether the three make a date a print can
// carry. One routine for every print panel, so that no panel prints 31
// February or month 13.
//
// The year is western, or (eraYears) a year of the era the prints name for
// it. Where the program checks era years (eraChecks), an era year above 31
// and a month its era year does not have (令和 1 before May, 平成 31 from
// May) empty their box, as the panels always did. The boxes themselves are
// forms/PrintDateBoxes.h.

#include <QDate>
#include <QString>

#include <cstdint>

namespace qmv {
struct Session;
}

namespace qmv::shared {

struct PrintDateTexts {
    QString year, month, day;
};

struct PrintDateRules {
    bool eraYears = false;    // Hizuke_Hyouki 2
    bool eraChecks = false;   // the program's era rules on confirming a box
    QDate today;
};

enum class DateBox { Year, Month, Day };

struct DateCheck {
    enum Outcome {
        Next,      // taken: on to the next box (after the day, the prints)
        Emptied,   // an era rule: the box is emptied and asked again
        NoDate,    // no date: said, the box named asked again
    } outcome = Next;
    DateBox box = DateBox::Year;
};

// Enter in one box: the box's own range (a year above 0, month 1..12, day
// 1..31), the era rules, and at the day the three boxes as one date.
DateCheck confirmDateBox(DateBox box, const PrintDateTexts& date, const PrintDateRules& rules);
// The three boxes before a print: Next when they make a date, else the first
// box that does not fit.
DateCheck checkPrintDate(const PrintDateTexts& date, const PrintDateRules& rules);

// What an empty box proposes for `today`: the year in four digits under the
// western date style (Hizuke_Hyouki 1), else the year of today's era, in two
// digits where the program writes era years so (Session::EraYearTwoDigits);
// the month and the day in two digits. Every print panel's proposal.
QString proposedDatePart(const Session& s, DateBox part, int16_t Hizuke_Hyouki, const QDate& today);

QString noDateMessage();   // "日付が正しくありません。"

} // namespace qmv::shared
