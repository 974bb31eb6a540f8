/*
 * Builds the floor tally screen and carries a run from the keyboard to the grid. Form_KeyDown
 * sends a key to whichever panel shows; the floor-range panel leads to cmdKaiJS_Click, which
 * checks the range, settles the special floors and calls tallyAndShow. A successful tally replaces
 * m_tally and m_range together, and the prints later read both. The grid holds no rows itself: its
 * callbacks read and write m_cells by row number, so a change to m_cells needs a ReBind to show.
 */
#include "zoriri/forms/KAIJS.h"

#include "platform/core/DataRoot.h"
#include "platform/core/Vb.h"
#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/TextBox.h"
#include "shared/SwitchSet.h"
#include "shared/tally/Tally.h"
#include "zoriri/CommandGuard.h"
#include "zoriri/engine/HandOff.h"

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace qmv::zoriri {

using shared::tally::FloorRange;

namespace {

const QString kName = QStringLiteral("KAIJS");

} // namespace

KAIJS::KAIJS(Navigator& nav, ZoririApp& app) : FloorTallyForm(nav, app, kName)
{
    setWindowTitle(QStringLiteral("階別集計"));
    setBackground(QColor(0xC0, 0xFF, 0xC0));
    setFont(pGothic(14.25, true));
    resize(twips(15270), twips(8205));
    buildTop();
    buildGrid();
    buildRangePanel({2640, 2280, "cmdKaiJS", "集計実行（F1）", "階集計"}, [this] { cmdKaiJS_Click(); });
    buildCommandPanel();
    buildPrintPanel();
    m_wait = makeLabel(QStringLiteral("SSPanel4"), QString(), this);
    m_wait->setFrameShape(QFrame::Panel);
    m_wait->setAlignment(Qt::AlignCenter);
    // The label ends at 5280 + 915 = 6195 twips, the grid's lower edge (1500 + 4695), so it covers
    // grid rows while it shows.
    m_wait->setGeometry(twips(3600), twips(5280), twips(5205), twips(915));
    m_wait->hide();
}

// ---- the screen ----------------------------------------------------------

void KAIJS::buildTop()
{
    QFrame* top = makePanel(QStringLiteral("SSPanel1"), this);
    top->setGeometry(0, 0, twips(15270), twips(1500));
    buildProjectBlock(top);
    // m_lblKai is dereferenced here, so it has to exist by the time buildProjectBlock returns.
    m_lblKai->setMinimumWidth(twips(5000));
    buildFilterSwitches(top, 6840, 7950, 10320, 11520);
    buildDateBoxes(top);
}

void KAIJS::buildGrid()
{
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("dbgKai"));
    m_grid->setGeometry(0, twips(1500), twips(15240), twips(4695));
    watchControl(m_grid);
    // A null start means outside the rows: with 20 rows, offset 1 gives row 0 and offset -1 gives
    // row 19. Otherwise the offset counts from the row the bookmark names.
    m_grid->UnboundGetRelativeBookmark = [this](const QVariant& start, int offset, QVariant& nb, int& approx) {
        const int rows = gridRows();
        int i;
        if (start.isNull())
            i = offset < 0 ? rows + offset : offset - 1;
        else
            i = static_cast<int>(vb::Val(start.toString())) + offset;
        // Stepping past either end yields a null bookmark and leaves approx untouched.
        if (i < 0 || i >= rows) {
            nb = QVariant();
            return;
        }
        // A bookmark is the row number as text with a leading blank, row 4 being " 4"; Val skips
        // the blank when the number is read back.
        nb = QStringLiteral(" ") + QString::number(i);
        approx = i;
    };
    m_grid->ClassicRead = [this](const QVariant& bm, int col, QVariant& value) {
        // A null bookmark becomes row -1, so cell() has to cope with a row outside the grid.
        const int i = bm.isNull() ? -1 : static_cast<int>(vb::Val(bm.toString()));
        value = cell(i, col);
    };
    m_grid->ClassicWrite = [this](const QVariant& bm, int col, const QVariant& value) {
        const int i = bm.isNull() ? -1 : static_cast<int>(vb::Val(bm.toString()));
        // The bounds are tested before the casts below, since a negative index would turn into a
        // huge size_t. Columns 0 to 12 match the 13 values of a row.
        if (i < 0 || i >= gridRows() || col < 0 || col > 12)
            return false;
        m_cells[size_t(i)][size_t(col)] = value;
        return true;
    };
    // cancel, like the key in KeyDown, is passed on by reference, so what the handler sets gets
    // back to the grid.
    m_grid->BeforeColUpdate = [this](int col, const QVariant&, bool& cancel) { gridBeforeColUpdate(col, cancel); };
    m_grid->AfterColUpdate = [this](int col) {
        runGuarded(kName, [&] { gridAfterColUpdate(col); });
    };
    m_grid->KeyDown = [this](int& key, int) { gridKeyDown(key); };
}

