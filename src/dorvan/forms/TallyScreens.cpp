/*
 * Fits the suite's shared tally screen to the weight-tally programs by filling one TallyContext
 * with pointers into DorvanApp and callbacks that work on it. The shared screen opens the project,
 * runs, lays out and prints a tally and leaves through these callbacks, so DorvanApp holds the
 * state both sides read and write. The profile tests made while the context is built are fixed
 * from then on, whereas the callbacks look at the application anew at each call. DorvanApp
 * therefore has to outlive the registered screens, and its profile has to be settled before
 * registration.
 */
#include "dorvan/forms/TallyScreens.h"

#include "dorvan/engine/ListPasses.h"
#include "dorvan/engine/StartUp.h"
#include "dorvan/engine/TallyRuns.h"
#include "dorvan/forms/BACKUP2.h"
#include "platform/core/IniFile.h"
#include "platform/core/MessageService.h"
#include "platform/core/SettingsStore.h"
#include "platform/ui/Application.h"
#include "shared/CommandFailure.h"
#include "shared/reports/DorvanReports.h"

namespace qmv::dorvan {

namespace {


// The resets, the cell layout and the exit rules all branch on this test, so a change here shifts
// the three together.
bool isWholeList(const shared::TallyVariant& v)
{
    return !v.ranged && !v.shape;
}

// The resets each screen makes at its opening.
void resetAtOpening(DorvanApp& app, const shared::TallyVariant& v)
{
    // A ranged variant matches neither branch and opens with the choices as they stand.
    if (isWholeList(v)) {
        app.ZaishituSel = 15;
        app.ZairyouSel = 15;
        app.ZaishituSelOld = 15;
        // While HozonFlag is not 0 the type already chosen survives the opening; cumulativeHeld
        // reads the same flag.
        if (app.HozonFlag == 0)
            app.ZaishituType = 2;
        app.UrubonSel = 1;
        app.HoopSel = 0;
        return;
    }
    if (v.shape && !v.ranged) {
        app.ZaishituType = 2;
        app.ZairyouSel = 15;
        app.ZaishituSel = 15;
    }
}

} // namespace

shared::reports::DorvanReportSettings dorvanReportSettings(const DorvanApp& app)
{
    shared::reports::DorvanReportSettings d;
    d.Suuryou_Title = app.Suuryou_Title;
    d.Suuryou_TitleText = app.Suuryou_TitleText;
    d.PrintEmptySizes = app.PrintEmptySizes != 0;
    d.Teijyaku13Umu = app.Teijyaku13;
    d.Hizuke_Hyouki = app.Hizuke_Hyouki;
    d.SyukeiMode = app.SyukeiMode;
    // A count of 0 or less is not copied, so the default that DorvanReportSettings starts with
    // stays in force.
    if (app.session.CurKojKugiriSu > 0)
        d.CurKojKugiriSu = app.session.CurKojKugiriSu;
    // This value reaches the ウルボン print unchanged, while the print callback replaces it with its
    // own wholeTable argument.
    d.Insatu_GoukeiFlag = app.GoukeiFlag;
    return d;
}

shared::TallyContext dorvanTallyContext(DorvanApp& app)
{
    DorvanApp* a = &app;
    shared::TallyContext c;
    c.session = &app.session;
    c.options = {&app.Hizuke_Hyouki, &app.Taihi_Koumoku, &app.Suuryou_Title};
    c.menu = app.profile.tallyPickedNames() ? QStringLiteral("touroku") : QStringLiteral("JSMENU");
    // The result depends on dbGenba alone: texts collected in `said` are shown but do not by
    // themselves make the step fail.
    c.openProject = [a] {
        QString why;
        a->session.dbGenba = openProjectDatabase(a->session.SentakuDBMei, &why);
        if (!a->session.dbGenba) {
            MsgBox(why, Mb::OKOnly | Mb::Exclamation);
            return false;
        }
        // The lines as the start's and the menu's rewrites leave them.
        QStringList said;
        // An exception becomes one more message, and the database is dropped so that no tally runs
        // on lines whose preparation broke off.
        try {
            openListForTally(*a, 0, &said);
        } catch (const std::exception& e) {
            said << shared::handedOnText(QStringLiteral("集計"), QStringLiteral("加工データを集計できませんでした。"), e);
            a->session.dbGenba.reset();
        }
        for (const QString& failure : said)
            MsgBox(failure, Mb::OKOnly | Mb::Exclamation);
        return a->session.dbGenba != nullptr;
    };
    c.guard = [](const QString& screen, const std::function<void()>& command) {
        return runReported(screen, command);
    };
    c.handOver = [a](std::shared_ptr<const shared::tally::TallyResult> r) { a->lastTally = std::move(r); };

    shared::TallyProfile& p = c.profile;
    p.choices.ZaishituSel = &app.ZaishituSel;
    p.choices.ZaishituSelPrev = &app.ZaishituSelOld;
    p.choices.ZairyouSel = &app.ZairyouSel;
    p.choices.ZaishituType = &app.ZaishituType;
    p.choices.UrubonUmu = &app.UrubonSel;
    p.choices.TeiSel = &app.TeityakuSel;
    p.choices.HoopSel = &app.HoopSel;
    p.choices.TeiUmu = &app.TeityakuUmu;
    p.choices.HoopUmu = &app.HoopUmu;
    p.choices.SyukeiMode = &app.SyukeiMode;
    // dorvan2's screens have no ウルボン view, surcharge or cumulative add.
    p.urubonCommands = !app.profile.tallyPickedNames();
    // dorvan2's ｳﾙﾎﾞﾝ印字 asks for the table's date before it prints.
    p.urubonAsksDate = app.profile.tallyPickedNames();
    p.dateLetterResets = true;
    p.unconfirmedRangeBoxesCountZero = true;
    p.cutsShown = [a] { return a->SyukeiMode != 1 && a->SyukeiMode != 3; };
    p.rowColours = [a] { return gridRowColours(*a); };
    p.GoukeiFlag = &app.GoukeiFlag;

    // The notice is shown before the run is handed back, so the user has answered it by the time
    // the screen receives the result.
    p.tally = [a](const shared::TallyRun& run) {
        ScreenTally out = runScreenTally(*a, run);
        if (!out.notice.isEmpty())
            MsgBox(out.notice, Mb::OKOnly | Mb::Exclamation);
        return out.run;
    };
    p.layout = [a](const shared::TallyVariant& v, bool labelled) {
        shared::tally::CellLayout l;
        l.labelled = labelled;
        l.totalLabel = QStringLiteral("合　　　　   計");
        // The selections are read at each layout. Just after a whole-list opening UrubonSel is 1
        // and HoopSel is 0, so the ウルボン rows are on and the spiral block shows unless TeityakuSel
        // is 2. Where tallyPickedNames holds, the whole list keeps only the labels set above.
        if (isWholeList(v) && !a->profile.tallyPickedNames()) {
            l.urubonRows = a->UrubonSel == 1;
            l.urubonTotalLabel = QStringLiteral("ウ ル ボ ン 合 計");
            l.urubonTotalUnit = QStringLiteral(" kg");
            l.grandTotal = true;
            l.spiralBlock = a->HoopSel != 2 && a->TeityakuSel != 2;
        } else if (v.shape && !v.ranged) {
            l.spacer = 7;
            l.lossLabel = QStringLiteral("ロ　ス　率(％)");
            l.urubonTotalLabel = QStringLiteral("ウルボン　合計");
            l.urubonTotalUnit = QStringLiteral(" kg");
        }
        return l;
    };
    p.print = [a](Session& s, shared::reports::TallyPaper paper, const shared::tally::TallyResult& r,
                  const shared::reports::HeaderTexts& texts, bool wholeTable) {
        auto settings = dorvanReportSettings(*a);
        // Overrides the flag taken from GoukeiFlag, in this local copy only, so the application's
        // own choice is untouched by printing.
        settings.Insatu_GoukeiFlag = wholeTable ? 1 : 0;
        shared::reports::dorvanTallyPrinter(paper, a->Taihi_Koumoku)(s, r, texts, settings);
    };
    p.urubonPrint = [a](Session& s, const shared::tally::TallyResult& r, const shared::reports::HeaderTexts& texts,
                        int32_t percent) {
        shared::reports::dorvan::Print_UrubonHyo(s, r, texts, dorvanReportSettings(*a), percent);
    };
    p.onLoad = [a](const shared::TallyVariant& v) { resetAtOpening(*a, v); };
    p.onActivate = [a] {
        // The key of a tally saved from here: the moment the screen was last
        // in front.
        a->CurSakuseiBi = Get_SakuseiBi();
        a->CurSakuseiJikan = Get_SakuseiJikan();
        bool ok = false;
        // The setting is stored as text: "2" gives 2, while a text that is no number leaves `ok`
        // false and gives 1. The registered-name screen writes the same key, so both must keep to
        // the same section and name.
        const int n = Settings::GetSetting(QStringLiteral("Dador"), QStringLiteral("重量集計"),
                                           QStringLiteral("対比表項目"), QStringLiteral("1"))
                          .toInt(&ok);
        a->Taihi_Koumoku = static_cast<int16_t>(ok ? n : 1);
    };
    // False is returned only after endProgram has been called; the other paths return true.
    // Variants with a range or a shape leave the choices untouched.
    p.onExit = [a](const shared::TallyVariant& v) {
        if (!isWholeList(v))
            return true;
        // Takes back the opening's choice of type, where resetAtOpening may have set 2.
        a->ZaishituType = 0;
        a->ZairyouSel = 15;
        // dorvan2 started for one tally ends with it.
        if (a->profile.tallyPickedNames() && (a->TourokuStartArg != 0 || a->SyukeiMode == 1)) {
            a->endProgram();
            return false;
        }
        return true;
    };
    p.shapeSpan = [a] { return shapeNumberSpan(*a); };
    // Both members keep their defaults for the other programs, so the shared screen must cope with
    // highStrengthShapes being unset.
    if (app.profile.tallyPickedNames()) {
        p.highStrengthShapes = [a](int32_t from, int32_t to) { return highStrengthInShapes(*a, from, to); };
        p.shapeBackspaceRetallies = true;
    }
    p.cumulativeHeld = [a] { return a->HozonFlag == 1; };
    p.toggleCumulative = [a](const shared::tally::TallyResult& shown) { return toggleCollection(*a, shown); };
    return c;
}

void registerDorvanTallyScreens(Navigator& nav, DorvanApp& app)
{
    // The context is built once, here, and serves the tally screens registered with it.
    shared::registerTallyScreens(nav, dorvanTallyContext(app));
    DorvanApp* a = &app;
    nav.registerForm(QStringLiteral("BACKUP2"), [a](Navigator& n) -> Form* { return new BACKUP2(n, *a); });
}

} // namespace qmv::dorvan
