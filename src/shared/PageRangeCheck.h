#pragma once
// The print forms' check of a typed page/row range: both ends must name a
// line and the start may not lie after the end (the one range resolver's
// rule). A refused range shows the page/row input message; an accepted one
// becomes the program-wide 行No bounds PageRangeFirstGyoNo/PageRangeLastGyoNo.

#include "shared/tally/RowRange.h"

namespace qmv {
struct Session;
}

namespace qmv::shared {

// True with the bounds set; false after the input message (bounds untouched).
// A closed project database counts as a refusal.
bool checkPrintRange(Session& s, tally::PagePosition start, tally::PagePosition end);

// When PageRangeMode is on, looks up the 行No of the start and end page/row in
// the processing list into PageRangeFirstGyoNo / PageRangeLastGyoNo. A pair
// without a row shows the input error and answers false.
bool Check_PageGyo(Session& s, int32_t startPage, int32_t startRow, int32_t endPage, int32_t endRow);

} // namespace qmv::shared