void KAIJS::buildCommandPanel()
{
    QFrame* panel = makePanel(QStringLiteral("SSPanel2"), this);
    panel->setGeometry(0, twips(7200), twips(15270), twips(1005));
    const struct {
        const char* name;
        const char* caption;
        int x;
        void (KAIJS::*click)();
    } buttons[] = {
        {"cmdMeisaiSakusei", "階別重量明細（F1）", 300, &KAIJS::cmdMeisaiSakusei_Click},
        {"cmdKaiHenkou", "階   変   更 （F3）", 3150, &KAIJS::cmdKaiHenkou_Click},
        {"cmdJShuusei", "重 量 修 正 （F5）", 5985, &KAIJS::cmdJShuusei_Click},
        {"cmdExit", "終      了 （Esc）", 8910, &KAIJS::cmdExit_Click},
    };
    for (const auto& b : buttons) {
        // Copied out so that the lambda holds no reference to the local table, which is gone once
        // this function returns.
        auto click = b.click;
        auto* w = makeButton(QString::fromLatin1(b.name), QString::fromUtf8(b.caption), panel, [this, click] { (this->*click)(); });
        w->setGeometry(twips(b.x), twips(300), twips(2700), twips(510));
        // Nothing has been tallied yet, so only the exit button starts enabled.
        w->setEnabled(b.click == &KAIJS::cmdExit_Click);
    }
    buildAddOnInput(panel, [this] { cmdKaiJS_Click(); });
}

void KAIJS::buildPrintPanel()
{
    QFrame* panel = makePanel(QStringLiteral("SSPanel3"), this);
    panel->setGeometry(0, twips(7200), twips(15270), twips(1005));
    // Form_KeyDown and kPrintButtons look these buttons up by name, so a rename has to be made
    // there too.
    const struct {
        const char* name;
        const char* caption;
        int x, w;
        void (KAIJS::*click)();
    } buttons[] = {
        {"cmdCutPrint", "階明細印字（F1）", 300, 2715, &KAIJS::cmdCutPrint_Click},
        {"btnBuiPrint", "各階印字（F3）", 3120, 2775, &KAIJS::btnBuiPrint_Click},
        {"btnAllBuiPrint", "階合計表印字（F5）", 6000, 3015, &KAIJS::btnAllBuiPrint_Click},
        {"btnPrintKaiBuiFuto", "部位･階・径（F7）", 9120, 2655, &KAIJS::btnPrintKaiBuiFuto_Click},
        {"btnClose", "終   了 （Esc）", 11880, 2535, &KAIJS::btnClose_Click},
    };
    for (const auto& b : buttons) {
        auto click = b.click;
        auto* w = makeButton(QString::fromLatin1(b.name), QString::fromUtf8(b.caption), panel, [this, click] { (this->*click)(); });
        w->setGeometry(twips(b.x), twips(300), twips(b.w), twips(510));
    }
    // This panel has the same rectangle as SSPanel2 and would cover it; cmdMeisaiSakusei_Click and
    // btnClose_Click swap the two.
    panel->hide();
}

// ---- loading ---------------------------------------------------------------

void KAIJS::Form_Load()
{
    m_rate = 0;
    // The filters live in the application object, so a class chosen earlier would otherwise carry
    // over into the first tally here.
    m_app.Zaisitu_Kubun = 0;
    m_app.Zairyou_Kubun = 0;
    fillScreen();
    setKeyPreview(true);
    // Chooses between the two detail prints in cmdCutPrint_Click.
    m_app.ZoririSyukeiMeisai = shared::readSwitch(QStringLiteral("ZoririSyukeiMeisai"));
    loadList();
}

// ---- keys ------------------------------------------------------------------

