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

} // namespace qmv::shared
