// The material table's print panel: the walk through the print date, the two
// switches of the landscape print and the memo lines, and the two prints.

#include "shared/forms/ZAIMEI.h"

#include "platform/core/MessageService.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/SystemInfo.h"
#include "platform/print/PrintContext.h"
#include "platform/ui/TextBox.h"
#include "shared/CommandFailure.h"
#include "shared/Session.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace qmv::shared {

using namespace shared::reports;

namespace {

// The fallback in fieldFocused for a box without a hint of its own, such as the second and third
// memo lines.
const QString kMemoHint = QStringLiteral("メモを入力（省略可）　F1～F5 を押すかボタンをクリックして下さい");
// A memo line above the table holds at most this many characters, full- and
// half-width alike.
constexpr int kMemoAboveChars = 15;

} // namespace

// Asks isHidden rather than isVisible, because isVisible is also false while the window around the
// panel is not on screen.
bool ZAIMEI::printPanelShown() const
{
    return !m_print->isHidden();
}

// The panel and the main part of the form trade places here, and closePrintPanel swaps them back.
void ZAIMEI::openPrintPanel()
{
    for (TextBox* b : {m_year, m_month, m_day, m_tori, m_memoI})
        b->setEnabled(true);
    m_print->setVisible(true);
    m_main->setVisible(false);
    control<QLabel>(QStringLiteral("lblSubKojNa"))->setVisible(true);
    for (TextBox* b : m_memo)
        b->setEnabled(true);
    // Both print buttons stay off until fieldKey has the day confirmed. F1 and F3 don't go through
    // the buttons, so printTable checks the date for itself.
    m_btnA4Y->setEnabled(false);
    m_btnA4T->setEnabled(false);
    m_year->setFocus();
    // A box that already had the cursor gets no second focus event.
    fieldFocused(m_year);
}

// Reached by the return button, by Escape and after a successful print. The date and the two
// switches are emptied, while the memo lines are only disabled and keep their text for the next
// print.
void ZAIMEI::closePrintPanel()
{
    for (TextBox* b : {m_year, m_month, m_day, m_tori, m_memoI}) {
        b->clear();
        b->setEnabled(false);
    }
    m_main->setVisible(true);
    m_print->setVisible(false);
    for (TextBox* b : m_memo)
        b->setEnabled(false);
}

void ZAIMEI::fieldFocused(TextBox* box)
{
    if (!printPanelShown())
        return;
    // Must be read before propose, which can fill the box; afterwards an empty year could no
    // longer be told from a typed one.
    const bool wasEmpty = box->text().isEmpty();
    dates().propose(box, *m_context.session, hizuke(), SystemInfo::now().date());
    // Selecting comes after the proposal, so that typing replaces the proposed text as a whole.
    box->selectAll();
    QString hint;
    if (box == m_year && m_context.hints.yearFollowsDateStyle) {
        // A year already there keeps the hint the line shows.
        if (!wasEmpty)
            return;
        hint = hizuke() == 1 ? QStringLiteral("印刷日付　年（西暦）を入力して下さい")
                             : QStringLiteral("印刷日付　年（和暦）を入力して下さい");
    } else if (box == m_year)
        hint = QStringLiteral("印刷日付　年（西暦）を入力して下さい");
    else if (box == m_month)
        hint = QStringLiteral("印刷日付　月（西暦）を入力して下さい");
    else if (box == m_day)
        hint = QStringLiteral("印刷日付　日（西暦）を入力して下さい");
    else if (box == m_tori)
        hint = QStringLiteral("取り付け重量を一覧表に印刷（Ａ４ヨコのみ）　0 : しない　1 : する　を入力して下さい");
    else if (box == m_memoI)
        hint = m_context.hints.memoPosition;
    else if (box == m_memo[0])
        hint = m_context.hints.firstMemo;
    else
        hint = kMemoHint;
    m_printMsg->setText(hint);
}

// Returns true when the panel has used the key. F5 counts as unused when no options form is named,
// and Return and Up depend on which widget has the focus.
bool ZAIMEI::printKey(int vbKey)
{
    switch (vbKey) {
    case VbKey::F1:
        guarded(&ZAIMEI::btnA4Y_Click);
        return true;
    case VbKey::F3:
        guarded(&ZAIMEI::btnA4T_Click);
        return true;
    case VbKey::F5:
        if (m_context.printOptions.isEmpty())
            return false;
        guarded(&ZAIMEI::btnSettei_Click);
        return true;
    case VbKey::Escape:
        guarded(&ZAIMEI::btnReturn_Click);
        return true;
    case VbKey::Return:
    case VbKey::Up:
        return fieldKey(focusWidget(), vbKey);
    default:
        return false;
    }
}

void ZAIMEI::takeSwitches(bool save)
{
    // Only enabled boxes get the default 0, so the boxes that closePrintPanel emptied and disabled
    // stay empty.
    for (TextBox* b : {m_tori, m_memoI})
        if (b->isEnabled() && b->text().trimmed().isEmpty())
            b->setText(QStringLiteral("0"));
    const QString tori = m_tori->text().trimmed();
    if (m_tori->isEnabled() && (tori == QLatin1String("0") || tori == QLatin1String("1")))
        if (m_context.ToriJyuuryo_Insatu)
            *m_context.ToriJyuuryo_Insatu = tori.toInt();
    const QString pos = m_memoI->text().trimmed();
    // Only a valid and changed position is taken over. With m_memoPos at "0", typing 1 stores "1"
    // and, if save is set, writes the setting; typing 2 changes nothing.
    if (m_memoI->isEnabled() && (pos == QLatin1String("0") || pos == QLatin1String("1")) && pos != m_memoPos) {
        m_memoPos = pos;
        if (save)
            Settings::SaveSetting(QStringLiteral("Dador"), QStringLiteral("zev"), QStringLiteral("明細書メモ印刷位置"),
                                  pos);
    }
}

