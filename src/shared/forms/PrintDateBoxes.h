#pragma once
// The three date boxes (年, 月, 日) of one print panel, over the date check
// of shared/PrintDate.h: what confirming a box and a key in one of them do,
// and whether the three make a date before a print.

#include "shared/PrintDate.h"

#include <array>
#include <functional>
#include <optional>

class QObject;
class QWidget;

namespace qmv {
class TextBox;
}

namespace qmv::shared {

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

    // An empty date box (`widget`) takes what it proposes for today
    // (proposedDatePart); true when it did, false for a box holding a text
    // and a widget that is no date box.
    bool propose(const QObject* widget, const Session& s, int16_t Hizuke_Hyouki, const QDate& today) const;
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
