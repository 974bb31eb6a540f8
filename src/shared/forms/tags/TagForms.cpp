#include "shared/forms/tags/TagForms.h"

namespace qmv::shared::forms {

void registerTagForms(Navigator& nav, std::function<TagFormContext()> context)
{
    // The kind the layout choice hands back, read when it has closed.
    auto kind = std::make_shared<int32_t>(0);
    nav.registerForm(QString::fromLatin1(PRTEFU::kName), [context, kind](Navigator& n) -> Form* {
        TagFormContext ctx = context();
        if (!ctx.chooseLayout) {
            Session* s = &ctx.session;
            ctx.chooseLayout = [&n, kind, s](const TagFormContext::LayoutAnswer& answer) {
                if (!n.isRegistered(QString::fromLatin1(PRTEFULAY::kName)))
                    n.registerForm(QString::fromLatin1(PRTEFULAY::kName),
                                   [s, kind](Navigator& nn) -> Form* { return new PRTEFULAY(nn, *s, kind); });
                *kind = 0;
                n.showModal(QString::fromLatin1(PRTEFULAY::kName), [kind, answer] { answer(*kind); });
            };
        }
        return new PRTEFU(n, ctx);
    });
}

} // namespace qmv::shared::forms
