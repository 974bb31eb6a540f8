// The member tally's grid dbgBui: twelve size rows and the total row, the
// member columns, その他 and the size total. The screen keeps the cells
// (Bui_GridData) and answers the grid's requests; a correction replaces one
// member's weight of one size and the totals follow.

#include "shared/forms/BUIJS.h"

#include "platform/core/MessageService.h"
#include "platform/core/Vb.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/Application.h"
#include "shared/CommandFailure.h"
#include "shared/MasterNames.h"
#include "shared/forms/Comma.h"
#include "shared/forms/GridRowColouring.h"

#include <QPushButton>

#include <limits>

namespace qmv::shared {

using tally::kMemberGridCols;
using tally::kMemberGridTotal;

namespace {
const QString kName = QStringLiteral("BUIJS");
constexpr int kNoRow = -9999;

QVariant bookmarkOf(int row)
{
    return QStringLiteral(" ") + QString::number(row);
}
} // namespace

int BUIJS::gridIndex(const QVariant& position, int offset) const
{
    const int rows = m_mem ? m_mem->gridRows : 0;
    int i;
    if (position.isNull())
        i = offset < 0 ? rows + offset : offset - 1;
    else
        i = static_cast<int>(vb::Val(position.toString())) + offset;
    return i < 0 || i >= rows ? kNoRow : i;
}

QVariant BUIJS::cell(int row, int column) const
{
    if (!m_mem || row < 0 || row >= m_mem->gridRows || column < 0 || column >= kMemberGridCols)
        return QString();
    return m_mem->cells[size_t(column)][size_t(row)];
}

void BUIJS::buildGrid()
{
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("dbgBui"));
    m_grid->setGeometry(0, twips(1500), twips(16000), twips(5970));
    watchControl(m_grid);
    m_grid->UnboundGetRelativeBookmark = [this](const QVariant& start, int offset, QVariant& nb, int& approx) {
        const int i = gridIndex(start, offset);
        if (i == kNoRow) {
            nb = QVariant();
            return;
        }
        nb = bookmarkOf(i);
        approx = i;
    };
    m_grid->ClassicRead = [this](const QVariant& bm, int col, QVariant& value) {
        value = cell(gridIndex(bm, 0), col);
    };
    m_grid->ClassicWrite = [this](const QVariant& bm, int col, const QVariant& value) {
        const int i = gridIndex(bm, 0);
        if (i == kNoRow || col < 0 || col >= kMemberGridCols)
            return false;
        // A member cell always shows the weight the tally holds for it (0
        // for an emptied cell); the correction has stored it already.
        const int s = tally::memberGridSize(i, urubon());
        if (col >= 1 && col <= lastCorrectable() && s >= 0 && m_mem->tally)
            m_mem->cells[size_t(col)][size_t(i)] = QVariant::fromValue<qlonglong>(m_mem->tally->bui.Jyuuryo[size_t(col)][size_t(s)]);
        else
            m_mem->cells[size_t(col)][size_t(i)] = value;
        return true;
    };
    m_grid->BeforeColUpdate = [this](int col, const QVariant&, bool& cancel) { gridBeforeColUpdate(col, cancel); };
    m_grid->AfterColUpdate = [this](int col) { runReported(kName, [&] { gridAfterColUpdate(col); }); };
    m_grid->KeyDown = [this](int& key, int) { gridKeyDown(key); };
}

void BUIJS::Init_dbgBui()
{
    // The columns are laid out across the grid once they are all set.
    m_grid->setColumnsFill(false);
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);
    m_grid->setAllowUpdate(false);
    m_grid->clearColumns();
    for (int c = 0; c < kMemberGridCols; ++c)
        m_grid->addColumn();
    m_grid->ReBind();
    for (int c = 0; c < kMemberGridCols; ++c) {
        GridColumn& col = m_grid->Columns(c);
        QString caption;
        int width = 1200;
        if (c == 0) {
            caption = QStringLiteral("太さ");
            width = 700;
        } else if (c <= 10) {
            caption = Get_BuiMei(session(), c);
            width = c == 10 ? 1250 : 1200;
        } else {
            caption = c == 11 ? QStringLiteral("その他") : QStringLiteral("合計");
            width = 1300;
        }
        col.setCaption(caption);
        col.setWidth(width);
        col.setAlignment(c == 0 ? GridAlign::Center : GridAlign::Right);
        col.setLocked(c == 0 || c > lastCorrectable());
        col.setVisible(true);
    }
    fitFigureColumns(m_grid, m_mem->gridRows, [this](int row, int col) { return cell(row, col); });
    colourEveryOtherRow(*m_grid, m_ctx.rowColours ? m_ctx.rowColours() : std::nullopt);
    // The grid shows its first row after every tally.
    m_grid->setFirstRow(bookmarkOf(0));
}

void BUIJS::cmdJShuusei_Click()
{
    if (m_mem->tally)
        askCorrectionOrAddOn();
}

void BUIJS::gridBeforeColUpdate(int col, bool& cancel)
{
    const int row = m_grid->currentPosition();
    // Only a member cell of a row that stands for a size shown takes a
    // figure: whole kilograms in half-width digits within 32 bits.
    const int s = tally::memberGridSize(row, urubon());
    if (col < 1 || col > lastCorrectable() || s < 0 || (urubon() && s < 12)) {
        cancel = true;
        return;
    }
    cancel = weightRefused(m_grid->Columns(col).Text());
}

void BUIJS::gridAfterColUpdate(int col)
{
    const int row = m_grid->currentPosition();
    const int c = m_grid->Col();
    const int s = tally::memberGridSize(row, urubon());
    if (s < 0 || c < 1 || c > lastCorrectable())
        return;
    const int64_t kg = shared::DelComma(m_grid->Columns(c).Text()).toLongLong();
    m_mem->tally->bui.correct(c, s, kg);
    const auto labels = m_mem->cells[0];
    m_mem->cells = tally::memberGridCells(m_mem->tally->bui, urubon());
    m_mem->cells[0] = labels;
    m_grid->Refresh();
    // Down the column; after the last size row on to the next column's top
    // (from column 8 back to column 1).
    if (row < kMemberGridTotal - 1) {
        m_grid->setBookmark(bookmarkOf(row + 1));
        m_grid->setCol(col);
    } else {
        m_grid->setBookmark(bookmarkOf(0));
        m_grid->setCol(col == 8 ? 1 : col + 1);
    }
}

void BUIJS::gridKeyDown(int& key)
{
    const int row = m_grid->currentPosition();
    const int col = m_grid->Col();
    if ((key == VbKey::Left && col == 1) || (key == VbKey::Right && col == lastCorrectable()) || (key == VbKey::Up && row == 0)
        || (key == VbKey::Down && row == kMemberGridTotal - 1))
        key = 0;
}

} // namespace qmv::shared
