#pragma once
// Helpers on rows of the processing list 加工テーブル.

#include <QList>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <vector>

#include "shared/list/ListRepository.h"

namespace qmv {
struct Session;
}

namespace qmv::shared {

// A field's value as text; "" for Null, numbers in plain decimal form.
QString Get_FieldText(const QVariant& value);

// Removes the new lines an entry form began in this opening that fail its
// end test, by row id, before a range copy puts its copies behind the last
// line: each is logged as its 行No, " は、新規の行何も入力なし(DadorTable_check1)  "
// and the time. Returns the number of rows removed.
int DadorTable_check1(Session& s, const QList<int64_t>& begunRows);

// The same removal with the log wording of its caller (the entry forms'
// ends, the clean-up of a stopped program's lines): the rows go in one transaction, each logged as its 行No, `wording`
// and the time once it is committed; a row already gone is passed over.
// Throws (and removes nothing) when the list cannot be changed.
std::vector<list::RemovedRow> removeBegunLines(Session& s, const QString& wording, const QList<int64_t>& begunRows);

// The log wording of the rows the entry's end removes.
inline const QString kUnfinishedLineLog = QStringLiteral(" は、新規の行何も入力なし。 ");

// One line in the processing-list log for each deleted line number, while
// the log is open: "n を削除 h:mm:ss". Called once the deletion is
// committed, so the log never names a line that is still there.
void logDeletedLines(Session& s, const std::vector<int32_t>& gyoNos);
// The same with the wording of the form that deleted them: "n" + wording +
// the time ("n を削除(JR Delete) h:mm:ss").
void logDeletedLines(Session& s, const std::vector<int32_t>& gyoNos, const QString& wording);

} // namespace qmv::shared
