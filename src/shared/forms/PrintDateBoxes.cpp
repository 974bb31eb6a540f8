/*
 * Links three text boxes to the date rules: the texts go trimmed into the check, and its outcome
 * decides which box gets the focus or whether a message appears. The class moves the focus mostly
 * through callbacks, so the panel decides how a box is entered. Box pointers are found by the
 * numeric value of DateBox.
 */
#include "shared/forms/PrintDateBoxes.h"

#include "platform/core/MessageService.h"
#include "platform/ui/Form.h"
#include "platform/ui/TextBox.h"

namespace qmv::shared {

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
    // The null test keeps a null widget from matching a date box that is itself null.
    for (const DateBox p : {DateBox::Year, DateBox::Month, DateBox::Day})
        if (widget && widget == box(p))
            return p;
    return std::nullopt;
}

bool PrintDateBoxes::propose(const QObject* widget, const Session& s, int16_t Hizuke_Hyouki, const QDate& today) const
{
    const auto at = part(widget);
    // The raw text is tested here, so a box holding only a space gets no proposal, although
    // texts() trims it to nothing.
    if (!at || !box(*at)->text().isEmpty())
        return false;
    box(*at)->setText(proposedDatePart(s, *at, Hizuke_Hyouki, today));
    return true;
}

void PrintDateBoxes::confirm(DateBox part, const PrintDateRules& rules, const std::function<void()>& next,
                             const std::function<void(TextBox*)>& askAgain) const
{
    // All three texts are checked, so the box at fault (c.box) can differ from the one where Enter
    // was pressed.
    const DateCheck c = confirmDateBox(part, texts(), rules);
    switch (c.outcome) {
    case DateCheck::Next: next(); break;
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
        // Up leaves a box without checking it, so an unfinished date can remain until a later
        // Enter or ready().
        if (*at != DateBox::Year)
            focus(box(*at == DateBox::Day ? DateBox::Month : DateBox::Year));
        else if (aboveYear)
            aboveYear->setFocus();
        return true;
    }
    if (vbKey != VbKey::Return)
        return false;
    // focus also serves as askAgain, so a box at fault is entered the same way as the next one.
    // The lambda may capture by reference because confirm calls it before returning.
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
    // Every outcome except Next counts as no date here, and no box is emptied.
    const DateCheck c = checkPrintDate(texts(), rules);
    if (c.outcome == DateCheck::Next)
        return true;
    sayNoDate();
    askAgain(box(c.box));
    return false;
}

} // namespace qmv::shared
