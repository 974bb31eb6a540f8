#pragma once
// The focus mark: the programs are worked from the keyboard, so the control
// that has the focus carries a thick frame in one strong colour, whatever
// kind of control it is (the style's own mark on a button is a faint line).
// The frame is an overlay ring around the control: the colours the screens
// give their panels, menus and boxes stay as they are.

#include <QColor>

class QWidget;

namespace qmv {

// The colour of the mark, and how thick it is: the ring lies this far
// outside the control, inside the control's parent, which clips it; a row of
// controls that touches its parent's edge leaves room that wide.
QColor focusMarkColour();
int focusMarkWidth();

// Puts the mark on whichever control has the focus from now on. Safe to call
// more than once; does nothing without a widget application.
void installFocusMark();

// The mark is a QFocusFrame named "qmvFocusMark" round the control.

} // namespace qmv
