#pragma once
// The A4 landscape nine-up tags (Print_EfuA4YF): three columns of three
// framed cards a sheet, filled column by column, each with a tag number,
// the project name, the shape picture on the left and diameter, cut length
// and count in large figures on the right, and the standard-length line at
// its foot. Every sheet carries the submission header "鉄 筋 加 工 票".
//
// The sheet is drawn rather than placed from a row-tag record: its frames,
// header and running tag number belong to no other layout.

#include "shared/reports/ReportKit.h"
#include "shared/tags/RowTags.h"

#include <cstdint>
#include <vector>

namespace qmv::shared::tags {

// The two forms that print this sheet: the tag print, and the shape-tag
// form's copy for lines without a shape total (only lines of shape 0; the
// memo after the title; the standard-length line on every tag).
struct NineUpProfile {
    TagForm form = TagForm::TagPrint;
    QString memo;  // shape-tag form: "(" memo ")" after the title when not empty
};

// Slot origin of slot k (0..8) of a sheet: column k / 3, row k % 3.
QPointF nineUpSlot(int k);

// Prints the tags of `rows` on an open context and returns the ids of the
// rows that got one, in order. `progress` hears the running tag number.
std::vector<int64_t> printLandscapeNineUp(PrintContext& p, const RowTagRun& run, const std::vector<ListLine>& rows,
                                          const reports::PageProgress& progress, const NineUpProfile& profile = {});

} // namespace qmv::shared::tags
