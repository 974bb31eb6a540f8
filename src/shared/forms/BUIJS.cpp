/*
 * Runs the member tally screen: lays out its panels, tallies a floor range, keeps the result and
 * prints it. The tally, its range and the grid cells live in a MemberTallyMemory held through the
 * context, so reopening the screen for the same project and database shows them again.
 * tallyAndShow and showLoadedTally both replace the tally first, then rebuild the cells from it,
 * and lay out the grid last. The print commands take their input from the same memory through
 * printInput.
 */
#include "shared/forms/BUIJS.h"

#include "platform/core/MessageService.h"
#include "platform/core/Vb.h"
#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/Application.h"
#include "platform/ui/TextBox.h"
#include "shared/CommandFailure.h"
#include "shared/MasterNames.h"
#include "shared/forms/Comma.h"
#include "shared/forms/PrintProgress.h"
#include "shared/reports/MemberReports.h"
#include "shared/tally/Tally.h"

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <limits>

namespace qmv::shared {

using tally::FloorRange;
using tally::kMemberGridCols;
using tally::kMemberGridRows;

namespace {

const QString kName = QStringLiteral("BUIJS");

} // namespace

BUIJS::BUIJS(Navigator& nav, FloorTallyContext context) : FloorTallyForm(nav, std::move(context), kName)
{
    setWindowTitle(QStringLiteral("部位別集計"));
    setBackground(QColor(0xC0, 0xFF, 0xC0));
    setFont(pGothic(14.25, true));
    resize(twips(15150), twips(9480));
    setDesignWidth(15150);
    buildTop();
    buildGrid();
    buildRangePanel({3195, 2200, "cmdBuiJS", "集 計 実 行 （F1）", "部位集計"}, [this] { cmdBuiJS_Click(); });
    buildPrintPanel();
    buildCommandPanel();
    applyCaptions();
    // The same keys change their meaning with the panel: F1 runs the tally on pnlInputKai, opens
    // the print panel on SSPanel2 and prints the all-member total on SSPanel3.
    setPanelKeys({
        {"pnlInputKai", {{VbKey::F1, "cmdBuiJS"}, {VbKey::Escape, "cmdExit"}}},
        {"SSPanel2", {{VbKey::F1, "cmdMeisaiSakusei"}, {VbKey::F3, "cmdKaiHenkou"}, {VbKey::F5, "cmdJShuusei"},
                      {VbKey::Escape, kEscapeCorrection}}},
        {"SSPanel3", {{VbKey::F1, "btnAllBuiPrint"}, {VbKey::F3, "btnBuiPrint"}, {VbKey::F5, "Command1"},
                      {VbKey::Escape, "btnClose"}}},
    });
}

void BUIJS::buildTop()
{
    QFrame* top = makePanel(QStringLiteral("SSPanel1"), this);
    top->setGeometry(0, 0, twips(15150), twips(1500));
    buildProjectBlock(top);
    buildFilterSwitches(top, 5880, 7000, 9360, 10560, "Label11");
    buildDateBoxes(top);
}

void BUIJS::buildCommandPanel()
{
    FloorTallyForm::buildCommandPanel({8475, 15150, "重量明細作成（F1）", [this] { cmdMeisaiSakusei_Click(); },
                                       [this] { cmdKaiHenkou_Click(); }, [this] { cmdJShuusei_Click(); },
                                       [this] { cmdBuiJS_Click(); }});
}

void BUIJS::buildPrintPanel()
{
    FloorTallyForm::buildPrintPanel(8475, 15150, {
        {"btnAllBuiPrint", "全部位合計印字（F1）", 300, 3000, [this] { btnAllBuiPrint_Click(); }},
        {"btnBuiPrint", "各部位任意印字（F3）", 3480, 3000, [this] { btnBuiPrint_Click(); }},
        {"Command1", "合計表印字（F5）", 6600, 2895, [this] { Command1_Click(); }},
        {"btnClose", "終       了 （Esc）", 9600, 3000, [this] { btnClose_Click(); }},
    });
}

// ---- loading -------------------------------------------------------------------

void BUIJS::Form_Load()
{
    // The add-on rate starts from zero at each loading, also when a remembered tally is shown
    // again.
    m_rate = 0;
    fillScreen();
    setKeyPreview(true);
    Session& s = session();
    // What the last opening left is shown again for its own project only.
    auto& mem = *m_ctx.memberMemory;
    if (!mem || mem->kojNo != s.CurKojNo || mem->database != s.SentakuDBMei) {
        // mem is a reference to the context's own pointer, so the new memory is stored there too
        // and the next opening finds it.
        mem = std::make_shared<MemberTallyMemory>();
        mem->kojNo = s.CurKojNo;
        mem->database = s.SentakuDBMei;
    }
    // Set before anything asks for the tally: tally() and lastTally() go straight through m_mem.
    m_mem = mem;
    if (!loadList())
        return;
    m_range = m_mem->range;
    // A remembered grid is laid out again from the kept cells, without a new tally.
    if (m_mem->gridRows > 0)
        Init_dbgBui();
}

// ---- the run ---------------------------------------------------------------------

void BUIJS::cmdBuiJS_Click()
{
    runRange();
}

bool BUIJS::tallyAndShow(const FloorRange& range)
{
    // The result goes into a local first. When the run fails, the memory, the range and the grid
    // keep the previous tally.
    std::unique_ptr<tally::FloorTally> next;
    const bool ok = runReported(kName, [&] {
        next = tally::Kai_Jyuuryo_Syukei(*session().dbGenba,
                                          request(range, tally::memberTallyPolicy()));
    });
    if (!ok)
        return false;
    m_mem->tally = std::move(next);
    tallyReplaced();
    m_mem->range = range;
    m_range = range;
    // The cells depend on the steel class as well as on the tally, since urubon() decides which
    // sizes the rows stand for.
    m_mem->cells = tally::memberGridCells(m_mem->tally->bui, urubon());
    m_mem->gridRows = kMemberGridRows;
    Init_dbgBui();
    return true;
}

// A null tally changes nothing. Otherwise the loaded one takes the place of the last run's, and
// the range remembered with it is the one the screen holds at that point.
void BUIJS::showLoadedTally(std::unique_ptr<tally::FloorTally> loaded)
{
    if (!loaded)
        return;
    m_mem->tally = std::move(loaded);
    loadedShown(*m_mem->tally);
    m_mem->range = m_range;
    m_mem->cells = tally::memberGridCells(m_mem->tally->bui, urubon());
    m_mem->gridRows = kMemberGridRows;
    Init_dbgBui();
}

void BUIJS::cmdKaiHenkou_Click()
{
    // Starts at 1 because column 0 holds the size labels. Only the shown cells are blanked here;
    // the loop leaves the tally itself alone.
    for (int c = 1; c < kMemberGridCols; ++c)
        for (auto& v : m_mem->cells[size_t(c)])
            v = QString();
    m_grid->ReBind();
    backToRange();
}

// ---- the print panel ---------------------------------------------------------------

void BUIJS::cmdMeisaiSakusei_Click()
{
    openPrintPanel({"btnAllBuiPrint", "btnBuiPrint", "Command1"});
}

void BUIJS::armPrints()
{
    m_grid->setFocus();
    button("btnAllBuiPrint")->setEnabled(true);
    button("Command1")->setEnabled(true);
    // The per-member print lays out deformed sizes only.
    button("btnBuiPrint")->setEnabled(!urubon() && !totalTableOnly());
    // Settles btnAllBuiPrint: the true set above stands only when totalTableOnly() is false.
    // Command1 is enabled in either case.
    button("btnAllBuiPrint")->setEnabled(!totalTableOnly());
}

void BUIJS::btnClose_Click()
{
    closePrintPanel({"btnAllBuiPrint", "btnBuiPrint"});
}

reports::MemberPrintInput BUIJS::printInput() const
{
    const Session& s = session();
    reports::MemberPrintInput in;
    // Points into the tally that m_mem owns, so the input is valid only until that tally is
    // replaced. It is null when nothing has been tallied.
    in.tally = m_mem->tally ? &m_mem->tally->bui : nullptr;
    in.range = m_mem->range;
    in.Zaisitu_Kubun = Zaisitu_Kubun();
    in.Zairyou_Kubun = Zairyou_Kubun();
    in.texts = headerTexts();
    in.settings = reportSettings();
    in.style = m_ctx.memberPrints;
    // printsNow takes a floor style and a member style; the floor one is discarded here. Without
    // the hook, the context's memberPrints stands.
    if (m_ctx.printsNow) {
        reports::FloorPrintStyle unused;
        m_ctx.printsNow(unused, in.style);
    }
    if (s.CurKojKugiriSu > 0)
        in.splitAt = s.CurKojKugiriSu;
    // Members are numbered from 1, as the grid's columns are, and slot 0 is left as it is.
    for (int m = 1; m <= 10; ++m)
        in.memberNames[size_t(m)] = Get_BuiMei(s, m);
    if (m_mem->tally) {
        in.couplers = m_mem->tally->NejisuSou;
        in.plates = m_mem->tally->TeityakubanSou;
    }
    return in;
}

// When the print date is not ready the panel stays open. Without a tally nothing is printed, but
// the panel still closes.
void BUIJS::Command1_Click()
{
    if (!printDateReady())
        return;
    if (m_mem->tally) {
        const auto in = printInput();
        printGuarded([&] { reports::Print_BuiGoukei(session(), in); });
    }
    btnClose_Click();
}

void BUIJS::btnAllBuiPrint_Click()
{
    if (!printDateReady())
        return;
    if (m_mem->tally) {
        const auto in = printInput();
        printGuarded([&] {
            // Gone before a failure is said.
            PrintProgress progress(this);
            reports::Print_AllBuiGoukei(session(), in, progress.callback());
        });
    }
    btnClose_Click();
}

// Asks for each of the ten members and then for その他 (m = 11) whether to print it. Declining one
// member only skips it; the second question, asked after each of the first ten, is what ends the
// loop early.
void BUIJS::btnBuiPrint_Click()
{
    // Under the ウルボン filter there are no deformed sizes to lay out.
    if (urubon()) {
        Beep();
        return;
    }
    if (!printDateReady())
        return;
    if (m_mem->tally) {
        auto in = printInput();
        // A scratch result that only carries the grade names from setGradeNames into the print
        // input.
        tally::TallyResult grades;
        tally::setGradeNames(session(), grades);
        for (size_t d = 0; d < in.gradeNames.size(); ++d)
            in.gradeNames[d] = grades.Syu_SDMei[d];
        for (int m = 1; m <= 11; ++m) {
            const QString name = m == 11 ? QStringLiteral("その他") : in.memberNames[size_t(m)];
            if (MsgBox(name + QStringLiteral("を印刷しますか？"), Mb::YesNo + Mb::Question,
                       name + QStringLiteral("の印刷確認"))
                == Mb::Yes) {
                // The sizes the grid shows for the member, corrections included.
                std::vector<int> sizes;
                // Stops before the total row. Row numbers are passed on as size numbers, and an
                // empty cell reads as 0: weights in rows 2 and 5 alone give the sizes 2 and 5.
                for (int r = 0; r < tally::kMemberGridTotal; ++r)
                    if (cell(r, m).toLongLong() != 0)
                        sizes.push_back(r);
                // in.tally is not null here, as printInput took it from the tally checked above.
                sizes = reports::perMemberSizes(*in.tally, m, sizes, in.style.emptySizes);
                printGuarded([&] { reports::Print_BuiTeijyaku(session(), in, m, sizes); });
            }
            // Nothing follows その他, so the question is left out after it. No is the default button,
            // so a plain Enter ends the printing.
            if (m < 11
                && MsgBox(QStringLiteral("印刷をつづけますか？"), Mb::YesNo + Mb::Question + Mb::DefaultButton2,
                          QStringLiteral("印刷確認"))
                    == Mb::No)
                break;
        }
    }
    btnClose_Click();
}

} // namespace qmv::shared
