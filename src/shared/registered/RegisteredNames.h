#pragma once
// The registered names of a project (table 登録名 of its take-off database
// HIROI<nnn>.mdb): the list rows, the picks that hand names over to the other
// forms and programs, numbering, and the two weight totals. pellun's list and
// dorvan's tallies read and write them through here only.

#include "platform/core/Vb.h"
#include "platform/db/Database.h"

#include <QString>
#include <cstdint>
#include <map>
#include <vector>

namespace qmv::shared::registered {

inline const QString kTable = QStringLiteral("登録名");

struct RegisteredName {
    int32_t number = 0;     // 登録AN (0 when Null)
    QString name;           // 登録名 (empty when Null)
    int32_t memberKind = 0; // 部位番号
    bool picked = false;    // 表示番号 = 1
    vb::Currency standardTotal;  // 定尺重量合計, whole kilograms
    vb::Currency fittedTotal;    // 取付重量合計, whole kilograms
    bool hasNumber = false;    // 登録AN is not Null
};

// Every name in 登録AN order; rows without a number come first, as the list
// has always shown them. Empty when the file has no 登録名; totals read 0
// while their columns are missing.
std::vector<RegisteredName> listNames(Database& hiroi);
// The same in 登録名 order (the list's sort), 登録AN between equal texts.
std::vector<RegisteredName> listNamesByText(Database& hiroi);
// The picked names in 登録AN order.
std::vector<RegisteredName> pickedNames(Database& hiroi);

// A pick is stored at once in the name's row.
void setPicked(Database& hiroi, int32_t number, bool picked);
// Every row at once; only rows that change are written.
void setAllPicks(Database& hiroi, bool picked);
inline void clearPicks(Database& hiroi) { setAllPicks(hiroi, false); }
// The picks of the numbered names cleared; a row without 登録AN keeps its
// mark (dorvan's list sort).
void clearNumberedPicks(Database& hiroi);
// The names numbered from..to, both included.
void setPicksInRange(Database& hiroi, int64_t from, int64_t to, bool picked);

// The number a new name gets: one above the highest 登録AN of 登録名 and of
// every take-off table of the file, so that a take-off row left behind by a
// deleted name never attaches itself to a new one.
int32_t nextNumber(Database& hiroi);
// Adds a name with the next number (taken inside the insert's transaction)
// and returns the number.
int32_t addName(Database& hiroi, const QString& name);
void renameName(Database& hiroi, int32_t number, const QString& name);

// Adds 定尺重量合計 and 取付重量合計 when missing (each column on its own).
void ensureTotalColumns(Database& hiroi);

// How a program works the totals out of the processing list (加工テーブル)
// and writes them. The defaults are dorvan's.
struct NameWeightPolicy {
    // Each diameter's ウルボン lines are rounded (and capped) apart from its
    // other lines; else one group per diameter (pellun). Either way a line's
    // class decides its unit mass and whether it has a standard weight.
    bool splitUrubon = true;
    // The installed total of a group is capped at its standard-length total
    // (TeiToriKakikae); ウルボン-only groups are capped only with
    // `capEverySize`.
    bool capInstalled = false;
    bool capEverySize = false;
    // The installed weight is summed from each standard length's weight
    // taken to four decimals (halves to even), then rounded; else it is
    // summed exactly. pellun's capped totals are formed this way.
    bool installedFromLengthsToFourDecimals = false;
    // The 13.0 m standard length has a bar weight.
    bool slot13 = false;
    // Names whose lines are all gone get 0 and 0.
    bool resetNamesWithoutLines = true;
    // With no line carrying a name the totals are still written (every name
    // then gets 0 and 0); else nothing is written.
    bool writeWhenNoNamedLines = false;
};

struct NameWeights {
    vb::Currency standard;  // whole kilograms
    vb::Currency installed; // whole kilograms
};

// Per name: installed weight = Σ cut length × count × unit mass, rounded half
// up once per group; standard weight = Σ over standard lengths of bars ×
// weight of one bar, each length's weight rounded half up first. A line is
// ウルボン only when 予備2 = 2; ウルボン bars and lengths that are not a
// standard one have no standard weight; a diameter without a unit mass for
// its class weighs nothing. Lines whose 登録名 is Null or 0 count for nobody.
// Worked in exact decimals on the reading connection alone: no work table is
// made in the project database, which other programs may have open.
std::map<int64_t, NameWeights> computeNameWeights(Database& project, const NameWeightPolicy& policy);

// Writes the totals into 登録名 in one transaction, only where they change.
void writeNameWeights(Database& hiroi, const std::map<int64_t, NameWeights>& weights,
                      const NameWeightPolicy& policy);

} // namespace qmv::shared::registered
