#pragma once
// The continuous-form, B5, A5 and B6 row-tag layouts, and the copies the
// shape-tag form prints its read-sheet lines with. Each is a record for the
// one row-tag printer (RowTags.h); a copy is its layout's record with the
// differences set, never a second printer.

#include "shared/DiameterColors.h"
#include "shared/tags/RowTags.h"

namespace qmv::shared::tags {

const RowTagLayout& twoColumnContinuousLayout();  // Print_Efu10
const RowTagLayout& largeContinuousLayout();      // Print_Efutl
const RowTagLayout& b5LandscapeLayout();          // Print_Efub5y
const RowTagLayout& continuousLayout();           // Print_Efu
const RowTagLayout& a5PortraitLayout();           // Print_Efua5t
const RowTagLayout& b6LandscapeLayout();          // Print_Efub6t

// The shape-tag form's copy of a layout: only lines of shape 0 give tags,
// with the copy's own places (the memo of the run on the continuous and
// A4 ten-up copies). Null for a layout without one.
const RowTagLayout* shapeTagRowLayout(TagLayoutId id);

// The colour of a line's diameter on the banded layouts: the 径NNの色
// setting of a deformed-bar size, black for every other size.
QRgb diameterColorOf(const DiameterColors& colors, const ListLine& line);

} // namespace qmv::shared::tags
