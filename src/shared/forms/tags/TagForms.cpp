#include "shared/forms/tags/TagForms.h"

#include "shared/forms/tags/TagFormParts.h"

#include "platform/core/IniFile.h"
#include "shared/ReportPrinter.h"
#include "shared/Session.h"
#include "shared/schema/Schema.h"
#include "shared/tags/TagKeys.h"

namespace qmv::shared::forms {

void showFreeLayoutChoice(Navigator& nav, Session& s, const FreeLayoutProfile& profile,
                          const std::function<void(const FreeLayoutState&)>& closed)
{
    // The state the screen leaves; each showing gets a fresh one (a later
    // registration replaces the earlier).
    auto state = std::make_shared<FreeLayoutState>();
    const QString name = QString::fromLatin1(PRTEFULfr::kName);
    Session* session = &s;
    nav.registerForm(name, [session, profile, state](Navigator& n) -> Form* {
        return new PRTEFULfr(n, *session, profile, state);
    });
    nav.showModal(name, [state, closed] { closed(*state); });
}

void chooseFreeLayout(Navigator& nav, Session& s, const FreeLayoutProfile& profile,
                      const TagFormContext::FreeLayoutAnswer& answer)
{
    showFreeLayoutChoice(nav, s, profile, [profile, answer](const FreeLayoutState& st) { answer(st.choice(profile)); });
}

std::function<void(TagFormContext::LayoutAnswer)> modalLayoutChoice(Navigator& nav, Session& session)
{
    // The kind the layout choice hands back, read when it has closed.
    auto kind = std::make_shared<int32_t>(0);
    Navigator* n = &nav;
    Session* s = &session;
    return [n, kind, s](const TagFormContext::LayoutAnswer& answer) {
        if (!n->isRegistered(QString::fromLatin1(PRTEFULAY::kName)))
            n->registerForm(QString::fromLatin1(PRTEFULAY::kName),
                            [s, kind](Navigator& nn) -> Form* { return new PRTEFULAY(nn, *s, kind); });
        *kind = 0;
        n->showModal(QString::fromLatin1(PRTEFULAY::kName), [kind, answer] { answer(*kind); });
    };
}

void registerTagForms(Navigator& nav, std::function<TagFormContext()> context)
{
    nav.registerForm(QString::fromLatin1(PRTEFU::kName), [context](Navigator& n) -> Form* {
        TagFormContext ctx = context();
        Session* s = &ctx.session;
        if (!ctx.chooseLayout)
            ctx.chooseLayout = modalLayoutChoice(n, ctx.session);
        if (!ctx.chooseFreeLayout) {
            ctx.chooseFreeLayout = [&n, s](const TagFormContext::FreeLayoutAnswer& answer) {
                chooseFreeLayout(n, *s, FreeLayoutProfile::dador(), answer);
            };
        }
        return new PRTEFU(n, ctx);
    });
}

void setUpTagPrinter(const TagFormContext& ctx, const tags::TagDispatch& d, double& offsetX)
{
    switch (d.setUp) {
    case tags::TagDispatch::SetUp::Dot:
        Set_EfuDotPrinter(ctx.session, ctx.efuDriverName, ctx.pageFeedCorrection, offsetX);
        break;
    case tags::TagDispatch::SetUp::Dot2: Set_EfuDotPrinter2(ctx.session, ctx.efuDriverName); break;
    case tags::TagDispatch::SetUp::Sheet:
        Set_EfuSheetPrinter(ctx.session, ctx.efuDriverName, d.orientation, d.paper);
        break;
    }
}

bool movePreview(ListPreview* preview, int vbKey)
{
    if (!preview)
        return false;
    switch (vbKey) {
    case VbKey::PageUp: preview->moveBy(-5); return true;
    case VbKey::PageDown: preview->moveBy(5); return true;
    case VbKey::Up: preview->moveBy(-1); return true;
    case VbKey::Down: preview->moveBy(1); return true;
    default: return false;
    }
}

tags::TagSettings tagRunSettings(const TagFormContext& ctx)
{
    const Session& s = ctx.session;
    tags::TagSettings t;
    t.efuInji = tags::readInji();
    t.efuKeishiki = tags::readKeishiki();
    t.efuKeijouNoSize = tags::readKeijouNoSize();
    t.shukkabiMode = s.ShukkabiMode;
    t.tooriKaiInji = ctx.tooriKaiInji;
    t.efuGyo = ctx.efuGyo;
    t.readerLayout = ctx.readerLayout;
    t.customerName = s.CurTorihikiNa;
    t.projectName = s.CurKojNa;
    t.ownCompanyName = Ini::GetPrivateProfileString(QStringLiteral("自社名"), QStringLiteral("会社名"), QString(),
                                                    QString::fromUtf8(schema::kZavuvIni), 80);
    return t;
}

} // namespace qmv::shared::forms
