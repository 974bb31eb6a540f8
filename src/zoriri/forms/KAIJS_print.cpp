// The floor tally's print panel: the print date, arming the four prints and
// their dispatch. Every print is a run of its own (the report printer in A4
// landscape, restored afterwards); a failing print is said and the panel is
// armed again, as after any print.

#include "zoriri/forms/KAIJS.h"

#include "platform/core/SystemInfo.h"
#include "platform/core/Vb.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/TextBox.h"
#include "shared/reports/FloorReports.h"
#include "zoriri/CommandGuard.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace qmv::zoriri {

namespace reports = shared::reports;

namespace {
// btnClose is left out on purpose of the loops below, which disable these four, so the panel can
// still be left.
const char* const kPrintButtons[] = {"cmdCutPrint", "btnAllBuiPrint", "btnBuiPrint", "btnPrintKaiBuiFuto"};
const char* const kDateBoxes[] = {"txtYear", "txtMonth", "txtDay"};
} // namespace

// Opens the print panel at the date entry. The four prints stay disabled until armPrints enables
// them.
void KAIJS::cmdMeisaiSakusei_Click()
{
    for (const char* d : kDateBoxes)
        box(d)->setEnabled(true);
    showPanel("SSPanel3", true);
    showPanel("SSPanel2", false);
    for (const char* b : kPrintButtons)
        button(b)->setEnabled(false);
    focusDate(box("txtYear"));
}

void KAIJS::armPrints()
{
    m_grid->setFocus();
    button("btnAllBuiPrint")->setEnabled(true);
    button("btnPrintKaiBuiFuto")->setEnabled(true);
    // Under the ウルボン class only the two tables are offered.
    const bool details = m_app.Zaisitu_Kubun != 1;
    // With Zaisitu_Kubun 1 both stay off, and F1 and F3 on the print panel then do nothing.
    button("cmdCutPrint")->setEnabled(details);
    button("btnBuiPrint")->setEnabled(details);
}

// Returns the panel to the state cmdMeisaiSakusei_Click gives it, so the prints must be armed
// again before another one can run.
void KAIJS::rearm()
{
    for (const char* d : kDateBoxes)
        box(d)->setEnabled(true);
    showPanel("SSPanel3", true);
    showPanel("SSPanel2", false);
    for (const char* b : kPrintButtons)
        button(b)->setEnabled(false);
    focusDate(box("txtYear"));
    box("txtYear")->repaint();
    // Keys typed during the print are delivered here, while the prints are disabled, so a waiting
    // F1 does not start a second run.
    QApplication::processEvents();
}

// Clears the date but keeps m_tally, so the commands go on working with the same result.
void KAIJS::btnClose_Click()
{
    for (const char* b : kPrintButtons)
        button(b)->setEnabled(false);
    for (const char* d : kDateBoxes)
        box(d)->clear();
    showPanel("SSPanel2", true);
    showPanel("SSPanel3", false);
}

reports::FloorPrintInput KAIJS::printInput() const
{
    const Session& s = m_app.session;
    reports::FloorPrintInput in;
    // A borrowed pointer: the input must not be used after the next successful tally, which
    // replaces the object. The texts are read from the screen at the time of the call.
    in.tally = m_tally.get();
    in.Zaisitu_Kubun = m_app.Zaisitu_Kubun;
    in.Zairyou_Kubun = m_app.Zairyou_Kubun;
    in.texts.customer = s.CurTorihikiNa;
    in.texts.longName = s.CurKojLongNa;
    in.texts.shortName = s.CurKojNa;
    in.texts.year = box("txtYear")->text().trimmed();
    in.texts.month = box("txtMonth")->text().trimmed();
    in.texts.day = box("txtDay")->text().trimmed();
    in.settings.Hizuke_Hyouki = m_app.Hizuke_Hyouki;
    in.rangeLabel = m_lblKai->text();
    in.memberNames = m_memberNames;
    in.gradeNames = m_gradeNames;
    return in;
}

void KAIJS::printAndRearm(void (*print)(Session&, const reports::FloorPrintInput&))
{
    // Without a tally nothing is printed and the panel is left as it stands.
    if (!m_tally)
        return;
    const auto in = printInput();
    printGuarded([&] { print(session(), in); });
    rearm();
}

void KAIJS::cmdCutPrint_Click()
{
    // A switch value of 1 selects Print_KaiMeisai; any other value selects Print_KaiMeisai2.
    printAndRearm(m_app.ZoririSyukeiMeisai == 1 ? &reports::Print_KaiMeisai : &reports::Print_KaiMeisai2);
}

void KAIJS::btnAllBuiPrint_Click()
{
    printAndRearm(&reports::Print_KaiGoukei);
}

void KAIJS::btnPrintKaiBuiFuto_Click()
{
    printAndRearm(&reports::Print_KaiBuiFuto);
}

bool KAIJS::offerFloor(int floor, const QString& question, bool askContinue)
{
    if (MsgBox(question, Mb::YesNo + Mb::Question, QStringLiteral("印刷確認")) == Mb::Yes) {
        const auto in = printInput();
        printGuarded([&] { reports::Print_KaiTeijyaku(session(), in, floor); });
    }
    // Asked even when the floor itself was declined. The second button, No, is the default, so
    // pressing Enter stops the series.
    if (askContinue
        && MsgBox(QStringLiteral("印刷をつづけますか？"), Mb::YesNo + Mb::Question + Mb::DefaultButton2,
                  QStringLiteral("印刷確認"))
            == Mb::No) {
        // Stopping goes back to the command panel; the caller then returns without rearm, which
        // would bring the print panel up again.
        btnClose_Click();
        return false;
    }
    return true;
}

void KAIJS::btnBuiPrint_Click()
{
    if (!m_tally)
        return;
    // Every floor of the range is offered, with or without rows.
    for (int f = m_range.start; f <= m_range.end; ++f)
        if (!offerFloor(f, QString::number(f) + QStringLiteral("階を印刷しますか？"), true))
            return;
    // The roof is asked about only if the last run included it. For floors 2 to 4 with the roof,
    // the questions run 2, 3, 4, Ｒ.
    if (m_range.roof && !offerFloor(shared::tally::kKaiRoof, QStringLiteral("Ｒ階を印刷しますか？"), true))
        return;
    if (m_range.penthouse && !offerFloor(shared::tally::kKaiPenthouse, QStringLiteral("Ｐ階を印刷しますか？"), true))
        return;
    // The last possible question, so there is no asking whether to continue, and the result, then
    // always true, is not needed.
    if (m_range.noFloor)
        offerFloor(shared::tally::kKaiNoFloor, QStringLiteral("階なしを印刷しますか？"), false);
    rearm();
}

} // namespace qmv::zoriri
