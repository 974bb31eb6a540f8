#pragma once
// The CSV file of a list tally (kinds 0 to 3) for a spreadsheet: the project
// line, the size x standard-length table with its total rows, and the memo
// lines of the save dialog when they are ticked. The file is CP932 with CR LF
// after every line, written whole under a temporary name and then put in
// place, so a failure leaves no part-written file.

#include "shared/registered/RegisteredNames.h"
#include "shared/tally/FloorTally.h"
#include "shared/tally/TallyResult.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace qmv::dorvan {

struct CsvProject {
    QString sentakuDbMei;  // GENBA001.MDB: project number 1
    QString projectName;   // CurKojNa
    QString customer;      // CurTorihikiNa
};

// One text field: between double quotes, a quote inside doubled.
QString csvText(const QString& text);

// The lines of the list-tally layout, without line ends.
QStringList listTallyCsvLines(const CsvProject& project, const shared::tally::TallyResult& r, bool teijyaku13,
                              const std::optional<std::array<QString, 3>>& memos);

// The names of members 1..10 (index 0 unused) for the floor and member
// layouts' titles; the eleventh member's column is headed その他.
using CsvMemberNames = std::array<QString, 12>;

// The floor layout (kind 4): the project line with the floor tally's
// total, then the floor total table (titles, the grid's lines, whose floors
// `gridFloors` names, and the total line "合　計"), or with `totalTable`
// false the member × size block of each floor with weight, the roof,
// penthouse and no-floor blocks after the others, and the overall block.
QStringList floorTallyCsvLines(const CsvProject& project, const shared::tally::FloorTally& k,
                               const std::vector<int>& gridFloors, bool totalTable, const CsvMemberNames& members,
                               const std::optional<std::array<QString, 3>>& memos);
// The member layout (kind 5): the project line with the member tally's
// total, the titles and the thirteen lines of the member grid.
QStringList memberTallyCsvLines(const CsvProject& project, const shared::tally::FloorTally& k,
                                const CsvMemberNames& members, const std::optional<std::array<QString, 3>>& memos);

// The registered-name layout: the titles, then number, name and the two
// weight totals of each name in number order (a name without a number
// writes #NULL#); no project line. Empty names list: no lines.
QStringList registeredNamesCsvLines(const std::vector<shared::registered::RegisteredName>& names,
                                    const std::optional<std::array<QString, 3>>& memos);

// Writes the lines to `nativePath`. Returns the message for the user when
// the file cannot be written (its path named) or when a text holds a
// character CP932 cannot hold (that text named); nothing is left behind then.
std::optional<QString> writeCsvFile(const QString& nativePath, const QStringList& lines);

} // namespace qmv::dorvan
