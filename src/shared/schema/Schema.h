#pragma once
// The tables of every database of the suite, in one place per file. The
// creation tool, the start-time upgrades and the test fixtures all build from
// these definitions. Names of tables and fields are the suite's own (Japanese,
// full-width characters significant).

#include "platform/db/Database.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <vector>

namespace qmv::schema {

// Database files (names as the suite spells them; resolved case-insensitively).
inline constexpr const char* kTorvel = "\\QMV\\DATA\\TORVEL.MDB";        // master
inline constexpr const char* kKyaku = "\\QMV\\DATA\\kyaku.mdb";          // customers
inline constexpr const char* kGenbaTemplate = "\\QMV\\DATA\\genbaORG.mdb"; // project template
inline constexpr const char* kHiroiTemplate = "\\QMV\\DATA\\Hiroikhn.mdb"; // take-off template
inline constexpr const char* kTeijyaku = "\\QMV\\DATA\\MTTeijyaku.mdb";  // fixed standard lengths
inline constexpr const char* kTeijyakuTemplate = "\\QMV\\DATA\\MTTeijyaku_ORG.mdb";
inline constexpr const char* kZorez = "\\QMV\\DATA\\ZOREZ.MDB";          // stock
inline constexpr const char* kZorezKanri = "\\QMV\\DATA\\ZOREZ_KANRI.mdb"; // stock transfer log
inline constexpr const char* kZavuvIni = "\\QMV\\DATA\\ZAVUV.INI";
// The work list the material-detail program tallies; written outside the
// suite with the project database's processing-list layout.
inline constexpr const char* kWzoririMei = "\\QMV\\DATA\\WzoririMei.mdb";
inline constexpr const char* kZivarirIni = "\\QMV\\DATA\\ZIVARIR.INI";
// The outside tag printer: its layouts, the tag data file and its template.
inline constexpr const char* kEfuLayouts = "\\QMV\\EFU\\EFU.mdb";
inline constexpr const char* kEfuKakou = "\\QMV\\EFU\\EFUkakou.mdb";
inline constexpr const char* kEfuKakouTemplate = "\\QMV\\DATA\\EFUkakouORG.mdb";
// The outside read-sheet print programs: their request database, its
// template and the list file they print.
inline constexpr const char* kPrintRequests = "\\QMV\\DATA\\PRTWXLkakouC.mdb";
inline constexpr const char* kPrintRequestsTemplate = "\\QMV\\DATA\\PRTWXLkakouCORG.mdb";
inline constexpr const char* kReadSheetList = "\\QMV\\DATA\\PRTkakou.csv";

// Tables per database file, in creation order.
std::vector<TableDef> torvelTables();
std::vector<TableDef> genbaTables();     // project database and its template
std::vector<TableDef> kyakuTables();
std::vector<TableDef> hiroiTables();     // take-off database and its template
// The take-off tables of the take-off database: those every file has (part
// of hiroiTables) or those only some files have.
std::vector<TableDef> takeOffTables(bool optional);
std::vector<TableDef> teijyakuTables();
std::vector<TableDef> hozonTables();      // the cumulative tally store hozon.MDB
// The saved-tally tables of a project database and their template
// JSyukeiORG.mdb; each table's key is a unique index named table + "_pkey"
// over the listed columns.
std::vector<TableDef> savedTallyTables();
QList<QPair<QString, QStringList>> savedTallyKeys();
inline constexpr const char* kSavedTallyTemplate = "\\QMV\\DATA\\JSyukeiORG.mdb";
std::vector<TableDef> zorezTables();
std::vector<TableDef> zorezKanriTables();
std::vector<TableDef> efuLayoutTables();   // EFU.mdb
std::vector<TableDef> efuKakouTables();    // EFUkakou.mdb and its template
std::vector<TableDef> printRequestTables();  // PRTWXLkakouC.mdb and its template

// The basic-values table of the take-off databases has this many text fields,
// "データ０" to "データ５０" (full-width digits), read by position.
inline constexpr int kBasicValueFields = 51;
QString basicValueField(int k);

// One table by exact name, searched over every database; throws DbError when unknown.
const TableDef& table(const QString& name);
// One column of a table definition by exact name; throws DbError when unknown.
const ColumnDef& column(const TableDef& table, const QString& name);

// Creates every table of the list that is missing (existing tables untouched).
void createMissing(Database& db, const std::vector<TableDef>& tables);

} // namespace qmv::schema
