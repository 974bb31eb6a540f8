#pragma once
// Paper codes as Qt page sizes; shared by the context's geometry and the
// painter backends so both agree on every sheet.

#include <QPageSize>

namespace qmv {

// The page size for a paper code; Paper::User takes width and height in twips
// (portrait); an unknown code, or a user size without both sides, is A4.
QPageSize pageSizeForPaper(int paper, double userWidth, double userHeight);

} // namespace qmv
