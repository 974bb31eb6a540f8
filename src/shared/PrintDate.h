#pragma once
// The print date the print panels take in three boxes (年, 月, 日): what
// confirming a box does and whether the three make a date a print can
// carry. One routine for every print panel, so that no panel prints 31
// February or month 13.
//
// The year is western, or (eraYears) a year of the era the prints name for
// it. Where the program checks era years (eraChecks), an era year above 31
// and a month its era year does not have (令和 1 before May, 平成 31 from
// May) empty their box, as the panels always did.

#include <QDate>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class QObject;
class QWidget;

namespace qmv {
class TextBox;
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

QString noDateMessage();   // "日付が正しくありません。"

// The three date boxes of one print panel and what its keys and print
// buttons do with them: the one date check every print panel answers with.
class PrintDateBoxes {
public:
    PrintDateBoxes(TextBox* year, TextBox* month, TextBox* day) : m_boxes{year, month, day} {}

    // The trimmed texts.
    PrintDateTexts texts() const;
    TextBox* box(DateBox part) const { return m_boxes[static_cast<size_t>(part)]; }
    // The part a widget holds; none for a widget that is no date box.
    std::optional<DateBox> part(const QObject* widget) const;

    // Enter in the box of `part`: `next` when it is taken; the box emptied
    // by an era rule keeps the focus; a date that is none is said as an
    // input error and the box that does not fit handed to `askAgain`.
    void confirm(DateBox part, const PrintDateRules& rules, const std::function<void()>& next,
                 const std::function<void(TextBox*)>& askAgain) const;
    // A key in one of the boxes (`widget`): Up goes back a box, and from the
    // year to `aboveYear` (none: the key is taken and the year keeps the
    // focus); Enter confirms the box as `confirm` does, the next box handed
    // to `focus` and, after the day, `dayTaken` called. False for any other
    // key and for a widget that is no date box.
    bool key(const QObject* widget, int vbKey, const PrintDateRules& rules, QWidget* aboveYear,
             const std::function<void(TextBox*)>& focus, const std::function<void()>& dayTaken) const;
    // Before a print (a date typed over after the day was taken): true when
    // the three make a date, else said and the box handed to `askAgain`.
    bool ready(const PrintDateRules& rules, const std::function<void(TextBox*)>& askAgain) const;

private:
    std::array<TextBox*, 3> m_boxes;
};

} // namespace qmv::shared
