#pragma once
// Helpers on rows of the processing list 加工テーブル.

#include <QString>
#include <QVariant>
#include <cstdint>
#include <vector>

#include "shared/list/ListRepository.h"

#include <vector>

namespace qmv {
struct Session;
}

namespace qmv::shared {

// A field's value as text; "" for Null, numbers in plain decimal form.
QString Get_FieldText(const QVariant& value);

// Removes the rows left empty at the end of the processing list, the last
// line first, until a complete line (cut length, count, places and total all
// above 0) or a line the user inserted blank on purpose (行ステータス "N")
// is reached. Each removed row gets one line in the processing-list log
// while the log is open. Returns the number of rows removed. With a
// registered-name scope only that name's trailing rows go.
int DadorTable_check1(Session& s, const list::RowScope& scope = list::RowScope::all());

// The same removal with the log wording of its caller: each removed line is
// logged as its 行No, `wording` and the time, after the removal has been
// committed. Throws (and removes nothing) when the list cannot be changed.
// With a registered-name scope only that name's trailing rows go (pellun's
// entry works on one name; another name's rows after them stay).
std::vector<list::RemovedRow> removeUnfinishedTail(
    Session& s, const QString& wording, const list::RowScope& scope = list::RowScope::all(),
    list::ListRepository::Complete rule = list::ListRepository::Complete::Quantities);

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
