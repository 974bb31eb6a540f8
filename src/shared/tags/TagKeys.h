#pragma once
// The tag keys of ZAVUV.INI [zev], read and written here only. Every value
// is text; a missing key and an empty value read alike, as the default
// below (エフ印字 defaults to the customer name).

#include <QRgb>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace qmv::shared::tags {

// The name line values of エフ印字, in the order a click steps through.
inline const QString kInjiCustomer = QStringLiteral("取引先名を表示");
inline const QString kInjiOwn = QStringLiteral("自社名を表示");
inline const QString kInjiNone = QStringLiteral("取引先名は非表示");

// エフ印字: the name line. nextInji steps customer → own → none → customer
// (any other value steps to the customer).
QString readInji();
bool writeInji(const QString& value);
QString nextInji(const QString& current);

// エフ連続紙型: one or two columns of continuous tags ("２列"; anything else
// is one column).
enum class ContinuousColumns { One, Two };
ContinuousColumns readContinuousColumns();
bool writeContinuousColumns(ContinuousColumns c);

// エフ印刷様式: the standard length in normal ("標準") or large ("定大")
// characters; anything else reads as normal.
enum class PrintStyle { Standard, Large };
PrintStyle readPrintStyle();
bool writePrintStyle(PrintStyle s);

// エフA410紙型: the A4 tag sheet. Any other value reads as with margin.
enum class A4Sheet { WithMargin, NoMargin, Twelve, Landscape9 };
A4Sheet readA4Sheet();
bool writeA4Sheet(A4Sheet s);
QString a4SheetText(A4Sheet s);  // "有り", "無し", "１２", "Ｙ９"

// エフ３段用紙: the three-tier sheet is B6 ("Ｂ６") or A5 (anything else).
enum class ThreeTier { A5, B6 };
ThreeTier readThreeTier();
bool writeThreeTier(ThreeTier t);

// エフ形式 (" " or "1") and 形状数字 (" ", "1", "2", "3"): as stored, " "
// when missing or empty.
QString readKeishiki();
bool writeKeishiki(const QString& value);
QString readKeijouNoSize();
bool writeKeijouNoSize(const QString& value);
// The typeface of the numbers of a tag's shape picture for a 形状数字 value.
QString keijouNoFont(const QString& value);

// エフ定尺印字有無: the box "3.5未満は印刷しない" (on when it reads as 1).
bool readShortStandardOff();
bool writeShortStandardOff(bool on);

// The free layouts of the tag printer: one number per paper and kind.
enum class FreePaper { Continuous = 0, A5 = 1, A4Eight = 2, A4TenSeal = 3, A4Ten = 4 };
enum class FreeKind { T = 0, K = 1 };  // page-row tags, shape-wise tags
QString freeLayoutKey(FreePaper paper, FreeKind kind);
int32_t freeLayoutDefault(FreePaper paper, FreeKind kind);
// The box text of a key ("" when missing), and its number: the whole-number
// reading of the text, the default when the text holds no number.
QString readFreeLayoutText(FreePaper paper, FreeKind kind);
int32_t readFreeLayoutNo(FreePaper paper, FreeKind kind);
bool writeFreeLayoutNo(FreePaper paper, FreeKind kind, int32_t number);

// Band colours エフの色右 / エフの色 (colour numbers 0x00BBGGRR); nullopt
// when the key is empty or holds no number.
std::optional<int32_t> readBandColorRight();
std::optional<int32_t> readBandColorLeft();
bool writeBandColorRight(int32_t color);
bool writeBandColorLeft(int32_t color);

// The number a box's text begins with, to the nearest whole number (a half
// to the even neighbour); 0 when the text begins with no number.
int32_t leadingNumber(const QString& text);

} // namespace qmv::shared::tags
