#pragma once
// The rows a tag print takes from the processing list, the grid marks that
// choose rows, and which printer set-up and layout print them.

#include "shared/list/ListLine.h"
#include "shared/tags/TagKeys.h"

#include <cstdint>
#include <vector>

namespace qmv {
class Database;
struct Session;
namespace shared {
class ListWrites;
}
} // namespace qmv

namespace qmv::shared::tags {

// Which rows: an optional 行No range (its two ends in either order), only
// the rows marked for printing, and the machine filter (with the automatic
// machine in use: 1 every row, 2 the machine's rows, any other value the
// normal rows).
struct TagRowQuery {
    bool pageRange = false;
    int32_t firstGyoNo = 0;
    int32_t lastGyoNo = 0;
    bool markedOnly = false;
    int16_t jidouKikaiUmu = 0;
    int16_t jidoukiFilter = 0;
};

// " AND ..." for the marked rows and, with the automatic machine in use,
// the machine filter (1 every row, 2 the machine's, other the normal rows).
QString markAndMachineCondition(bool markedOnly, int16_t jidouKikaiUmu, int16_t jidoukiFilter);

// The rows in 行No, 追加No order. Throws DbError when they cannot be read;
// the run then ends with nothing printed or marked.
std::vector<list::ListLine> Group_PrintData(Database& db, const TagRowQuery& q);

// Marks the rows from `first` to `last` (行No) for printing; a start after
// the end marks nothing. With `clearFirst` (the clearing of the marks is
// owed) every mark the list holds is cleared first, in one transaction.
void markRowsForPrint(Database& db, int32_t first, int32_t last, bool clearFirst = false);
// Toggles one row's mark (by row id): marked becomes unmarked, else marked;
// `clearFirst` as above.
void toggleRowMark(Database& db, int64_t rowId, bool clearFirst = false);
// Rows marked for printing, before any machine filter.
int32_t markedRowCount(Database& db);

// The marks last while the clerk stays in the tag print: each return to
// Dador's start form clears them, as a ListPass of this name. Left beside
// another program's step, the clearing is owed, and the tag print's
// opening finishes it; until it is done no mark the list holds counts.
inline const QString kTagMarksPass = QStringLiteral("tag marks");
// Clears エフ印刷マーク where a row holds a mark; the number of rows cleared.
int clearTagMarks(ListWrites& list);

// The print paths of the tag print form.
enum class TagPath { AllPages, PageRange, MarkedRows };

// The layout kinds the layout choice hands back.
namespace LayoutKind {
enum : int32_t { Cancelled = 0, Continuous = 11, B5Landscape = 22, A4 = 31, ThreeTier = 41 };
}

enum class TagLayoutId { None, Efu10, Efutl, Efu, Efub5y, Efua4n, Efua412, EfuA4YF, Efua4NEW, Efua4, Efub6t, Efua5t };

// The tag printer set-up and layout of one print.
struct TagDispatch {
    enum class SetUp { Dot, Dot2, Sheet } setUp = SetUp::Sheet;
    int32_t orientation = 1;  // for the sheet set-up
    int32_t paper = 2;        // for the sheet set-up (2 A4, 3 B5, 4 A5, 5 user B6)
    TagLayoutId layout = TagLayoutId::None;
};

// The tag settings held by the form (read when it becomes active).
struct HeldTagSettings {
    ContinuousColumns columns = ContinuousColumns::One;
    PrintStyle style = PrintStyle::Standard;
    A4Sheet a4 = A4Sheet::WithMargin;
    ThreeTier threeTier = ThreeTier::A5;
    static HeldTagSettings read();
};

// Every path follows the paper settings alike: the landscape nine-up and the
// B6 sheets print as chosen from all pages and marked rows too. The A4 sheet
// with margin prints the older ten-up layout from all pages and marked rows,
// the newer one from a page range: both use the same sheet.
TagDispatch dispatchTag(TagPath path, int32_t layoutKind, const HeldTagSettings& held);

} // namespace qmv::shared::tags
