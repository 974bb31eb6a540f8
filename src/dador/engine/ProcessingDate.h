#pragma once
// The processing date and foreman that the start form takes over from its
// boxes in processing-date mode (Take_KakoubiSyokucho), and the reader
// settings the start form stores.

#include "platform/db/Database.h"
#include "shared/Session.h"

#include <QString>
#include <cstdint>

namespace qmv::dador {

// The boxes as they stand when a command takes them over.
struct ProcessingDateBoxes {
    QString era;      // DadorG: "D", "H" or "R"
    QString year;     // DadorY
    QString month;    // DadorM
    QString day;      // DadorD
    QString foreman;  // SyokuT
};

struct TakeOverResult {
    enum class Failure { None, BadDate, UnknownForeman };
    Failure failure = Failure::None;
    bool ok() const { return failure == Failure::None; }
    // The date text "yy/mm/dd" when the year box held a year, else empty
    // (the previous processing date stays).
    QString dateText;
    int32_t foreman = 9999;
};

inline const QString kBadDateMessage = QStringLiteral("！！　加工日入力エラー　日付を確認して下さい　！！");
inline const QString kUnknownForemanMessage = QStringLiteral("！！　職長Noが登録されていません　！！");

// Reads the boxes under the era rules into the session's era switches
// (NyuryokuReki, NengouMoji) and checks them: a date that does not exist and a
// foreman number without a row in 部位名２テーブル fail; nothing else changes.
// `torvel` may be null (no master database: any foreman number fails).
TakeOverResult takeKakoubiSyokucho(Session& s, const ProcessingDateBoxes& boxes, Database* torvel);

// True when 部位名２テーブル has a row with this 番号.
bool foremanExists(Database& torvel, int32_t number);

// The reader layout as stored from what was typed: negative counts as 5,
// 12 and 13 as 12, anything above 13 as 7.
int16_t storedReaderLayout(int64_t typed);
// The shape fallback as stored: 1 stays 1, anything else is 0.
int16_t storedShapeFallback(int64_t typed);

} // namespace qmv::dador
