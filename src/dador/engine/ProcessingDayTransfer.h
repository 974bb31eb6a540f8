#pragma once
// Tenso_DadorTM: the processing days of the current project's lines into the
// project's zev日付テーブル and the processing-day database DadorTM.MDB, in
// one transaction over both files (a failure leaves both as they were). A
// line's weights are added to the day tally only when it gets its first
// processing date, so a second run adds nothing twice.

#include "platform/db/Database.h"
#include "shared/Session.h"

#include <QString>

namespace qmv::dador {

enum class DayTransferOutcome {
    NothingToTransfer,   // no line has a processing date and a foreman
    AlreadyTransferred,  // every dated line had its date already
    Transferred,
};

inline const QString kNothingToTransferMessage = QStringLiteral("この現場には、転送対象データがありません");
inline const QString kAlreadyTransferredMessage = QStringLiteral("この現場は、加工日及び職長Noのあるデータは転送済みです");

// `zaisituKubun`: the tally's material filter (0 deformed bars, 1 class 3).
// Throws DbError when the transaction fails (nothing written then).
DayTransferOutcome Tenso_DadorTM(const Session& s, Database& genba, Database& dadorTM, int16_t zaisituKubun);

} // namespace qmv::dador
