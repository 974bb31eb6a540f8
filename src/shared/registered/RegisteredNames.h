#pragma once
// The registered names of a project (table 登録名 of its take-off database
// HIROI<nnn>.mdb): the list rows, the picks that hand names over to the other
// forms and programs, numbering, and the two weight totals. pellun's list and
// dorvan's tallies read and write them through here only.

#include "platform/db/Database.h"

#include <QString>
#include <cstdint>
#include <map>
#include <vector>

namespace qmv::shared::registered {

inline const QString kTable = QStringLiteral("登録名");

struct RegisteredName {
    int32_t number = 0;     // 登録AN
    QString name;           // 登録名 (empty when Null)
    int32_t memberKind = 0; // 部位番号
    bool picked = false;    // 表示番号 = 1
    double standardTotal = 0;  // 定尺重量合計, whole kilograms
    double fittedTotal = 0;    // 取付重量合計, whole kilograms
};

// Every name in 登録AN order; rows without a number come first, as the list
// has always shown them.
std::vector<RegisteredName> listNames(Database& hiroi);
// The same in 登録名 order (the list's sort), 登録AN between equal texts.
std::vector<RegisteredName> listNamesByText(Database& hiroi);
// The picked names in 登録AN order.
std::vector<RegisteredName> pickedNames(Database& hiroi);

// A pick is stored at once in the name's row.
void setPicked(Database& hiroi, int32_t number, bool picked);
void clearPicks(Database& hiroi);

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

struct NameTotals {
    int64_t standard = 0;  // kg
    int64_t fitted = 0;    // kg
};
// Writes the totals of every name in one transaction: names missing from the
// map get 0 and 0. Only rows whose values change are written.
void writeTotals(Database& hiroi, const std::map<int32_t, NameTotals>& totals);

} // namespace qmv::shared::registered
