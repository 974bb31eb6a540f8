#pragma once
// The lines of the registered-name prints (the detail sheet, the tag data and
// the read-sheet list): the rows marked for printing (表示ﾌﾗｸﾞ), in print
// order, with consecutive rows of one bar merged into one line carrying
// their summed count, each line's standard-length choice and weights, and
// the pages of 20 lines that break at each change of registered name,
// processing date and time, member or floor.
//
// Rows merge when they agree in registered name, member, floor, steel class,
// diameter, shape number (never 0: a row read from a hand-written sheet is a
// line of its own), cut length and dimension list, with a processing date
// and time that are empty or equal to the line's; with byStoredLength the
// stored standard length (伸定尺) must agree too. Null numbers read 0, a
// Null floor 78, as the read-sheet list writes them.

#include "platform/core/Vb.h"
#include "shared/list/ListLine.h"
#include "shared/list/StandardLength.h"
#include "shared/tally/TeijyakuChoice.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace qmv {
class Database;
namespace shared {
class StampingHold;
}
} // namespace qmv

namespace qmv::shared::reports {

inline constexpr int kNameLinesPerPage = 20;

struct NameLine {
    list::ListLine first;          // the line's first row: its key and values
    QString kakouJikan;            // 加工時間 of the first row ("" when Null)
    int64_t count = 0;             // 合計 summed
    int64_t assetu = 0;            // 圧接 summed
    std::vector<int64_t> rowIds;   // the rows the line carries
    int32_t number = 0;            // running number over the print, from 1
    int32_t page = 0;              // page of 20, from 1
    int32_t lineOnPage = 0;        // 1..20
    // The standard-length choice; not chosen (all 0) where none can be made
    // (cut length 0, a size without limits, a stored length too short).
    tally::TeiChoice choice;
    // Whole kilograms; weighed only with 伸本定 above 0, a diameter of the
    // unit-mass table and a standard-length choice.
    bool weighed = false;
    int64_t fittedKg = 0;
    int64_t standardKg = 0;

    int32_t futosa() const { return first.futosa.value_or(0); }
    int32_t shape() const { return first.keijoNo.value_or(0); }
    int32_t steelClass() const { return first.yobi2.value_or(0); }
    int32_t member() const { return first.bui.value_or(0); }
    int32_t floor() const { return first.kai.value_or(78); }
    int32_t name() const { return first.tourokuMei.value_or(0); }
};

// The marked rows in print order (Group_PrintData_Keijou): by registered
// name, processing date and time, member, floor, steel class, diameter,
// shape, cut length, dimension list and stored length. Throws DbError.
std::vector<list::ListLine> readMarkedRows(Database& genba);

// The merged lines of rows in print order, numbered and paged.
std::vector<NameLine> mergeNameLines(const std::vector<list::ListLine>& rows, bool byStoredLength);

// Every line's standard-length choice and weights: the line's own 伸定尺
// when teijyakuCheck is not 0, else the choice under `rules`.
void chooseNameLines(std::vector<NameLine>& lines, int16_t teijyakuCheck, const list::StandardLengthRules& rules);

// The ten dimensions of a line (of 予備5); all 0 for shape 0 or no list.
std::array<int32_t, 10> nameLineDimensions(const NameLine& line);

// Writes each line's number into エフNo of its rows, after 0 on every row of
// the list, in one transaction, under the tag print's `hold` of that list
// (shared/StampingHold.h). Throws DbError with nothing changed, and so when
// `hold` does not hold the list.
void numberNameLineRows(const StampingHold& hold, Database& genba, const std::vector<NameLine>& lines);

} // namespace qmv::shared::reports
