/*
 * Probes the list for a single matching row and records beside the session's flag whether that
 * reading is still owed, so a take that fails can be made good by a later settle.
 */
#include "shared/HandWrittenFlag.h"

#include "platform/db/Database.h"
#include "shared/FileProblems.h"
#include "shared/ListPass.h"
#include "shared/Session.h"

namespace qmv::shared {

bool holdsHandWrittenLines(Database& list)
{
    return list.scalar(QStringLiteral("SELECT 1 FROM 加工テーブル WHERE 形状No = 0 LIMIT 1")).isValid();
}

void takeHandWrittenFlag(Session& s, Database& list)
{
    bool holds = false;
    bool taken = false;
    try {
        taken = readBesideSteps(list, [&] { holds = holdsHandWrittenLines(list); });
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("手書き読み取りの行の確認"), e);
    }
    if (taken)
        s.TegakiFlag = holds ? 1 : 0;
    // Written on success too, which clears a debt left by an earlier failed take.
    setPassOwed(list, kHandWrittenFlag, !taken);
}

void settleHandWrittenFlag(Session& s, Database& list)
{
    if (!passOwed(list, kHandWrittenFlag))
        return;
    s.TegakiFlag = holdsHandWrittenLines(list) ? 1 : 0;
    setPassOwed(list, kHandWrittenFlag, false);
}

} // namespace qmv::shared
