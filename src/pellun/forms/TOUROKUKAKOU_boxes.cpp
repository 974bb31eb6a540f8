// The list's number box GTNo, the number-range entry that print and delete
// open when no name is picked, and the 全部 box of the print range.

#include "pellun/forms/TOUROKUKAKOU.h"

#include "platform/core/MessageService.h"
#include "platform/ui/TextBox.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>

#include <algorithm>

namespace qmv::pellun {

namespace registered = shared::registered;

namespace {

// The prompts of the range entry, by mode (delete, print).
QString startPrompt(TOUROKUKAKOU::RangeMode m)
{
    return m == TOUROKUKAKOU::RangeMode::Print ? QStringLiteral("　印刷範囲の開始　登録名番号を入力し　Enter")
                                               : QStringLiteral("　削除範囲の開始　登録名番号を入力し　Enter");
}
QString endPrompt(TOUROKUKAKOU::RangeMode m)
{
    return m == TOUROKUKAKOU::RangeMode::Print ? QStringLiteral("　印刷範囲の終了　登録名番号を入力し　Enter")
                                               : QStringLiteral("　削除範囲の終了　登録名番号を入力し　Enter");
}
QString checkPrompt(TOUROKUKAKOU::RangeMode m)
{
    return m == TOUROKUKAKOU::RangeMode::Print
               ? QStringLiteral("　印刷範囲の開始・終了　登録名番号を確認し　Enter")
               : QStringLiteral("　削除範囲の開始・終了　登録名番号を確認し　Enter");
}
QString confirmText(TOUROKUKAKOU::RangeMode m)
{
    return m == TOUROKUKAKOU::RangeMode::Print
               ? QStringLiteral("　選択された登録名を印刷してよければ、登録名印字（F6）を選択")
               : QStringLiteral("　選択された登録名を削除してよければ、削除(F5)を選択");
}

// A box's number: the value of its leading digits, 0 when empty.
int64_t boxNumber(const QLineEdit* box)
{
    int64_t v = 0;
    for (const QChar c : box->text()) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        v = std::min<int64_t>(v * 10 + (c.unicode() - '0'), int64_t{1} << 40);
    }
    return v;
}

bool isPaste(const QKeyEvent* e)
{
    return e->matches(QKeySequence::Paste) || keyAscii(e) == 22;
}

} // namespace

int32_t TOUROKUKAKOU::rangeBound() const
{
    int32_t bound = 0;
    for (const auto& n : m_names)
        bound = std::max(bound, n.number);
    return bound;
}

