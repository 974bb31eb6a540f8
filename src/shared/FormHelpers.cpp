/*
 * Wraps the override cursor in an object that undoes itself, paints a percentage bar, picks one
 * number out of a comma list and checks a page and row range against the project database. The
 * hourglass callback drives the cursor object, and the label version of the bar paints through the
 * image version. The range check writes its findings into the session and reports failure by
 * message box as well as by its return value.
 */
#include "shared/FormHelpers.h"

#include "platform/core/MessageService.h"
#include "platform/core/Vb.h"
#include "platform/db/Database.h"
#include "shared/Session.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QPainter>
#include <QPixmap>

#include <array>
#include <memory>
#include <optional>

namespace qmv::shared {

WaitCursor::WaitCursor()
{
    // Without a QGuiApplication m_active stays false, so release() has nothing to undo.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_active = true;
    }
}

WaitCursor::~WaitCursor()
{
    release();
}

void WaitCursor::release()
{
    // Qt stacks override cursors, so one set needs exactly one restore; the flag lets release()
    // run early and again from the destructor.
    if (m_active) {
        QGuiApplication::restoreOverrideCursor();
        m_active = false;
    }
}

std::function<void(bool)> hourglass()
{
    // std::function must be copyable and WaitCursor is not, so copies of the callback share one
    // cursor. Dropping the last copy restores the pointer.
    auto cursor = std::make_shared<std::optional<WaitCursor>>();
    return [cursor](bool on) {
        if (!on)
            cursor->reset();
        else if (!*cursor)
            cursor->emplace();
    };
}

void Draw_Progress(QImage& box, double percent, int32_t scaleWidth, QRgb penColor)
{
    if (box.isNull())
        return;
    box.fill(Qt::white);
    if (scaleWidth == 0)
        return;
    QPainter p(&box);
    const QString label = vb::Format(percent, QStringLiteral("##0")) + QStringLiteral("%");
    // Text first, then the bar drawn in NOT-XOR over it: the covered part of
    // the text shows inverted.
    p.setPen(QColor(penColor));
    const QFontMetrics fm(p.font());
    const int tw = fm.horizontalAdvance(label);
    const int th = fm.height();
    p.drawText((box.width() - tw) / 2, (box.height() - th) / 2 + fm.ascent(), label);
    // With percent 25, scaleWidth 100 and a box 200 pixels wide, the bar is 50 pixels.
    const double barWidth = percent / scaleWidth * box.width();
    if (barWidth > 0) {
        p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        // NOT(pen XOR under): with a black pen, what lies under is inverted.
        p.fillRect(QRectF(0, 0, barWidth, box.height()), QColor(penColor));
    }
}

void Draw_Progress(QLabel* box, double percent, int32_t scaleWidth)
{
    if (!box)
        return;
    QImage img(box->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    Draw_Progress(img, percent, scaleWidth, box->palette().color(QPalette::WindowText).rgb());
    box->setPixmap(QPixmap::fromImage(img));
    // repaint() draws at once, so the bar moves even while a long step holds up the event loop.
    box->repaint();
}

int32_t AnsiLenB(const QString& text)
{
    return vb::LenB(text);
}

int16_t Get_CommaValue(const QString& text, int16_t index)
{
    std::array<int16_t, 11> values{};
    qsizetype start = 0;
    try {
        for (int i = 0; i < 10; ++i) {
            const qsizetype comma = text.indexOf(u',', start);
            if (comma < 0)
                return 0;  // fewer than ten values
            // All ten values are converted before index is looked at, so one overflowing value
            // gives 0 for every index.
            values[static_cast<size_t>(i)] = vb::CInt(vb::Val(text.mid(start, comma - start)));
            start = comma + 1;
        }
    } catch (const vb::OverflowError&) {
        return 0;
    }
    if (index < 0 || index > 10)
        return 0;
    return values[static_cast<size_t>(index)];
}

QString checkPageGyoMessage()
{
    return QStringLiteral("入力された頁もしくは行が不正です。\r\r入力し直して下さい。");
}

bool Check_PageGyo(Session& s, int32_t startPage, int32_t startRow, int32_t endPage, int32_t endRow)
{
    if (s.PageRangeMode == 0)
        return true;
    static const QString kSql =
        QStringLiteral("SELECT 行No FROM 加工テーブル WHERE 頁 = ? AND 行 = ? ORDER BY 行No LIMIT 1");
    auto lookUp = [&](int32_t page, int32_t row) -> std::optional<int32_t> {
        QSqlQuery q = s.dbGenba->exec(kSql, {page, row});
        if (!q.next() || q.value(0).isNull())
            return std::nullopt;
        return vb::CLng(q.value(0));
    };
    try {
        if (!s.dbGenba)
            throw DbError("project database not open");
        const auto first = lookUp(startPage, startRow);
        if (!first)
            throw DbError("no such start row");
        // The two numbers belong together only after a true answer, since this one is already
        // stored when the end lookup fails.
        s.PageRangeFirstGyoNo = *first;
        const auto last = lookUp(endPage, endRow);
        if (!last)
            throw DbError("no such end row");
        s.PageRangeLastGyoNo = *last;
        return true;
    } catch (const std::exception&) {
        MsgBox(checkPageGyoMessage(), Mb::CancelTryContinue, QStringLiteral("入力エラー"));
        return false;
    }
}

} // namespace qmv::shared
