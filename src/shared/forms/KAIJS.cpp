/*
 * Builds the floor tally screen, connects its buttons and grid to their handlers, and puts a new
 * or loaded tally on show. A run works into a local result, and only a successful one replaces
 * m_tally; the grid is then filled again from it. The grid asks for its cells through callbacks
 * that read and write m_cells, with the row number as bookmark text.
 */
#include "shared/forms/KAIJS.h"

#include "platform/core/DataRoot.h"
#include "platform/core/MessageService.h"
#include "platform/core/Vb.h"
#include "platform/db/Database.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/Application.h"
#include "platform/ui/TextBox.h"
#include "shared/CommandFailure.h"
#include "shared/SwitchSet.h"
#include "shared/tally/Tally.h"

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace qmv::shared {

using tally::FloorRange;

namespace {

const QString kName = QStringLiteral("KAIJS");

} // namespace

KAIJS::KAIJS(Navigator& nav, FloorTallyContext context) : FloorTallyForm(nav, std::move(context), kName)
{
    setWindowTitle(QStringLiteral("階別集計"));
    setBackground(QColor(0xC0, 0xFF, 0xC0));
    setFont(pGothic(14.25, true));
    resize(twips(15270), twips(8205));
    setDesignWidth(15270);
    buildTop();
    buildGrid();
    buildRangePanel({2640, 2280, "cmdKaiJS", "集計実行（F1）", "階集計"}, [this] { cmdKaiJS_Click(); });
    buildCommandPanel();
    buildPrintPanel();
    m_wait = makeLabel(QStringLiteral("SSPanel4"), QString(), this);
    m_wait->setFrameShape(QFrame::Panel);
    m_wait->setAlignment(Qt::AlignCenter);
    m_wait->setGeometry(twips(3600), twips(5280), twips(5205), twips(915));
    m_wait->hide();
    applyCaptions();
    // The keys act whether or not the command panel's buttons are enabled;
    // a print key only on an enabled print button.
    setPanelKeys({
        {"pnlInputKai", {{VbKey::F1, "cmdKaiJS"}, {VbKey::Escape, "cmdExit"}}},
        {"SSPanel2", {{VbKey::F1, "cmdMeisaiSakusei"}, {VbKey::F3, "cmdKaiHenkou"}, {VbKey::F5, "cmdJShuusei"},
                      {VbKey::Escape, kEscapeCorrection}}},
        {"SSPanel3",
         {{VbKey::F1, "cmdCutPrint"}, {VbKey::F3, "btnBuiPrint"}, {VbKey::F5, "btnAllBuiPrint"},
          {VbKey::F7, "btnPrintKaiBuiFuto"}, {VbKey::Escape, "btnClose"}},
         false},
    });
}

// ---- the screen ----------------------------------------------------------

void KAIJS::buildTop()
{
    QFrame* top = makePanel(QStringLiteral("SSPanel1"), this);
    top->setGeometry(0, 0, twips(15270), twips(1500));
    buildProjectBlock(top);
    m_lblKai->setMinimumWidth(twips(5000));
    buildFilterSwitches(top, 6840, 7950, 10320, 11520, "Label12");
    buildDateBoxes(top);
}

void KAIJS::buildGrid()
{
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("dbgKai"));
    m_grid->setGeometry(0, twips(1500), twips(15240), twips(4695));
    watchControl(m_grid);
    // A null start stands before the first row when moving forward and after the last when moving
    // back: with 5 rows, offset 1 gives row 0 and offset -1 gives row 4. From row 3, offset 2
    // gives 5, which is outside, so the bookmark comes back null and approx is left alone.
    m_grid->UnboundGetRelativeBookmark = [this](const QVariant& start, int offset, QVariant& nb, int& approx) {
        const int rows = gridRows();
        int i;
        if (start.isNull())
            i = offset < 0 ? rows + offset : offset - 1;
        else
            i = static_cast<int>(vb::Val(start.toString())) + offset;
        if (i < 0 || i >= rows) {
            nb = QVariant();
            return;
        }
        // The same text form as the " 0" that Set_dbgkai passes to setFirstRow; Val turns it back
        // into the number.
        nb = QStringLiteral(" ") + QString::number(i);
        approx = i;
    };
    m_grid->ClassicRead = [this](const QVariant& bm, int col, QVariant& value) {
        // A null bookmark becomes row -1, which cell() answers with an empty string.
        const int i = bm.isNull() ? -1 : static_cast<int>(vb::Val(bm.toString()));
        value = cell(i, col);
    };
    m_grid->ClassicWrite = [this](const QVariant& bm, int col, const QVariant& value) {
        const int i = bm.isNull() ? -1 : static_cast<int>(vb::Val(bm.toString()));
        // This checks only the bounds, so the total row passes; gridBeforeColUpdate is what
        // refuses it. The value stored here reaches the tally in gridAfterColUpdate, which then
        // rewrites the row and the total row from the tally.
        if (i < 0 || i >= gridRows() || col < 0 || col > 12)
            return false;
        m_cells[size_t(i)][size_t(col)] = value;
        return true;
    };
    m_grid->BeforeColUpdate = [this](int col, const QVariant&, bool& cancel) { gridBeforeColUpdate(col, cancel); };
    m_grid->AfterColUpdate = [this](int col) {
        runReported(kName, [&] { gridAfterColUpdate(col); });
    };
    m_grid->KeyDown = [this](int& key, int) { gridKeyDown(key); };
}