bool TOUROKUKAKOU::eventFilter(QObject* watched, QEvent* event)
{
    const bool box = watched == m_number || watched == m_rangeStart || watched == m_rangeEnd;
    if (box && event->type() == QEvent::FocusIn) {
        // The boxes answer their own keys: the form's map does not act while
        // one of them has the focus.
        setKeyPreview(false);
        static_cast<QLineEdit*>(watched)->selectAll();
        if (watched == m_rangeEnd)
            rangeEndFocused();
    } else if (watched == m_number && event->type() == QEvent::FocusOut) {
        setKeyPreview(true);
    } else if ((box || watched == m_all) && event->type() == QEvent::KeyPress && !keyPreview()) {
        auto* k = static_cast<QKeyEvent*>(event);
        const int code = vbKeyCode(k);
        if (watched == m_all) {
            // Esc in the 全部 box ends pellun, also while the range entry has
            // switched the form's keys off.
            if (code == VbKey::Escape) {
                end();
                return true;
            }
        } else if (isPaste(k)) {
            return true;
        } else if (watched == m_number) {
            if (numberBoxKey(code, vbShift(k)))
                return true;
            if (digitOfKey(code) >= 0 && !k->text().isEmpty())
                GTNoChkF = 1;
        } else if (code == VbKey::Return) {
            if (watched == m_rangeStart)
                rangeStartEntered();
            else
                rangeEndEntered();
            return true;
        } else if (code == VbKey::Escape) {
            cancelRangeEntry();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

bool TOUROKUKAKOU::numberBoxKey(int vbKey, int shift)
{
    if (commandKey(vbKey, shift))
        return true;
    switch (vbKey) {
    case VbKey::Up:
    case VbKey::Down: {
        const int row = m_grid->currentRow();
        const int to = row + (vbKey == VbKey::Up ? -1 : 1);
        if (row >= 0 && to >= 0 && to < static_cast<int>(m_names.size()))
            m_grid->selectRow(to);
        return true;
    }
    case VbKey::Return: break;
    default: return false;  // F4, F9, F10 and the rest: left to the box
    }
    // Enter: a newly typed number moves the list to its name first; without
    // one the same name is flipped again.
    int row = m_grid->currentRow();
    if (GTNoChkF == 1) {
        GTNoChkF = 0;
        const int64_t typed = boxNumber(m_number);
        const auto it = std::find_if(m_names.begin(), m_names.end(),
                                     [typed](const auto& n) { return n.number == typed; });
        row = it == m_names.end() ? -1 : static_cast<int>(it - m_names.begin());
    }
    if (row < 0 || row >= static_cast<int>(m_names.size())) {
        MsgBox(QStringLiteral("該当する登録名がありません"), Mb::OKOnly, QStringLiteral("登録名なし"));
        m_number->clear();
        return true;
    }
    const auto& n = m_names[static_cast<size_t>(row)];
    m_number->setText(QString::number(n.number));
    m_numberName->setText(n.name);
    flipPick(row);
    m_number->selectAll();
    return true;
}

void TOUROKUKAKOU::startRangeEntry(RangeMode mode)
{
    DelPriF = mode;
    if (!m_names.empty())
        m_grid->selectRow(0);
    for (const char* n : {"DelSNo", "DelSNoT", "DelENo", "DelENoT"})
        control(QString::fromLatin1(n))->setVisible(true);
    control<QLabel>(QStringLiteral("DelENoT"))
        ->setText(mode == RangeMode::Print ? QStringLiteral("まで印刷") : QStringLiteral("まで削除！！"));
    m_rangeStart->clear();
    m_rangeEnd->clear();
    m_all->setVisible(mode == RangeMode::Print);
    m_hint->setText(startPrompt(mode));
    m_hint->setVisible(true);
    m_rangeStart->setFocus();
    // Without a window system focus the box's own focus event may not come:
    // the form's keys are off from here on all the same.
    setKeyPreview(false);
}

void TOUROKUKAKOU::rangeStartEntered()
{
    const int64_t start = boxNumber(m_rangeStart);
    if (start <= 0 || start > rangeBound())
        return;
    m_hint->setText(endPrompt(DelPriF));
    m_rangeEnd->setFocus();
}

void TOUROKUKAKOU::rangeEndFocused()
{
    if (m_rangeStart->text().isEmpty())
        return;
    const int64_t start = boxNumber(m_rangeStart);
    if (start <= 0 || start > rangeBound()) {
        m_hint->setText(startPrompt(DelPriF));
        m_rangeStart->setFocus();
    }
}

void TOUROKUKAKOU::rangeEndEntered()
{
    const int64_t start = boxNumber(m_rangeStart);
    const int64_t last = boxNumber(m_rangeEnd);
    if (start > last || last > rangeBound()) {
        m_hint->setText(checkPrompt(DelPriF));
        m_rangeStart->setFocus();
        return;
    }
    m_picks->clear();
    m_hint->setText(confirmText(DelPriF));
    registered::setPicksInRange(*m_app.dbHiroi, start, last, true);
    fillList();
    fillPickBox();
    const auto it = std::find_if(m_names.begin(), m_names.end(), [start](const auto& n) { return n.number == start; });
    if (!m_names.empty())
        m_grid->selectRow(it == m_names.end() ? static_cast<int>(m_names.size()) - 1
                                              : static_cast<int>(it - m_names.begin()));
    for (const char* n : {"DelSNo", "DelSNoT", "DelENo", "DelENoT"})
        control(QString::fromLatin1(n))->setVisible(false);
    m_all->setVisible(false);
    setKeyPreview(true);
    m_grid->setFocus();
}

void TOUROKUKAKOU::cancelRangeEntry()
{
    for (const char* n : {"DelSNo", "DelSNoT", "DelENo", "DelENoT"})
        control(QString::fromLatin1(n))->setVisible(false);
    m_number->setVisible(true);
    m_numberName->setVisible(true);
    m_hint->setText(kListHint);
    m_hint->setVisible(true);
    m_all->setVisible(false);
    setKeyPreview(true);
    m_grid->setFocus();
}

void TOUROKUKAKOU::allToggled(bool ticked)
{
    if (!ticked) {
        registered::clearPicks(*m_app.dbHiroi);
        fillList();
        fillPickBox();
        return;
    }
    // Every pick flips: with none picked before, every name is picked.
    for (const auto& n : m_names) {
        registered::setPicked(*m_app.dbHiroi, n.number, !n.picked);
        if (!n.picked) {
            m_app.CurTourokuAN = n.number;
            m_number->setText(QString::number(n.number));
            m_numberName->setText(n.name);
        } else {
            m_app.CurTourokuAN = 0;
        }
    }
    fillList();
    fillPickBox();
}

} // namespace qmv::pellun
