#pragma once
// Brings the master database TORVEL.MDB up to the layout the main program
// needs, in place, at every start: missing tables and columns, the shape rows
// of shape patterns 0 and 1, and the grade rows of T_SD. Every part is safe to
// repeat: a database that is up to date is left as it is, apart from the
// refresh of pattern 0 on the computer and user that registered it.
//
// Each step (a table, a group of columns with the values it fills in, a
// pattern's shape rows, the grade rows) is tested column by column and runs
// in one transaction, so a program killed in the middle of a step leaves the
// step undone and the next start does it whole. A file without the project
// register and its data paths is not a master database and is not touched.

#include "platform/db/Database.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace qmv::zoriri {

struct MasterUpgradeInput {
    QString computerName;   // who starts the program now
    QString userName;
    QString jisyaMei;       // own-company name (ZAVUV.INI [自社名] 会社名)
    int efuHouhou = 0;      // Dador/エフ方法/エフ方法
    // Dador's start: the shape tables carry the steel class a shape forces
    // (種類) and its bending text (BVBS式), the screw shapes are marked as
    // class 4 there, and the patterns copy both, so that the project's copy
    // of pattern 0 hands the screw class on to the list.
    bool shapeKinds = false;
    QDateTime now;          // registration time of a new pattern row
    // Tests only: runs inside a step's transaction after each column is
    // added; throwing there interrupts the step as a killed program would.
    std::function<void(const QString& table, const QString& column)> afterColumnAdded;
};

struct MasterUpgradeResult {
    // The file has no 工事テーブル with データパス: nothing was done.
    bool notAMaster = false;
    // False when a table or column could not be added: the layout is not
    // what the program needs (the failures are in `errors`).
    bool layoutComplete = true;
    // 部位名２テーブル was created: the program shows kMemberTable2Message and ends.
    bool memberTable2Created = false;
    QStringList createdTables;
    QStringList addedColumns;        // "table.column"
    bool pattern0Refreshed = false;
    bool pattern1Refreshed = false;
    int sdRowsAdded = 0;
    QStringList errors;              // failures passed over; the start reports them
};

inline const QString kMemberTable2Message = QStringLiteral("部位名２を追加しました一度プログラムを終了します");

// True when the file has the project register 工事テーブル with its データパス
// column. Throws DbError when the file cannot be read.
bool isMasterDatabase(Database& db);

// Throws DbError only when the file cannot be read at all (damaged, or held
// by another program past the busy timeout).
MasterUpgradeResult upgradeMasterDatabase(Database& db, const MasterUpgradeInput& in);

} // namespace qmv::zoriri
