/*
 * Registers each entry form with the navigator under its class name, as a factory that builds the
 * form over the program's entry context.
 */
#include "shared/forms/entry/EntryForms.h"

#include "platform/ui/Form.h"
#include "shared/forms/entry/DADOR.h"
#include "shared/forms/entry/FrmKeijoPause.h"
#include "shared/forms/entry/KEIJO.h"
#include "shared/forms/entry/PgGyoCntFrm.h"

namespace qmv::shared {

namespace {
template <typename F> void add(Navigator& nav, const entry::EntryContext& context, const QString& name)
{
    // The lambda keeps its own copy of the context, so it can run after the caller's reference has
    // gone.
    nav.registerForm(name, [context](Navigator& n) -> Form* { return new F(n, context); });
}
} // namespace

void registerEntryForms(Navigator& nav, const entry::EntryContext& context)
{
    add<DADOR>(nav, context, QStringLiteral("DADOR"));
    add<KEIJO>(nav, context, QStringLiteral("KEIJO"));
    add<FrmKeijoPause>(nav, context, QStringLiteral("FrmKeijoPause"));
    add<PgGyoCntFrm>(nav, context, QStringLiteral("PgGyoCntFrm"));
}

} // namespace qmv::shared
