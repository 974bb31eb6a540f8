#pragma once
// The texts of a bar tag (エフ), as pure functions of a processing-list line
// and the run's settings. Every layout takes its items from here and only
// decides where they stand; no layout formats a figure of its own.
//
// A tag is the only record a bundle carries, so a figure is never shortened:
// a figure longer than its field is printed whole, ending at the field's
// right edge. Null figures print nothing, a Null dimension is 0.

#include "shared/list/ListLine.h"
#include "shared/tags/TagKeys.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace qmv {
struct Session;
}

namespace qmv::shared::tags {

using list::ListLine;
using list::OptInt;

// The settings a run of tags reads once, at its start.
struct TagSettings {
    QString efuInji = QStringLiteral("取引先名を表示");  // [zev] エフ印字
    QString efuKeishiki = QStringLiteral(" ");           // "1" leaves the standard-length block off
    QString efuKeijouNoSize = QStringLiteral(" ");       // "3": the large-number arrangement
    int16_t shukkabiMode = 0;
    int16_t tooriKaiInji = 0;
    int16_t efuGyo = 0;          // 1: tags of up to five rows
    int16_t readerLayout = 5;
    int16_t keijouSyousai = 2;   // エフ形状詳細寸法
    bool shortStandardOff = false;  // "3.5未満は印刷しない"
    QString customerName;        // CurTorihikiNa
    QString projectName;         // CurKojNa
    QString ownCompanyName;      // [自社名] 会社名, read when the run starts
};

// A number as the printer prints a bare number: the sign place (a blank for
// zero and above), the digits and a trailing blank: 3 → " 3 ", -1 → "-1 ".
QString numberText(int64_t v);

// `text` right-aligned in `width` characters; a longer text is kept whole.
QString figureField(const QString& text, int width);

// Floors. The full rule is the tag print's, the short rule the shape-tag
// form's copies. Older: the older continuous layouts' words ("ペントハウス"),
// whatever the settings. Read: the full rule for a line read from a sheet,
// where 77 is "ＰＨＦ" and, in processing-date mode, 75 "見積外".
enum class FloorRule { Full, Short, Older, Read };
QString floorText(OptInt kai, FloorRule rule, int16_t tooriKaiInji, int16_t shukkabiMode);

// The member: 部階名符 before its first "・" (all of it without one).
QString memberText(const QString& buKaiMeiFu);

// Grid lines. Standard: the second line goes with 通り3. Plain: the second
// line is 通り2 alone when 通り3 is empty. Compact: the large one-column
// form's texts, without the blanks.
// NarrowFirst: the standard lines with "通" after 通り1 and "　間" after 通り3.
enum class GridForm { Standard, Plain, Compact, NarrowFirst };
struct GridLines {
    QString first, second, third;  // empty: not printed
};
GridLines gridLines(const ListLine& line, GridForm form, int16_t tooriKaiInji);

// Whether the line is a bar of steel class 2 (ULBON): the ULBON sizes, or
// 予備2 = 2.
bool isUlbon(const ListLine& line);
// "Ｕ16" / "Ｄ13": Ｕ for a ULBON bar; "" for a Null diameter.
QString diameterText(const ListLine& line);
// The steel grade of the current project for the line's diameter; none for
// a ULBON bar, whose grade the project's table does not hold.
QString gradeText(const Session& s, const ListLine& line);

// Cut length "#,###" in 6 characters (a zero is six blanks); "" for Null.
QString cutLengthText(OptInt kirisun);
// A count "#,###" right-aligned in `width`; "" for Null.
QString countText(OptInt v, int width);

// The standard-length figures: 伸定尺 "##.0", 伸本定 as a number, 伸総計
// "#,##0" in 7; each "" when its field is Null.
QString standardLengthText(const std::optional<vb::Currency>& metres);
QString piecesPerBarText(OptInt honTei);
QString standardBarsText(OptInt souKei);
// Whether the standard-length block goes on the tag of this line: not with
// エフ形式 "1", nor for a standard length below 3.6 m while the
// "3.5未満は印刷しない" box is on.
bool standardBlockShown(const TagSettings& t, const ListLine& line);
bool shortStandardApplies(bool switchOn, const std::optional<vb::Currency>& metres);

// "P ", 頁, "-", 行 with the numbers as numbers.
QString pageRowLabel(int32_t page, int32_t row);

// The second line of a tag: in processing-date mode the row's processing
// date (also on continuation tags); otherwise the name line by エフ印字,
// left off on continuation tags. nullopt: nothing printed.
std::optional<QString> secondLine(const TagSettings& t, const ListLine& line, bool continuation);

// The ten dimensions as whole numbers, a Null as 0.
std::array<int32_t, 10> dimensions(const ListLine& line);

// Range tags (エフ行 1): 予備1 1 starts a range, 2 ends it; a Null 予備1
// is no range mark at all.
bool startsRangeTag(const TagSettings& t, const ListLine& line, bool continuation);
// Whether the page-row label is printed (else a blank item in its place).
bool pageRowShown(const TagSettings& t, const ListLine& line, bool continuation);
// Whether the header carries the line's name picture (a read-sheet line).
bool headerNamePictureShown(const TagSettings& t, const ListLine& line);

// The skip rule of the tag print: 形状No, 太さ and 伸切寸 all given. The
// shape-tag form's copies take only lines of shape 0.
enum class TagForm { TagPrint, ShapeTag };
bool givesTag(const ListLine& line, TagForm form);

} // namespace qmv::shared::tags
