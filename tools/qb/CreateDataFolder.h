#pragma once
// Stand-in for the suite's database-creation tool: makes a data folder that
// the programs can use from the first start. Only missing files are made;
// an existing file is never touched.

#include <QString>
#include <QStringList>

namespace qmv::qb {

inline constexpr int kProjectSlots = 500;   // rows of 工事テーブル
inline constexpr int kCustomerSlots = 400;  // rows of T_取引先
inline constexpr const char* kFirstSiteDatabase = "GENBA001.MDB";

struct CreateReport {
    QStringList created;  // Windows-style paths of the files made by this run
    QStringList kept;     // files that existed and were left alone
};

// Creates the missing files of \QMV\DATA\ below the data root `nativeRoot`.
// The data root in force is restored afterwards. Throws DbError or PathError
// when a file cannot be made; a file is never left half made.
CreateReport createDataFolder(const QString& nativeRoot);
// The same below the data root in force.
CreateReport createDataFolder();

} // namespace qmv::qb
