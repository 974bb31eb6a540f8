#include "shared/forms/ScreenServices.h"

#include "shared/PrintProgress.h"
#include "shared/reports/ReportKit.h"

namespace qmv::shared {

void installScreenServices()
{
    reports::setPdfWrittenNotice(&showPdfWritten);
}

} // namespace qmv::shared
