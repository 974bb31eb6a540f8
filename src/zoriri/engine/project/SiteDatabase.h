#pragma once
// A project's site database in the data folder: made from the template when a
// slot is registered, and carrying the material-symbol table whose row 3 is
// the notation printed on tags of high-strength bars.

#include "platform/db/Database.h"

#include <QString>
#include <memory>
#include <optional>

namespace qmv::zoriri::project {

// Windows-style path of a site database file named by data ("GENBA001.MDB").
// Raises PathError when the name is not a plain file name.
QString siteDatabasePath(const QString& fileName);

enum class SiteFileResult { Existed, Created };

// Makes sure the site database exists, copying the template when it does not.
// Raises DbError naming the file and the kind of the failure when the
// template cannot be used (missing, a folder, not readable) or the copy
// cannot be written (a read-only folder, a full disk); an existing file (or
// anything else under its name) is never touched.
SiteFileResult ensureSiteDatabase(const QString& fileName);

// What a start says before it makes the site database of a slot in use
// from the template because the file is missing: the lines the slot held
// are not in the new file. Names the file and the project; "" when the file
// is there, no slot in use names it, or the register cannot be read.
QString missingSiteDatabaseNotice(Database* torvel, const QString& fileName);

// The notation shown when nothing else is known.
inline constexpr const char* kDefaultHighStrength = "T";

// Makes sure 材質記号テーブル exists with its symbol column and rows 1 to 5
// (D, U, T, D, D for rows that were missing), then, with a notation, sets row
// 3 to it ("T" when empty; without one the rows keep their symbols). Runs in
// one transaction; returns false (and leaves the database as it was) when any
// step fails or the file holds no processing list (an empty file is not made
// a database here).
bool ensureMaterialSymbols(Database& genba, const std::optional<QString>& highStrength);

// The notation as the registration form shows it: "T" when the file is
// missing or unreadable or row 3 is absent; nullopt when row 3 holds Null
// (the form then keeps what its box holds).
std::optional<QString> readHighStrengthSymbol(const QString& fileName);

struct PageRow {
    int page = 0;
    int row = 0;
};
// 頁 and 行 of the processing-list row with the highest 行No; 0/0 when empty.
PageRow lastPageRow(Database& genba, const QString& alias = QStringLiteral("main"));

} // namespace qmv::zoriri::project
