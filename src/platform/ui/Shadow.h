#pragma once
// The control tools' drop shadow behind a control: a grey box the control's
// size, 6 pixels right of and below it. No screen of the suite paints one.

#include <QRect>

class QPainter;

namespace qmv {

// Paints the shadow of a control at `controlGeometry` (pixels, in the
// painter's coordinates); the painter's pen and brush are left as they were.
void Draw_Shadow(QPainter& painter, const QRect& controlGeometry);

} // namespace qmv