bool KAIJS::Form_KeyDown(int vbKey, int shift)
{
    Q_UNUSED(shift);
    if (m_app.ending)
        return false;
    bool handled = false;
    runGuarded(kName, [&] {
        // Tested first because cmdKaiHenkou_Click shows this panel without hiding SSPanel2. The
        // return below keeps F3 and F5 from reaching the commands meanwhile.
        if (shows("pnlInputKai")) {
            if (vbKey == VbKey::F1) {
                cmdKaiJS_Click();
                handled = true;
            } else if (vbKey == VbKey::Escape) {
                cmdExit_Click();
                handled = true;
            }
            return;
        }
        if (shows("SSPanel2")) {
            // The command keys act whether or not their buttons are enabled.
            switch (vbKey) {
            case VbKey::F1:
                cmdMeisaiSakusei_Click();
                handled = true;
                return;
            case VbKey::F3:
                cmdKaiHenkou_Click();
                handled = true;
                return;
            case VbKey::F5:
                cmdJShuusei_Click();
                handled = true;
                return;
            case VbKey::Escape:
                // During a correction the first Escape only ends the correction; the next one
                // leaves the form.
                if (correcting())
                    endCorrection();
                else
                    cmdExit_Click();
                handled = true;
                return;
            default:
                return;
            }
        }
        const struct {
            int key;
            const char* button;
        } prints[] = {{VbKey::F1, "cmdCutPrint"},
                      {VbKey::F3, "btnBuiPrint"},
                      {VbKey::F5, "btnAllBuiPrint"},
                      {VbKey::F7, "btnPrintKaiBuiFuto"},
                      {VbKey::Escape, "btnClose"}};
        for (const auto& p : prints)
            if (p.key == vbKey) {
                // Set before the enabled test, so the key of a disabled print is consumed and does
                // nothing.
                handled = true;
                QPushButton* b = button(p.button);
                if (b->isEnabled() || vbKey == VbKey::Escape)
                    b->click();
                return;
            }
    });
    return handled;
}

// ---- the floor range ---------------------------------------------------------

void KAIJS::cmdKaiJS_Click()
{
    auto range = checkedRange();
    if (!range)
        return;
    // Has to come before tallyAndShow, which copies the range into the request and into m_range.
    askSpecialFloors(*range);
    if (!tallyAndShow(*range))
        return;
    showResult(*range);
}

bool KAIJS::tallyAndShow(const FloorRange& range)
{
    shared::tally::FloorTallyRequest rq;
    rq.range = range;
    rq.filter = shared::tally::filterOf(m_app.Zaisitu_Kubun, m_app.Zairyou_Kubun);
    rq.addOnRate = m_rate;
    if (m_rate != 0) {
        m_wait->setText(QStringLiteral("上乗せ中です  お待ち下さい"));
        m_wait->show();
        m_wait->raise();
        // Paints at once: the tally runs on this thread, so an ordinary update would wait until it
        // had finished.
        m_wait->repaint();
    }
    // The result goes into a local first, so a failed run leaves m_tally and m_range still
    // describing the same earlier run.
    std::unique_ptr<shared::tally::FloorTally> next;
    const bool ok = runGuarded(kName, [&] { next = shared::tally::Kai_Jyuuryo_Syukei(*session().dbGenba, rq); });
    // Hidden before the result is tested, so that a failed tally takes the message away too.
    m_wait->hide();
    if (!ok)
        return false;
    m_tally = std::move(next);
    m_range = range;
    Set_dbgkai();
    // Serves only to carry the grade names, which printInput later hands to the reports.
    shared::tally::TallyResult grades;
    shared::tally::setGradeNames(session(), grades);
    for (size_t d = 0; d < m_gradeNames.size(); ++d)
        m_gradeNames[d] = grades.Syu_SDMei[d];
    return true;
}

void KAIJS::cmdKaiHenkou_Click()
{
    // Blanks columns 1 to 12 and keeps column 0. m_tally and m_range stay as they are until a new
    // run succeeds.
    for (auto& row : m_cells)
        for (size_t c = 1; c < row.size(); ++c)
            row[c] = QVariant();
    m_grid->ReBind();
    showPanel("pnlInputKai", true);
    box("txtStartKai")->setFocus();
}

} // namespace qmv::zoriri
