#pragma once
// Fields of a processing-list line that follow from others: page and row of a
// line number, the page/row label with its tag mark and transfer mark, the
// grid-line text, the row label 部階名符 and the standard-bar fields. Every
// writer of 加工テーブル builds them here, so a line looks the same whichever
// program wrote it.

#include "shared/list/ListLine.h"

#include <QString>
#include <cstdint>

namespace qmv::shared::list {

inline constexpr int32_t kLinesPerPage = 20;

// 頁 and 行 of a line number: 20 lines to a page, rows 1 to 20.
int32_t pageOf(int64_t gyoNo);
int32_t rowOf(int64_t gyoNo);

// A line counts as transferred exactly when its 転日付 is a valid date.
bool isTransferred(const QString& tenDate);

// The tag-print range mark of 予備1: "S" for the start (1), "E" for the end
// (2), "" otherwise.
QString markLetter(const OptInt& yobi1);

// 頁行: page, CR, " /", CR, row, the mark letter, then "済" for a
// transferred line.
QString pageRowLabel(int64_t gyoNo, const OptInt& yobi1, bool transferred);

// Numbers the line: 行No, 頁, 行 and 頁行 (from its own 予備1 and 転日付).
void applyNumber(ListLine& line, int32_t gyoNo);
// Rebuilds 頁行 from the line's number, mark and transfer date.
void refreshPageRow(ListLine& line);

// Marks the line as start or end of the tag-print range, or drops the mark:
// a line whose 予備1 is 0 gets the mark; any other value (an empty one
// included) becomes 0, without a mark. The label follows at once.
enum class RangeMark { Start = 1, End = 2 };
void toggleRangeMark(ListLine& line, RangeMark mark);
// Drops the line's tag mark (予備1 = 0) together with its letter in 頁行.
void dropRangeMark(ListLine& line);

// The grid-line text 通り from the three grid lines as typed, with the three
// parts trimmed as they are stored.
struct GridLines {
    QString tori;
    QString tori1, tori2, tori3;
};
GridLines Make_Tori(const QString& t1, const QString& t2, const QString& t3);
void applyGridLines(ListLine& line, const GridLines& g);

// The row label and identity of a line from the member name and floor text
// shown for the typed numbers, and the member, floor, name and mark as typed.
// The label is member・floor CR name CR mark while it fits 31 CP932 bytes,
// else the same on one line, else that line's first 15 characters.
struct RowLabel {
    QString buKaiMeiFu;
    int32_t bui = 0;
    int32_t kai = 0;
    QString meisyo;
    QString fugo;
};
inline constexpr int kRowLabelBytes = 31;
inline constexpr int kRowLabelShortChars = 15;
RowLabel Make_BuKaiMeiFu(const QString& memberName, const QString& floorText, const QString& buiText,
                         const QString& kaiText, const QString& meisyoText, const QString& fugoText);
void applyRowLabel(ListLine& line, const RowLabel& label);

// 定尺本: pieces per bar, "/", the standard length in metres. The
// standard-length choice and Enter in the grid write a whole length with ".0"
// (3/12.0); the grid's column update writes the shortest form (3/12).
enum class TeijyakuTextForm { Shortest, OneDecimal };
QString teijyakuHonText(int64_t pieces, vb::Currency metres, TeijyakuTextForm form);

// Standard-bar fields of a line: 伸定尺 = L, 伸本定 = p, 定尺本, and 伸総計
// the bars needed for the total (0 while p is not above 0).
struct StandardBar {
    vb::Currency metres;
    int32_t pieces = 0;
    QString text;
    int32_t bars = 0;
};
StandardBar standardBarFields(vb::Currency metres, int32_t pieces, int64_t total, TeijyakuTextForm form);
void applyStandardBar(ListLine& line, const StandardBar& bar);
// All four standard-bar fields set to 0 ("no standard length").
void clearStandardBar(ListLine& line);
// The line carries a standard length chosen or typed (its 定尺本 is not empty).
bool holdsStandardLength(const ListLine& line);
// The four standard-bar fields empty, as on a line never given one.
void dropStandardBar(ListLine& line);
// A line with its cut length but no total (its counts not typed yet) needs
// no stock bar: the choice would give it one of no pieces, which every
// tally would count. Its bar fields are emptied; true when so.
bool dropStandardBarWithoutTotal(ListLine& line);

} // namespace qmv::shared::list
