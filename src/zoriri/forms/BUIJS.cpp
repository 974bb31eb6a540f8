/*
 * Tallies reinforcement weights by member over a floor range and shows them in a grid that can be
 * corrected and printed. Three panels take turns at the controls: the range input, SSPanel2 with
 * the commands and SSPanel3 with the prints; the one showing decides what the function keys do. A
 * run goes from the checked range through tallyAndShow into m_mem, the memory shared with the
 * application object, and the grid and the prints both read from there. Form_Load has to set m_mem
 * before a run, a key or a print can use it.
 */
#include "zoriri/forms/BUIJS.h"

#include "platform/core/Vb.h"
#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/TextBox.h"
#include "shared/Comma.h"
#include "shared/MasterNames.h"
#include "shared/reports/MemberReports.h"
#include "shared/tally/Tally.h"
#include "zoriri/CommandGuard.h"

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <limits>

namespace qmv::zoriri {

using shared::tally::FloorRange;
using shared::tally::kMemberGridCols;
using shared::tally::kMemberGridRows;

namespace {

const QString kName = QStringLiteral("BUIJS");
const char* const kDateBoxes[] = {"txtYear", "txtMonth", "txtDay"};

} // namespace

BUIJS::BUIJS(Navigator& nav, ZoririApp& app) : FloorTallyForm(nav, app, kName)
{
    setWindowTitle(QStringLiteral("部位別集計"));
    setBackground(QColor(0xC0, 0xFF, 0xC0));
    setFont(pGothic(14.25, true));
    resize(twips(15150), twips(9480));
    buildTop();
    buildGrid();
    buildRangePanel({3195, 2200, "cmdBuiJS", "集 計 実 行 （F1）", "部位集計"}, [this] { cmdBuiJS_Click(); });
    buildPrintPanel();
    buildCommandPanel();
}

void BUIJS::buildTop()
{
    QFrame* top = makePanel(QStringLiteral("SSPanel1"), this);
    top->setGeometry(0, 0, twips(15150), twips(1500));
    buildProjectBlock(top);
    buildFilterSwitches(top, 5880, 7000, 9360, 10560);
    buildDateBoxes(top);
}

void BUIJS::buildCommandPanel()
{
    QFrame* panel = makePanel(QStringLiteral("SSPanel2"), this);
    panel->setGeometry(0, twips(8475), twips(15150), twips(1005));
    const struct {
        const char* name;
        const char* caption;
        int x;
        void (BUIJS::*click)();
    } buttons[] = {
        {"cmdMeisaiSakusei", "重量明細作成（F1）", 300, &BUIJS::cmdMeisaiSakusei_Click},
        {"cmdKaiHenkou", "階   変   更 （F3）", 3150, &BUIJS::cmdKaiHenkou_Click},
        {"cmdJShuusei", "重 量 修 正 （F5）", 5985, &BUIJS::cmdJShuusei_Click},
        {"cmdExit", "終      了 （Esc）", 8910, &BUIJS::cmdExit_Click},
    };
    for (const auto& b : buttons) {
        // The member pointer is copied because b refers into the local table, which is gone by the
        // time the button is clicked.
        auto click = b.click;
        auto* w = makeButton(QString::fromLatin1(b.name), QString::fromUtf8(b.caption), panel,
                             [this, click] { (this->*click)(); });
        w->setGeometry(twips(b.x), twips(300), twips(2700), twips(510));
        // Of the four only the end button starts enabled.
        w->setEnabled(b.click == &BUIJS::cmdExit_Click);
    }
    buildAddOnInput(panel, [this] { cmdBuiJS_Click(); });
}

void BUIJS::buildPrintPanel()
{
    QFrame* panel = makePanel(QStringLiteral("SSPanel3"), this);
    panel->setGeometry(0, twips(8475), twips(15150), twips(1005));
    const struct {
        const char* name;
        const char* caption;
        int x, w;
        void (BUIJS::*click)();
    } buttons[] = {
        {"btnAllBuiPrint", "全部位合計印字（F1）", 300, 3000, &BUIJS::btnAllBuiPrint_Click},
        {"btnBuiPrint", "各部位任意印字（F3）", 3480, 3000, &BUIJS::btnBuiPrint_Click},
        {"Command1", "合計表印字（F5）", 6600, 2895, &BUIJS::Command1_Click},
        {"btnClose", "終       了 （Esc）", 9600, 3000, &BUIJS::btnClose_Click},
    };
    for (const auto& b : buttons) {
        auto click = b.click;
        auto* w = makeButton(QString::fromLatin1(b.name), QString::fromUtf8(b.caption), panel,
                             [this, click] { (this->*click)(); });
        w->setGeometry(twips(b.x), twips(300), twips(b.w), twips(510));
    }
    // This panel covers the same rectangle as SSPanel2, so the two must not show together;
    // cmdMeisaiSakusei_Click and btnClose_Click swap them.
    panel->hide();
}

// ---- loading -------------------------------------------------------------------

void BUIJS::Form_Load()
{
    m_rate = 0;
    fillScreen();
    setKeyPreview(true);
    Session& s = session();
    // What the last opening left is shown again for its own project only.
    auto& mem = m_app.memberTally;
    // Number and database name must both match: slot 5 under another database name gets a fresh,
    // empty memory.
    if (!mem || mem->kojNo != s.CurKojNo || mem->database != s.SentakuDBMei) {
        mem = std::make_shared<MemberTallyMemory>();
        mem->kojNo = s.CurKojNo;
        mem->database = s.SentakuDBMei;
    }
    // Set before loadList can fail, since the handlers and printInput use m_mem without a null
    // check.
    m_mem = mem;
    if (!loadList())
        return;
    m_range = m_mem->range;
    // Rows are counted only once a tally has succeeded, so a project not yet tallied skips the
    // grid here.
    if (m_mem->gridRows > 0)
        Init_dbgBui();
}

// ---- keys ------------------------------------------------------------------------

bool BUIJS::Form_KeyDown(int vbKey, int shift)
{
    Q_UNUSED(shift);
    if (m_app.ending)
        return false;
    // Set after a handler has returned, so a handler that ends in an exception leaves the key
    // reported as not handled.
    bool handled = false;
    runGuarded(kName, [&] {
        // The range panel has to be tested first: cmdKaiHenkou_Click shows it without a call that
        // hides SSPanel2. Tested second, F1 could open the print panel instead of running the
        // tally.
        if (shows("pnlInputKai")) {
            if (vbKey == VbKey::F1) {
                cmdBuiJS_Click();
                handled = true;
            } else if (vbKey == VbKey::Escape) {
                cmdExit_Click();
                handled = true;
            }
            return;
        }
        // The keys act whether or not their buttons are enabled.
        if (shows("SSPanel2")) {
            switch (vbKey) {
            case VbKey::F1:
                cmdMeisaiSakusei_Click();
                break;
            case VbKey::F3:
                cmdKaiHenkou_Click();
                break;
            case VbKey::F5:
                cmdJShuusei_Click();
                break;
            case VbKey::Escape:
                // During a correction Escape ends the correction; a second press then leaves the
                // screen.
                if (correcting())
                    endCorrection();
                else
                    cmdExit_Click();
                break;
            default:
                return;
            }
            handled = true;
            return;
        }
        // Neither of the other panels shows, so the keys belong to the print panel.
        switch (vbKey) {
        case VbKey::F1:
            btnAllBuiPrint_Click();
            break;
        case VbKey::F3:
            btnBuiPrint_Click();
            break;
        case VbKey::F5:
            Command1_Click();
            break;
        case VbKey::Escape:
            btnClose_Click();
            break;
        default:
            return;
        }
        handled = true;
    });
    return handled;
}

// ---- the run ---------------------------------------------------------------------

void BUIJS::cmdBuiJS_Click()
{
    auto range = checkedRange();
    if (!range)
        return;
    askSpecialFloors(*range);
    // A failed tally stops here with the earlier result still in m_mem.
    if (!tallyAndShow(*range))
        return;
    showResult(*range);
}

bool BUIJS::tallyAndShow(const FloorRange& range)
{
    // The tally is built in a local and moved into m_mem only on success. Tally, range and cells
    // then change together, and a failed run cannot leave an old tally beside a new range.
    std::unique_ptr<shared::tally::FloorTally> next;
    const bool ok = runGuarded(kName, [&] {
        next = shared::tally::Bui_Jyuuryo_Syukei(*session().dbGenba, range, m_app.Zaisitu_Kubun,
                                                 m_app.Zairyou_Kubun, m_rate);
    });
    if (!ok)
        return false;
    m_mem->tally = std::move(next);
    m_mem->range = range;
    m_range = range;
    // The cells are texts derived from the tally under the current filter; a correction can change
    // them without touching the tally.
    m_mem->cells = shared::tally::memberGridCells(m_mem->tally->bui, urubon());
    m_mem->gridRows = kMemberGridRows;
    Init_dbgBui();
    return true;
}

void BUIJS::cmdKaiHenkou_Click()
{
    // Starts at 1, so column 0 keeps its texts and only the columns after it are blanked. The
    // tally itself stays in m_mem until tallyAndShow replaces it.
    for (int c = 1; c < kMemberGridCols; ++c)
        for (auto& v : m_mem->cells[size_t(c)])
            v = QString();
    m_grid->ReBind();
    showPanel("pnlInputKai", true);
    box("txtStartKai")->setFocus();
}

// ---- the print panel ---------------------------------------------------------------

void BUIJS::cmdMeisaiSakusei_Click()
{
    for (const char* d : kDateBoxes)
        box(d)->setEnabled(true);
    showPanel("SSPanel3", true);
    showPanel("SSPanel2", false);
    // The buttons wait for the date: armPrints enables them again.
    for (const char* b : {"btnAllBuiPrint", "btnBuiPrint", "Command1"})
        button(b)->setEnabled(false);
    focusDate(box("txtYear"));
}

void BUIJS::armPrints()
{
    m_grid->setFocus();
    button("btnAllBuiPrint")->setEnabled(true);
    button("Command1")->setEnabled(true);
    // The per-member print lays out deformed sizes only.
    button("btnBuiPrint")->setEnabled(!urubon());
}

void BUIJS::btnClose_Click()
{
    // Command1 is not touched here; cmdMeisaiSakusei_Click disables all three print buttons
    // whenever the panel opens again.
    button("btnAllBuiPrint")->setEnabled(false);
    button("btnBuiPrint")->setEnabled(false);
    for (const char* d : kDateBoxes)
        box(d)->clear();
    showPanel("SSPanel2", true);
    showPanel("SSPanel3", false);
}

// Gathers what the three prints need from the session, the date boxes and m_mem. It must be called
// before btnClose_Click, which clears the date boxes.
shared::reports::MemberPrintInput BUIJS::printInput() const
{
    const Session& s = m_app.session;
    shared::reports::MemberPrintInput in;
    // A bare pointer into the tally that m_mem owns, null when there is none. The input must not
    // be kept past the next tallyAndShow, which replaces that tally.
    in.tally = m_mem->tally ? &m_mem->tally->bui : nullptr;
    in.range = m_mem->range;
    in.Zaisitu_Kubun = m_app.Zaisitu_Kubun;
    in.Zairyou_Kubun = m_app.Zairyou_Kubun;
    in.texts.customer = s.CurTorihikiNa;
    in.texts.longName = s.CurKojLongNa;
    in.texts.shortName = s.CurKojNa;
    in.texts.year = box("txtYear")->text().trimmed();
    in.texts.month = box("txtMonth")->text().trimmed();
    in.texts.day = box("txtDay")->text().trimmed();
    in.settings.Hizuke_Hyouki = m_app.Hizuke_Hyouki;
    // Members count from 1, so index 0 stays unset; btnBuiPrint_Click names the eleventh itself.
    for (int m = 1; m <= 10; ++m)
        in.memberNames[size_t(m)] = shared::Get_BuiMei(s, m);
    if (m_mem->tally) {
        in.couplers = m_mem->tally->NejisuSou;
        in.plates = m_mem->tally->TeityakubanSou;
    }
    return in;
}

void BUIJS::Command1_Click()
{
    // Without a tally nothing prints, but the panel closes all the same.
    if (m_mem->tally) {
        const auto in = printInput();
        printGuarded([&] { shared::reports::Print_BuiGoukei(session(), in); });
    }
    btnClose_Click();
}

void BUIJS::btnAllBuiPrint_Click()
{
    if (m_mem->tally) {
        const auto in = printInput();
        printGuarded([&] { shared::reports::Print_AllBuiGoukei(session(), in); });
    }
    btnClose_Click();
}

// Offers the members one after another, each with its own question, and closes the panel at the
// end. One input serves all of them; only the member number and its sizes change.
void BUIJS::btnBuiPrint_Click()
{
    // Under the ウルボン filter there are no deformed sizes to lay out.
    if (urubon()) {
        Beep();
        return;
    }
    if (m_mem->tally) {
        auto in = printInput();
        // A scratch result, used only to fetch the grade names.
        shared::tally::TallyResult grades;
        shared::tally::setGradeNames(session(), grades);
        for (size_t d = 0; d < in.gradeNames.size(); ++d)
            in.gradeNames[d] = grades.Syu_SDMei[d];
        // 1 to 10 are the project's named members, 11 is その他, which has no entry in memberNames.
        for (int m = 1; m <= 11; ++m) {
            const QString name = m == 11 ? QStringLiteral("その他") : in.memberNames[size_t(m)];
            if (MsgBox(name + QStringLiteral("を印刷しますか？"), Mb::YesNo + Mb::Question,
                       name + QStringLiteral("の印刷確認"))
                == Mb::Yes) {
                // The sizes the grid shows for the member, corrections included.
                std::vector<int> sizes;
                // Row numbers are collected, not weights. An empty cell reads as 0 and drops its
                // size: with only rows 2 and 5 filled, sizes is {2, 5}.
                for (int r = 0; r < shared::tally::kMemberGridTotal; ++r)
                    if (cell(r, m).toLongLong() != 0)
                        sizes.push_back(r);
                printGuarded([&] { shared::reports::Print_BuiTeijyaku(session(), in, m, sizes); });
            }
            // Asked after a declined member too, but not after the eleventh, where the loop ends
            // anyway. The default button is いいえ, so pressing Enter alone stops the round.
            if (m < 11
                && MsgBox(QStringLiteral("印刷をつづけますか？"), Mb::YesNo + Mb::Question + Mb::DefaultButton2,
                          QStringLiteral("印刷確認"))
                    == Mb::No)
                break;
        }
    }
    btnClose_Click();
}

} // namespace qmv::zoriri
