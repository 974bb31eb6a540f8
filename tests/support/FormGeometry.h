#pragma once
// What a user cannot read on a window as it stands: a caption, header or
// value wider or taller than its control in the control's own font, a
// control reaching outside the panel or window that holds it, two controls
// of one panel over each other, a window not wholly on its screen.
//
// A control that floats over others by design (the entry form's input
// panels over the grid's cells) carries the dynamic property "qmvOverlay".

#include <QString>
#include <QStringList>

class QWidget;

namespace qmv::test {

// Every fault of the window and of its visible controls, each as
// "path/of/objectNames: what is wrong"; empty when everything can be read.
QStringList layoutFaults(const QWidget* window);

// Pixels a text needs in a widget's font, the widest of its lines.
int textWidth(const QWidget* w, const QString& text);

} // namespace qmv::test
