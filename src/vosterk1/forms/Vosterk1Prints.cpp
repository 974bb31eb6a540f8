/*
 * Turns a print request of the material table into calls of the report layouts. printZaimei first
 * records the typed figures and positions in the app, then reportSettings gathers app and job
 * values into one settings object that is passed to the layouts.
 */
#include "vosterk1/forms/Vosterk1Prints.h"

#include "platform/core/SystemInfo.h"
#include "shared/reports/Vosterk1Reports.h"

namespace qmv::vosterk1 {

using shared::reports::Vosterk1ReportSettings;
namespace sheets = shared::reports::vosterk1;

Vosterk1ReportSettings reportSettings(const Vosterk1App& app, const shared::ZaimeiPrint& job)
{
    Vosterk1ReportSettings v;
    v.JyuuryoMeisai = app.JyuuryoMeisai;
    v.Meisai_JyuuryoHyouji = app.Meisai_JyuuryoHyouji;
    v.NaiFutosa_Insatu = static_cast<int16_t>(app.NaiFutosa_Insatu);
    v.Suuryou_Title = app.Suuryou_Title;
    v.Hizuke_Hyouki = app.Hizuke_Hyouki;
    v.Hizuke_InjiIchi = job.datePlace;
    v.Memo_InsatuIchi = job.memoPosition;
    v.ToriJyuuryo_Inji = app.ToriJyuuryo_Inji;
    // Zero or a negative number here means no usable value, and 50 takes its place.
    v.CurKojKugiriSu = app.session.CurKojKugiriSu > 0 ? app.session.CurKojKugiriSu : 50;
    v.Nejisu_Nyuryoku = app.Nejisu_Nyuryoku;
    v.Teityakuban_Nyuryoku = app.Teityakuban_Nyuryoku;
    v.Setudan_Nyuryoku = app.Setudan_Nyuryoku;
    v.today = SystemInfo::now().date();
    return v;
}

void printZaimei(Vosterk1App& app, const shared::ZaimeiPrint& job)
{
    // These assignments come before reportSettings, which reads the three counts back from the
    // app; the other way round the sheet would carry the counts of the previous print.
    app.Nejisu_Nyuryoku = static_cast<int32_t>(job.typed.couplers);
    app.Teityakuban_Nyuryoku = static_cast<int32_t>(job.typed.plates);
    app.Setudan_Nyuryoku = static_cast<int32_t>(job.typed.cuts);
    app.Hizuke_InjiIchi = job.datePlace;
    app.Memo_InsatuIchi = job.memoPosition;
    const Vosterk1ReportSettings v = reportSettings(app, job);
    Session& s = app.session;
    const auto& r = *job.result;
    if (!r.Syu_TeiJyuuryoSou.isZero()) {
        // Landscape picks A4Y or A4T, and a print without weights takes the variant ending in 2:
        // portrait without weights gives A4T2.
        if (job.landscape && job.weights)
            sheets::Print_ZaimeiHyo_A4Y(s, r, job.texts, v);
        else if (job.landscape)
            sheets::Print_ZaimeiHyo_A4Y2(s, r, job.texts, v);
        else if (job.weights)
            sheets::Print_ZaimeiHyo_A4T(s, r, job.texts, v);
        else
            sheets::Print_ZaimeiHyo_A4T2(s, r, job.texts, v);
    }
    if (sheets::hasUrubonWeight(r))
        sheets::Print_UrubonHyo(s, r, job.texts, v);
}

} // namespace qmv::vosterk1
