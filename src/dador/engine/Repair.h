#pragma once
// The repair of the data folder's side databases (sd, zorez, kyaku): each is
// compacted in place, all or nothing. The program's own handle on the
// customer database is closed first and opened again after.

#include "platform/db/Compaction.h"
#include "shared/Session.h"

#include <QList>
#include <QString>
#include <utility>

namespace qmv::dador {

inline const QStringList& sideDatabases()
{
    static const QStringList files = {QStringLiteral("\\qmv\\data\\sd.mdb"), QStringLiteral("\\qmv\\data\\zorez.mdb"),
                                      QStringLiteral("\\qmv\\data\\kyaku.mdb")};
    return files;
}

inline const QString kRepairQuestion = QStringLiteral(
    "データーベースを修復します。\r\r場合によっては、かなり時間がかかることがあります、完了ボタンが出るまで何もせずお待ち下さい。\r\r"
    "修復を開始する場合は　はい　を　それ以外の場合は　いいえ　をクリックして下さい！");

using RepairOutcomes = QList<std::pair<QString, CompactOutcome>>;

RepairOutcomes repairSideDatabases(Session& s);
// The closing message: one line per file with what happened to it.
QString repairReport(const RepairOutcomes& outcomes);

} // namespace qmv::dador
