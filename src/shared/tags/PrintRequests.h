#pragma once
// The print requests of PRTWXLkakouC.mdb (table PRTWXLkakouCT) and the marks
// they leave on the processing list (表示ﾌﾗｸﾞ). Dador's read-sheet hand-off
// and pellun's print screen both add their requests and mark through here:
// every request still open is handled with the new ones (a run that stopped
// half-way is printed with the next), and the adding, the marking and the
// closing happen inside the caller's one transaction.

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace qmv {
class Database;
}

namespace qmv::shared::tags {

// The 日付 of a request that selects by no date.
inline const QString kNoDateLimit = QStringLiteral("9999999999");
// The memo of a request made without one (one full-width space).
inline const QString kEmptyRequestMemo = QStringLiteral("　");

struct PrintRequest {
    QVariant tourokuAn;                  // 登録AN; Null for the rows without a name
    QString tourokuName;                 // 登録名 (Null when empty)
    QString date = kNoDateLimit;         // "yy/mm/dd" or kNoDateLimit
    QString memo = kEmptyRequestMemo;    // an empty memo is stored as "　"
    int32_t kakouShukka = 1;             // 1 by processing date, 2 by transfer date
};

// The request database, made from its template when it is missing. Throws
// std::runtime_error with a text fit to show when neither is there or the
// copy fails.
std::shared_ptr<Database> openPrintRequests();

// Inside a transaction over the project database `db` with the request
// database attached as `alias`: adds `added` (time stamped `now`), clears
// every mark, marks the rows of every open request (太さ and 合計 above 0,
// its registered name, its date) and closes them. Returns the memo of the
// last request handled ("" when none was open).
QString markPrintRequests(Database& db, const QString& alias, const std::vector<PrintRequest>& added,
                          const QDateTime& now);

} // namespace qmv::shared::tags
