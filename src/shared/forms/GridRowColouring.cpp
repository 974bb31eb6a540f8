/*
 * Gives a grid white even rows and coloured odd rows, or turns the alternation off when no colours
 * are passed.
 */
#include "shared/forms/GridRowColouring.h"

#include "platform/grid/DataGrid.h"

namespace qmv::shared {

void colourEveryOtherRow(DataGrid& grid, const std::optional<GridRowColours>& colours)
{
    if (!colours) {
        grid.setAlternatingRowStyle(false);
        return;
    }
    grid.EvenRowStyle().backColor = QColor(Qt::white);
    grid.OddRowStyle().backColor = vbColor(quint32(colours->back));
    // Without a text colour the odd rows' foreColor is left as it was.
    if (colours->text)
        grid.OddRowStyle().foreColor = vbColor(quint32(*colours->text));
    grid.setAlternatingRowStyle(true);
}

} // namespace qmv::shared
