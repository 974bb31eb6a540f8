#pragma once
// The lookups every program's start makes: the current project found by its
// data path in the master database, the customer's name, the grade names;
// and the register row's figures the screens show.

#include "platform/db/Database.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace qmv {
struct Session;
}

namespace qmv::shared {

// The project register row whose データパス names the given file.
struct CurrentProjectRow {
    int32_t number = 0;
    std::optional<QString> name;        // 工事名
    std::optional<QString> longName;    // 長い工事名
    std::optional<int32_t> split;       // 工事名区切り文字数
    std::optional<int32_t> customerCode;  // 取引先コード
};

// The first row (by 番号) whose データパス equals `dataPath`, compared as the
// old engine did (ignoring case and the blanks a fixed-width field pads with).
std::optional<CurrentProjectRow> findProjectByDataPath(Database& torvel, const QString& dataPath);

// The material table's heading: 支給形態 and 取引先コード of the first row
// whose データパス equals `dataPath` as the column compares (case aside, the
// blanks counted); nullopt without one.
struct ProjectSupplyRow {
    bool ownMaterial = false;            // 支給形態 = 1 (自給材), else 支給材
    std::optional<int32_t> customerCode; // 取引先コード
};
std::optional<ProjectSupplyRow> projectSupply(Database& torvel, const QString& dataPath);

// 現場番号 and 職長番号 of the row numbered `projectNo` (the first by 番号),
// each 0 when Null or without a row: a transfer by shipping date wants both.
struct ProjectDestinationNumbers {
    int64_t site = 0;    // 現場番号
    int64_t foreman = 0; // 職長番号
};
ProjectDestinationNumbers destinationNumbers(Database& torvel, int32_t projectNo);

// 会社名 of the first T_取引先 row with the code; nullopt when there is none,
// an empty text when the name is Null.
std::optional<QString> customerName(Database& kyaku, int32_t code);

// SD名 of the T_SD row with the code: nullopt when the row is missing; a Null
// name gives an empty optional inside (row present, name Null).
struct SdNameRow {
    std::optional<QString> name;
};
std::optional<SdNameRow> sdName(Database& torvel, int code);

// How a program's start reads the grade names; the programs grew apart here.
struct GradeNameReading {
    bool nullNameKeepsOld = false;     // a Null SD名 leaves the old name (else it empties it)
    bool failedReadIsMissing = false;  // a read that fails counts as a missing row (else DbError goes on)
};
// Loads s.SDMei for the codes first..last from T_SD; returns the codes that
// have no row (their names stay as they were).
QList<int> loadGradeNames(Session& s, Database& torvel, int first, int last, GradeNameReading how = {});

} // namespace qmv::shared
