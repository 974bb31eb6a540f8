/*
 * Turns a typed page/row start and end into the 行No bounds kept in the Session. One routine hands
 * both ends to the tally resolver, the other queries 加工テーブル for each end itself. A refusal,
 * whatever its cause, ends in the same input message and false.
 */
#include "shared/PageRangeCheck.h"

#include "platform/core/MessageService.h"
#include "platform/core/Vb.h"
#include "platform/db/Database.h"
#include "shared/Session.h"

namespace qmv::shared {

bool checkPrintRange(Session& s, tally::PagePosition start, tally::PagePosition end)
{
    std::optional<tally::GyoRange> range;
    if (s.dbGenba) {
        try {
            range = tally::resolveRowRange(*s.dbGenba, start, end).value;
        } catch (const std::exception&) {
            range.reset();  // a list that cannot be read names no line
        }
    }
    if (!range) {
        MsgBox(tally::checkPageGyoMessage(), Mb::CancelTryContinue, QStringLiteral("入力エラー"));
        return false;
    }
    s.PageRangeFirstGyoNo = range->first;
    s.PageRangeLastGyoNo = range->last;
    return true;
}

bool Check_PageGyo(Session& s, int32_t startPage, int32_t startRow, int32_t endPage, int32_t endRow)
{
    // With the mode at 0 nothing is looked up, and bounds left by an earlier call stay as they
    // are.
    if (s.PageRangeMode == 0)
        return true;
    // If several lines share a page and row, the lowest 行No stands for them, at the end as at the
    // start.
    static const QString kSql =
        QStringLiteral("SELECT 行No FROM 加工テーブル WHERE 頁 = ? AND 行 = ? ORDER BY 行No LIMIT 1");
    auto lookUp = [&](int32_t page, int32_t row) -> std::optional<int32_t> {
        QSqlQuery q = s.dbGenba->exec(kSql, {page, row});
        if (!q.next() || q.value(0).isNull())
            return std::nullopt;
        return vb::CLng(q.value(0));
    };
    try {
        // Must come before the first lookUp, which dereferences dbGenba.
        if (!s.dbGenba)
            throw DbError("project database not open");
        const auto first = lookUp(startPage, startRow);
        if (!first)
            throw DbError("no such start row");
        s.PageRangeFirstGyoNo = *first;
        const auto last = lookUp(endPage, endRow);
        if (!last)
            throw DbError("no such end row");
        s.PageRangeLastGyoNo = *last;
        return true;
    } catch (const std::exception&) {
        MsgBox(tally::checkPageGyoMessage(), Mb::CancelTryContinue, QStringLiteral("入力エラー"));
        return false;
    }
}

} // namespace qmv::shared
