#include "pellun/engine/RepairPass.h"

#include "shared/list/LineDerived.h"

#include <QSqlQuery>
#include <QVariant>

namespace qmv::pellun::repair {

namespace {

// The steel class 予備2 after the rules, in their order: Null, 0 and 1 are
// deformed; the ウルボン sizes are ウルボン and ウルボン is kept only at 16 (a
// line without a diameter keeps its class); then threaded shapes and last the
// two slit names.
const QString kClass = QStringLiteral(
    "CASE "
    "WHEN 名称 = '縦ｽﾘｯﾄ筋　' OR 名称 = '横ｽﾘｯﾄ筋　' THEN 5 "
    "WHEN (形状No BETWEEN 138 AND 143) OR (形状No BETWEEN 162 AND 163) OR (形状No BETWEEN 166 AND 174) "
    "  OR (形状No BETWEEN 176 AND 177) THEN 4 "
    "WHEN 太さ IN (6, 7, 9, 11, 12) THEN 2 "
    "WHEN 予備2 IS NULL OR 予備2 IN (0, 1) THEN 1 "
    "WHEN 予備2 = 2 AND 太さ IS NOT NULL AND 太さ <> 16 THEN 1 "
    "ELSE 予備2 END");

} // namespace

bool repairList(shared::ListWrites& list)
{
    Database& genba = list.db();
    auto tx = genba.transaction();
    // Floor and member of lines with a cut length; both missing also give
    // the label "・".
    genba.exec(QStringLiteral("UPDATE 加工テーブル SET 階 = 78, 部位 = 0, 部階名符 = ? "
                              "WHERE 伸切寸 IS NOT NULL AND 階 IS NULL AND 部位 IS NULL"),
               {QStringLiteral("・")});
    genba.exec(QStringLiteral("UPDATE 加工テーブル SET 階 = 78 WHERE 伸切寸 IS NOT NULL AND 階 IS NULL"));
    genba.exec(QStringLiteral("UPDATE 加工テーブル SET 部位 = 0 WHERE 伸切寸 IS NOT NULL AND 部位 IS NULL"));

    // A missing page-line label: the line model's one label.
    {
        QSqlQuery q = genba.exec(
            QStringLiteral("SELECT rowid, 行No, 予備1, 転日付 FROM 加工テーブル WHERE 頁行 IS NULL AND 行No IS NOT NULL"));
        std::vector<QVariantList> rows;
        while (q.next()) {
            const shared::list::OptInt mark =
                q.value(2).isNull() ? shared::list::OptInt{} : shared::list::OptInt{static_cast<int32_t>(q.value(2).toLongLong())};
            rows.push_back({shared::list::pageRowLabel(q.value(1).toLongLong(), mark,
                                                       shared::list::isTransferred(q.value(3).toString())),
                            q.value(0)});
        }
        if (!rows.empty())
            genba.execBatch(QStringLiteral("UPDATE 加工テーブル SET 頁行 = ? WHERE rowid = ?"), rows);
    }

    // The code columns count up from the last line (by 頁, 行) to the first.
    const QVariant last = genba.scalar(
        QStringLiteral("SELECT 行No FROM 加工テーブル ORDER BY 頁 DESC, 行 DESC, rowid DESC LIMIT 1"));
    if (last.isValid() && !last.isNull()) {
        const qlonglong b = last.toLongLong() + 1;
        genba.exec(QStringLiteral("UPDATE 加工テーブル SET 形状Cd = ? - 行No, 名称Cd = ? - 行No "
                                  "WHERE 形状Cd IS NOT (? - 行No) OR 名称Cd IS NOT (? - 行No)"),
                   {b, b, b, b});
    }
    genba.exec(QStringLiteral("UPDATE 加工テーブル SET 加工日 = 予備7 WHERE 予備7 IS NOT NULL AND 予備7 <> '' "
                              "AND 加工日 IS NOT 予備7"));
    genba.exec(QStringLiteral("UPDATE 加工テーブル SET 予備2 = %1 WHERE 予備2 IS NOT (%1)").arg(kClass));
    const bool tegaki =
        genba.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM 加工テーブル WHERE 形状No = 0)")).toLongLong() != 0;
    tx.commit();
    return tegaki;
}

} // namespace qmv::pellun::repair
