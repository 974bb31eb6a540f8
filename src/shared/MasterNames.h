#pragma once
// Name lookups in the masters, the next free shape code of the processing
// list, and the input checks of the project names.

#include <QString>
#include <cstdint>

namespace qmv {
struct Session;
}

namespace qmv::shared {

// Member name of a member number from 部位名テーブル (部位名２テーブル while
// ShukkabiMode is 2); "" when there is none. A closed master raises DbError.
QString Get_BuiMei(const Session& s, int32_t memberNo);
// Foreman name of a foreman number: 職長名 of 部位名２テーブル, the only member
// table that has the column; "" when there is none.
QString Get_SyokuchoMei(const Session& s, int32_t foremanNo);

// Whether 部位名２テーブル, the foreman list of the processing-date mode,
// has a row numbered `foremanNo` (its name plays no part).
bool foremanExists(const Session& s, int32_t foremanNo);
// Company name of a customer code from T_取引先; "" when there is none.
QString Get_TorihikiMei(const Session& s, int32_t customerCode);
// Name of a shape pattern from 拡張形状名テーブル; "" when there is none.
QString Get_KeijouPatternMei(const Session& s, int32_t patternNo);
// Largest 形状Cd of the processing list plus 1; 1 for a list without one.
int32_t Next_KeijouCd(const Session& s);

// Index of a character of the older formula syntax (A..J 0..9, R 10, Z 11,
// digits 12..21) after upper-casing; -1 otherwise.
int16_t Get_CharIndex(const QString& ch);

// 0 when the text holds none of ! , # % & " \ ' $ (half-width); otherwise the
// sum of their first positions, after showing the input error for the label.
int32_t Check_BadChar(const QString& text, const QString& label);
QString checkBadCharMessage(const QString& label);

// The text without carriage returns and line feeds.
QString Del_CrLf(const QString& text);

} // namespace qmv::shared
