#include "dorvan/forms/DorvanZaimei.h"

#include "dorvan/engine/StartUp.h"
#include "dorvan/forms/SavedTallyDialogs.h"
#include "dorvan/forms/TallyScreens.h"
#include "platform/core/IniFile.h"
#include "platform/core/SystemInfo.h"
#include "shared/CodeTables.h"
#include "shared/reports/DorvanReports.h"

namespace qmv::dorvan {

using namespace shared::reports;
namespace sheets = shared::reports::dorvan;

DorvanReportSettings zaimeiReportSettings(const DorvanApp& app, const shared::ZaimeiPrint& job)
{
    // The tally screens' settings, without their whole-table flag.
    DorvanReportSettings d = dorvanReportSettings(app);
    d.Insatu_GoukeiFlag = 0;
    d.MemoInsatuIchi = job.memoPosition.trimmed() == QLatin1String("1") ? 1 : 0;
    d.Insatu_ToriJyuuryo = app.ToriJyuuryo_Insatu == 1 ? 1 : 0;
    d.HizukeInsatuIchi = job.datePlace;
    d.Hosei_Nejisu = static_cast<int32_t>(job.typed.couplers);
    d.Hosei_Teityakuban = static_cast<int32_t>(job.typed.plates);
    d.Zaimei_SetudanNyuryoku = static_cast<int32_t>(job.typed.cuts);
    d.today = SystemInfo::now().date();
    return d;
}

shared::ZaimeiContext dorvanZaimeiContext(DorvanApp& app)
{
    shared::ZaimeiContext c;
    c.session = &app.session;
    c.tally = [&app] { return app.lastTally; };
    c.policy = [&app] {
        shared::tally::MaterialPolicy p;
        p.lengths = app.Teijyaku13 != 0 ? 19 : 18;
        p.barWeight = [](int d, int t) {
            return shared::Get_IpponJyuuryo(static_cast<int16_t>(d), static_cast<int16_t>(t));
        };
        p.tallyArithmetic = true;
        p.tallyRows = true;
        // No coupler, anchor-plate or cut rows in modes 1, 3 and 4.
        p.extraRows = app.SyukeiMode != 1 && app.SyukeiMode != 3 && app.SyukeiMode != 4;
        return p;
    };
    c.Hizuke_Hyouki = &app.Hizuke_Hyouki;
    // The year's hint says which year the box takes, as its proposal does.
    c.hints.yearFollowsDateStyle = true;
    c.eraChecks = true;
    // 明細画面重量表示 as the menu read it last.
    c.weightColumns = [&app] { return app.MeisaiWeightShow == 1; };
    c.datePlaceOptions = true;
    c.revertNoForgetsTyped = true;
    c.entryEndOpensPrintPanel = false;
    c.customerFromSession = true;
    c.leftScrollColumns = 2;
    c.ToriJyuuryo_Insatu = &app.ToriJyuuryo_Insatu;
    c.typedCuts = &app.Syu_SetudanSyuusei;
    c.print = [&app](const shared::ZaimeiPrint& job) {
        const DorvanReportSettings d = zaimeiReportSettings(app, job);
        Session& s = app.session;
        const auto& r = *job.result;
        if (job.landscape && job.weights)
            sheets::Print_ZaimeiHyo_A4Y(s, r, job.texts, d);
        else if (job.landscape)
            sheets::Print_ZaimeiHyo_A4Y2(s, r, job.texts, d);
        else if (job.weights)
            sheets::Print_ZaimeiHyo_A4T(s, r, job.texts, d);
        else
            sheets::Print_ZaimeiHyo_A4T2(s, r, job.texts, d);
    };
    // Saved tallies of the list kinds; never for the page ranges or the
    // registered names, nor when the registered-name screen started the
    // table.
    c.saveLoadAvailable = [&app] {
        return app.TourokuStartArg != 2 && app.TourokuSyukeiFlag != 1 && app.SyukeiKubun >= 0 && app.SyukeiKubun <= 1;
    };
    // A page range is tallied again on its own screen.
    c.revertRefused = [&app]() -> std::optional<QString> {
        if (app.SyukeiKubun != 2 && app.SyukeiKubun != 3)
            return std::nullopt;
        return QStringLiteral("値戻しは出来ません。") + QLatin1Char('\r') + QStringLiteral("再度頁行を指定して計算し直してください。");
    };
    c.save = [&app](Navigator& nav, const shared::tally::TallyResult& r) {
        // The save takes the table as it stands, edits included.
        app.lastTally = std::make_shared<const shared::tally::TallyResult>(r);
        nav.showModal(QStringLiteral("SaveFiles"));
    };
    c.load = [&app](Navigator& nav, std::function<void(std::optional<shared::ZaimeiLoad>)> done) {
        const auto before = app.lastTally;
        // Nothing saved: the listing has said so and the table stays.
        auto* dialog = qobject_cast<LoadFiles*>(nav.load(QStringLiteral("LoadFiles")));
        if (!dialog || dialog->savedCount() < 1) {
            nav.unload(QStringLiteral("LoadFiles"));
            done(std::nullopt);
            return;
        }
        nav.showModal(QStringLiteral("LoadFiles"), [&app, before, done] {
            if (app.lastTally == before || !app.lastTally) {
                done(std::nullopt);
                return;
            }
            done(shared::ZaimeiLoad{*app.lastTally, app.LoadedMemos});
        });
    };
    // Back to the registered names when the menu came from there, or out of
    // the program when it was started for the table alone.
    c.exit = [&app](Navigator& nav) {
        if (app.TourokuStartArg == 2) {
            app.endProgram();
            return;
        }
        const bool toNames = Ini::GetPrivateProfileString(QStringLiteral("データ"), QStringLiteral("材料明細"), QString(),
                                                          kZivarirIni)
                             == QLatin1String("1");
        nav.show(toNames ? QStringLiteral("touroku") : QStringLiteral("JSMENU"));
        app.ZairyouSel = 15;
        app.ZaishituSel = 15;
        app.ZaishituType = 0;
    };
    return c;
}

} // namespace qmv::dorvan
