// The tally screens' bottom bar and print panel: the print date and memo,
// the paper buttons with their dispatch by 対比表項目, the ウルボン table, the
// print options, the hand-over to the material table and the exit.

#include "shared/forms/TallyScreen.h"

#include "platform/core/MessageService.h"
#include "platform/core/SystemInfo.h"
#include "platform/core/Vb.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "shared/Session.h"
#include "shared/reports/ReportKit.h"
#include "shared/reports/WeightTables.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace qmv::shared {

namespace {
const char* const kPaperButtons[] = {"btnA4Y", "btnA4T", "btnB5Y"};
const char* const kActualButtons[] = {"Command3", "Command4", "Command5"};
const char* const kDateBoxes[] = {"txtYear", "txtMonth", "txtDay"};
} // namespace

void TallyScreen::cmdPrint_Click()
{
    if (ownCommands()) {
        openPrintPanel(true);
        return;
    }
    for (const char* d : kDateBoxes)
        tbox(d)->setEnabled(true);
    control<QFrame>(QStringLiteral("SSPanel3"))->show();
    if (whole() && m_s.ShukkabiMode == 2)
        for (const char* b : kActualButtons) {
            btn(b)->show();
            btn(b)->setEnabled(false);
        }
    control<QFrame>(QStringLiteral("SSPanel2"))->hide();
    lbl("lblSubKojNa")->show();
    tbox("txtSubKojNa")->show();
    for (const char* b : kPaperButtons)
        btn(b)->setEnabled(false);
    m_dayAccepted = false;
    focusBox(tbox("txtYear"));
}

void TallyScreen::focusBox(TextBox* b)
{
    // The box's own focus event proposes too; a move made here does not
    // wait for it.
    b->setFocus();
    dateFocused(b);
    b->selectAll();
}

QString TallyScreen::proposedDate(const TextBox* b) const
{
    const auto part = dates().part(b);
    return part ? proposedDatePart(m_s, *part, *m_ctx.options.Hizuke_Hyouki, SystemInfo::now().date()) : QString();
}

void TallyScreen::completeDate()
{
    // A summary never goes out with a blank date: a part left empty (the
    // print panel that ← shows beside the shape screen's bottom row keeps
    // its date boxes empty and disabled) is today's, as the box proposes it.
    for (const char* d : kDateBoxes)
        if (TextBox* b = tbox(d); b->text().trimmed().isEmpty())
            b->setText(proposedDate(b));
}

void TallyScreen::dateFocused(TextBox* b)
{
    QLabel* hint = whole() ? lbl("PRTMES") : nullptr;
    auto say = [hint](const char* text) {
        if (hint)
            hint->setText(QString::fromUtf8(text));
    };
    if (b == tbox("txtSubKojNa")) {
        say("メモを入力して Enter を押して下さい");
        return;
    }
    if (b == tbox("txtYear"))
        say("印刷年月日の年を入力して Enter を押して下さい");
    else if (b == tbox("txtMonth"))
        say("印刷年月日の月を入力して Enter を押して下さい");
    else if (b == tbox("txtDay"))
        say("印刷年月日の日を入力して Enter を押して下さい");
    // The range boxes select their text; nothing is proposed.
    if (isDateBox(b) && b->text().isEmpty())
        b->setText(proposedDate(b));
    b->selectAll();
}

bool TallyScreen::dateKey(TextBox* b, int vbKey)
{
    const PrintDateBoxes boxes = dates();
    if (b == tbox("txtSubKojNa")) {
        if (vbKey != VbKey::Return)
            return false;
        // Before a day has been accepted the paper buttons are disabled:
        // the date is asked again from the year.
        if (m_dayAccepted)
            btn("btnA4Y")->setFocus();
        else
            focusBox(boxes.box(DateBox::Year));
        return true;
    }
    // Up from the year goes to the print panel's 終了 button.
    return boxes.key(
        b, vbKey, printDateRules(), btn("btnReturn"), [this](TextBox* to) { focusBox(to); },
        [this] { armPrints(); });
}

