// The floor tally's print panel: the print date, arming the four prints and
// their dispatch. Every print is a run of its own (the report printer in A4
// landscape, restored afterwards); a failing print is said and the panel is
// armed again, as after any print.

#include "shared/forms/KAIJS.h"

#include "platform/core/MessageService.h"
#include "platform/core/SystemInfo.h"
#include "platform/core/Vb.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "shared/CommandFailure.h"
#include "shared/reports/FloorReports.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace qmv::shared {

namespace {
const std::vector<const char*> kPrintButtons = {"cmdCutPrint", "btnAllBuiPrint", "btnBuiPrint", "btnPrintKaiBuiFuto"};
} // namespace

void KAIJS::cmdMeisaiSakusei_Click()
{
    openPrintPanel(kPrintButtons);
}

void KAIJS::armPrints()
{
    m_grid->setFocus();
    button("btnAllBuiPrint")->setEnabled(true);
    button("btnPrintKaiBuiFuto")->setEnabled(true);
    // Under the ウルボン class only the two tables are offered.
    const bool details = Zaisitu_Kubun() != 1 && !totalTableOnly();
    button("cmdCutPrint")->setEnabled(details);
    button("btnBuiPrint")->setEnabled(details);
    button("btnPrintKaiBuiFuto")->setEnabled(!totalTableOnly());
}

void KAIJS::rearm()
{
    openPrintPanel(kPrintButtons);
    box("txtYear")->repaint();
    QApplication::processEvents();
}

void KAIJS::btnClose_Click()
{
    closePrintPanel(kPrintButtons);
}

reports::FloorPrintInput KAIJS::printInput() const
{
    reports::FloorPrintInput in;
    in.tally = m_tally.get();
    in.Zaisitu_Kubun = Zaisitu_Kubun();
    in.Zairyou_Kubun = Zairyou_Kubun();
    in.texts = headerTexts();
    in.settings = reportSettings();
    in.rangeLabel = m_lblKai->text();
    in.memberNames = m_memberNames;
    in.gradeNames = m_gradeNames;
    in.style = m_ctx.floorPrints;
    if (session().CurKojKugiriSu > 0)
        in.splitAt = session().CurKojKugiriSu;
    if (m_ctx.printsNow) {
        reports::MemberPrintStyle unused;
        m_ctx.printsNow(in.style, unused);
    }
    if (in.style.gridOrder)
        for (const auto& floor : m_rowFloor)
            if (floor)
                in.floors.push_back(*floor);
    return in;
}

void KAIJS::printAndRearm(void (*print)(Session&, const reports::FloorPrintInput&))
{
    if (!m_tally || !printDateReady())
        return;
    const auto in = printInput();
    printGuarded([&] { print(session(), in); });
    rearm();
}

void KAIJS::cmdCutPrint_Click()
{
    printAndRearm(detailLayout() == 1 ? &reports::Print_KaiMeisai : &reports::Print_KaiMeisai2);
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
    if (askContinue
        && MsgBox(QStringLiteral("印刷をつづけますか？"), Mb::YesNo + Mb::Question + Mb::DefaultButton2,
                  QStringLiteral("印刷確認"))
            == Mb::No) {
        btnClose_Click();
        return false;
    }
    return true;
}

void KAIJS::btnBuiPrint_Click()
{
    if (!m_tally || !printDateReady())
        return;
    if (m_ctx.floorPrints.perFloorNotices) {
        printEachFloorWithNotices();
        return;
    }
    // Every floor of the range is offered, with or without rows.
    for (int f = m_range.start; f <= m_range.end; ++f)
        if (!offerFloor(f, reports::plainFloorText(f) + QStringLiteral("を印刷しますか？"), true))
            return;
    if (m_range.roof && !offerFloor(tally::kKaiRoof, QStringLiteral("Ｒ階を印刷しますか？"), true))
        return;
    if (m_range.penthouse && !offerFloor(tally::kKaiPenthouse, QStringLiteral("Ｐ階を印刷しますか？"), true))
        return;
    if (m_range.noFloor)
        offerFloor(tally::kKaiNoFloor, QStringLiteral("階なしを印刷しますか？"), false);
    rearm();
}

void KAIJS::printEachFloorWithNotices()
{
    const auto in = printInput();
    const std::vector<int> floors = in.printedFloors();
    const auto title = QStringLiteral("印刷確認");
    for (size_t i = 0; i < floors.size(); ++i) {
        const int floor = floors[i];
        const QString name = reports::floorName(floor, {"Ｒ階", "ＰＨ階", "階なし"}, reports::plainFloorText(floor));
        // The floor's weight of the kind the run weighed (定尺 or 取付): its
        // cells in the grid as tallied.
        int64_t weight = 0;
        for (int s = 0; s < tally::kSize; ++s)
            weight += m_tally->BuiJyuuryo_DiaKai[size_t(s)][tally::FloorTally::fi(floor)];
        bool goOn = false;
        if (weight <= 0) {
            MsgBox(name + QStringLiteral("を飛ばします"), Mb::OKOnly, title);
        } else if (MsgBox(name + QStringLiteral("を印刷しますか？"), Mb::YesNo + Mb::Question, title) == Mb::Yes) {
            goOn = true;
            printGuarded([&] { reports::Print_KaiTeijyaku(session(), in, floor); });
        }
        if (i + 1 < floors.size())
            goOn = MsgBox(QStringLiteral("印刷をつづけますか？"), Mb::YesNo + Mb::Question + Mb::DefaultButton2, title)
                == Mb::Yes;
        // A No, or a last floor passed over, closes the panel.
        if (!goOn) {
            btnClose_Click();
            return;
        }
    }
    rearm();
}

} // namespace qmv::shared
