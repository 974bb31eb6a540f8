#pragma once
// What the transfer screens check and look up before they ask the transfer
// engine for a plan: the page/row range entry with its messages, the stock
// side's project look-up, and the header (date, stock project, yard) checked
// again at the transfer, whichever way the boxes were filled. No widgets; the
// screens show the messages and move the focus.

#include "shared/tally/RowRange.h"

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace qmv {
class Database;
}

namespace qmv::shared::tally {

// ---- what is left to transfer

// Rows of 加工テーブル with a diameter, a standard length and a count that have
// not been transferred yet; with a registered name, only that name's rows.
int64_t untransferredRowCount(Database& genba, std::optional<int32_t> tourokuMei = std::nullopt);
// Whether a registered name still has threaded bars (予備2 = 4) with a
// diameter, standard length and count whose ネジ転日付 is empty.
bool hasUntransferredThreadedRows(Database& genba, int32_t tourokuMei);
// The first and the last line of a registered name's lines in 行No order,
// the range of a page transfer over the name's whole list; nothing when the
// name has no line.
std::optional<std::pair<PagePosition, PagePosition>> wholeListRange(Database& genba, int32_t tourokuMei);

// ---- page/row range entry

// The last line of the list in 行No order, as "データは12頁5行目まで登録されて
// います。"; "登録データはありません。" for an empty list.
QString lastLineText(Database& genba);

// The four range boxes' values as accepted by Enter in the current entry; a
// value typed without Enter (or refused) never counts.
class RangeEntry {
public:
    enum Box { StartPage = 0, StartRow = 1, EndPage = 2, EndRow = 3 };
    struct Step {
        bool accepted = false;       // the focus moves on (or the range is made)
        QString message;             // why the value was refused ("" = no box)
        // Set by an accepted end row: the range as resolved.
        std::optional<std::pair<PagePosition, PagePosition>> range;
    };

    // Enter in a box with its value. An earlier box not confirmed in this
    // entry asks for its value, or, with `unconfirmedCountZero`, counts as
    // 0 confirmed there: refused as that box would refuse 0.
    Step enter(Database& genba, Box box, int32_t value);
    void setUnconfirmedCountZero(bool on) { m_unconfirmedZero = on; }
    // A box's text changed: its accepted value no longer counts.
    void edited(Box box) { m_accepted[size_t(box)].reset(); }
    // A new entry: nothing accepted.
    void reset() { m_accepted = {}; }
    std::optional<int32_t> accepted(Box box) const { return m_accepted[size_t(box)]; }

private:
    std::array<std::optional<int32_t>, 4> m_accepted{};
    bool m_unconfirmedZero = false;
};

// ---- the stock side

// The stock database of the data folder (ZorezDrvName accepted as the engine
// accepts it); throws when it cannot be opened.
std::shared_ptr<Database> openStockDatabase(const QString& drive);
// Its path, to name it in a message.
QString stockDatabasePath(const QString& drive);

// A T_工事 row of the stock side.
struct StockProject {
    QString name;                   // 工事名, "" when Null
    std::optional<int32_t> yard;    // 加工場コード
};
std::optional<StockProject> findStockProject(Database& zorez, int32_t number);

// ---- the header, checked at the transfer

struct HeaderTexts {
    QString year, month, day, project, yard;
};
struct CheckedHeader {
    QString date;         // yyyy/mm/dd
    int32_t project = 0;
    int32_t yard = 0;
};
struct HeaderCheck {
    std::optional<CheckedHeader> value;
    // The first box that fails: 0 year, 1 month, 2 day, 3 project, 4 yard.
    int box = -1;
    QString message;
};
// A real calendar date from 1990, a stock project 1 to 500 with a T_工事 row
// (not looked up when the stock database could not be opened: the engine
// refuses that plan), a yard code 1 to 6 read as the box's leading number.
HeaderCheck checkHeader(Database* zorez, const HeaderTexts& t);

} // namespace qmv::shared::tally