PrintDateBoxes TallyScreen::dates() const
{
    return {tbox("txtYear"), tbox("txtMonth"), tbox("txtDay")};
}

PrintDateRules TallyScreen::printDateRules() const
{
    // The weight-tally programs keep era years within their era.
    return {*m_ctx.options.Hizuke_Hyouki == 2, choices(), SystemInfo::now().date()};
}

bool TallyScreen::printDateReady()
{
    completeDate();
    // A date typed over after the day was taken is checked again.
    return dates().ready(printDateRules(), [this](TextBox* again) { focusBox(again); });
}

void TallyScreen::armPrints()
{
    m_dayAccepted = true;
    for (const char* b : kPaperButtons)
        btn(b)->setEnabled(!(ownCommands() && m_urubonView) || QLatin1String(b) == QLatin1String("btnA4Y"));
    if (whole() && !ownCommands() && m_s.ShukkabiMode == 2)
        for (const char* b : kActualButtons)
            btn(b)->setEnabled(true);
    if (m_urubonPending) {
        // The date asked by ｳﾙﾎﾞﾝ印字 is complete: the table prints with it.
        if (printDateReady())
            printUrubonTable();
        return;
    }
    focusBox(tbox("txtSubKojNa"));
}

void TallyScreen::btnReturn_Click()
{
    for (const char* d : kDateBoxes) {
        tbox(d)->clear();
        tbox(d)->setEnabled(false);
    }
    // The whole-list screen starts every visit with an empty memo; the
    // others keep it for the next print. The filters stay as the labels say.
    if (whole())
        tbox("txtSubKojNa")->clear();
    for (const char* b : kPaperButtons)
        btn(b)->setEnabled(false);
    m_dayAccepted = false;
    control<QFrame>(QStringLiteral("SSPanel2"))->show();
    control<QFrame>(QStringLiteral("SSPanel3"))->hide();
    lbl("lblSubKojNa")->hide();
    tbox("txtSubKojNa")->hide();
    if (ownCommands()) {
        setEnabled({"cmdPrint", "cmdHoop"}, true);
        if (m_urubonView)
            setEnabled({"CmdVReturn", "cmdurubon"}, true);
        else
            setEnabled({"cmdMeisai", "Command2", "Command3", "cmdUSum", "cmdTei", "Command6", "cmdPrint2"}, true);
    }
}

reports::HeaderTexts TallyScreen::headerTexts() const
{
    reports::HeaderTexts t;
    t.customer = m_s.CurTorihikiNa;
    t.longName = m_s.CurKojLongNa;
    t.shortName = m_s.CurKojNa;
    t.memo1 = tbox("txtSubKojNa")->text().trimmed();
    t.year = tbox("txtYear")->text().trimmed();
    t.month = tbox("txtMonth")->text().trimmed();
    t.day = tbox("txtDay")->text().trimmed();
    return t;
}

reports::ReportSettings TallyScreen::reportSettings() const
{
    reports::ReportSettings settings;
    settings.Hizuke_Hyouki = *m_ctx.options.Hizuke_Hyouki;
    settings.Suuryou_Title = *m_ctx.options.Suuryou_Title;
    settings.today = SystemInfo::now().date();
    return settings;
}

const tally::TallyResult& TallyScreen::printed()
{
    return m_memory.result ? *m_memory.result : m_empty;
}

void TallyScreen::printGuarded(const std::function<void()>& print)
{
    // The print run has discarded its document and put the printer back;
    // the screen goes on as after any print.
    if (m_ctx.guard)
        m_ctx.guard(objectName(), print);
    else
        print();
}

