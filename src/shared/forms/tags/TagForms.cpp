#include "shared/forms/tags/TagForms.h"

namespace qmv::shared::forms {

void chooseFreeLayout(Navigator& nav, Session& s, const FreeLayoutProfile& profile,
                      const TagFormContext::FreeLayoutAnswer& answer)
{
    // The state the screen leaves; each showing gets a fresh one (a later
    // registration replaces the earlier).
    auto state = std::make_shared<FreeLayoutState>();
    const QString name = QString::fromLatin1(PRTEFULfr::kName);
    Session* session = &s;
    nav.registerForm(name, [session, profile, state](Navigator& n) -> Form* {
        return new PRTEFULfr(n, *session, profile, state);
    });
    nav.showModal(name, [state, profile, answer] { answer(state->choice(profile)); });
}

void registerTagForms(Navigator& nav, std::function<TagFormContext()> context)
{
    // The kind the layout choice hands back, read when it has closed.
    auto kind = std::make_shared<int32_t>(0);
    nav.registerForm(QString::fromLatin1(PRTEFU::kName), [context, kind](Navigator& n) -> Form* {
        TagFormContext ctx = context();
        Session* s = &ctx.session;
        if (!ctx.chooseLayout) {
            ctx.chooseLayout = [&n, kind, s](const TagFormContext::LayoutAnswer& answer) {
                if (!n.isRegistered(QString::fromLatin1(PRTEFULAY::kName)))
                    n.registerForm(QString::fromLatin1(PRTEFULAY::kName),
                                   [s, kind](Navigator& nn) -> Form* { return new PRTEFULAY(nn, *s, kind); });
                *kind = 0;
                n.showModal(QString::fromLatin1(PRTEFULAY::kName), [kind, answer] { answer(*kind); });
            };
        }
        if (!ctx.chooseFreeLayout) {
            ctx.chooseFreeLayout = [&n, s](const TagFormContext::FreeLayoutAnswer& answer) {
                chooseFreeLayout(n, *s, FreeLayoutProfile::dador(), answer);
            };
        }
        return new PRTEFU(n, ctx);
    });
}

} // namespace qmv::shared::forms
