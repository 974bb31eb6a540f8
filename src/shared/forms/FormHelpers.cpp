/*
 * Switches the application's wait pointer on and off, by scope or through a callable, and paints a
 * percentage with a bar into an image that the label variant then shows as its pixmap.
 */
#include "shared/forms/FormHelpers.h"

#include "platform/core/Vb.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

#include <memory>
#include <optional>

namespace qmv::shared {

WaitCursor::WaitCursor()
{
    // Override cursors need a GUI application; in a console run the cast gives null, m_active
    // stays false and release() does nothing.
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
    // Qt stacks override cursors, so the flag keeps an early release() followed by the destructor
    // from popping twice.
    if (m_active) {
        QGuiApplication::restoreOverrideCursor();
        m_active = false;
    }
}

std::function<void(bool)> hourglass()
{
    // std::function needs a copyable target and WaitCursor is not one, so copies share this
    // pointer. A repeated true adds no second cursor.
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
    // Zero would be a divisor below; the box stays white, without text.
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
    // For example, 50 of a scaleWidth of 100 in a box 200 pixels wide gives a bar of 100.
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
    // A label without size would give a null image, hence at least one pixel each way.
    QImage img(box->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    Draw_Progress(img, percent, scaleWidth, box->palette().color(QPalette::WindowText).rgb());
    box->setPixmap(QPixmap::fromImage(img));
    box->repaint();
}

} // namespace qmv::shared