void TallyScreen::printPaper(reports::TallyPaper paper)
{
    if (!printDateReady())
        return;
    // A4ヨコ drops a ウルボン print still waiting for its date.
    if (paper == reports::TallyPaper::A4Y)
        m_urubonPending = false;
    const auto texts = headerTexts();
    const TallyProfile& profile = m_ctx.profile;
    if (ownCommands() && m_urubonView && paper == reports::TallyPaper::A4Y && profile.urubonPrint) {
        const int32_t p = percent();
        printGuarded([&] { profile.urubonPrint(m_s, printed(), texts, p); });
    } else if (profile.print) {
        const bool wholeTable = profile.GoukeiFlag ? *profile.GoukeiFlag == 1 : true;
        printGuarded([&] { profile.print(m_s, paper, printed(), texts, wholeTable); });
    } else {
        const reports::TallyPrinter print = reports::tallyPrinter(paper, *m_ctx.options.Taihi_Koumoku);
        const auto settings = reportSettings();
        printGuarded([&] { print(m_s, printed(), texts, settings); });
    }
    btnReturn_Click();
    if (ownCommands()) {
        // Enable_CmdButtons, and the ウルボン commands with them (enabled,
        // not shown).
        setEnabled({"Command3", "Command2", "cmdTei", "cmdHoop", "cmdPrint", "Command6", "cmdMeisai", "cmdUSum",
                    "cmdPrint2", "cmdurubon", "CmdVReturn"},
                   true);
    }
}

void TallyScreen::Cmdurubon_Click()
{
    // Today's date over whatever the boxes held: the main program writes
    // the year with four digits whatever its date style, the weight-tally
    // programs in theirs.
    for (const char* d : kDateBoxes) {
        tbox(d)->setEnabled(true);
        tbox(d)->clear();
    }
    if (!choices())
        tbox("txtYear")->setText(SystemInfo::now().date().toString(QStringLiteral("yyyy")));
    completeDate();
    if (m_ctx.profile.urubonAsksDate && !m_urubonPending) {
        // The date is asked first; Enter on a valid day prints.
        m_urubonPending = true;
        focusBox(tbox("txtYear"));
        return;
    }
    printUrubonTable();
}

void TallyScreen::printUrubonTable()
{
    m_urubonPending = false;
    const auto texts = headerTexts();
    if (m_ctx.profile.urubonPrint) {
        // Without a surcharge: that belongs to the whole-list screen's view.
        printGuarded([&] { m_ctx.profile.urubonPrint(m_s, printed(), texts, 0); });
    } else {
        const auto settings = reportSettings();
        printGuarded([&] { reports::Print_UrubonHyo(m_s, printed(), texts, settings); });
    }
    btnReturn_Click();
}

void TallyScreen::btnSettei_Click()
{
    QPointer<TallyScreen> self(this);
    navigator().showModal(m_ctx.printOptions, [self] {
        if (self && self->isVisible())
            self->activateWindow();
    });
}

void TallyScreen::cmdMeisai_Click()
{
    // The next opening starts in the overall view, the collection ended.
    m_memory.kasan = false;
    (*m_ctx.memory)[objectName()] = m_memory;
    if (m_ctx.profile.onDetails)
        m_ctx.profile.onDetails(m_variant);
    if (m_ctx.handOver)
        m_ctx.handOver(m_memory.result ? std::shared_ptr<const tally::TallyResult>(m_memory.result)
                                       : std::make_shared<const tally::TallyResult>());
    Navigator& nav = navigator();
    const QString self = formName();
    const QString next = m_ctx.material;
    nav.show(next);
    nav.unload(self);
}

void TallyScreen::cmdExit_Click()
{
    m_s.dbGenba.reset();
    m_memory.kasan = false;
    (*m_ctx.memory)[objectName()] = m_memory;
    Navigator& nav = navigator();
    const QString self = formName();
    const QString next = m_ctx.menu;
    if (m_ctx.profile.onExit && !m_ctx.profile.onExit(m_variant))
        return;
    nav.unload(self);
    if (!next.isEmpty())
        nav.show(next);
}

} // namespace qmv::shared
