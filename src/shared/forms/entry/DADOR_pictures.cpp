// The drawn pictures of the processing-list lines: one line's shape with its
// dimensions, and every line's pictures at once on F8.

#include "shared/forms/entry/DADOR.h"

#include "platform/core/DayLog.h"
#include "platform/core/MessageService.h"
#include "platform/core/Vb.h"
#include "platform/grid/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "shared/list/ListPictures.h"
#include "shared/shape/ScreenShapeRenderer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>

namespace qmv::shared {

using namespace shared::list;
using namespace shared::shape;

std::optional<QImage> DADOR::drawLinePicture(int position, int32_t shapeNo)
{
    const ScreenShapeRows rows = readScreenShapeRows(m_ctx.session, shapeNo, m_ctx.state.profile->masterShapesOnly);
    if (!rows.found()) {
        // Told once per shape and opening; the line keeps a blank picture and
        // the entry goes on.
        if (!m_missingShapes.contains(shapeNo)) {
            m_missingShapes.insert(shapeNo);
            MsgBox(QStringLiteral("形状がありません No = %1 \r\r　　登録して下さい！！").arg(shapeNo), Mb::OKOnly,
                   QStringLiteral("形状Ｎｏエラー"));
        }
        return std::nullopt;
    }
    std::array<int32_t, 10> dims{};
    for (int i = 0; i < 10; ++i)
        dims[static_cast<size_t>(i)] =
            vb::CLng(vb::Val(gridValueText(m_dc->valueAt(position, QStringLiteral("寸法%1").arg(i + 1)))));
    auto* box = control<QLabel>(QStringLiteral("picDador"));
    const QImage picture =
        renderScreenShape(linePictureProfile(m_grid->RowHeight()), rows.rows, box->size(), dims);
    box->setPixmap(QPixmap::fromImage(picture));
    return picture;
}

void DADOR::addLinePicture(int position, const QString& field, const QImage& picture)
{
    GridColumn* col = m_grid->columnByField(field);
    if (!col)
        return;
    const QString code = gridValueText(m_dc->valueAt(position, field));
    // Shown under the line's code as drawn for this line: a copy of the line
    // (its code with it) shows it too, and a line given the code anew by
    // another program does not.
    const QVariant row = m_dc->bookmarkAt(position);
    col->addValueItem(pictureItemValue(code), QPixmap::fromImage(picture), row);
    col->setTranslate(true);
    DrawnCodes& drawn = m_drawnCodes[row.toLongLong()];
    (field == QStringLiteral("形状Cd") ? drawn.shape : drawn.name) = code;
    const Session& s = m_ctx.session;
    if (field == QStringLiteral("形状Cd") && m_ctx.state.profile->logsShapePictures && s.DadorLogOpen != 0
        && !s.DadorLogPath.isEmpty())
        DayLog::appendQuoted(s.DadorLogPath, QStringLiteral("行No %1 形状cd %2")
                                                 .arg(gridValueText(m_dc->valueAt(position, QStringLiteral("行No"))), code));
}

void DADOR::setShapePicture(int32_t keijoCd, const QImage& picture)
{
    GridColumn& col = m_grid->Columns(PosShape);
    const QString code = QString::number(keijoCd);
    const QPixmap pixmap = QPixmap::fromImage(picture);
    col.setTranslate(true);
    if (isNewRow()) {
        // No row of its own yet: the code, this opening's next, stands for it
        // until the line is stored.
        dropNewLinePicture();
        col.addValueItem(pictureItemValue(code), pixmap);
        m_newLinePicture = NewLinePicture{code, pixmap};
        return;
    }
    col.addValueItem(pictureItemValue(code), pixmap, m_grid->Bookmark());
    m_drawnCodes[m_grid->Bookmark().toLongLong()].shape = code;
}

void DADOR::newLineStored(int position)
{
    if (!m_newLinePicture || gridValueText(m_dc->valueAt(position, QStringLiteral("形状Cd"))) != m_newLinePicture->code)
        return;
    GridColumn& col = m_grid->Columns(PosShape);
    const QVariant value = pictureItemValue(m_newLinePicture->code);
    const QVariant row = m_dc->bookmarkAt(position);
    col.removeValueItems(value);
    col.addValueItem(value, m_newLinePicture->picture, row);
    m_drawnCodes[row.toLongLong()].shape = m_newLinePicture->code;
    m_newLinePicture.reset();
}

void DADOR::dropNewLinePicture()
{
    if (!m_newLinePicture)
        return;
    m_grid->Columns(PosShape).removeValueItems(pictureItemValue(m_newLinePicture->code));
    m_newLinePicture.reset();
}

bool DADOR::picturesToDraw(int position) const
{
    const qint64 row = m_dc->bookmarkAt(position).toLongLong();
    if (!m_shownRows.contains(row))
        return true;
    const auto drawn = m_drawnCodes.constFind(row);
    if (drawn == m_drawnCodes.constEnd())
        return false; // shown without a picture of its own (no shape)
    // A code is the line's still when the list holds it, or the line in hand
    // shows it (the shape window's drawing of the line before it is stored).
    const auto holds = [&](const QString& field, const QString& code) {
        const GridColumn* col = m_grid->columnByField(field);
        return code.isEmpty() || !col || gridValueText(m_dc->valueAt(position, field)) == code
               || gridValueText(m_grid->cellValue(position, col->ColIndex())) == code;
    };
    return !holds(QStringLiteral("形状Cd"), drawn->shape) || !holds(QStringLiteral("名称Cd"), drawn->name);
}

void DADOR::drawAllPictures()
{
    const int n = m_dc->RecordCount();
    if (n == 0)
        return;  // nothing to draw on an empty list
    auto* bkmf = control<QWidget>(QStringLiteral("pnlBKMF"));
    auto* progress = control<QWidget>(QStringLiteral("SSPanel3"));
    auto* bar = control<QProgressBar>(QStringLiteral("AddProgBar1"));
    m_grid->hide();
    bkmf->hide();
    control<QLabel>(QStringLiteral("lblSSPanel3"))->setText(QStringLiteral("形状描画中　しばらくお待ちください"));
    bar->setRange(0, n);
    bar->setValue(0);
    bar->show();
    progress->show();
    // The bar counts every line but is painted at the screen's pace, at the
    // first line and then every few hundredths of a second: a bar painted
    // once a line took longer than the line's pictures.
    constexpr qint64 kPaintEveryMs = 40;
    QElapsedTimer sincePainted;
    sincePainted.start();
    bar->setUpdatesEnabled(false);
    // The bar paints again however the walk ends.
    const auto paintsAgain = qScopeGuard([bar] { bar->setUpdatesEnabled(true); });
    for (int i = 0; i < n; ++i) {
        // A line without a picture keeps its flag and the walk goes on.
        preparePicturesAt(i);
        bar->setValue(i + 1);
        if (i == 0 || sincePainted.hasExpired(kPaintEveryMs)) {
            bar->setUpdatesEnabled(true);
            bar->repaint();
            bar->setUpdatesEnabled(false);
            sincePainted.restart();
        }
        QApplication::processEvents();
    }
    writeShownFlags();
    bkmf->show();
    bar->hide();
    progress->hide();
    m_grid->show();
}

} // namespace qmv::shared
