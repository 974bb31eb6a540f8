#pragma once
// The reads the start form and the menus make: the current project found by
// its data path, the customer name, the grade names, and the transfer menu's
// two checks.

#include "platform/db/Database.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace qmv::zoriri {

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

// 会社名 of the first T_取引先 row with the code; nullopt when there is none,
// an empty text when the name is Null.
std::optional<QString> customerName(Database& kyaku, int32_t code);

// SD名 of the T_SD row with the code: nullopt when the row is missing; a Null
// name gives an empty optional inside (row present, name Null).
struct SdNameRow {
    std::optional<QString> name;
};
std::optional<SdNameRow> sdName(Database& torvel, int code);

// Whether a project's grade columns SD10..SD51 and メーカーNo are all
// registered (1 or more). A Null counts as not registered. nullopt when the
// project has no row.
std::optional<bool> gradesAndMakerRegistered(Database& torvel, int32_t projectNo);

// Rows of 加工テーブル with a diameter, a standard length and a count that have
// not been transferred yet.
int64_t untransferredRowCount(Database& genba);

} // namespace qmv::zoriri
