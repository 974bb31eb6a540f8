#pragma once
// The shape catalogue (shared/shape/ShapeCatalogue.h) in its grid: the
// grid's columns and rows, and the shapes' drawings as the pictures of its
// "形状" cells.

#include "shared/shape/ScreenShapeRenderer.h"
#include "shared/shape/ShapeCatalogue.h"

#include <QSize>

namespace qmv {
class DataGrid;
struct Session;
} // namespace qmv

namespace qmv::shared::shape {

// Lays the grid out (ten centred, locked columns "No" 350 and "形状" 1280
// twips wide, rows three default heights high, nothing editable) and makes
// it read its rows from `table`, which must outlive the grid.
void Set_dbgKeijo(DataGrid& grid, const CatalogueTable& table);

// The size of the catalogue's drawing surface in twips: 91 % of a "形状" cell.
QSize catalogueDrawingTwips(const DataGrid& grid);

// Draws shapes 1 .. highest with the profile and registers each drawing as
// the picture of its number; keeps the grid's first row and current row.
// Returns the number of pictures registered.
int fillCataloguePictures(DataGrid& grid, const Session& s, const ScreenShapeProfile& profile, bool masterOnly = false);

} // namespace qmv::shared::shape
