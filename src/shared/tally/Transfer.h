#pragma once
// The stock transfers (Do_Tenso, Do_STenso, Do_Tenso_Page, Do_STenso_Page)
// and the entry form's posting (Dador_Tenso), as a plan and a commit.
//
// The plan selects the rows the transfer stamps, sums the postable ones by
// diameter and standard length (by shape through the standard-length choice
// for the shape-wise forms), builds the shipping-date floor block from the
// same rows, and lists every stamped row that posts nothing, with the reason.
// The transfer form shows the plan and hands back the user's per-diameter
// weight corrections; the commit posts exactly the plan's figures.
//
// The commit is one transaction over the project database with TORVEL.MDB,
// ZOREZ.MDB and (stock management on) ZOREZ_KANRI.mdb attached: it lands in
// every file or in none. Inside it the planned rows are read again; when
// another program changed them since the plan, nothing is written. It is
// handed the transfer's hold of the list (StampingHold.h), taken before that
// reading and let go once it returned, and writes nothing without it, so
// nothing while an entry has the list open. A committed plan is spent. The engine shows nothing: progress goes to a
// callback and the outcome says what happened ("転送終了" only after the
// commit returned).

#include "shared/tally/FloorTally.h"
#include "shared/tally/RowRange.h"
#include "shared/tally/TallyResult.h"
#include "shared/list/ListRepository.h"
#include "shared/list/StandardLength.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qmv {
struct Session;
namespace shared {
class StampingHold;
}
} // namespace qmv

namespace qmv::shared::tally {

enum class TransferKind {
    First,   // rows not yet transferred (転日付 Null)
    Again,   // re-transfer: every row, transferred before or not
};

// What the program state holds for a transfer (the menus set the flags).
struct TransferSwitches {
    int32_t NejiTensoFlg = 1;     // threaded bars posted too
    int32_t ZorezKanriFlg = 0;    // write the log row to ZOREZ_KANRI.mdb
    QString ZorezDrvName;         // "" or a drive letter and colon
    QString ShukkaMemo;           // 備考 of shipping-date entries
};

// pellun's transfers: the rows of one registered name (and floor), daily
// entries always added with the registered name's 本数 and 備考, supply
// class 0 on page transfers, no log row.
struct RegisteredNamePolicy {
    int32_t tourokuMei = 0;           // 登録名
    std::optional<int32_t> floor;     // 階
    QVariant dailyCount;              // 本数 of the daily entries
    QString dailyMemo;                // 備考 of the daily entries
};

struct TransferRequest {
    TransferKind kind = TransferKind::First;
    std::optional<std::pair<PagePosition, PagePosition>> range;
    int32_t targetProject = 0;    // 工事No of the stock side
    int32_t yard = 0;             // 加工場コード
    QString date;                 // yyyy/mm/dd as typed (or ShukkabiDate)
    bool byShape = false;         // the shape-wise transfer forms
    TransferSwitches switches;
    list::RowScope scope = list::RowScope::all();
    // Dador_Tenso writes the daily entries only, no stock side and no log.
    bool stockSide = true;
    std::optional<RegisteredNamePolicy> registeredName;
};

// The columns of a line a transfer posts from: what it selects, sums,
// groups and checks a line by, so a line whose values here are the same
// posts the same figures. The one list of them: the transfer's selection
// reads these, and so does whatever must know what a transfer posts of a
// line (a restore's word of the lines transferred since its set was taken).
// 寸法1 to 寸法10 count for the shape-wise transfers, which group by them.
const QStringList& postedColumns();

// Why a stamped row posts nothing.
enum class NotPostedReason {
    Urubon,              // 予備2 = 2
    Nxw,                 // 予備2 = 3
    Slit,                // 予備2 = 5
    OtherClass,          // any other steel class
    ThreadedExcluded,    // 予備2 = 4 while threaded bars are not transferred
    NoDiameterIndex,     // a size that is none of D10..D51
    NoStandardLength,    // 伸定尺 no standard length
    LengthWithoutSlot,   // shape group whose chosen length has no slot
    NullBars,            // 伸総計 Null
    NullTotal,           // 合計 Null
    NullCutLength,       // 伸切寸 Null
    NoMember,            // shipping-date mode: member 0 or empty
    FloorOutside,        // shipping-date mode: floor -5, -4 or none
};
QString notPostedText(NotPostedReason reason);

struct PlannedRow {
    int64_t rowId = 0;
    int32_t gyoNo = 0;
    int32_t page = 0;
    int32_t row = 0;
    std::optional<int32_t> yobi1;      // tag mark, for the 頁行 label
    bool threaded = false;             // gets ネジ転日付 too
    bool posted = false;
    bool transferredBefore = false;    // 転日付 held a date at plan time
    std::optional<NotPostedReason> reason;
};

struct TransferPlan {
    TransferRequest request;
    QDate date;                        // the transfer date, checked
    QString dateText;                  // yyyy/mm/dd as written to 転日付
    int16_t ShukkabiMode = 0;          // read when the plan was made
    TallyResult sums;                  // Syu_TeiHonsu, Syu_TeiJyuuryoKei, …
    FloorBlock floors;                 // shipping-date mode
    std::vector<PlannedRow> rows;      // every row the commit stamps
    int postedRows = 0;
    int transferredBefore = 0;         // re-transfer: rows stamped earlier
    // The current project's register row.
    QString registerName;
    int32_t customerCode = 0;
    int32_t supplyClass = 0;           // 支給形態
    Arr<int32_t, 12> sdCodes{};
    QString transferNumber;            // 転送先工事番号, 14 digits
    // The rows as planned, to find a change before the commit.
    QByteArray fingerprint;
    bool spent = false;

