#include "dorvan/forms/FloorTallies.h"

#include "dorvan/DorvanApp.h"
#include "dorvan/engine/FloorTallyChoices.h"
#include "dorvan/engine/ListPasses.h"
#include "dorvan/engine/StartUp.h"
#include "dorvan/forms/SavedTallyDialogs.h"
#include "platform/core/MessageService.h"
#include "platform/db/Database.h"
#include "shared/forms/BUIJS.h"
#include "shared/forms/KAIJS.h"

#include <stdexcept>

namespace qmv::dorvan {

namespace {

bool listMode(const DorvanApp& app)
{
    return app.SyukeiMode == 1 || app.SyukeiMode == 3 || app.SyukeiMode == 4;
}

} // namespace

shared::FloorTallyContext dorvanFloorTallyContext(DorvanApp& app, bool member)
{
    DorvanApp* a = &app;
    shared::FloorTallyContext c;
    c.session = &app.session;
    c.Hizuke_Hyouki = &app.Hizuke_Hyouki;
    c.ending = &app.ending;
    c.memberMemory = &app.memberTally;
    c.openProject = [a] {
        QString why;
        a->session.dbGenba = openProjectDatabase(a->session.SentakuDBMei, &why);
        if (!a->session.dbGenba)
            throw std::runtime_error(why.toStdString());
        // The lines as the start's and the menu's rewrites leave them, and
        // the empty floors and members as the screen reads them.
        QStringList said;
        openListForTally(*a, kFloorRepair, &said);
        for (const QString& failure : said)
            MsgBox(failure, Mb::OKOnly | Mb::Exclamation);
    };
    c.configure = [a, member](shared::tally::FloorTallyRequest& rq) {
        refreshListForTally(*a);
        // The member tally weighs its deformed bars by their standard bars.
        rq.policy = dorvanFloorPolicy(rq.policy, *a, member ? 0 : floorWeightKind());
        rq.filter = floorRowFilter(a->ZaishituSel, a->ZairyouSel);
        // A range from the foundation starts at the list's lowest floor.
        if (a->session.dbGenba)
            if (const auto floors = shared::tally::registeredFloors(*a->session.dbGenba))
                rq.lowestFloor = static_cast<int16_t>(floors->first);
    };
    c.captions = {
        {QStringLiteral("ALLKAIB"), QStringLiteral("登録されている全ての階（F2）")},
        {QStringLiteral("cmdKaiHenkou"), QStringLiteral("階変更(F3)")},
        {QStringLiteral("cmdJShuusei"), QStringLiteral("重量修正(F5)")},
        {QStringLiteral("cmdExit"), QStringLiteral("終了(Esc)")},
        {QStringLiteral("ZaishituTXT"), QStringLiteral("異形･高強度･ネジ･スリット")},
    };
    // The member screen titles its three questions 部位集計, as zoriri's does.
    if (!member)
        c.specialTitles = {QStringLiteral("Ｒ階集計"), QStringLiteral("Ｐ階集計"), QStringLiteral("階無し集計")};
    else
        c.beforeRangeRun = [a] {
            a->HoopSel = 0;
            a->TeityakuSel = 0;
            a->ZairyouSel = 15;
        };
    c.sayEmptyBoxes = true;
    const MaterialWords words = member ? MaterialWords::Member : MaterialWords::FloorRun;
    c.material.choose = [](Navigator& nav, std::function<void()> done) {
        nav.showModal(QStringLiteral("setZairyou"), std::move(done));
    };
    c.material.text = [a, words] { return materialChoiceText(a->ZairyouSel, words); };
    if (!member)
        c.material.textAfterChoice = [a] { return materialChoiceText(a->ZairyouSel, MaterialWords::Short); };
    c.steel.choose = [a](Navigator& nav, std::function<void()> done) {
        nav.showModal(QStringLiteral("setZaiKaiBui"), [a, done = std::move(done)] {
            // The prints follow the rows tallied: a ウルボン tally or the others.
            a->ZaishituType = a->ZaishituSel == 0 ? 1 : 3;
            done();
        });
    };
    c.steel.text = [a] { return steelChoiceText(a->ZaishituSel, listMode(*a)); };
    c.hoopChoice = &app.HoopSel;
    c.plateChoice = &app.TeityakuSel;
    // Both screens offer the hoop and anchor-plate options the steel choice
    // can hold.
    c.shapeGroups = [a] { return floorShapeGroups(a->ZaishituSel); };
    // The weight kind 定尺 / 取付 is the floor screen's.
    if (!member) {
        c.weightKind = floorWeightKind;
        c.storeWeightKind = storeFloorWeightKind;
    }
    c.onLoad = [a] {
        a->ZaishituSel = 15;
        a->ZairyouSel = 15;
        a->ZaishituType = 3;
        a->HoopSel = 0;
        a->TeityakuSel = 0;
        a->TotalsChanged = 0;
    };
    c.onRangeChange = [a] {
        a->ZaishituSel = 15;
        a->ZairyouSel = 15;
        a->HoopSel = 0;
        a->TeityakuSel = 0;
    };
    c.floorLabels = shared::tally::FloorLabelStyle::Storey;
    c.specialRanges = true;
    c.otherCorrectable = true;
    c.rowColours = [a] { return gridRowColours(*a); };
    c.eraChecks = true;
    c.noDataTitle = QStringLiteral("データなし");
    c.registeredText = registeredRangeText;
    c.allFloorsFromFoundation = true;
    // The repair of empty floors and members is the opening's own, above.
    c.repairAtLoad = false;
    c.noFloorNeedsSize = true;
    c.correctionLimits = true;
    c.save = [](Navigator& nav) { nav.showModal(QStringLiteral("SaveFiles")); };
    c.load = [](Navigator& nav) {
        // Nothing saved of this kind: the listing has said so, no dialog.
        auto* dialog = qobject_cast<LoadFiles*>(nav.load(QStringLiteral("LoadFiles")));
        if (!dialog || dialog->savedCount() < 1) {
            nav.unload(QStringLiteral("LoadFiles"));
            return;
        }
        nav.showModal(QStringLiteral("LoadFiles"));
    };
    c.totalsChanged = &app.TotalsChanged;
    c.loadedFlag = &app.SavedTallyLoaded;
    c.rangeKeys = {{VbKey::F2, shared::FloorTallyForm::kAllFloorsKey}};
    c.floorPrints = shared::reports::dorvanFloorPrintStyle();
    c.memberPrints = shared::reports::dorvanMemberPrintStyle();
    c.printsNow = [a](shared::reports::FloorPrintStyle& floor, shared::reports::MemberPrintStyle& member) {
        floor.lengthRow13 = a->Teijyaku13 == 1;
        floor.fittedRow = floorWeightKind() == 1;
        floor.emptySizes = member.emptySizes = a->PrintEmptySizes == 1;
        // A cut count typed on the material table shows the 切断 rows.
        floor.typedCuts = member.typedCuts = a->Syu_SetudanSyuusei;
    };
    c.onExit = [a] {
        a->TotalsChanged = 0;
        a->ZaishituType = 0;
        a->ZairyouSel = 15;
    };
    if (member) {
        c.captions.insert(QStringLiteral("cmdMeisaiSakusei"), QStringLiteral("明細作成（F1）"));
        c.captions.insert(QStringLiteral("ALLKAIB"), QStringLiteral("登録されている全ての階(F2)"));
    } else {
        c.captions.insert(QStringLiteral("cmdMeisaiSakusei"), QStringLiteral("階別明細(F1)"));
        c.captions.insert(QStringLiteral("btnPrintKaiBuiFuto"), QStringLiteral("階・部位･径（F7）"));
    }
    return c;
}

void registerDorvanFloorTallies(Navigator& nav, DorvanApp& app)
{
    const shared::FloorTallyContext floor = dorvanFloorTallyContext(app, false);
    const shared::FloorTallyContext member = dorvanFloorTallyContext(app, true);
    nav.registerForm(QStringLiteral("KAIJS"), [floor](Navigator& n) -> Form* { return new shared::KAIJS(n, floor); });
    nav.registerForm(QStringLiteral("BUIJS"), [member](Navigator& n) -> Form* { return new shared::BUIJS(n, member); });
}

} // namespace qmv::dorvan
