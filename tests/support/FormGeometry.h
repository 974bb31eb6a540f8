#pragma once
// What a user cannot read on a window as it stands: a caption, header or
// value wider or taller than its control in the control's own font, a
// control reaching outside the panel or window that holds it, two controls
// of one panel over each other, a window not wholly on its screen.
//
// A control that floats over a list by design (the entry form's input
// panels over the grid's cells, a pick list over a weight grid) carries the
// dynamic property "qmvOverlay"; it may lie over lists, never over the other
// controls of its panel.

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

namespace qmv {
class DataGrid;
}

namespace qmv::test {

// Every fault of the window and of its visible controls, each as
// "path/of/objectNames: what is wrong"; empty when everything can be read.
QStringList layoutFaults(const QWidget* window);

// The current row of a list as the user looks for it: wholly inside the
// list, and no other control of its window, nor another window, over it
// (but the windows `besideRow`, which their own checks place).
QStringList currentRowFaults(const DataGrid* grid, const QList<const QWidget*>& besideRow = {});

// The current row of a list on the screen, across the list; null when the
// list has no current row.
QRect currentRowOnScreen(const DataGrid* grid);

// The controls of the window `under` that the window `popUp` covers, its
// lists aside (a pop-up may stand over a list, never over a caption, a box
// or a button).
QStringList coveredByPopUp(const QWidget* popUp, const QWidget* under);

// Pixels a text needs in a widget's font, the widest of its lines.
int textWidth(const QWidget* w, const QString& text);

} // namespace qmv::test
