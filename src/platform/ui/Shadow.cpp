/*
 * Paints a flat grey rectangle offset from a control, leaving the painter's state as it was.
 */
#include "platform/ui/Shadow.h"

#include <QPainter>

namespace qmv {

void Draw_Shadow(QPainter& painter, const QRect& controlGeometry)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x80, 0x80, 0x80));
    painter.drawRect(controlGeometry.translated(6, 6));
    painter.restore();
}

} // namespace qmv