// Return checks the box and moves one step on, Up moves one step back without a check. True is
// returned even when the check holds the cursor in place, since the key has been dealt with.
bool ZAIMEI::fieldKey(QWidget* focus, int vbKey)
{
    const std::array<QWidget*, 9> walk{m_year, m_month, m_day, m_tori, m_memoI, m_memo[0], m_memo[1], m_memo[2],
                                       m_btnA4Y};
    const auto it = std::find(walk.begin(), walk.end(), focus);
    // The A4 landscape button is in the list only as the target after the last memo line. Leaving
    // here when it has the focus also keeps walk[i + 1] inside the array: the highest i that gets
    // through is 7.
    if (it == walk.end() || focus == m_btnA4Y)
        return false;
    const size_t i = size_t(it - walk.begin());
    if (vbKey == VbKey::Up) {
        QWidget* back = i == 0 ? static_cast<QWidget*>(control<QPushButton>(QStringLiteral("btnReturn"))) : walk[i - 1];
        back->setFocus();
        return true;
    }
    bool next = false;
    if (const auto part = dates().part(focus)) {
        // The first callback has to run before confirm returns, because next is read further down.
        // If it isn't called, next stays false and the walk doesn't move on.
        dates().confirm(
            *part, printDateRules(),
            [&] {
                next = true;
                if (*part == DateBox::Day) {
                    m_btnA4Y->setEnabled(true);
                    m_btnA4T->setEnabled(true);
                }
            },
            [this](TextBox* again) { askDateAgain(again); });
    } else if (focus == m_tori || focus == m_memoI) {
        auto* box = static_cast<TextBox*>(focus);
        if (box->text().trimmed().isEmpty())
            box->setText(QStringLiteral("0"));
        const QString t = box->text().trimmed();
        next = t == QLatin1String("0") || t == QLatin1String("1");
        if (next)
            takeSwitches(true);
    } else {
        // A memo line above the table must fit its place.
        next = m_memoPos != QLatin1String("1") || static_cast<TextBox*>(focus)->text().size() <= kMemoAboveChars;
    }
    if (next) {
        walk[i + 1]->setFocus();
        // The next box proposes its part of the date now, not when its
        // focus event comes.
        if (auto* box = qobject_cast<TextBox*>(walk[i + 1]))
            fieldFocused(box);
    }
    return true;
}

// Empty parts are filled in the order year, month, day through the same proposal a focus would
// bring, then the whole date is checked. F1 pressed straight after opening therefore needs no walk
// through the boxes.
bool ZAIMEI::dateReady()
{
    for (TextBox* b : {m_year, m_month, m_day})
        if (b->text().isEmpty()) {
            const bool enabled = b->isEnabled();
            // The box is enabled just for the proposal and then gets its former state back.
            b->setEnabled(true);
            fieldFocused(b);
            b->setEnabled(enabled);
        }
    // A date typed over after the day was taken is checked again.
    return dates().ready(printDateRules(), [this](TextBox* again) { askDateAgain(again); });
}

void ZAIMEI::askDateAgain(TextBox* b)
{
    b->setFocus();
    b->selectAll();
}

PrintDateBoxes ZAIMEI::dates() const
{
    return {m_year, m_month, m_day};
}

// Built anew for each check, so a changed date style or a new day counts at once. The first value
// is true only for date style 2.
PrintDateRules ZAIMEI::printDateRules() const
{
    return {hizuke() == 2, m_context.eraChecks, SystemInfo::now().date()};
}

void ZAIMEI::btnA4Y_Click()
{
    printTable(true);
}

void ZAIMEI::btnA4T_Click()
{
    printTable(false);
}

void ZAIMEI::printTable(bool landscape)
{
    // Without a usable date nothing is printed and the panel stays open.
    if (!dateReady())
        return;
    // The portrait table prints the first memo line only.
    const HeaderTexts texts{m_customer,
                            m_context.session->CurKojLongNa,
                            m_context.session->CurKojNa,
                            m_memo[0]->text().trimmed(),
                            landscape ? m_memo[1]->text().trimmed() : QString(),
                            landscape ? m_memo[2]->text().trimmed() : QString(),
                            m_year->text().trimmed(),
                            m_month->text().trimmed(),
                            m_day->text().trimmed()};
    ZaimeiPrint job;
    job.landscape = landscape;
    job.weights = m_jyuuryoMeisai == 1;
    // A pointer into m_edit's own result, not a copy, so m_edit must keep it alive and unchanged
    // while the job uses it.
    job.result = &m_edit->result();
    job.texts = texts;
    job.memoPosition = m_memoPos;
    job.typed = m_edit->typedMarkers();
    job.datePlace = m_datePlace;
    try {
        m_context.print(job);
    } catch (const PrintError& e) {
        shared::sayFailure(formName(), QStringLiteral("印刷できませんでした。"), e);
        // Leaves the panel open with its entries, so the print can be tried again without typing
        // them anew.
        return;
    }
    // Comes last because it clears the date boxes the header texts were read from.
    closePrintPanel();
}

void ZAIMEI::btnSettei_Click()
{
    // QPointer turns null if the widget is destroyed while the options form is open, and the focus
    // is then left alone.
    QPointer<QWidget> back(focusWidget());
    navigator().showModal(m_context.printOptions, [back] {
        if (back)
            back->setFocus();
    });
}

void ZAIMEI::btnReturn_Click()
{
    closePrintPanel();
}

} // namespace qmv::shared
