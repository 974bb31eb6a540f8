/*
 * Hands two functions down to layers that call them later; a repeated call sets the same pair
 * again.
 */
#include "shared/forms/ScreenServices.h"

#include "platform/ui/Application.h"
#include "shared/CommandFailure.h"
#include "shared/forms/PrintProgress.h"
#include "shared/reports/ReportKit.h"

namespace qmv::shared {

void installScreenServices()
{
    setFailureReporter(&sayCommandFailure);
    reports::setPdfWrittenNotice(&showPdfWritten);
}

} // namespace qmv::shared
