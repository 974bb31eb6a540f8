#pragma once
// The printer of each tag layout: the row-tag records through the one
// row-tag printer, the sheets drawn by a function of their own (the
// landscape nine-up) through theirs. The tag forms dispatch through here.

#include "shared/tags/RowTags.h"

#include <functional>

namespace qmv::shared {
class StampingHold;
}

namespace qmv::shared::tags {

enum class TagLayoutId;

using TagSheetPrinter = std::function<std::vector<int64_t>(PrintContext&, const RowTagRun&,
                                                           const std::vector<ListLine>&, const reports::PageProgress&)>;

// The printer of a dispatched layout; empty for one not built yet.
TagSheetPrinter tagSheetPrinter(TagLayoutId id);

// A run as runRowTags does it, with any layout's printer: the tag printer
// set up, the tags printed, the printer restored on every way out, and the
// rows marked in one transaction only after a clean document, under `hold`;
// with a hold that is not the print's hold of the list, DbError before
// anything is set up or drawn.
int runTagPrint(const StampingHold& hold, Session& s, const std::function<void()>& setUp, const TagSheetPrinter& print,
                const RowTagRun& run, const std::vector<ListLine>& rows, const reports::PageProgress& progress,
                const QDateTime& now);

} // namespace qmv::shared::tags
