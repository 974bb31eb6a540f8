/*
 * Connects the shared material table screen to the program state: pointers for the values both
 * sides use, and callbacks for the last tally and for printing. The context refers to the
 * ZoririApp throughout and must not outlive it.
 */
#include "zoriri/forms/ZoririZaimei.h"

#include "platform/core/SystemInfo.h"
#include "shared/reports/MaterialTable.h"

namespace qmv::zoriri {

using namespace shared::reports;

shared::ZaimeiContext zoririZaimeiContext(ZoririApp& app)
{
    shared::ZaimeiContext c;
    c.session = &app.session;
    c.tally = [&app] { return app.lastTally; };
    c.Hizuke_Hyouki = &app.Hizuke_Hyouki;
    c.ToriJyuuryo_Insatu = &app.ToriJyuuryo_Insatu;
    c.print = [&app](const shared::ZaimeiPrint& job) {
        // Filled at each print, so a setting changed since the screen opened counts for this job.
        ReportSettings settings;
        settings.Hizuke_Hyouki = app.Hizuke_Hyouki;
        settings.Suuryou_Title = app.Suuryou_Title;
        settings.Insatu_ToriJyuu = app.ToriJyuuryo_Insatu;
        settings.Memo_InsatuIchi = job.memoPosition;
        settings.today = SystemInfo::now().date();
        // The job must carry a result, as the pointer is followed untested.
        const shared::tally::TallyResult& r = *job.result;
        Session& s = app.session;
        // The two flags pick one of four layouts: landscape without weights, for example, ends in
        // Print_ZaimeiHyo_A4Y2.
        if (job.landscape && job.weights)
            Print_ZaimeiHyo_A4Y(s, r, job.texts, settings, usedSizesLandscape(r));
        else if (job.landscape)
            Print_ZaimeiHyo_A4Y2(s, r, job.texts, settings, usedSizesLandscape(r));
        else if (job.weights)
            Print_ZaimeiHyo_A4T(s, r, job.texts, settings);
        else
            Print_ZaimeiHyo_A4T2(s, r, job.texts, settings);
    };
    return c;
}

} // namespace qmv::zoriri
