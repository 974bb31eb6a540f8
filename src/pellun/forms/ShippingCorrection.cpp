/*
 * Registers the shared shipping-date correction with pellun's own hooks: the return to the list
 * sets TourokuSumDone to 0, and a stock transfer goes to transferCurrentName with pellun's state
 * in place of the Session handed in.
 */
#include "pellun/forms/ShippingCorrection.h"

#include "pellun/engine/NameTransfer.h"
#include "shared/forms/NIPPOSYUSEI2.h"

namespace qmv::pellun {

void registerShippingCorrection(Navigator& nav, PellunApp& app)
{
    PellunApp* a = &app;
    nav.registerForm(QStringLiteral("NIPPOSYUSEI"), [a](Navigator& n) -> Form* {
        shared::ShippingCorrectionVariant v;
        v.formName = QStringLiteral("NIPPOSYUSEI");
        v.returnTo = QStringLiteral("TOUROKUKAKOU");
        v.beforeReturn = [a] { a->TourokuSumDone = 0; };
        v.stockTransfer = [a](Session&, int32_t project, int32_t yard, const QString& date) {
            return transferCurrentName(*a, project, yard, date);
        };
        return new shared::NIPPOSYUSEI2(n, a->session, v);
    });
}

} // namespace qmv::pellun
