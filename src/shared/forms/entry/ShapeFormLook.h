#pragma once
// Twips to screen pixels and the back colour of the shape windows (the shape
// input, its pause and the range picker lay their controls out in twips).

#include "platform/print/PrintContext.h"
#include "platform/ui/ScreenFit.h"

#include <QPalette>
#include <QWidget>

namespace qmv::shared {

// Pixels for the layouts' twips of the design screen, grown with the screen
// as the type is.
inline int twipsPx(int twips)
{
    // Whole pixels down, so the parts of a layout never pass its whole.
    return int(twips * 96.0 / 1440 * screenScale().uniform());
}

// A colour number (0x00BBGGRR) as the window's back colour.
inline void setBackColour(QWidget* w, qint64 colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, QColor(vbColor(colour)));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

} // namespace qmv::shared
