#pragma once
// Brings the master database TORVEL.MDB up to the layout the main program
// needs, in place, at every start: missing tables and columns, the shape rows
// of shape patterns 0 and 1, and the grade rows of T_SD. Every part is safe to
// repeat: a database that is up to date is left as it is, apart from the
// refresh of pattern 0 on the computer and user that registered it.

#include "platform/db/Database.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace qmv::zoriri {

struct MasterUpgradeInput {
    QString computerName;   // who starts the program now
    QString userName;
    QString jisyaMei;       // own-company name (ZAVUV.INI [自社名] 会社名)
    int efuHouhou = 0;      // Dador/エフ方法/エフ方法
    QDateTime now;          // registration time of a new pattern row
};

struct MasterUpgradeResult {
    // 部位名２テーブル was created: the program shows kMemberTable2Message and ends.
    bool memberTable2Created = false;
    QStringList createdTables;
    QStringList addedColumns;        // "table.column"
    bool pattern0Refreshed = false;
    bool pattern1Refreshed = false;
    int sdRowsAdded = 0;
    QStringList errors;              // failures passed over (kept for the log)
};

inline const QString kMemberTable2Message = QStringLiteral("部位名２を追加しました一度プログラムを終了します");

MasterUpgradeResult upgradeMasterDatabase(Database& db, const MasterUpgradeInput& in);

} // namespace qmv::zoriri
