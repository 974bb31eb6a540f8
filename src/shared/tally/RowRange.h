#pragma once
// A page/row range of the processing list as 行No bounds. Both ends must hold
// a line and the start may not lie after the end; otherwise the range is
// refused with the page/row input message and nothing is tallied, stamped or
// posted. Of several rows at one position (a doubled 行No before a
// renumbering) the last in 行No, 追加No order counts.

#include "shared/list/ListRepository.h"

#include <QString>
#include <QVariantList>

#include <cstdint>
#include <optional>

namespace qmv {
class Database;
}

namespace qmv::shared::tally {

struct PagePosition {
    int32_t page = 0;
    int32_t row = 0;
};

struct GyoRange {
    int32_t first = 0;
    int32_t last = 0;
};

// A value or the message that explains why there is none.
template <typename T>
struct Outcome {
    std::optional<T> value;
    QString message;
    bool ok() const { return value.has_value(); }
    static Outcome fail(QString m) { return Outcome{std::nullopt, std::move(m)}; }
};

// " AND 行No >= ? AND 行No <= ?" for a range, " AND 登録名 = ?" for a
// registered name and " AND 形状No >= ? AND 形状No <= ?" for a shape-number
// range, with their values appended to params.
QString rangeCondition(const std::optional<GyoRange>& range, const list::RowScope& scope, QVariantList& params);

Outcome<GyoRange> resolveRowRange(Database& db, PagePosition start, PagePosition end,
                                  const list::RowScope& scope = list::RowScope::all());

// The page/row input message a refused range is said with.
QString checkPageGyoMessage();

} // namespace qmv::shared::tally
