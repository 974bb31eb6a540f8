/*
 * Turns a layout id into a callable sheet printer and runs it as one print: the hold is checked,
 * the sheets are drawn, and the row ids the printer returns are then stamped.
 */
#include "shared/tags/TagPrint.h"

#include "shared/tags/LandscapeNineUp.h"
#include "shared/tags/TagMarks.h"
#include "shared/tags/TagRows.h"

namespace qmv::shared::tags {

TagSheetPrinter tagSheetPrinter(TagLayoutId id)
{
    if (id == TagLayoutId::EfuA4YF)
        return [](PrintContext& p, const RowTagRun& run, const std::vector<ListLine>& rows,
                  const reports::PageProgress& progress) { return printLandscapeNineUp(p, run, rows, progress); };
    const RowTagLayout* layout = rowTagLayout(id);
    if (!layout)
        return {};
    // The closure keeps the pointer, not a copy, so the layout record has to outlive the returned
    // printer.
    return [layout](PrintContext& p, const RowTagRun& run, const std::vector<ListLine>& rows,
                    const reports::PageProgress& progress) { return printRowTags(p, *layout, run, rows, progress); };
}

int runTagPrint(const StampingHold& hold, Session& s, const std::function<void()>& setUp, const TagSheetPrinter& print,
                const RowTagRun& run, const std::vector<ListLine>& rows, const reports::PageProgress& progress,
                const QDateTime& now)
{
    requirePrintHold(hold, s);
    std::vector<int64_t> marked;
    reports::runPrint(s, setUp, progress, [&](PrintContext& p, const reports::PageProgress& pp) {
        marked = print(p, run, rows, pp);
    });
    // An exception out of runPrint skips this stamping, so the ids collected until then go unused.
    markPrinted(hold, s, marked, runStamp(now));
    return static_cast<int>(marked.size());
}

} // namespace qmv::shared::tags
