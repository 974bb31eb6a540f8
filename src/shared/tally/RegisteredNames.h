#pragma once
// The registered names of a project's take-off database (登録名) and their
// two weights: the standard-length weight and the installed weight of every
// processing-list line that carries the name, in whole kilograms. The picks
// (表示番号 = 1) choose the names a registered-name tally takes.
//
// The weights are worked out in exact decimals from one grouped read of the
// processing list; nothing is written into the project database, which other
// programs may have open.

#include "platform/core/Vb.h"
#include "platform/db/Database.h"

#include <QString>
#include <QVariant>
#include <map>
#include <vector>

namespace qmv::shared::tally {

struct RegisteredName {
    QVariant number;            // 登録AN (may be empty)
    QString name;               // 登録名
    int pick = 0;               // 表示番号: 1 picked
    vb::Currency standardTotal; // 定尺重量合計
    vb::Currency installedTotal;// 取付重量合計
};

// How a program works the totals out.
struct NameWeightPolicy {
    // Each size's ウルボン lines apart from its other lines (dorvan); else
    // one group per size.
    bool splitUrubon = true;
    // The installed total of a deformed group is capped at its standard-
    // length total (TeiToriKakikae); `capEverySize` caps ウルボン groups too.
    bool capInstalled = false;
    bool capEverySize = false;
    // The 13.0 m standard length has a bar weight.
    bool slot13 = false;
    // Names whose lines are all gone get 0 and 0.
    bool resetNamesWithoutLines = true;
};

struct NameWeights {
    vb::Currency standard;
    vb::Currency installed;
};

// Adds the two total columns to 登録名 when they are missing.
void ensureNameTotalColumns(Database& takeOff);

// Every row of 登録名 in 登録AN order; empty when the table is missing.
std::vector<RegisteredName> readRegisteredNames(Database& takeOff);

// Picks: one name, every name (with a number), a range of numbers.
void setPick(Database& takeOff, qint64 number, int pick);
void setAllPicks(Database& takeOff, int pick);
void setPicksInRange(Database& takeOff, qint64 from, qint64 to, int pick);

// The weights of every registered number that lines of the list carry (a
// line with an empty or 0 登録名 counts for no name).
std::map<qint64, NameWeights> computeNameWeights(Database& project, const NameWeightPolicy& policy);

// Writes the totals into 登録名 in one transaction, only where they change.
// With no line carrying a name nothing is written.
void writeNameWeights(Database& takeOff, const std::map<qint64, NameWeights>& weights,
                      const NameWeightPolicy& policy);

} // namespace qmv::shared::tally
