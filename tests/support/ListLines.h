#pragma once
// The columns of one processing-list line for the print and tally tests: line
// number n (page and row follow from it, 20 rows a page), diameter, shape
// number, cut length and pieces; columns given in `more` win. A list of an
// older layout, made from a current one. And the list's lines as stored, for
// the fixtures of every screen that writes them.

#include "platform/db/Database.h"
#include "shared/list/ListLine.h"
#include "shared/list/ListRepository.h"

#include <QVariant>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <vector>

namespace qmv::test {

inline QVariantMap listLine(int n, int futosa, const QVariant& shape, const QVariant& cut, int total,
                            QVariantMap more = {})
{
    auto put = [&more](const char* c, const QVariant& v) {
        if (!more.contains(QString::fromUtf8(c)))
            more.insert(QString::fromUtf8(c), v);
    };
    put("行No", n);
    put("頁", (n - 1) / 20 + 1);
    put("行", (n - 1) % 20 + 1);
    put("太さ", futosa);
    put("形状No", shape);
    put("伸切寸", cut);
    put("合計", total);
    put("本数", total);
    put("ヶ所", 1);
    return more;
}

// Takes a column out of 加工テーブル as a file from before it was added has
// the table: without the column and without the indexes that hold it.
inline void dropListColumn(Database& db, const QString& column)
{
    const QString quoted = Database::quote(column);
    for (const QVariantMap& ix : db.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' "
                                                        "AND tbl_name = '加工テーブル' AND instr(sql, ?) > 0"),
                                         {quoted}))
        db.exec(QStringLiteral("DROP INDEX ") + Database::quote(ix.value(QStringLiteral("name")).toString()));
    db.exec(QStringLiteral("ALTER TABLE 加工テーブル DROP COLUMN ") + quoted);
}

// Every line of the list, in page and row order.
inline std::vector<shared::list::ListLine> allLines(Database& db)
{
    return shared::list::ListRepository(db).lines();
}

// The stored line numbered 行No `gyoNo` (a failure of the test when there is none).
inline shared::list::ListLine storedLine(Database& db, int gyoNo)
{
    auto l = shared::list::ListRepository(db).byNumber(gyoNo);
    EXPECT_TRUE(l.has_value()) << "no line " << gyoNo;
    return l.value_or(shared::list::ListLine{});
}

// Writes one column of the line numbered `gyoNo` as another program would.
inline void updateLine(Database& db, int gyoNo, const QString& column, const QVariant& value)
{
    db.exec(QStringLiteral("UPDATE 加工テーブル SET %1 = ? WHERE 行No = ?").arg(Database::quote(column)),
            {value, gyoNo});
}

} // namespace qmv::test
