#pragma once
// The check of each typed column of a processing-list line. Whichever way a
// cell is committed (Enter or Right in the grid, the grid's column update, a
// click elsewhere) the same check runs, in 64-bit arithmetic, and a refused
// value never reaches the line. An accepted value is written into the line
// with what follows from it (the total, the steel class, the date and
// foreman stamps, the standard-bar fields); the result tells the caller what
// the cell shows, which message to show, and which computations of the line
// must run next (the cut length from the shape formula and the
// standard-length choice live beside this and are called by the form).

#include "shared/list/ListLine.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

namespace qmv::shared::list {

// The typed columns, named by their fields.
enum class ListField {
    Futosa,       // 太さ
    Kirisun,      // 伸切寸
    Honsu,        // 本数
    Kasho,        // ヶ所
    TeijyakuHon,  // 定尺本 (本/定)
    Assetu,       // 圧接
    Yobi2,        // 予備2 (steel class)
    KakoukiId,    // 加工機ID
    Yobi7,        // 予備7 (processing date)
    Yobi4,        // 予備4 (foreman)
    TenDate,      // 転日付
};
QString fieldName(ListField field);
std::optional<ListField> fieldOfColumn(const QString& column);

// How the cell was committed. Only the text of 定尺本 depends on it: the
// column update writes 3/10, Enter writes 3/10.0.
enum class CommitWay { ColumnUpdate, Enter };

inline constexpr int32_t kNoForeman = 9999;  // DadorSyokuNo: no foreman to stamp

// Whose rules a cell is checked by. The weight-calculation entry takes the
// twelve deformed sizes only and leaves the steel class and the stamps
// alone, caps the cut length at 12000 whatever the allowance, refuses a
// cut length that makes the line too large as it refuses a count, refuses a
// standard length of 0 like any other length that is none, and works the
// standard length out again on every committed number of places.
enum class CheckProfile { Entry, WeightEntry };

struct CheckContext {
    CheckProfile profile = CheckProfile::Entry;
    bool teijyaku13 = false;          // WeightEntry: 13.0 m is a standard length (定尺13有無)
    int32_t plusNagasa = 0;           // PlusNagasa; below 0 counts as 0
    QString dadorBiText;              // DadorBiText, "yy/mm/dd" or a "0:" text
    int32_t dadorSyokuNo = kNoForeman;  // DadorSyokuNo
    bool newRow = false;              // the grid's new row is current or pending
    CommitWay way = CommitWay::ColumnUpdate;
};

enum class CheckOutcome {
    Accepted,  // the value (cellText) and its follow-ups are in the line
    Refused,   // nothing changed; the column becomes current again
    Restored,  // 定尺本 only: the old text comes back, the column stays current
};

struct CheckResult {
    CheckOutcome outcome = CheckOutcome::Refused;
    QString cellText;        // what the cell shows afterwards
    QString message;         // a message to show (OK only, no title of its own); "" for none
    bool toLabelColumn = false;         // 定尺本 0: the label column becomes current
    bool evaluateCutLength = false;     // run the cut length from the formula once (its messages)
    bool chooseStandardLength = false;  // run the standard-length choice for the line
    bool beep = false;                  // refused with a beep: a count that is not a whole number
    bool accepted() const { return outcome == CheckOutcome::Accepted; }
};

// Whether the weight-calculation entry takes a length in metres as a
// standard length: 3.5 to 12.0 in steps of 0.5, and 13.0 while 13 m bars
// are in use; compared exactly.
bool Is_Teijyaku(double metres, bool teijyaku13);
// The twelve deformed-bar diameters the weight-calculation entry takes.
bool isDeformedDiameter(int64_t diameter);

// The message of a line whose cut length × count × places exceeds 2147483647.
extern const QString kProductMessage;
inline constexpr int64_t kProductLimit = 2147483647;

// Checks `text` typed into `field` of `line`; on acceptance writes the value
// and its follow-ups into the line.
CheckResult checkCell(ListLine& line, ListField field, const QString& text, const CheckContext& ctx);

// Bounds of the columns.
inline constexpr int64_t kMaxCut = 12000;
inline constexpr int64_t kMaxHonsu = 9999;
inline constexpr int64_t kMaxKasho = 999;
inline constexpr int64_t kMaxAssetu = 999;
inline constexpr int64_t kMaxYobi4 = 999;
inline constexpr int32_t kMaxSteelClass = 5;

// The diameter rule: the steel class a line of diameter d keeps or gets.
// 6, 7, 9, 11 and 12 are ウルボン sizes (2); any other diameter turns an
// empty class or a 2 into 1, except 16, which keeps a 2 (a U16 line stays
// U16); 0, 1, 3, 4 and 5 stay.
OptInt steelClassForDiameter(int64_t diameter, const OptInt& steelClass);
// The stamps of a confirmed diameter: 予備7 from a processing date that is a
// date, 予備4 from a foreman other than 9999.
void stampDateAndForeman(ListLine& line, const QString& dadorBiText, int32_t dadorSyokuNo);

// A processing date as typed ("yy/mm/dd", "yyyy/mm/dd", "yyyymmdd"): the date,
// or nullopt when it is none. Two-digit years up to 90 are 20yy, above 19yy.
std::optional<QDate> parseProcessingDate(const QString& text);

// Rules of the entry columns (shape, cut length, count, pressure welds).

// Steel class after a shape was chosen: shapes of threaded bars make it 4; a
// class 4 on another shape goes back by the diameter (ウルボン sizes 2, 16
// keeps 4, others 1); a non-zero class of the shape (shapeClass, from the
// shape table where a program keeps one) wins. Without a shape number the
// class stays.
OptInt steelClassForShape(const OptInt& shapeNo, const OptInt& diameter, const OptInt& steelClass, int32_t shapeClass);
bool isThreadedShape(int64_t shapeNo);

// The cut length of the line being entered is emptied when the formula
// length less 10 × the line's own diameter exceeds it; a saved line keeps it.
bool emptiesCutOnEntry(bool lineBeingEntered, int64_t formulaLength, int64_t diameter, int64_t cut);

// The welds of a line are typed for bars above 16 or shape 87; thinner bars
// carry none.
inline constexpr int64_t kWeldShape = 87;
bool weldsAreTyped(int64_t diameter, int64_t shapeNo);
// Entering the count column zeroes the welds of a bar below 16 (not of
// shape 87) and of a new line.
bool countEntryClearsWelds(int64_t diameter, int64_t shapeNo, bool newRow);

// The text a count or places box shows for the stored value ("1" for 0).
QString countBoxText(const OptInt& value);

// A count or places figure as typed: digits (full-width ones too), with
// thousands commas only where they group threes ("1,200"), a decimal point
// only before zeros ("3.0"), and blanks around. Nullopt for anything else,
// a fraction ("2.5") and a comma out of place ("1,5") included: a count is
// never rounded or read as another number. Beyond 999999999 it stands for
// 1000000000, above every limit.
std::optional<int64_t> wholeCount(const QString& text);

} // namespace qmv::shared::list
