#include "shared/PageRangeCheck.h"

#include "platform/core/MessageService.h"
#include "shared/FormHelpers.h"
#include "shared/Session.h"

namespace qmv::shared {

bool checkPrintRange(Session& s, tally::PagePosition start, tally::PagePosition end)
{
    std::optional<tally::GyoRange> range;
    if (s.dbGenba) {
        try {
            range = tally::resolveRowRange(*s.dbGenba, start, end).value;
        } catch (const std::exception&) {
            range.reset();  // a list that cannot be read names no line
        }
    }
    if (!range) {
        MsgBox(checkPageGyoMessage(), Mb::CancelTryContinue, QStringLiteral("入力エラー"));
        return false;
    }
    s.PageRangeFirstGyoNo = range->first;
    s.PageRangeLastGyoNo = range->last;
    return true;
}

} // namespace qmv::shared