    bool postsAnything() const { return postedRows > 0; }
    std::vector<const PlannedRow*> notPosted() const;
};

// The user's per-diameter weight corrections from the transfer grid.
struct WeightCorrections {
    Arr<std::optional<Currency>, 12> Syu_TeiJyuuryoKei{};
    Arr<std::optional<Currency>, 12> Syu_ToriJyuuryoKei{};
};

// The writes of a commit, in order; a test makes one of them fail.
enum class TransferStep { Check, Log, Project, Stamps, DailyEntries, Issues, Totals, Contracts, Commit };

struct CommitOptions {
    Progress progress;                                // 216 diameter × length steps
    std::function<void(TransferStep)> beforeStep;     // may throw to abort
};

struct TransferOutcome {
    bool committed = false;
    QString message;              // "転送終了", or why nothing was written
    int stampedRows = 0;
    int dailyEntriesWritten = 0;  // added or added to
    int issues = 0;               // T_出庫 rows (and as many T_トータル rows)
    int contracts = 0;            // T_契約 rows added
    // Refused because the planned rows changed since the plan: plan again.
    bool rowsChanged = false;
};

Outcome<TransferPlan> planTransfer(Session& s, const TransferRequest& request);
// The figures of a plan before the transfer's header is known (the transfer
// forms show them at opening): the rows, sums, floor block and rows that post
// nothing, without the date, the stock side or the register row checked. Such
// a plan is committed only once completePlan has added the header.
Outcome<TransferPlan> planTransferFigures(Session& s, const TransferRequest& request);
// The figures plan made whole with the transfer's header (stock project,
// yard, date), checked as planTransfer checks them; its rows are those the
// figures were made from, so the commit posts exactly what the form showed
// (and refuses, with rowsChanged, when another program changed them since).
Outcome<TransferPlan> completePlan(Session& s, const TransferPlan& figures, int32_t project, int32_t yard,
                                   const QString& date);

// The destination of a shipping-date transfer: 現場番号 and 職長番号 of the
// current project's register row, read through the program's master handle.
struct ShippingDestination {
    int32_t project = 0;
    int32_t yard = 0;
};
Outcome<ShippingDestination> shippingDestination(Session& s);
// Posts the plan with the list in `hold`, the transfer's hold of the list
// open in `s`: without it nothing is written, and the outcome says why.
TransferOutcome commitTransfer(const StampingHold& hold, Session& s, TransferPlan& plan,
                               const WeightCorrections& corrections = {}, const CommitOptions& options = {});

// The four transfers of the transfer forms, as plans.
Outcome<TransferPlan> Do_Tenso(Session& s, int32_t project, int32_t yard, const QString& date,
                               const TransferSwitches& sw, bool byShape = false);
Outcome<TransferPlan> Do_STenso(Session& s, int32_t project, int32_t yard, const QString& date,
                                const TransferSwitches& sw, bool byShape = false);
Outcome<TransferPlan> Do_Tenso_Page(Session& s, int32_t project, int32_t yard, const QString& date,
                                    PagePosition start, PagePosition end, const TransferSwitches& sw,
                                    bool byShape = false);
Outcome<TransferPlan> Do_STenso_Page(Session& s, int32_t project, int32_t yard, const QString& date,
                                     PagePosition start, PagePosition end, const TransferSwitches& sw,
                                     bool byShape = false);

// The entry form's posting: the whole list's untransferred rows as a first
// transfer to `project`, yard 1, daily entries only; planned and committed
// under `hold`.
TransferOutcome Dador_Tenso(const StampingHold& hold, Session& s, int32_t project, const QString& date,
                            const TransferSwitches& sw = {});

} // namespace qmv::shared::tally
