#pragma once
// The own-company block: ZAVUV.INI [自社名] (15 keys) and the two print-style
// switches of the settings application "Dador", section "自社名登録". The
// settings form writes through here and every report block reads through here.

#include <QString>

#include <array>

namespace qmv::shared {

inline constexpr size_t kJisyaKeyCount = 15;
using JisyaValues = std::array<QString, kJisyaKeyCount>;

// 名称1, 郵便番号1, 会社名, 住所1, 住所2, TEL1, TEL2, FAX1, MAIL1, 名称2,
// 郵便番号2, 住所3, TEL3, FAX2, MAIL2: the stored order.
QString jisyaKey(size_t index);
inline constexpr size_t kJisyaMail1 = 8;
inline constexpr size_t kJisyaMail2 = 14;

// One value, cut to bufferBytes - 1 bytes; empty when missing.
QString jisyaValue(const QString& key, int bufferBytes = 80);
JisyaValues readJisya();

// The switch keys.
QString jisyaNamePrintKey();      // 自社名印刷: the company name left-aligned
QString jisyaAddress2PrintKey();  // 住所２印刷: address line 2 left-aligned
// True (左寄せ) when the stored value's leading number is not zero; a
// missing value or one that is no number is 0 (均等割).
bool jisyaSwitchLeft(const QString& key);

// Registration: the 15 keys in one rewrite of ZAVUV.INI, then the two
// switches. Empty when all was stored, else the message saying what was not.
QString writeJisya(const JisyaValues& values, bool address2Left, bool nameLeft);
// Deletion: every key but the two mail addresses emptied, in one rewrite;
// the switches stay. Empty on success, else the message.
QString clearJisya();

} // namespace qmv::shared
