#pragma once
// The checks of the line entry boxes, on values of the line and not on
// widgets: the member, floor, name and mark, diameter, cut-length, count,
// places, pieces-per-bar, weld and weld-partner boxes of the processing-list
// entry (and of every other form that types lines into a list). A value is
// checked before anything is written: a refused value leaves the line as it
// was; an accepted one is written into it with what follows from it.
//
// The grid's own column checks (ColumnChecks.h) stay the rule of a cell
// committed in the grid; these are the rules of the boxes, which read a
// typed text differently (a whole number, a cut of 1 to 12 in metres) and
// refuse in their own ways (beep, emptied box, message).

#include "shared/list/ListLine.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace qmv::shared::list {

// ---- Reading a box ----

// A box's text as a whole number: thousands commas and surrounding blanks
// ignored, "" counts 0; nullopt for a text that is not a whole number
// ("10.5", "1e3", "D10") or one too large for any limit.
std::optional<int64_t> boxWhole(const QString& text);

// ---- Identification boxes ----

// Member numbers: 0 to 10, or 0 to 300 in processing-date management.
inline constexpr int32_t kMaxMember = 10;
inline constexpr int32_t kMaxMemberProcessingDates = 300;
// The member of the member box, or nullopt (beep, text selected).
std::optional<int32_t> memberBoxValue(const QString& text, bool processingDateManagement);

// Floors: -5 to 78; 76 roof, 77 penthouse, 78 no floor.
inline constexpr int32_t kMinFloor = -5;
inline constexpr int32_t kMaxFloor = 78;
inline constexpr int32_t kFloorRoof = 76;
inline constexpr int32_t kFloorPenthouse = 77;
inline constexpr int32_t kFloorNone = 78;
// The floor of the floor box: its leading signed whole number ("-" alone and
// a text without a number count 0); nullopt (beep) for an empty box or a
// floor outside -5 to 78, however many digits it has.
std::optional<int32_t> floorBoxValue(const QString& text);
// The label the floor keys F1, F2 and F8 put beside the box (with a blank
// between the two characters, unlike the floor text of a typed 76 or 77).
QString floorKeyLabel(int32_t floor);

// The name and mark number boxes pick a master row for 1 to 80; any other
// number (0, empty, above 80 however long) keeps the text beside the box.
inline constexpr int32_t kMaxMasterPick = 80;
std::optional<int32_t> masterPick(const QString& numberText);
// A number box never shows 0: the text it keeps after a change.
QString numberBoxText(const QString& text);

// Byte limits in CP932 bytes.
inline constexpr int kNameBytes = 10;
bool fitsBytes(const QString& text, int limitBytes);
// The longest start of the text that fits the limit (what a name or mark box
// keeps when it is left with a text too long).
QString fitToBytes(const QString& text, int limitBytes);
// The mark as confirmed: an apostrophe in the first five characters of a
// non-blank mark makes the whole mark one blank.
QString confirmedMark(const QString& text);

// ---- Diameter boxes ----

// The diameter of the diameter box: a whole number that Is_Futosa accepts;
// nullopt ("太さが不正です。") otherwise, a pasted "10.5" included.
std::optional<int32_t> diameterBoxValue(const QString& text);
// The weld partner box: empty stores Null (accepted, no value); otherwise a
// whole diameter of Is_Futosa other than the ウルボン-only sizes 6, 7, 9, 11
// and 12. A refused text gives `accepted` false.
struct PartnerDiameter {
    bool accepted = false;
    OptInt value;  // 圧接太さ; nullopt = Null
};
PartnerDiameter partnerDiameterBox(const QString& text);
// A confirmed diameter box writes the diameter and the steel class it gives.
void applyDiameter(ListLine& line, int32_t diameter);

// ---- Quantity boxes ----

// How a box refuses a value.
enum class BoxRefusal {
    None,     // accepted: the value is written
    Emptied,  // the box is emptied and keeps the focus
    Kept,     // the box keeps the focus and its text
    Message,  // a message (`message`), then the box keeps the focus
    Refilled, // 本/定 only: the box shows the line's 本/定 text again
    Beep,     // a beep, then the box keeps the focus and its text
};

struct BoxCheck {
    BoxRefusal refusal = BoxRefusal::None;
    QString message;
    bool accepted() const { return refusal == BoxRefusal::None; }
};

// The cut-length box: 1 to 12 are metres, above millimetres; refused
// (emptied) for a value not above 0 or shorter than the shape's formula
// length by more than 10 × the diameter (a formula length of 0 never is);
// kept when above 12000 + plusNagasa. Accepted: 伸切寸 written.
BoxCheck cutLengthBox(ListLine& line, const QString& text, int64_t formulaLength, int32_t plusNagasa);

// The count box: 1 to 9999 (emptied when empty or below 1, kept above); a
// text that is not a whole count (wholeCount: "2.5", "1,5") is refused with
// a beep. Accepted: 本数 and 合計 written.
BoxCheck countBox(ListLine& line, const QString& text);

// The messages of a line whose cut length × count × places passes 32 bits:
// the long one once a line has been confirmed in the 本/定 box, else the
// short one.
extern const QString kProductMessageShort;
// The places box: 1 to 999 (emptied when empty or below 1, kept above, a
// text that is not a whole count refused with a beep), and
// the line's cut length in millimetres × 本数 × ヶ所 at most 2147483647,
// with the long or short message. Accepted: ヶ所 and 合計 written.
BoxCheck placesBox(ListLine& line, const QString& text, bool lineConfirmedBefore);

// The 本/定 box (Enter): empty refills it from the line; a value not above
// 0, not a number, not a standard length (the number after "/" when there is
// one) or too short for the cut is emptied, and so is every value while the
// line has no cut length or no total. Accepted: the standard-bar fields
// written with the one-decimal text ("3/6.0").
BoxCheck piecesPerBarBox(ListLine& line, const QString& text, int32_t plusNagasa);

// The weld box: a whole number 0 to 999, empty meaning 0; anything else is
// refused (kept). Accepted: 圧接 written.
BoxCheck weldsBox(ListLine& line, const QString& text);

// A line of diameter up to 16 ends at the 本/定 box; thicker bars go on to
// the weld box.
bool lineEndsAtPiecesPerBar(int64_t diameter);

// The values of the line last confirmed in the 本/定 box (0: none yet); they
// carry over from line to line while the form is open.
struct RememberedValues {
    int32_t kirisun = 0;
    int32_t honsu = 0;
    int32_t kasho = 0;
    bool any() const { return kasho > 0; }
    // Whether the standard length must be chosen again because a remembered
    // value (above 0) differs from the line's.
    bool differs(const ListLine& line) const;
    void remember(const ListLine& line);
};
// The check a cut-length, count or places box makes after writing its
// column: true (choose the standard length again) when that box's
// remembered value is above 0 and differs from the line's; the remembered
// value then follows the line.
bool rememberedValueChanged(int32_t& remembered, const OptInt& lineValue);

} // namespace qmv::shared::list
