#include "vosterk1/forms/Vosterk1Prints.h"

#include "platform/core/SystemInfo.h"
#include "shared/reports/DorvanReports.h"

namespace qmv::vosterk1 {

using shared::reports::DorvanReportSettings;
namespace sheets = shared::reports::dorvan;

DorvanReportSettings reportSettings(const Vosterk1App& app, const shared::ZaimeiPrint& job)
{
    DorvanReportSettings d;
    d.Suuryou_Title = app.Suuryou_Title == 1 ? 1 : 2;
    d.PrintEmptySizes = app.NaiFutosa_Insatu == 1;
    d.Teijyaku13Umu = 0;
    d.Hizuke_Hyouki = app.Hizuke_Hyouki;
    // Every row of vosterk1's table, cuts included.
    d.SyukeiMode = -1;
    d.CurKojKugiriSu = app.session.CurKojKugiriSu > 0 ? app.session.CurKojKugiriSu : 50;
    d.MemoInsatuIchi = job.memoPosition.trimmed() == QLatin1String("1") ? 1 : 0;
    d.HizukeInsatuIchi = static_cast<int16_t>(job.datePlace);
    d.Insatu_ToriJyuuryo = app.ToriJyuuryo_Inji == 1 ? 1 : 0;
    d.Hosei_Nejisu = app.Nejisu_Nyuryoku;
    d.Hosei_Teityakuban = app.Teityakuban_Nyuryoku;
    d.Zaimei_SetudanNyuryoku = app.Setudan_Nyuryoku;
    d.today = SystemInfo::now().date();
    return d;
}

bool hasUrubonWeight(const shared::tally::TallyResult& r)
{
    for (int u = 12; u <= 17; ++u)
        if (!r.Syu_UToriJyuuryo[size_t(u)].isZero())
            return true;
    return false;
}

void printZaimei(Vosterk1App& app, const shared::ZaimeiPrint& job)
{
    app.Nejisu_Nyuryoku = static_cast<int32_t>(job.typed.couplers);
    app.Teityakuban_Nyuryoku = static_cast<int32_t>(job.typed.plates);
    app.Setudan_Nyuryoku = static_cast<int32_t>(job.typed.cuts);
    app.Hizuke_InjiIchi = job.datePlace;
    app.Memo_InsatuIchi = job.memoPosition;
    const DorvanReportSettings d = reportSettings(app, job);
    Session& s = app.session;
    const auto& r = *job.result;
    if (!r.Syu_TeiJyuuryoSou.isZero()) {
        if (job.landscape && job.weights)
            sheets::Print_ZaimeiHyo_A4Y(s, r, job.texts, d);
        else if (job.landscape)
            sheets::Print_ZaimeiHyo_A4Y2(s, r, job.texts, d);
        else if (job.weights)
            sheets::Print_ZaimeiHyo_A4T(s, r, job.texts, d);
        else
            sheets::Print_ZaimeiHyo_A4T2(s, r, job.texts, d);
    }
    if (hasUrubonWeight(r))
        sheets::Print_UrubonHyo(s, r, job.texts, d, 0);
}

} // namespace qmv::vosterk1
