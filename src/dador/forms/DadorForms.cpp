#include "dador/DadorForms.h"

#include "dador/engine/DadorStartUp.h"
#include "dador/forms/DadorTMF.h"
#include "dador/forms/KTSearch.h"
#include "dador/forms/MAINMENU.h"
#include "dador/forms/OPTMENU.h"
#include "dador/forms/SETMAKER.h"
#include "dador/forms/SUBMENU.h"
#include "platform/core/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "shared/forms/NIPPOSYUSEI2.h"
#include "shared/forms/ScreenServices.h"
#include "shared/forms/entry/EntryForms.h"
#include "shared/forms/tags/PRTKAKOU4.h"
#include "shared/forms/tags/PRTKEIJO.h"
#include "shared/forms/tags/TagForms.h"
#include "zoriri/ZoririForms.h"
#include "zoriri/forms/KOJSENTK.h"

#include <QBoxLayout>

namespace qmv::dador {

void registerDadorForms(Navigator& nav, DadorApp& app)
{
    shared::installScreenServices();
    // The main program's screens (replaced below under their names where
    // Dador has its own) and the processing-list entry.
    zoriri::registerMainProgramScreens(nav, app.shared);
    shared::registerEntryForms(nav, app.shared.entryContext());
    DadorApp* a = &app;
    nav.registerForm(QStringLiteral("SUBMENU"), [a](Navigator& n) -> Form* { return new SUBMENU(n, *a); });
    nav.registerForm(QStringLiteral("MAINMENU"), [a](Navigator& n) -> Form* { return new MAINMENU(n, *a); });
    nav.registerForm(QStringLiteral("KOJSENTK"), [a](Navigator& n) -> Form* {
        zoriri::SelectionVariant v;
        v.dador = true;
        v.upgradeBeforeEntry = [a] {
            const SiteStep step = upgradeForWeightEntry(*a);
            if (!step.message.isEmpty())
                MsgBox(step.message, Mb::OKOnly);
            if (step.ends)
                a->shared.endProgram();
            return !step.ends;
        };
        return new zoriri::KOJSENTK(n, a->shared, v);
    });
    nav.registerForm(QStringLiteral("KTSearch"), [a](Navigator& n) -> Form* { return new KTSearch(n, a->shared); });
    nav.registerForm(QStringLiteral("DadorTMF"), [a](Navigator& n) -> Form* { return new DadorTMF(n, *a); });
    nav.registerForm(QStringLiteral("OPTMENU"), [a](Navigator& n) -> Form* { return new OPTMENU(n, *a); });
    nav.registerForm(QStringLiteral("SETMAKER"), [a](Navigator& n) { return makeMakerMaster(n, a->shared); });
    nav.registerForm(QStringLiteral("NIPPOSYUSEI2"),
                     [a](Navigator& n) -> Form* { return new shared::NIPPOSYUSEI2(n, a->shared.session); });
    // The bulk tag print takes the switches as they are when it opens (the
    // start form reloads them at each activation); its machine filter is the
    // program's own, so the other print forms see the last one chosen.
    const auto tagContext = [a] {
        zoriri::ZoririApp& z = a->shared;
        shared::forms::TagFormContext ctx(z.session);
        ctx.jidouKikaiUmu = z.AutoDadorUmu;
        ctx.efuHouhou = z.EfuHouhou;
        ctx.jidoukiFilter = &z.EfuKKMode;
        ctx.efuDriverName = z.EfuDriverName;
        ctx.pageFeedCorrection = z.KaiPageInch;
        ctx.tooriKaiInji = z.TooriKaiInji;
        ctx.efuGyo = z.EfuGyou;
        ctx.readerLayout = z.ReaderLayout;
        ctx.returnForm = QStringLiteral("SUBMENU");
        ctx.efuKeijouSyousai = z.EfuKeijouSyousai;
        return ctx;
    };
    shared::forms::registerTagForms(nav, tagContext);
    // The shape-tag print keeps its order and the tag printer's start
    // position in the program's state.
    shared::forms::registerShapeTagForm(nav, [a, tagContext] {
        shared::forms::ShapeTagFormContext ctx(tagContext());
        ctx.namazaiYuusenFlag = &a->NamazaiYuusenFlag;
        ctx.efuStartPos = &a->EfuStartPos;
        ctx.teijyakuCheck = a->shared.TeijyakuCheck;
        ctx.keijouSyousai = a->shared.EfuKeijouSyousai;
        ctx.preview = [](QWidget* f, QBoxLayout* l, Session& s) { return shared::forms::listPreview(f, l, s, true); };
        return ctx;
    });
    shared::forms::registerReadSheetForm(nav, [a] {
        zoriri::ZoririApp& z = a->shared;
        shared::forms::ReadSheetFormContext ctx(z.session);
        ctx.jidouKikaiUmu = z.AutoDadorUmu;
        ctx.jidoukiFilter = &z.EfuKKMode;
        ctx.readerLayout = z.ReaderLayout;
        ctx.readerRunFlg = z.ReaderRunFlg;
        ctx.readerLastPage = &z.ReaderLastPage;
        ctx.readerLastGyo = &z.ReaderLastGyo;
        ctx.preview = [](QWidget* f, QBoxLayout* l, Session& s) { return shared::forms::listPreview(f, l, s, false); };
        return ctx;
    });
}

} // namespace qmv::dador
