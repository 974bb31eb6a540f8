#pragma once
// pellun's start-time upgrades: the tag-print columns of 登録名 and the
// processing-list columns and date table of the project database. The grade
// rows of the master database are the shared step (shared/GradeRows.h).
// Each step is one transaction: a start killed half-way finds the step
// wholly undone and does it whole at the next start.

#include "platform/db/Database.h"
#include "shared/ListPass.h"

#include <QString>
#include <QStringList>

namespace qmv::pellun::upgrade {

// Adds エフ印刷指示日時 and エフ印刷指示F to 登録名 where missing; returns
// the columns added.
QStringList upgradeRegisteredNames(Database& hiroi);

struct ProjectUpgrade {
    QStringList addedColumns;
    // zev日付テーブル was made and exists now: pellun shows kDateTableMessage
    // and ends.
    bool dateTableCreated = false;
    // The date table could not be made: the reason, shown; the start goes on.
    QString dateTableError;
    // The tag-print tables this start made (エフ管理テーブル, エフテーブル).
    QStringList createdTables;
    // They could not be made: the reason, shown; the start goes on, as the
    // list needs neither.
    QString tagTablesError;
};
inline const QString kDateTableMessage = QStringLiteral("zev日付テーブルを追加しました一度プログラムを終了します");

// The processing-list columns pellun uses, then the date table, then (once
// the date table was there) the tag-print tables エフ管理テーブル and
// エフテーブル, both made in one transaction or neither. Raises DbError when
// the columns cannot be added (nothing added then), and when a step meets
// the list held by another program's step (ListWrites::gaveUp): the rest is
// left for the next load, not said to have failed.
ProjectUpgrade upgradeProject(shared::ListWrites& list);

} // namespace qmv::pellun::upgrade
