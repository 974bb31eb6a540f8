#include "shared/reports/ProcessingSheet.h"

#include <stdexcept>

namespace qmv::shared::reports {

SheetOutcome printProcessingSheet(Session&, const SheetChoice&, const SheetSettings&, const PageProgress&)
{
    throw std::runtime_error("加工リストの印字はまだ組み込まれていません。");
}

} // namespace qmv::shared::reports
