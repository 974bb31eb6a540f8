#include "shared/forms/ScreenServices.h"

#include "shared/forms/PrintProgress.h"
#include "shared/reports/ReportKit.h"

namespace qmv::shared {

void installScreenServices()
{
    reports::setPdfWrittenNotice(&showPdfWritten);
}

} // namespace qmv::shared