void KAIJS::buildCommandPanel()
{
    // The last handler is the same run as on the range panel, so both ways in go through
    // cmdKaiJS_Click.
    FloorTallyForm::buildCommandPanel({7200, 15270, "階別重量明細（F1）", [this] { cmdMeisaiSakusei_Click(); },
                                       [this] { cmdKaiHenkou_Click(); }, [this] { cmdJShuusei_Click(); },
                                       [this] { cmdKaiJS_Click(); }});
}

void KAIJS::buildPrintPanel()
{
    // armPrints, kPrintButtons and the key table refer to these buttons by name, so a renamed
    // button must be changed there too.
    FloorTallyForm::buildPrintPanel(7200, 15270, {
        {"cmdCutPrint", "階明細印字（F1）", 300, 2715, [this] { cmdCutPrint_Click(); }},
        {"btnBuiPrint", "各階印字（F3）", 3120, 2775, [this] { btnBuiPrint_Click(); }},
        {"btnAllBuiPrint", "階合計表印字（F5）", 6000, 3015, [this] { btnAllBuiPrint_Click(); }},
        {"btnPrintKaiBuiFuto", "部位･階・径（F7）", 9120, 2655, [this] { btnPrintKaiBuiFuto_Click(); }},
        {"btnClose", "終   了 （Esc）", 11880, 2535, [this] { btnClose_Click(); }},
    });
}

// ---- loading ---------------------------------------------------------------

void KAIJS::Form_Load()
{
    m_rate = 0;
    Zaisitu_Kubun() = 0;
    Zairyou_Kubun() = 0;
    fillScreen();
    setKeyPreview(true);
    // cmdCutPrint_Click reads this later: 1 prints with Print_KaiMeisai, any other value with
    // Print_KaiMeisai2.
    detailLayout() = readSwitch(QStringLiteral("ZoririSyukeiMeisai"));
    loadList();
}

// ---- the floor range ---------------------------------------------------------

void KAIJS::cmdKaiJS_Click()
{
    runRange();
}

bool KAIJS::tallyAndShow(const FloorRange& range)
{
    const tally::FloorTallyRequest rq = request(range, tally::FloorTallyPolicy{});
    // The notice appears only with an add-on rate. repaint() draws it at once, because the tally
    // below holds up the event loop and a queued paint would come too late.
    if (m_rate != 0) {
        m_wait->setText(QStringLiteral("上乗せ中です  お待ち下さい"));
        m_wait->show();
        m_wait->raise();
        m_wait->repaint();
    }
    std::unique_ptr<tally::FloorTally> next;
    const bool ok = runReported(kName, [&] { next = tally::Kai_Jyuuryo_Syukei(*session().dbGenba, rq); });
    // Hidden before the result is tested, so a failed run does not leave the notice standing.
    m_wait->hide();
    if (!ok)
        return false;
    // The new tally must be in place before Set_dbgkai, which takes the rows and weights from
    // m_tally. m_range is kept for btnBuiPrint_Click, which offers its floors one by one.
    m_tally = std::move(next);
    tallyReplaced();
    m_range = range;
    Set_dbgkai();
    // A temporary result serves only to fetch the grade names; printInput hands the copies in
    // m_gradeNames to the reports.
    tally::TallyResult grades;
    tally::setGradeNames(session(), grades);
    for (size_t d = 0; d < m_gradeNames.size(); ++d)
        m_gradeNames[d] = grades.Syu_SDMei[d];
    return true;
}

void KAIJS::showLoadedTally(std::unique_ptr<tally::FloorTally> loaded)
{
    if (!loaded)
        return;
    m_tally = std::move(loaded);
    // The move has emptied loaded, so the tally is passed on from m_tally.
    loadedShown(*m_tally);
    Set_dbgkai();
    tally::TallyResult grades;
    tally::setGradeNames(session(), grades);
    for (size_t d = 0; d < m_gradeNames.size(); ++d)
        m_gradeNames[d] = grades.Syu_SDMei[d];
}

void KAIJS::cmdKaiHenkou_Click()
{
    // Column 0 keeps the floor labels and only the figures are blanked. m_tally is not touched, so
    // lastTally() still returns the last run.
    for (auto& row : m_cells)
        for (size_t c = 1; c < row.size(); ++c)
            row[c] = QVariant();
    m_grid->ReBind();
    backToRange();
}

} // namespace qmv::shared
