#pragma once
// The rows a tag print takes from the processing list, the grid marks that
// choose rows, and which printer set-up and layout print them.

#include "shared/list/ListLine.h"
#include "shared/tags/TagKeys.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace qmv {
class Database;
struct Session;
namespace LockFiles {
class StandingLock;
}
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

class MarksVisit;

// Marks the rows from `first` to `last` (行No) for printing; a start after
// the end marks nothing. With a `visit` whose marks are not its own yet
// (its opening's clearing was left), the marks of earlier visits go first,
// in the same transaction.
void markRowsForPrint(Database& db, int32_t first, int32_t last, MarksVisit* visit = nullptr);
// Toggles one row's mark (by row id): marked becomes unmarked, else marked;
// `visit` as above.
void toggleRowMark(Database& db, int64_t rowId, MarksVisit* visit = nullptr);
// Rows marked for printing, before any machine filter.
int32_t markedRowCount(Database& db);

// The marks last while the clerk stays in the tag print: each return to
// Dador's start form clears them, as a ListPass of this name. Left beside
// another program's step, the clearing is owed; the tag print's opening
// clears what no open visit holds (MarksVisit).
inline const QString kTagMarksPass = QStringLiteral("tag marks");
// Clears エフ印刷マーク where a row holds a mark; the number of rows cleared.
int clearTagMarks(ListWrites& list);

// One visit of the tag print to a list, on whichever desk. The list keeps
// its marks, and every visit open on it sees the same ones; marks that no
// open visit holds are an earlier visit's (its program's return left their
// clearing beside another program's step, or the program was killed), in
// this program or another. A visit holds the list's lock of visits
// ("\QMV\DATA\GENBA001.tagmarks.lock", shared with the others: a kernel
// lock of the open file, gone with its program however it ends) from the
// moment the marks are its own: its opening clears every mark unless
// another visit holds that lock now, judged inside the clearing's
// transaction, so a visit that marks a line in between (it holds the lock
// before its mark's transaction) keeps it.
class MarksVisit {
public:
    MarksVisit();
    ~MarksVisit();
    MarksVisit(const MarksVisit&) = delete;
    MarksVisit& operator=(const MarksVisit&) = delete;

    // The opening on the list of `db`, a ListPass: false when the clearing
    // was left beside another program's step (or failed), the marks not
    // its own then: none of them counts until its first mark, which clears
    // them in the same transaction. Throws DbError.
    bool open(Database& db);
    // Whether the marks the list holds are this visit's.
    bool own() const { return m_own; }
    // Runs `marks` (statements that mark lines) in one transaction on the
    // list, the marks made this visit's own first when they are not yet.
    void markWithin(Database& db, const std::function<void()>& marks);

private:
    void takeLock();
    QString m_path; // native; empty for a file that is no project's list
    bool m_own = false;
    std::unique_ptr<LockFiles::StandingLock> m_lock;
};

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
