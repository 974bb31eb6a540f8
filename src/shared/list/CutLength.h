#pragma once
// The cut length of a processing-list line from its shape's formula.
//
// Every shape carries a formula list (the 計算式 of its first 形状テーブル row
// in 内部コード order); its last formula gives the cut length over the
// dimensions a..j (寸法1..寸法10) and the diameter z. The caller reads the
// list from whichever shape table applies (the master's, or the project's
// own when HiroikhnVer is 4 or more) and decides what to do with the value:
// the entry grid stores it or compares a typed length with it, the shape
// input writes it back, pellun adds its elongation. The tens rounding of the
// entry forms (IchiMarume = 1) is applied apart, by roundCutLengthToTens, so
// the unrounded variant is the same call.
//
// Messages are returned, not shown; showSikiMessages() puts them up.

#include "shared/Formula.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace qmv::shared::list {

// A cut length of this size or more is refused with kCutLengthTooLargeMessage.
inline constexpr int32_t kCutLengthLimit = 10000000;

struct CutLengthInput {
    // 計算式 of the shape's first row (a Null field reads as ""); nullopt when
    // the shape has no row at all.
    std::optional<QString> formulaList;
    std::array<double, 10> dimensions{};  // 寸法1..寸法10, bound to a..j
    int32_t diameter = 0;                 // 太さ as a whole number, bound to z
    // pellun's bending elongation (Get_Nobi of the shape and diameter) when
    // its elongation database exists; 0 everywhere else.
    int32_t elongation = 0;
};

struct CutLengthResult {
    // Millimetres, never negative apart from a negative elongation; 0 when
    // the shape has no row or the formula failed.
    int32_t value = 0;
    bool hasShape = false;          // the shape had a row
    QList<SikiMessage> messages;    // at most one: why the formula gave no length
    bool operator==(const CutLengthResult&) const = default;
};

// The cut length of a line: the last formula of the list, trimmed, upper-cased
// and without one leading "=", evaluated with the dimensions and diameter; its
// absolute value; 0 with a message when the evaluator refuses it or the value
// reaches kCutLengthLimit. The elongation is added whenever the shape has a
// row, also to a failed 0. No tens rounding.
CutLengthResult cutLength(KeisanSikiM& evaluator, const CutLengthInput& input);

// The tens rounding of the entry forms (IchiMarume = 1): the ones digit
// becomes 0, and 10 is added when it was 5 to 9 (1234 → 1230, 1235 → 1240,
// 7 → 10, 4 → 0).
int32_t roundCutLengthToTens(int32_t value);

// The message and title of a cut length of kCutLengthLimit or more.
SikiMessage cutLengthTooLargeMessage();

} // namespace qmv::shared::list
